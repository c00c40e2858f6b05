/*
 * Tests UserFile's hold on files in the preferences folder. A path that can't be read, or whose
 * file the caller refused, is not written over until the file is moved aside, set aside, or has
 * left its place. Each test uses fresh folders with a scripted prompt, and checks that UserFile
 * asks nothing itself: texts for the user either stay with the caller or, between beginCollecting
 * and endCollecting, are gathered and returned.
 */
#include "base/UserFile.h"
#include "support/ReadBack.h"

#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>

namespace {
struct UserFolder {
    TempFolders folders;
    std::shared_ptr<ScriptedPrompt> prompt = ScriptedPrompt::install();
    QString path(const QString& name) const { return folders.prefs() + QLatin1Char('/') + name; }
};
}  // namespace

TEST(UserFile, UnreadableFileIsHeldUntilMovedAside) {
    UserFolder f;
    const QString path = f.path(QStringLiteral("a.dat"));
    // A missing file reads as missing and is not held.
    EXPECT_TRUE(UserFile::read(path, kAnySize).missing());
    EXPECT_FALSE(UserFile::isHeld(path));

    ASSERT_TRUE(QDir().mkpath(path));  // there, but not a file one can read
    EXPECT_TRUE(UserFile::read(path, kAnySize).unreadable());
    QString error;
    // Writing over an unreadable path is refused with an error, and the folder there stays.
    EXPECT_FALSE(UserFile::write(path, "new", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(path).isDir());

    const QString aside = UserFile::moveAside(path);
    ASSERT_FALSE(aside.isEmpty());
    EXPECT_TRUE(QFileInfo(aside).isDir());
    EXPECT_TRUE(UserFile::write(path, "new"));
    EXPECT_EQ(UserFile::read(path, kAnySize).bytes, QByteArray("new"));
    EXPECT_TRUE(f.prompt->asked.isEmpty()) << "the owner words what the user hears";
}

TEST(UserFile, RefusedFileIsSetAsideAndTheUserToldOnce) {
    UserFolder f;
    const QString path = f.path(QStringLiteral("b.dat"));
    ASSERT_TRUE(WholeFile::writeAtomic(path, "not ours"));
    // The file reads fine, so the hold below comes only from the caller's refusal.
    ASSERT_TRUE(UserFile::read(path, kAnySize).ok());

    UserFile::hold(path, QStringLiteral("it is not ours"));
    QString error;
    EXPECT_FALSE(UserFile::write(path, "new", &error));
    // The refused write returns the hold's reason as its error.
    EXPECT_EQ(error, QStringLiteral("it is not ours"));

    UserFile::beginCollecting();
    // setAside moves the file and builds the text from the new name. While collecting, that text
    // goes into the list endCollecting returns.
    const QString aside = UserFile::setAside(path, QStringLiteral("it is not ours"),
                                             [](const QString& kept) { return QStringLiteral("kept as ") + kept; });
    const QStringList told = UserFile::endCollecting();
    ASSERT_FALSE(aside.isEmpty());
    EXPECT_EQ(told, QStringList{QStringLiteral("kept as ") + aside});
    EXPECT_TRUE(f.prompt->asked.isEmpty()) << "collected texts wait for the collector's owner";
    EXPECT_EQ(WholeFile::read(aside, kAnySize).bytes, QByteArray("not ours"));
    EXPECT_FALSE(UserFile::isHeld(path));
    EXPECT_TRUE(UserFile::write(path, "new"));
}

TEST(UserFile, HoldEndsWhenTheFileLeavesItsPlace) {
    UserFolder f;
    const QString path = f.path(QStringLiteral("c.dat"));
    ASSERT_TRUE(WholeFile::writeAtomic(path, "x"));
    UserFile::hold(path, QStringLiteral("bad"));
    ASSERT_TRUE(QFile::remove(path));
    // Removing the file ends the hold, so no reason remains and the write goes through.
    EXPECT_TRUE(UserFile::heldReason(path).isEmpty());
    EXPECT_TRUE(UserFile::write(path, "y"));
    EXPECT_FALSE(UserFile::isHeld(path));
}
