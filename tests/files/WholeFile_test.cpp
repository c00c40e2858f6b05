/*
 * Tests WholeFile's reads and atomic writes in real temporary folders. read tells missing,
 * unreadable and ok apart, returns the bytes as they are, and refuses anything that is not a
 * regular file or is over the given bound. writeAtomic creates missing folders, reports the
 * system's error on failure, and leaves the old file untouched. A full folder is simulated with a
 * mounted tmpfs or a file-size limit. Leftover "name.XXXXXX" temporaries are cleared only for
 * listed names, by removeLeftovers or by the next save of that file.
 */
#include "base/WholeFile.h"
#include "support/ReadBack.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>

TEST(WholeFile, MissingEmptyAndPresentFiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.dat"));
    EXPECT_TRUE(WholeFile::read(path, kAnySize).missing());
    // An empty file is present, not missing: it reads as ok with no bytes.
    ASSERT_TRUE(WholeFile::writeAtomic(path, QByteArray()));
    auto r = WholeFile::read(path, kAnySize);
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.bytes.isEmpty());
    // Zero, CR, LF and 0xFF bytes come back unchanged, with no text-mode translation.
    const QByteArray bytes("\x00\x0D\x0A\xFF", 4);
    ASSERT_TRUE(WholeFile::writeAtomic(path, bytes));
    EXPECT_EQ(WholeFile::read(path, kAnySize).bytes, bytes);
}

TEST(WholeFile, WriteCreatesTheFolder) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deep/er/b.ini"));
    ASSERT_TRUE(WholeFile::writeAtomic(path, "x"));
    EXPECT_EQ(WholeFile::read(path, kAnySize).bytes, QByteArray("x"));
}

TEST(WholeFile, UnreadableIsNotMissing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("folder"));
    QDir().mkpath(path);
    EXPECT_TRUE(WholeFile::read(path, kAnySize).unreadable());
}

// A pipe nobody writes to, a device that never ends and a file bigger than
// the reader can use are refused with the reason, without blocking and
// without reading them.
TEST(WholeFile, RefusesWhatIsNotARegularFileOrIsTooBig) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = dir.filePath(QStringLiteral("big"));
    // 1,001 bytes against a bound of 1,000 is one byte over.
    ASSERT_TRUE(WholeFile::writeAtomic(big, QByteArray(1001, 'x')));
    struct Case {
        QString path;
        qint64 largest;
        const char* reason;
    } cases[] = {
        {fifo, kAnySize, "a named pipe"},
        {QStringLiteral("/dev/zero"), kAnySize, "a device"},
        {big, 1000, "larger than 1,000 bytes"},
        // Its size says 0: the bound holds for what a read finds, too.
        {QStringLiteral("/proc/self/maps"), 10, "larger than 10 bytes"},
    };
    for (const Case& c : cases) {
        const WholeFile::ReadResult r = WholeFile::read(c.path, c.largest);
        EXPECT_TRUE(r.unreadable()) << c.path.toStdString();
        EXPECT_TRUE(r.error.contains(QLatin1String(c.reason))) << r.error.toStdString();
        EXPECT_TRUE(r.bytes.isEmpty());
    }
    EXPECT_EQ(WholeFile::read(big, 1001).bytes.size(), 1001) << "a file of exactly the bound is read";
}

TEST(WholeFile, FailedWriteIsReportedAndChangesNothing) {
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("plain"));
    ASSERT_TRUE(WholeFile::writeAtomic(blocker, "old"));
    QString error;
    // A path under a plain file can't be created, and the plain file keeps "old".
    EXPECT_FALSE(WholeFile::writeAtomic(blocker + QStringLiteral("/child.dat"), "new", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(WholeFile::read(blocker, kAnySize).bytes, QByteArray("old"));
    EXPECT_FALSE(WholeFile::writeAtomic(dir.path(), "x")) << "a folder is never replaced by a file";
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

TEST(WholeFile, KeepAsideMovesTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.ini"));
    ASSERT_TRUE(WholeFile::writeAtomic(path, "precious"));
    const QString aside = WholeFile::keepAside(path);
    ASSERT_FALSE(aside.isEmpty());
    EXPECT_TRUE(WholeFile::read(path, kAnySize).missing());
    EXPECT_EQ(WholeFile::read(aside, kAnySize).bytes, QByteArray("precious"));
}

namespace {
// A folder where no more bytes fit: a small tmpfs filled up where the machine
// lets us mount one, otherwise a file-size limit of 0 on this process, which
// fails every write with the system's own error just as a full disk does.
class FullFolder {
public:
    FullFolder() {
        path_ = dir_.path();
        const QByteArray target = QFile::encodeName(path_);
        // Mounting needs privileges. If the 64 KiB tmpfs mounts, writes fail with ENOSPC;
        // otherwise the limit set in fill makes them fail with EFBIG.
        if (::mount("tmpfs", target.constData(), "tmpfs", 0, "size=64k") == 0) {
            mounted_ = true;
            expected_ = std::strerror(ENOSPC);
            return;
        }
        expected_ = std::strerror(EFBIG);
    }
    ~FullFolder() {
        // Unmounts and restores the old file-size limit and SIGXFSZ handler, so later tests write
        // normally.
        if (mounted_) ::umount(QFile::encodeName(path_).constData());
        if (limited_) {
            ::setrlimit(RLIMIT_FSIZE, &old_);
            ::signal(SIGXFSZ, oldHandler_);
        }
    }
    // Fills the folder (or sets the limit) after the files the test needs are there.
    void fill() {
        if (mounted_) {
            QFile filler(path_ + QStringLiteral("/filler"));
            // Unbuffered, so each 4,096-byte write reaches the filesystem, and the loop stops at
            // the first short write once the tmpfs is full.
            ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray page(4096, 'f');
            while (filler.write(page) == page.size()) {
            }
            return;
        }
        // An over-limit write raises SIGXFSZ, whose default action ends the process. Ignoring it
        // makes the write fail with EFBIG instead. The old handler and limit are kept for the
        // destructor.
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit none = old_;
        none.rlim_cur = 0;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
        limited_ = true;
    }
    QString file(const QString& name) const { return path_ + QLatin1Char('/') + name; }
    QString expectedReason() const { return QString::fromLocal8Bit(expected_); }
    QStringList entries() const { return QDir(path_).entryList(QDir::Files | QDir::Hidden); }

private:
    QTemporaryDir dir_;
    QString path_;
    bool mounted_ = false, limited_ = false;
    const char* expected_ = "";
    rlimit old_{};
    sighandler_t oldHandler_ = SIG_DFL;
};
}  // namespace

TEST(WholeFile, AFullDiskFailsTheWriteWithItsReasonAndKeepsTheOldFile) {
    FullFolder full;
    const QString path = full.file(QStringLiteral("qrnklrzeru5.ini"));
    const QByteArray old("1\n2\n-1\nport\n\n\non\non\noff\noff\n");
    // The old file is written before fill, while there is still room.
    ASSERT_TRUE(WholeFile::writeAtomic(path, old));
    full.fill();
    // Both a small write, which would sit in a buffer until the rename, and a large one.
    for (const QByteArray& bytes : {QByteArray("3\n4\n"), QByteArray(200000, 'x')}) {
        QString error;
        EXPECT_FALSE(WholeFile::writeAtomic(path, bytes, &error));
        // The error is exactly the system's text for ENOSPC or EFBIG.
        EXPECT_EQ(error, full.expectedReason());
        EXPECT_EQ(WholeFile::read(path, kAnySize).bytes, old);
    }
    QStringList left = full.entries();
    left.removeAll(QStringLiteral("filler"));
    EXPECT_EQ(left, QStringList{QStringLiteral("qrnklrzeru5.ini")}) << "no temporary file stays behind";
}

TEST(WholeFile, LeftoversOfOurOwnFilesAreRemovedAndNothingElse) {
    QTemporaryDir dir;
    // Only a listed base name, a dot and six letters or digits counts as a leftover. Eight or
    // three characters, a hyphen, the unreadable form and an unlisted base are kept.
    const QStringList present{"ZERU5_user.dat",
                              "ZERU5_user.dat.hAsFXV",
                              "ZERU5_user.dat.aB3dE9",
                              "zeru5rf.ini.Q1w2E3",
                              "ZERU5_user.dat.unreadable-20260101-101010",
                              "ZERU5_user.dat.toolong1",
                              "ZERU5_user.dat.abc",
                              "notes.txt.hAsFXV",
                              "ZERU5_user.dat.ab-cde"};
    for (const QString& name : present) ASSERT_TRUE(WholeFile::writeAtomic(dir.filePath(name), "x"));
    const QStringList removed =
        WholeFile::removeLeftovers(dir.path(), {QStringLiteral("ZERU5_user.dat"), QStringLiteral("zeru5rf.ini")});
    EXPECT_EQ(QSet<QString>(removed.begin(), removed.end()),
              (QSet<QString>{"ZERU5_user.dat.hAsFXV", "ZERU5_user.dat.aB3dE9", "zeru5rf.ini.Q1w2E3"}));
    // Nine files minus the three removed leaves six.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), present.size() - 3);
}

// A kill between writing and renaming left "name.XXXXXX" beside the file: the
// next save of that file removes it, and nothing else.
TEST(WholeFile, ASaveRemovesItsOwnStaleTemporariesAndLeavesNoneOfItsOwn) {
    QTemporaryDir dir;
    // These names must survive a save of lib.zeru5_lib: the wrong suffix length, another base
    // name, and the unreadable form.
    const QStringList others{"lib.zeru5_lib.toolong1", "other.zeru5_lib.hAsFXV", "lib.zeru5_lib.unreadable-1"};
    for (const QString& name : others + QStringList{"lib.zeru5_lib.hAsFXV", "lib.zeru5_lib.Q1w2E3"})
        ASSERT_TRUE(WholeFile::writeAtomic(dir.filePath(name), "stale"));
    // This save removes lib.zeru5_lib.hAsFXV and lib.zeru5_lib.Q1w2E3 and leaves no temporary of
    // its own behind.
    ASSERT_TRUE(WholeFile::writeAtomic(dir.filePath(QStringLiteral("lib.zeru5_lib")), "new"));
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral("lib.zeru5_lib"));
    EXPECT_EQ(QSet<QString>(left.begin(), left.end()), QSet<QString>(others.begin(), others.end()));
    EXPECT_EQ(WholeFile::read(dir.filePath(QStringLiteral("lib.zeru5_lib")), kAnySize).bytes, QByteArray("new"));
}
