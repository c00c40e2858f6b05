/*
 * Tests the undo history held in newUpdateModule::UNDO_PARAM. Each recording call snapshots the
 * whole 4096-byte edit buffer under a caption. Function_Undo and Function_Redo swap snapshots back
 * into the buffer and send it as one edit dump, and the view log shows the captions offered. The
 * tests pin the snapshot bound, the merging of repeated parameter steps and the reset calls. They
 * also pin which program loads or incoming dumps start a new history.
 */
#include "EditBufferFixture.h"

#include "midi/Program_Module.h"
#include "midi/ZZZZZ.h"
#include "model/KLR_Zip.h"

#include <functional>

using UndoHistory = EditBufferTest;

namespace {
// Dereferences the shared pointer on every call, so once a test replaces UNDO_PARAM with a fresh
// UndoClass the helper reaches the new one.
UndoClass& undo() { return *newUpdateModule::UNDO_PARAM; }
}  // namespace

TEST_F(UndoHistory, BoundKeepsAtMost101SnapshotsAndShiftsCaptions) {
    for (int i = 0; i < 101; ++i) {
        ed().setByte(300, i);
        undo().Add_mParams(0, QStringLiteral("step %1").arg(i));
    }
    // 101 snapshots of 4096 bytes each: 101 × 4096 = 413696.
    EXPECT_EQ(undo().DATA_U.size(), 413696);
    ed().setByte(300, 101);
    undo().Add_mParams(0, QStringLiteral("step 101"));
    // The 102nd snapshot first drops the ten oldest: 101 − 10 + 1 = 92 are left, captioned "step
    // 10" to "step 101".
    EXPECT_EQ(undo().undoCount(), 92);
    EXPECT_EQ(undo().Description[0], QStringLiteral("step 10"));
    EXPECT_EQ(undo().Description[91], QStringLiteral("step 101"));
    EXPECT_EQ(static_cast<uint8_t>(undo().DATA_U.at(300)), 10) << "the oldest snapshot left is the former eleventh";
    // However many more steps are added, the count stays within the bound.
    for (int i = 0; i < 300; ++i) undo().Add_Data(QStringLiteral("more"));
    EXPECT_LE(undo().undoCount(), 101);
}

TEST_F(UndoHistory, AddParamMergesRepeatsOfOneParameter) {
    // Parameter 89 twice in a row records one step; 92 and then 89 again record two more. After an
    // undo leaves two, a fresh 89 records a third.
    undo().Add_Param(89);
    undo().Add_Param(89);
    EXPECT_EQ(undo().undoCount(), 1);
    EXPECT_EQ(undo().Description[0], QStringLiteral("ENV 1 ATTACK"));
    EXPECT_TRUE(view->log.contains(QStringLiteral("undo:Undo ENV 1 ATTACK")));
    undo().Add_Param(92);
    undo().Add_Param(89);
    EXPECT_EQ(undo().undoCount(), 3);
    undo().Function_Undo();
    undo().Add_Param(89);
    EXPECT_EQ(undo().undoCount(), 3) << "after an undo the same parameter records again";
}

TEST_F(UndoHistory, AddOnceRecordsOncePerKey) {
    // The second call with key 5 records nothing; key 6 is new and records.
    undo().Add_Once(5, QStringLiteral("a"));
    undo().Add_Once(5, QStringLiteral("b"));
    undo().Add_Once(6, QStringLiteral("c"));
    EXPECT_EQ(undo().undoCount(), 2);
    EXPECT_EQ(undo().Description[1], QStringLiteral("c"));
}

TEST_F(UndoHistory, UndoAndRedoRestoreTheBlockByteForByteAndSendIt) {
    const QByteArray original = ed().GetData();
    undo().Add_mParams(0, QStringLiteral("Create a Note"));
    ed().setSeq_NOTE(0, 0, 60);
    ed().setByte(4000, 1);  // a byte no parameter owns travels too
    const QByteArray changed = ed().GetData();

    // Undo must bring back the whole block, including the unowned byte at 4000, and send it
    // exactly once.
    undo().Function_Undo();
    EXPECT_EQ(ed().GetData(), original);
    EXPECT_EQ(undo().undoCount(), 0);
    EXPECT_EQ(undo().redoCount(), 1);
    ASSERT_EQ(editDumps().size(), 1u);
    EXPECT_EQ(sim.editBuffer(), original);
    // GONOT must be clear once the undo has finished.
    EXPECT_FALSE(Declarations::GONOT);

    undo().Function_Redo();
    EXPECT_EQ(ed().GetData(), changed);
    EXPECT_EQ(sim.editBuffer(), changed);
    EXPECT_EQ(editDumps().size(), 2u);

    undo().Function_Undo();
    EXPECT_EQ(ed().GetData(), original);
}

TEST_F(UndoHistory, TwoUndosThenTwoRedos) {
    undo().Add_mParams(0, QStringLiteral("Note Tie"));
    ed().setSeq_TIE(0, 1, 1);
    undo().Add_mParams(0, QStringLiteral("Note Rest"));
    ed().setSeq_REST(0, 2, 1);
    const QByteArray last = ed().GetData();
    view->log.clear();
    undo().Function_Undo();
    // One snapshot is still left, and its caption is offered.
    EXPECT_EQ(view->log.filter(QStringLiteral("undo:")), QStringList{QStringLiteral("undo:Undo Note Tie")});
    // Redo offers the caption of the step just undone.
    EXPECT_TRUE(view->log.contains(QStringLiteral("redo:Redo Note Rest")));
    undo().Function_Undo();
    undo().Function_Redo();
    undo().Function_Redo();
    EXPECT_EQ(ed().GetData(), last);
    EXPECT_EQ(undo().redoCount(), 0);
    // After both redos the redo stack is empty, so a third redo is a no-op.
    undo().Function_Redo();
    EXPECT_EQ(ed().GetData(), last) << "redo on an empty stack changes nothing";
}

TEST_F(UndoHistory, RecordingAfterUndoEmptiesRedo) {
    undo().Add_Data(QStringLiteral("one"));
    undo().Function_Undo();
    view->log.clear();
    // A new step after an undo clears the redo stack, and the log shows the redo entry as
    // unavailable.
    undo().Add_Data(QStringLiteral("two"));
    EXPECT_EQ(undo().redoCount(), 0);
    EXPECT_TRUE(view->log.contains(QStringLiteral("redo:Can't Redo")));
}

TEST_F(UndoHistory, ResetTotalOnlyOnceUntilTheNextStep) {
    // The first ResetTotal sets Reseted and logs both entries with a trailing space; a second call
    // before any new step logs nothing.
    undo().ResetTotal();
    EXPECT_TRUE(undo().Reseted);
    EXPECT_EQ(view->log, (QStringList{QStringLiteral("undo:Can't Undo "), QStringLiteral("redo:Can't Redo ")}));
    view->log.clear();
    undo().ResetTotal();
    EXPECT_TRUE(view->log.isEmpty());
}

TEST_F(UndoHistory, ResetKeepsRedo) {
    undo().Add_Data(QStringLiteral("a"));
    undo().Add_Data(QStringLiteral("b"));
    undo().Function_Undo();
    // Reset empties only the undo side, so "b" stays redoable.
    undo().Reset();
    EXPECT_EQ(undo().undoCount(), 0);
    EXPECT_EQ(undo().redoCount(), 1);
}

TEST_F(UndoHistory, SendingAProgramEmptiesBothStacks) {
    undo().Add_Data(QStringLiteral("a"));
    undo().Add_Data(QStringLiteral("b"));
    undo().Function_Undo();
    // Sending the edit program clears both stacks; afterwards undo neither changes the buffer nor
    // sends a dump.
    QRN_program::Send_Edit_Program(ed(), false);
    EXPECT_EQ(undo().undoCount(), 0);
    EXPECT_EQ(undo().redoCount(), 0);
    const QByteArray now = ed().GetData();
    const size_t dumps = editDumps().size();
    undo().Function_Undo();
    EXPECT_EQ(ed().GetData(), now);
    EXPECT_EQ(editDumps().size(), dumps);
}

TEST_F(UndoHistory, ShortEditBufferStillMakesWholeSnapshots) {
    // A 100-byte buffer still gives 4096-byte snapshots, so two snapshots take 8192 bytes.
    ed().SetData(QByteArray(100, '\x07'));
    undo().Add_Data(QStringLiteral("a"));
    undo().Add_Data(QStringLiteral("b"));
    EXPECT_EQ(undo().DATA_U.size(), 2 * 4096);
}

TEST_F(UndoHistory, ANewHistoryRecordsTheFirstChangeOfTheLastParameterAndKey) {
    undo().Add_Param(63);
    undo().Add_Once(5, QStringLiteral("Morph"));
    // ResetTotal forgets the last parameter (63) and key (5), so the same calls after it record
    // one step each: 2 in all.
    undo().ResetTotal();
    undo().Add_Param(63);
    undo().Add_Once(5, QStringLiteral("Morph"));
    EXPECT_EQ(undo().undoCount(), 2);
}

// A program loaded into the edit buffer on the MIDI layer's road: another
// program starts a new history, unless its caller recorded the step; the
// edit buffer sent as it is, or a program only sent, keeps it.
TEST_F(UndoHistory, LoadingAnotherProgramStartsANewHistory) {
    QRN_program other;
    other.SetData(ZeruSim::defaultProgram(1, 1));
    // Each case says whether the program sent is another one, whether it is loaded, which undo
    // mode is passed, and how many of the one recorded step remain.
    struct Case {
        const char* what;
        bool another;
        bool load;
        ZZZZZ::UndoStep undo;
        int stepsLeft;
    };
    const Case cases[] = {
        {"another program loaded", true, true, ZZZZZ::UndoStep::NewHistory, 0},
        {"another program only sent", true, false, ZZZZZ::UndoStep::NewHistory, 1},
        {"the edit buffer itself", false, true, ZZZZZ::UndoStep::NewHistory, 1},
        {"a step the caller recorded", true, true, ZZZZZ::UndoStep::Recorded, 1},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh UndoClass holding exactly the one step Add_Data records, so
        // stepsLeft is 0 or 1.
        newUpdateModule::UNDO_PARAM = std::make_shared<UndoClass>();
        undo().Add_Data(QStringLiteral("a"));
        ZZZZZ::Send_Edit_Program(c.another ? other : ed(), c.load, c.undo);
        EXPECT_EQ(undo().undoCount(), c.stepsLeft) << c.what;
    }
}

// A dump from the instrument taken into the edit buffer starts a new history
// when it changed what the panel holds; one equal to it keeps the history.
TEST_F(UndoHistory, ADumpThatChangesThePanelStartsANewHistory) {
    QRN_program other;
    other.SetData(ZeruSim::defaultProgram(1, 1));
    struct Case {
        const char* what;
        std::function<QByteArray()> dump;
        int stepsLeft;
    };
    const Case cases[] = {
        {"the edit buffer as the panel holds it", [&] { return ZZZZZ::Format_Z5_program_Edit(ed()); }, 1},
        {"another edit buffer", [&] { return ZZZZZ::Format_Z5_program_Edit(other); }, 0},
        {"the panel's program from its slot", [&] { return ZZZZZ::Format_Z5_program(ed(), 0, 0); }, 1},
        {"another program from a slot", [&] { return ZZZZZ::Format_Z5_program(other, 0, 0); }, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from the default program in slot 0,0, so a dump of ed() equals the
        // panel and a dump of other differs from it.
        ed().SetData(ZeruSim::defaultProgram(0, 0));
        newUpdateModule::UNDO_PARAM = std::make_shared<UndoClass>();
        undo().Add_Data(QStringLiteral("a"));
        const QByteArray dump = c.dump();
        // An edit-buffer-sized dump goes to Panel_Dump; a slot dump goes to Sound_Dump.
        if (dump.size() == KLR_Zip::EditDumpSize)
            Program_Module::Panel_Dump(dump);
        else
            Program_Module::Sound_Dump(dump);
        EXPECT_EQ(undo().undoCount(), c.stepsLeft) << c.what;
    }
}
