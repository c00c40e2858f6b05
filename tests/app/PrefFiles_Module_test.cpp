/*
 * Checks PrefFiles_Module, which finds the preference folder (from ZERU5_PREFS_DIR, or the one
 * TempFolders sets up) and reads and writes whole files in it. Reads never create anything, and
 * they give an empty result for a missing or zero-length file. Writes create the folder, leave
 * exactly the new bytes, and report failure through their return value and lastWriteError. A file
 * that exists but cannot be read is marked by wasUnreadable. The next save moves it aside under a
 * name with an .unreadable- suffix and tells the user through the prompt that ScriptedPrompt
 * records.
 */
#include "base/PrefFiles_Module.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Reads a file whole for comparison, giving the marker <missing> when it cannot be opened, so a
// missing file never equals the expected bytes.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}  // namespace

TEST(PrefFiles, FolderIsCreatedByTheFirstWrite) {
    TempFolders tmp;
    const QString folder = tmp.prefs() + QStringLiteral("/config/Corvane");
    qputenv("ZERU5_PREFS_DIR", folder.toLocal8Bit());

    // PREFER_FOLDER ends in a slash; app_Pref_Path is its parent folder, also ending in a slash.
    EXPECT_EQ(PrefFiles_Module::PREFER_FOLDER(), folder + QLatin1Char('/'));
    EXPECT_EQ(PrefFiles_Module::app_Pref_Path(), tmp.prefs() + QStringLiteral("/config/"));
    EXPECT_TRUE(PrefFiles_Module::Load_PREFER(QStringLiteral("duru5vur.ini")).isEmpty());
    // The binary loader returns an optional: a missing file gives a present but empty block, while
    // an unreadable one gives none (see the third case).
    ASSERT_EQ(PrefFiles_Module::Preference_File_Load_Bin(QStringLiteral("soundGenZ5.prfn")), QByteArray());
    EXPECT_FALSE(QFileInfo::exists(folder)) << "reading never creates the folder";

    EXPECT_TRUE(PrefFiles_Module::Save_PREFER(QStringLiteral("duru5vur.ini"), "abc"));
    EXPECT_EQ(fileBytes(folder + QStringLiteral("/duru5vur.ini")), QByteArray("abc"));
}

TEST(PrefFiles, WholeFileRoundTripsAndLengths) {
    TempFolders tmp;
    // The explicit length of 8 keeps the embedded NUL and the 0xFF byte, so the round trip is
    // checked on binary data.
    const QByteArray data("\x00\x01\xFF tail", 8);
    ASSERT_TRUE(PrefFiles_Module::Save_PREFER(QStringLiteral("a.dat"), data));
    EXPECT_EQ(PrefFiles_Module::Load_PREFER(QStringLiteral("a.dat")), data);

    // A shorter save leaves exactly the new length.
    ASSERT_TRUE(PrefFiles_Module::Save_PREFER(QStringLiteral("a.dat"), "xy"));
    EXPECT_EQ(fileBytes(tmp.prefs() + QStringLiteral("/a.dat")), QByteArray("xy"));

    // Zero bytes leave a file of length 0 that loads like a missing one.
    ASSERT_TRUE(PrefFiles_Module::Save_PREFER(QStringLiteral("a.dat"), QByteArray()));
    EXPECT_TRUE(QFileInfo::exists(tmp.prefs() + QStringLiteral("/a.dat")));
    // A zero-length file and a missing one load alike: both come back empty.
    EXPECT_TRUE(PrefFiles_Module::Load_PREFER(QStringLiteral("a.dat")).isEmpty());

    PrefFiles_Module::Preference_File_Save_Bin(QStringLiteral("soundPadT.prfn"), data);
    EXPECT_EQ(PrefFiles_Module::Preference_File_Load_Bin(QStringLiteral("soundPadT.prfn")), data);
}

// A file that exists but cannot be read (here a folder in its place) reads as
// empty, and the next save moves it aside and tells the user instead of
// writing over it.
TEST(PrefFiles, UnreadableFileIsKeptAsideNotOverwritten) {
    TempFolders tmp;
    auto prompt = ScriptedPrompt::install();
    const QString path = tmp.prefs() + QStringLiteral("/duru5vur.ini");
    // A folder at the file's path exists but cannot be read as a file. The keep.me inside it later
    // proves the folder was moved intact, not deleted.
    ASSERT_TRUE(QDir().mkpath(path));
    QFile marker(path + QStringLiteral("/keep.me"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();

    EXPECT_TRUE(PrefFiles_Module::Load_PREFER(QStringLiteral("duru5vur.ini")).isEmpty());
    EXPECT_TRUE(PrefFiles_Module::wasUnreadable(path));
    EXPECT_FALSE(PrefFiles_Module::Preference_File_Load_Bin(QStringLiteral("duru5vur.ini")).has_value())
        << "a failed read gives no block at all";

    ASSERT_TRUE(PrefFiles_Module::Save_PREFER(QStringLiteral("duru5vur.ini"), "new"));
    EXPECT_EQ(fileBytes(path), QByteArray("new"));
    // The aside copy keeps the full original name plus a suffix, so the wildcard finds it whatever
    // the suffix is.
    const QStringList aside = QDir(tmp.prefs()).entryList({QStringLiteral("duru5vur.ini.unreadable-*")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(tmp.prefs() + QLatin1Char('/') + aside.first() + QStringLiteral("/keep.me")));
    ASSERT_EQ(prompt->asked.size(), 1);
    // The message names the aside copy so the user can find it.
    EXPECT_TRUE(prompt->asked.first().contains(aside.first()));
    // The path now holds a readable file, so the unreadable mark is cleared.
    EXPECT_FALSE(PrefFiles_Module::wasUnreadable(path));
}

TEST(PrefFiles, FailedWriteReportsFalseAndWhy) {
    TempFolders tmp;
    // The application folder's place is taken by a file: nothing can be written.
    tmp.writePref(QStringLiteral("blocker"), "x");
    // The folder would have to be made beneath a regular file, so creating it fails before any
    // write.
    qputenv("ZERU5_PREFS_DIR", (tmp.prefs() + QStringLiteral("/blocker/Corvane")).toLocal8Bit());
    EXPECT_FALSE(PrefFiles_Module::Save_PREFER(QStringLiteral("didu5did.ini"), "x"));
    EXPECT_FALSE(PrefFiles_Module::lastWriteError().isEmpty());
    // The binary writer reports the same failure through its return value.
    EXPECT_FALSE(PrefFiles_Module::Preference_File_Save_Bin(QStringLiteral("soundGenZ5.prfn"), "x"));
}
