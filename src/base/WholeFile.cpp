#include "base/WholeFile.h"
#include "base/WholeFileChunks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace WholeFile {
namespace {
// The system's reason ("No space left on device").
QString reason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

QString tooLargeText(qint64 largest) {
    return QStringLiteral("it is larger than %1 bytes, the most a valid file of its kind holds")
        .arg(QLocale(QLocale::English).toString(largest));
}

// After a rename the folder's entry must reach the disk too, or a power loss
// can bring the old file back.
void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

namespace {
// Opens path for a whole read: a regular file of at most largest bytes, put
// back into blocking reads. -1 when it is missing or cannot be read, with
// the status and the reason in r.
int openWhole(const QString& path, qint64 largest, ReadResult& r, qint64* size) {
    const auto unreadable = [&r](const QString& why) {
        r.status = Status::Unreadable;
        r.error = why;
        return -1;
    };
    // O_NONBLOCK: opening a named pipe with no writer would wait for one for
    // good. Whether it is a regular file is asked of the open descriptor, so
    // nothing can be swapped in between the check and the read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Missing, not unreadable: there is nothing to keep. The reason still
        // goes with it for a caller whose file was chosen a moment ago.
        if (errno == ENOENT || errno == ENOTDIR) {
            r.error = reason(errno);
            return -1;
        }
        return unreadable(reason(errno));
    }
    const auto refuse = [&](const QString& why) {
        ::close(fd);
        return unreadable(why);
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return refuse(reason(errno));
    if (S_ISDIR(st.st_mode)) return refuse(QStringLiteral("is a folder"));
    if (!S_ISREG(st.st_mode)) {
        const QString kind = S_ISFIFO(st.st_mode)   ? QStringLiteral("a named pipe")
                             : S_ISSOCK(st.st_mode) ? QStringLiteral("a socket")
                                                    : QStringLiteral("a device");
        return refuse(QStringLiteral("it is %1, not a regular file").arg(kind));
    }
    if (st.st_size > largest) return refuse(tooLargeText(largest));
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return refuse(reason(errno));
    *size = st.st_size;
    return fd;
}

struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
};
}  // namespace

ReadResult read(const QString& path, qint64 largest) {
    ReadResult r;
    if (path.isEmpty()) return r;
    qint64 size = 0;
    const int fd = openWhole(path, largest, r, &size);
    if (fd < 0) return r;
    const Closer closer{fd};
    const auto unreadable = [&r](const QString& why) {
        r.status = Status::Unreadable;
        r.error = why;
        r.bytes.clear();
        return r;
    };
    // The file may grow while it is read: one byte more than the bound
    // tells that it did, without reading further.
    r.bytes.resize(qsizetype(std::min<qint64>(size, largest) + (size < largest ? 1 : 0)));
    qsizetype done = 0;
    for (;;) {
        if (done == r.bytes.size()) {
            if (done > largest) return unreadable(tooLargeText(largest));
            r.bytes.resize(std::min<qsizetype>(qsizetype(largest) + 1, done + std::max<qsizetype>(done, 4096)));
        }
        const ssize_t n = ::read(fd, r.bytes.data() + done, size_t(r.bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return unreadable(reason(errno));
        if (n == 0) break;
        done += n;
    }
    if (done > largest) return unreadable(tooLargeText(largest));
    r.bytes.resize(done);
    r.status = Status::Ok;
    return r;
}

ChunksResult readChunks(const QString& path, qint64 largest, qsizetype chunkBytes) {
    ChunksResult out;
    ReadResult r;
    qint64 size = 0;
    const int fd = path.isEmpty() || chunkBytes <= 0 ? -1 : openWhole(path, largest, r, &size);
    out.status = r.status;
    out.error = r.error;
    if (fd < 0) return out;
    const Closer closer{fd};
    const auto unreadable = [&out](const QString& why) {
        out.status = Status::Unreadable;
        out.error = why;
        out.chunks.clear();
        return out;
    };
    out.chunks.reserve(size_t(size / chunkBytes + 2));
    qint64 total = 0;
    for (;;) {
        // Each chunk is read whole (or up to the end) straight into its own
        // buffer; a file that grew past the bound while read is refused.
        QByteArray chunk(chunkBytes, Qt::Uninitialized);
        qsizetype done = 0;
        while (done < chunkBytes) {
            const ssize_t n = ::read(fd, chunk.data() + done, size_t(chunkBytes - done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return unreadable(reason(errno));
            if (n == 0) break;
            done += n;
        }
        total += done;
        if (total > largest) return unreadable(tooLargeText(largest));
        if (done == 0) break;
        chunk.truncate(done);
        out.chunks.push_back(std::move(chunk));
        if (done < chunkBytes) break;
    }
    out.size = total;
    out.status = Status::Ok;
    return out;
}

PieceFile::PieceFile(const QString& path, qint64 largest) {
    ReadResult r;
    fd_ = path.isEmpty() ? -1 : openWhole(path, largest, r, &size_);
    status_ = fd_ >= 0 ? Status::Ok : r.status;
    error_ = r.error;
}

PieceFile::~PieceFile() {
    if (fd_ >= 0) ::close(fd_);
}

QByteArrayView PieceFile::piece(qint64 offset, qsizetype length) {
    if (status_ != Status::Ok || offset < 0 || offset >= size_ || length <= 0) return {};
    length = qsizetype(std::min<qint64>(length, size_ - offset));
    if (buffer_.size() < length) buffer_.resize(length);
    qsizetype done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd_, buffer_.data() + done, size_t(length - done), offset + done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A file cut short while read is as unreadable as a failed read.
            status_ = Status::Unreadable;
            error_ = n < 0 ? reason(errno) : QStringLiteral("it became shorter while it was read");
            return {};
        }
        done += n;
    }
    return QByteArrayView(buffer_.constData(), length);
}

namespace {
// Six letters or digits, the tail removeLeftovers knows as ours.
QByteArray temporaryTail() {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray tail(6, '0');
    for (char& c : tail) c = kAlphabet[QRandomGenerator::global()->bounded(int(sizeof kAlphabet) - 1)];
    return tail;
}

// An unnamed file in the folder where the file system makes one: a kill
// before it is linked leaves nothing behind. -1 when it cannot.
int openUnnamed(const QByteArray& folder) {
#ifdef O_TMPFILE
    return ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
#else
    (void)folder;
    errno = EOPNOTSUPP;
    return -1;
#endif
}

// Gives the unnamed file a name "target.XXXXXX" that nothing holds; it is
// renamed over the target at once, so the name lives only for that moment.
bool linkUnnamed(int fd, const QByteArray& target, QByteArray* temporary) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = target + '.' + temporaryTail();
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, temporary->constData(), AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}
}  // namespace

bool writeAtomic(const QString& path, const QByteArray& bytes, QString* error) {
    return writeAtomic(path, std::vector<QByteArrayView>{bytes}, error);
}

bool writeAtomic(const QString& path, const std::vector<QByteArrayView>& pieces, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (path.isEmpty()) return fail(QStringLiteral("no file name"));
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) return fail(QStringLiteral("cannot create folder ") + info.absolutePath());
    if (info.isDir()) return fail(QStringLiteral("is a folder"));
    // Temporaries of this name that a kill left behind go now, so none stays
    // for good beside the user's file.
    removeLeftovers(info.absolutePath(), {info.fileName()});

    // The new content goes into an unnamed file in the folder, or where the
    // file system cannot make one into "name.XXXXXX" beside the file, and is
    // renamed over it only when it is all on the disk. Every step is checked
    // with the system's own reason: a full disk must never turn into an
    // empty file.
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    QByteArray temporary;
    int fd = openUnnamed(QFile::encodeName(info.absolutePath()));
    const bool unnamed = fd >= 0;
    if (!unnamed) {
        temporary = target + ".XXXXXX";
        fd = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0) return fail(reason(errno));
    }
    const auto abandon = [&](int err) {
        ::close(fd);
        if (!temporary.isEmpty()) ::unlink(temporary.constData());
        return fail(reason(err));
    };
    // The file keeps its permissions; a new one gets the usual ones.
    struct stat old {};
    const mode_t mode = ::stat(target.constData(), &old) == 0 ? (old.st_mode & 07777) : mode_t(0644);
    if (::fchmod(fd, mode) != 0) return abandon(errno);
    for (const QByteArrayView bytes : pieces)
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return abandon(n < 0 ? errno : EIO);
            done += n;
        }
    if (::fsync(fd) != 0) return abandon(errno);
    if (unnamed && !linkUnnamed(fd, target, &temporary)) {
        temporary.clear();
        return abandon(errno);
    }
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
    if (folder.isEmpty() || fileNames.isEmpty()) return removed;
    QDir dir(folder);
    // One plain listing for all the names, matched here: a name filter per
    // file would list the folder once per name through a pattern matcher.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    constexpr qsizetype kTail = 7;  // ".XXXXXX"
    for (const QString& entry : entries) {
        if (entry.size() <= kTail || entry[entry.size() - kTail] != QLatin1Char('.')) continue;
        if (!fileNames.contains(QStringView(entry).left(entry.size() - kTail))) continue;
        const QStringView suffix = QStringView(entry).right(kTail - 1);
        const bool ours = std::all_of(suffix.begin(), suffix.end(),
                                      [](QChar ch) { return ch.unicode() < 128 && ch.isLetterOrNumber(); });
        if (ours && dir.remove(entry)) removed << entry;
    }
    return removed;
}

QString unreadableMessage(const QString& path, const ReadResult& r) {
    return QStringLiteral("\"%1\" could not be read (%2).").arg(QFileInfo(path).fileName(), r.error);
}

QString keepAside(const QString& path) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString target = path + QStringLiteral(".unreadable-") + stamp;
    for (int n = 1; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".unreadable-") + stamp + QLatin1Char('-') + QString::number(n);
    return QFile::rename(path, target) ? target : QString();
}

}  // namespace WholeFile
