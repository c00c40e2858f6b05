#include "base/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace WholeFile {
namespace {
// The system's reason ("No space left on device").
QString reason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// After a rename the folder's entry must reach the disk too, or a power loss
// can bring the old file back.
void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

ReadResult read(const QString& path) {
    ReadResult r;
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
    if (!QDir().mkpath(info.absolutePath())) return fail(QStringLiteral("cannot create folder ") + info.absolutePath());
    if (info.isDir()) return fail(QStringLiteral("is a folder"));

    // The new content goes into "name.XXXXXX" beside the file and is renamed
    // over it only when it is all on the disk. Every step is checked with the
    // system's own reason: a full disk must never turn into an empty file.
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    QByteArray temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return fail(reason(errno));
    const auto abandon = [&](int err) {
        ::close(fd);
        ::unlink(temporary.constData());
        return fail(reason(err));
    };
    // The file keeps its permissions; a new one gets the usual ones.
    struct stat old {};
    const mode_t mode = ::stat(target.constData(), &old) == 0 ? (old.st_mode & 07777) : mode_t(0644);
    if (::fchmod(fd, mode) != 0) return abandon(errno);
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return abandon(n < 0 ? errno : EIO);
        done += n;
    }
    if (::fsync(fd) != 0) return abandon(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temporary.constData());
        return fail(reason(err));
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int err = errno;
        ::unlink(temporary.constData());
        return fail(reason(err));
    }
    syncFolder(info.absolutePath());
    return true;
}

QStringList removeLeftovers(const QString& folder, const QStringList& fileNames) {
    QStringList removed;
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) return removed;
    for (const QString& name : fileNames) {
        const QStringList candidates = dir.entryList({name + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
        for (const QString& c : candidates) {
            const QStringView suffix = QStringView(c).right(6);
            const bool ours = std::all_of(suffix.begin(), suffix.end(),
                                          [](QChar ch) { return ch.unicode() < 128 && ch.isLetterOrNumber(); });
            if (ours && dir.remove(c)) removed << c;
        }
    }
    return removed;
}

QString keepAside(const QString& path) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString target = path + QStringLiteral(".unreadable-") + stamp;
    for (int n = 1; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".unreadable-") + stamp + QLatin1Char('-') + QString::number(n);
    return QFile::rename(path, target) ? target : QString();
}

}  // namespace WholeFile
