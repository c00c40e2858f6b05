// Importing a SysEx file into the library.
#include "LibraryFixture.h"

#include "files/KLR_FileL_Sysex.h"
#include "library/SysexClass.h"
#include "midi/ZZZZZ.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>

namespace {
// Builds a libProgram with the given name, category and tag, and wraps it in a full program dump
// addressed to the given bank and program slot.
QByteArray dump(const char* name, int category, int tag, int bank = 0, int program = 0) {
    return ZZZZZ::Format_Z5_program(libProgram(name, category, tag), bank, program);
}
}  // namespace

TEST(SysexImport, NoFilesUnderTheCurrentCategoryAndOkUnderTheirOwn) {
    // The file holds leading text, five zero bytes, three dumps carrying categories 3, 9 and 45,
    // and a short trailing message. Only the three dumps become records.
    const QByteArray file = "text before" + dump("A", 3, 1) + QByteArray(5, '\0') + dump("B", 9, 2) + dump("C", 45, 3) +
                            QByteArrayLiteral("\xF0\x01\x35\x03\xF7");
    auto prompt = ScriptedPrompt::install();
    // These are the answers to the sort question, one per import: 2 (NO) for the first and 1 (OK)
    // for the second.
    prompt->threeButtonAnswers = {2, 1};
    Library_Class lib;
    lib.Current_Cat = 5;
    SysexClass first(lib);
    // Answered NO, all three programs go to Current_Cat 5 in file order. The category byte of each
    // stored record is rewritten to 5.
    ASSERT_TRUE(first.Load_To_PrgLibrary(file));
    EXPECT_EQ(lib.getCatSize(5), 3);
    EXPECT_EQ(lib.get_Cat(5, 2), 5);
    EXPECT_EQ(lib.getItem(1, 5).at(1000), 2) << "file order is kept";

    SysexClass second(lib);
    // Answered OK, each program goes to the category it carries. Category 45 is out of range, so
    // that program lands in category 0 and is counted once in Recategorised.
    ASSERT_TRUE(second.Load_To_PrgLibrary(file));
    EXPECT_EQ(lib.getCatSize(3), 1);
    EXPECT_EQ(lib.getCatSize(9), 1);
    EXPECT_EQ(lib.getCatSize(0), 1) << "a category above 30 is filed under 0 and the import goes on";
    EXPECT_EQ(second.Recategorised, 1);
    // The first two messages are the first import's sort question and its added-count message. The
    // last message, from the second import, names the label of category 0, where the out-of-range
    // program went.
    ASSERT_EQ(prompt->asked.size(), 4);
    EXPECT_EQ(prompt->asked[0], QStringLiteral("Sort bank programs into corresponding library categories?"));
    EXPECT_EQ(prompt->asked[1], QStringLiteral("3 programs were added to the library."));
    EXPECT_TRUE(prompt->asked[3].contains(QStringLiteral("- Not Assigned -")));
}

// Every case must return false, add no records and show at least one message. A fresh prompt
// script and a fresh library are used per case, so answers and records never carry over.
TEST(SysexImport, RefusedFilesFileNothing) {
    QByteArray foreign = dump("F", 1, 1);
    foreign[1] = 0x41;  // another maker's dump of the same length
    QByteArray badSlot = dump("S", 1, 1, 0, 0);
    // The slot byte is set to 16, one past the highest slot, 15.
    badSlot[5] = 16;
    QByteArray cut = dump("X", 1, 1);
    // A dump one byte short is joined to a full dump. The whole file is refused, not just the
    // short part.
    cut.chop(1);
    const struct {
        const char* what;
        QByteArray bytes;
        int answer;
    } cases[] = {
        {"empty", QByteArray(), 1},
        {"edit-buffer dump only", ZZZZZ::Format_Z5_program_Edit(libProgram("E", 1)), 1},
        {"foreign maker", foreign, 1},
        {"slot above 15", badSlot, 1},
        {"cut short, joined to the next", cut + dump("Y", 1, 2), 1},
        {"cancelled", dump("Z", 1, 1), 0},
    };
    for (const auto& c : cases) {
        auto prompt = ScriptedPrompt::install();
        prompt->threeButtonAnswers = {c.answer};
        Library_Class lib;
        SysexClass importer(lib);
        EXPECT_FALSE(importer.Load_To_PrgLibrary(c.bytes)) << c.what;
        EXPECT_EQ(lib.totalRecords(), 0) << c.what;
        EXPECT_FALSE(prompt->asked.isEmpty()) << c.what << ": the user hears why";
    }
}

// A file of Capacity + 1 dumps is refused with one message quoting 1002. The queued answer is
// never used, because the sort question is not reached.
TEST(SysexImport, OverCapacityIsRefusedBeforeTheQuestion) {
    const QByteArray one = dump("M", 1, 1);
    auto prompt = ScriptedPrompt::install();
    prompt->threeButtonAnswers = {1};
    Library_Class lib;
    SysexClass importer(lib);
    EXPECT_FALSE(importer.Load_To_PrgLibrary(one.repeated(SysexClass::Capacity + 1)));
    EXPECT_EQ(lib.totalRecords(), 0);
    ASSERT_EQ(prompt->asked.size(), 1);
    EXPECT_TRUE(prompt->asked[0].contains(QStringLiteral("1002")));
}

// LoadSysexFileToLibrary takes no library argument. It reaches lib only through the
// LibrarySysexImport installed into libraryImportPort.
TEST(SysexImport, FileDialogsReachTheLibraryThroughItsPort) {
    Library_Class lib;
    Registration r = libraryImportPort.install(std::make_shared<LibrarySysexImport>(lib));
    auto prompt = ScriptedPrompt::install();
    prompt->threeButtonAnswers = {1};
    EXPECT_TRUE(KLR_FileL_Module::LoadSysexFileToLibrary(dump("P", 4, 1)));
    EXPECT_EQ(lib.getCatSize(4), 1);
}

TEST(SysexImport, AFileThatDoesNotFitTheLibraryIsRefusedWhole) {
    const QByteArray one = dump("M", 1, 1);
    auto prompt = ScriptedPrompt::install();
    prompt->threeButtonAnswers = {1};
    Library_Class lib;
    // Category 0 is filled directly with zero bytes for Capacity - 2 blocks. totalRecords counts
    // these as records, leaving room for exactly 2 more.
    lib.DATAS[0] = QByteArray(qsizetype(Library_Class::Capacity - 2) * QRN_program::BlockSize, '\0');
    SysexClass importer(lib);
    // Three dumps would exceed the room for two. None of them is added, and the single message
    // states the room left.
    EXPECT_FALSE(importer.Load_To_PrgLibrary(one.repeated(3)));
    EXPECT_EQ(lib.totalRecords(), Library_Class::Capacity - 2);
    ASSERT_EQ(prompt->asked.size(), 1);
    EXPECT_TRUE(prompt->asked[0].contains(QStringLiteral("room for 2 more"))) << prompt->asked[0].toStdString();
}
