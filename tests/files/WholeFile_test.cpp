#include "files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(WholeFile, MissingEmptyAndPresentFiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.dat"));
    EXPECT_TRUE(WholeFile::read(path).missing());
    ASSERT_TRUE(WholeFile::writeAtomic(path, QByteArray()));
    auto r = WholeFile::read(path);
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.bytes.isEmpty());
    const QByteArray bytes("\x00\x0D\x0A\xFF", 4);
    ASSERT_TRUE(WholeFile::writeAtomic(path, bytes));
    EXPECT_EQ(WholeFile::read(path).bytes, bytes);
}

TEST(WholeFile, WriteCreatesTheFolder) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deep/er/b.ini"));
    ASSERT_TRUE(WholeFile::writeAtomic(path, "x"));
    EXPECT_EQ(WholeFile::read(path).bytes, QByteArray("x"));
}

TEST(WholeFile, UnreadableIsNotMissing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("folder"));
    QDir().mkpath(path);
    EXPECT_TRUE(WholeFile::read(path).unreadable());
}

TEST(WholeFile, FailedWriteIsReportedAndChangesNothing) {
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("plain"));
    ASSERT_TRUE(WholeFile::writeAtomic(blocker, "old"));
    QString error;
    EXPECT_FALSE(WholeFile::writeAtomic(blocker + QStringLiteral("/child.dat"), "new", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(WholeFile::read(blocker).bytes, QByteArray("old"));
    EXPECT_FALSE(WholeFile::writeAtomic(dir.path(), "x")) << "a folder is never replaced by a file";
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

TEST(WholeFile, KeepAsideMovesTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.ini"));
    ASSERT_TRUE(WholeFile::writeAtomic(path, "precious"));
    const QString aside = WholeFile::keepAside(path);
    ASSERT_FALSE(aside.isEmpty());
    EXPECT_TRUE(WholeFile::read(path).missing());
    EXPECT_EQ(WholeFile::read(aside).bytes, QByteArray("precious"));
}
