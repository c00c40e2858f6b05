/*
 * Reads a whole file into a ReadResult that carries a status and a reason. It writes a whole file
 * so that the old one is replaced only once every byte is in place. It can also rename a file
 * aside under a time-stamped name that no existing file has.
 */
#include "files/WholeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace WholeFile {

ReadResult read(const QString& path) {
    ReadResult r;
    // An empty path or a missing file leaves the status as constructed, not Unreadable, so callers
    // can tell absence from failure.
    if (path.isEmpty()) return r;
    QFileInfo info(path);
    if (!info.exists()) return r;
    if (info.isDir()) {
        r.status = Status::Unreadable;
        r.error = QStringLiteral("is a folder");
        return r;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.status = Status::Unreadable;
        r.error = f.errorString();
        return r;
    }
    r.bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        r.status = Status::Unreadable;
        r.error = f.errorString();
        // Bytes read before an error are dropped, so an Unreadable result never carries partial
        // content.
        r.bytes.clear();
        return r;
    }
    r.status = Status::Ok;
    return r;
}

bool writeAtomic(const QString& path, const QByteArray& bytes, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (path.isEmpty()) return fail(QStringLiteral("no file name"));
    const QFileInfo info(path);
    // Creates any missing parent folders first.
    if (!QDir().mkpath(info.absolutePath())) return fail(QStringLiteral("cannot create folder ") + info.absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return fail(f.errorString());
    if (f.write(bytes) != bytes.size()) {
        // Discards the temporary file, so the existing file stays untouched; only commit puts the
        // new bytes in its place.
        f.cancelWriting();
        return fail(f.errorString());
    }
    if (!f.commit()) return fail(f.errorString());
    return true;
}

QString keepAside(const QString& path) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString target = path + QStringLiteral(".unreadable-") + stamp;
    // When the stamped name is taken, tries -1, -2, … after it until a free one is found.
    for (int n = 1; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".unreadable-") + stamp + QLatin1Char('-') + QString::number(n);
    // "" when the rename fails; the file then stays where it was.
    return QFile::rename(path, target) ? target : QString();
}

}  // namespace WholeFile
