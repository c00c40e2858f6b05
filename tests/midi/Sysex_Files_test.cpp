// Whole-file read and write, the three-button box and the program pop-up menu.
#include "SysexFixture.h"
#include "support/ReadBack.h"

#include "midi/Program_Module.h"
#include "midi/ZZZZZ.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

TEST(SysexFiles, OpenFileReadsEveryByteOrNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    // The explicit length of 7 keeps the NULs and the 0xFF byte in the data, so the round trip
    // proves that binary bytes survive.
    const QByteArray bytes("ab\0\0cd\xFF", 7);
    ASSERT_TRUE(ZZZZZ::Save_Settings(path, bytes));
    EXPECT_EQ(ZZZZZ::Open_File(path, kAnySize), bytes);

    // Set to Ok first, so only a write by Open_File can make it Missing.
    WholeFile::Status status = WholeFile::Status::Ok;
    EXPECT_TRUE(ZZZZZ::Open_File(dir.filePath("missing.bin"), kAnySize, &status).isEmpty());
    EXPECT_EQ(status, WholeFile::Status::Missing);
    ASSERT_TRUE(ZZZZZ::Save_Settings(path, QByteArray()));
    EXPECT_EQ(QFile(path).size(), 0);
    EXPECT_TRUE(ZZZZZ::Open_File(path, kAnySize).isEmpty());
    // Reading a folder returns an empty array just as an empty file does; only the status tells
    // the two apart.
    EXPECT_TRUE(ZZZZZ::Open_File(dir.path(), kAnySize, &status).isEmpty());
    EXPECT_EQ(status, WholeFile::Status::Unreadable) << "a folder is not taken for an empty file";
}

TEST(SysexFiles, SaveReplacesWholeAndAFailedSaveKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.dat");
    ASSERT_TRUE(ZZZZZ::Save_Settings(path, QByteArray(100, 'x')));
    ASSERT_TRUE(ZZZZZ::Save_Settings(path, QByteArray(10, 'y')));
    // The shorter second save must leave exactly 10 bytes, not 10 'y' followed by the rest of the
    // first 100.
    EXPECT_EQ(ZZZZZ::Open_File(path, kAnySize), QByteArray(10, 'y'));

    // A target that cannot be replaced: a folder stands where the file would go.
    const QString blocked = dir.filePath("blocked");
    // The folder gets a child so that a file of that name cannot take its place.
    ASSERT_TRUE(QDir().mkpath(blocked + "/inside"));
    QString error;
    EXPECT_FALSE(ZZZZZ::Save_Settings(blocked, "new", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(blocked + "/inside").isDir());
}

TEST(SysexFiles, MOKBoxLeavesTheAnswer) {
    struct Case {
        bool cancel, ok, no;
        int pressed, expected;
    };
    const Case cases[] = {
        {true, true, false, 1, 1},
        {true, true, false, 0, 0},
        {true, true, true, 2, 2},
        {true, true, false, 2, 0},  // NO was not offered
    };
    for (const Case& c : cases) {
        auto prompt = ScriptedPrompt::install();
        prompt->threeButtonAnswers = {c.pressed};
        // -7 is a value no case expects, so each check proves that MOKBox wrote OKSelect.
        Declaration_Module::OKSelect = -7;
        ZZZZZ::MOKBox("Sort programs into corresponding library categories?", c.cancel, c.ok, c.no);
        EXPECT_EQ(Declaration_Module::OKSelect, c.expected);
        EXPECT_EQ(prompt->asked, QStringList({"Sort programs into corresponding library categories?"}));
        ASSERT_EQ(prompt->buttonsShown.size(), 1u);
        EXPECT_EQ(prompt->buttonsShown[0], (Seams::ThreeButtons{c.cancel, c.ok, c.no}));
    }
}

TEST(SysexPopMenu, IndexesSurviveSeparatorsAndEmptyEntries) {
    auto menus = ScriptedMenus::install();
    menus->answers = {4};
    // Tags are input positions counted from 1, and the returned index counts from 0. The scripted
    // answer 4 is the tag of "B", the fourth entry, so PopMenu returns 3. The empty entry is not
    // shown but still takes its position, and "-" becomes a separator.
    EXPECT_EQ(Program_Module::PopMenu({"A ", "-", "", "B"}, 10, 20), 3);
    ASSERT_EQ(menus->shown.size(), 1u);
    const auto& shown = menus->shown[0];
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, QStringLiteral("A ")) << "texts are not trimmed";
    EXPECT_EQ(shown[0].tag, 1);
    EXPECT_TRUE(shown[1].separator);
    EXPECT_EQ(shown[2].tag, 4);
}

TEST(SysexPopMenu, NothingToChooseOrDismissedGivesMinusOne) {
    auto menus = ScriptedMenus::install();
    EXPECT_EQ(Program_Module::PopMenu({}, 0, 0), -1);
    // A list whose entries are all empty has nothing to show, so PopMenu returns -1 without
    // showing a menu.
    EXPECT_EQ(Program_Module::PopMenu({"", ""}, 0, 0), -1);
    EXPECT_TRUE(menus->shown.empty());
    EXPECT_EQ(Program_Module::PopMenu({"A"}, 0, 0), -1);  // no answer scripted: dismissed
    // No item has tag 0, since tags start at 1, so it counts as a dismissal too.
    menus->answers = {0};
    EXPECT_EQ(Program_Module::PopMenu({"A"}, 0, 0), -1);
}
