// The clipboard and the drag buffer: independent copies, captions, capacity.
#include "LibraryFixture.h"

#include "files/FilePorts.h"
#include "midi/Program_Module.h"
#include "model/Declaration_Module.h"
#include "sim/ZeruSimPort.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>

namespace {
// Every slot of the 32 banks of 16 holds a program named Slot with tag b * 16 + p, so slots can be
// told apart by byte 1000.
void fillMirror() {
    for (int b = 0; b < 32; ++b)
        for (int p = 0; p < 16; ++p) {
            auto prg = std::make_shared<QRN_program>();
            prg->SetData(libBlock("Slot", 1, b * 16 + p));
            Declaration_Module::TX5_PROG[size_t(b)][size_t(p)] = prg;
        }
}

// Stands in for the spooler port and records each paste request as "first-last|caption|question"
// instead of writing anything.
struct RecordingSpooler : WriteSpoolerPort {
    QStringList calls;
    void EXE_PasteToProgramBank(int first, int last, const QString& caption, const QString& question) override {
        calls << QStringLiteral("%1-%2|%3|%4").arg(first).arg(last).arg(caption, question);
    }
};
}  // namespace

TEST(LibraryClipboard, EntriesAreCopiesTakenAtCopyTime) {
    Library_Class lib;
    QRN_program source = libProgram("Alpha", 1);
    lib.copy_Add_OneProgram(source, true);
    // The entry keeps the name it had at copy time. Changing the entry afterwards does not reach
    // the source either.
    source.SetNameA(QStringLiteral("Changed"));
    EXPECT_EQ(lib.COPY[0]->trimName(), QStringLiteral("Alpha"));
    lib.COPY[0]->SetNameA(QStringLiteral("Other"));
    EXPECT_EQ(source.trimName(), QStringLiteral("Changed"));
}

TEST(LibraryClipboard, RangeCaption) {
    Library_Class lib;
    EXPECT_EQ(lib.Copy_RangeString(true), QString());
    const QRN_program a = libProgram("Alpha", 0), b = libProgram("Beta   ", 0), c = libProgram("Gamma", 0);
    // true starts a new clipboard, while false appends to it.
    lib.copy_Add_Programs({&a, &b}, true);
    // Two entries are joined with "and", and the trailing spaces of "Beta   " are trimmed. Passing
    // false gives only the first name.
    EXPECT_EQ(lib.Copy_RangeString(true), QStringLiteral("Alpha and Beta"));
    EXPECT_EQ(lib.Copy_RangeString(false), QStringLiteral("Alpha"));
    lib.copy_Add_Programs({&c, &c, &c}, false);
    EXPECT_EQ(lib.COPY_COUNT, 5);
    // Three or more entries give the first and last names around an ellipsis.
    EXPECT_EQ(lib.Copy_RangeString(true), QStringLiteral("Alpha ... Gamma"));
    // true empties the clipboard before adding, so the count drops back to 1.
    lib.copy_Add_OneProgram(a, true);
    EXPECT_EQ(lib.COPY_COUNT, 1);
}

TEST(LibraryClipboard, OverCapacityIsRefusedWholeWithAMessage) {
    auto prompt = ScriptedPrompt::install();
    Library_Class lib;
    const QRN_program p = libProgram("P", 0);
    std::vector<const QRN_program*> many(Library_Class::Capacity - 1, &p);
    // Capacity - 1 entries fit. Adding two more would overflow by one, so the whole add is refused
    // with one message and nothing is added.
    ASSERT_TRUE(lib.copy_Add_Programs(many, true));
    EXPECT_FALSE(lib.copy_Add_Programs({&p, &p}, false));
    EXPECT_EQ(lib.COPY_COUNT, Library_Class::Capacity - 1) << "nothing half-added";
    EXPECT_EQ(prompt->asked.size(), 1);
    EXPECT_TRUE(lib.copy_Add_OneProgram(p, false));
    EXPECT_EQ(lib.COPY_COUNT, Library_Class::Capacity);
    // The drag buffer keeps the same limit and refuses Capacity + 1 programs whole.
    EXPECT_FALSE(lib.drag_Add_Programs(std::vector<const QRN_program*>(Library_Class::Capacity + 1, &p), true));
    EXPECT_EQ(lib.DRAG_COUNT, 0);
}

TEST(LibraryClipboard, CopyFromLibraryAndPasteIntoBankAsks) {
    fillMirror();
    Program_Module::Cur_SBn = 0;
    RecordingSpooler spooler;
    Registration r = writeSpoolerPort.install(spooler);
    Library_Class lib;
    for (int i = 0; i < 3; ++i) lib.AddItem(libBlock("Lib", 2, i), 2);
    // Index 7 does not exist in category 2. It still takes a clipboard entry, but not one holding
    // a full 4096-byte block.
    lib.copy_Add_ProgramsFromLib({2, 0, 7}, 2, true);
    ASSERT_EQ(lib.COPY_COUNT, 3);
    EXPECT_EQ(lib.COPY[0]->byteAt(1000), 2);
    EXPECT_FALSE(lib.COPY[2]->hasBlock() && lib.COPY[2]->Data.size() == 4096) << "an index outside gives no record";

    // Three entries starting at slot 14 run past slot 15, the last, so the request is clipped to
    // 14-15 and uses the plural caption.
    lib.copy_PasteToBank(0, 14);
    lib.COPY_COUNT = 1;
    // With the count forced to 1, the caption is singular and the question names the program now
    // in slot 3.
    lib.copy_PasteToBank(0, 3);
    // A negative slot makes no request, so only two calls are recorded.
    lib.copy_PasteToBank(0, -1);
    EXPECT_EQ(spooler.calls,
              (QStringList{QStringLiteral("14-15|Write/Replace Programs: |U-1 Prog 15  . . . U-1 Prog 16 in the Bank?"),
                           QStringLiteral("3-3|Write/Replace Program: |U-1 Prog 4 Slot in the Bank?")}));
}

TEST(LibraryDrag, ToLibraryUnderOneCategoryOrTheirOwn) {
    Library_Class lib;
    const QRN_program a = libProgram("A", 7), b = libProgram("B", 30);
    lib.drag_Add_Program(a, true);
    lib.drag_Add_Program(b, false);
    // An explicit category files every dragged program under it and empties the buffer.
    lib.drag_ToLib(5);
    EXPECT_EQ(lib.getCatSize(5), 2);
    EXPECT_EQ(lib.DRAG_COUNT, 0);
    lib.drag_Add_Programs({&a, &b}, true);
    // -1 files each program under its own category. Category 30 is not among the 26 the menu
    // offers, so B goes to 0 and its category reads 0.
    lib.drag_ToLib(-1);
    EXPECT_EQ(lib.getCatSize(7), 1);
    EXPECT_EQ(lib.getCatSize(0), 1) << "a category the menus do not offer goes to 0";
    EXPECT_EQ(lib.get_Cat(0, 0), 0);
}

TEST(LibraryDrag, ToBankAsksThenWritesWhatFits) {
    fillMirror();
    auto prompt = ScriptedPrompt::install();
    // The writes go to the instrument: without an output they would not be made.
    ZeruSim sim;
    MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
    Library_Class lib;
    const QRN_program a = libProgram("A", 1, 1), b = libProgram("B", 1, 2), c = libProgram("C", 1, 3);
    lib.drag_Add_Programs({&a, &b, &c}, true);
    // A drop from Obj_Bank asks nothing and writes nothing.
    lib.drag_ToBankProgram(QStringLiteral("Obj_Bank"), 0, 14);
    EXPECT_TRUE(prompt->asked.isEmpty());
    // The first question, from the Obj_Program drop, is answered No, and the second, from
    // Obj_Library, is answered Yes.
    prompt->yesNoAnswers = {false, true};
    lib.drag_ToBankProgram(QStringLiteral("Obj_Program"), 0, 14);
    EXPECT_EQ(lib.DRAG_COUNT, 3) << "No keeps the buffer";
    lib.drag_ToBankProgram(QStringLiteral("Obj_Library"), 0, 14);
    EXPECT_EQ(prompt->asked.value(0), QStringLiteral("Replace: U-1 15 Slot...  ...U-1 16 Slot?"));
    // From slot 14 only slots 14 and 15 exist, so A and B are written, C is left out and the
    // buffer is emptied.
    EXPECT_EQ(Declaration_Module::TX5_PROG[0][14]->byteAt(1000), 1);
    EXPECT_EQ(Declaration_Module::TX5_PROG[0][15]->byteAt(1000), 2);
    EXPECT_EQ(lib.DRAG_COUNT, 0);
    // The output is cleared so that later tests start without one.
    MidiPorts::setOutput(nullptr);
}

TEST(LibraryClipboard, CategoryMenuOffers26) {
    auto menus = ScriptedMenus::install();
    menus->answers = {0};
    Library_Class lib;
    EXPECT_EQ(lib.pop_Category(), 0);
    ASSERT_EQ(menus->shown.size(), 1u);
    // The menu lists 26 categories, and once the scripted answers are used up, pop_Category
    // returns -1.
    EXPECT_EQ(menus->shown[0].size(), 26u);
    EXPECT_EQ(lib.pop_Category(), -1);
}
