/*
 * Turns a dropped or chosen URL into a native local path, and writes whole files through
 * WholeFile's atomic writer.
 */
#include "files/Migration_Module.h"

#include "base/WholeFile.h"

#include <QDir>

namespace Migration_Module {

QString GetFolderPath(const QUrl& reference) {
    // A non-local URL gives "", so Check_Path is false for it.
    if (!reference.isLocalFile()) return {};
    return QDir::toNativeSeparators(reference.toLocalFile());
}

bool Check_Path(const QUrl& reference) { return !GetFolderPath(reference).isEmpty(); }

bool Save_File(const QString& fullPath, const QByteArray& data, QString* error) {
    return WholeFile::writeAtomic(fullPath, data, error);
}

}  // namespace Migration_Module
