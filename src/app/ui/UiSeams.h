#pragma once
// The desktop implementations of the core's seams.

namespace UiSeams {
// Installs the QMessageBox, QMenu, QFileDialog, QScreen and
// QDesktopServices implementations. Call once the QApplication exists.
void installDesktopSeams();
}  // namespace UiSeams
