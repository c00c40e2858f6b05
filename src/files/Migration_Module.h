#pragma once
// Paths of files the user hands us (dropped or chosen in a dialog) and the
// writer of the files the user chooses in the save dialogs.

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace Migration_Module {
// The native path of a local file or folder; "" when the reference names none.
QString GetFolderPath(const QUrl& reference);
// True when the reference has a native path (a dropped local file).
bool Check_Path(const QUrl& reference);
// Writes the whole file atomically; false (nothing replaced) when it fails.
bool Save_File(const QString& fullPath, const QByteArray& data, QString* error = nullptr);
}  // namespace Migration_Module
