#pragma once
// The desktop implementations of the core's seams.

#include "base/Port.h"

namespace UiSeams {
// Installs the QMessageBox, QMenu, QFileDialog, QScreen and
// QDesktopServices implementations while the registration lives. Call once
// the QApplication exists.
[[nodiscard]] Registration installDesktopSeams();
}  // namespace UiSeams
