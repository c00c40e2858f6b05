/*
 * Tests Paste_Sequencer, which writes the sequencer bytes of a source program into the edit
 * buffer. The source is either a copy made by Copy_Sequencer_Data or a template program. The
 * checks cover which bytes come back and what the paste leaves alone. They also check whether the
 * paste ends in one edit dump to the simulated instrument, only a display, or nothing at all.
 */
#include "EditBufferFixture.h"

using SequencerPaste = EditBufferTest;

TEST_F(SequencerPaste, PasteBringsBackStepsAndKeepsTheVoice) {
    ed().setSeq_NOTE(0, 3, 50);
    ed().SetSQ_Len(7);
    ed().setByte(218, 1);
    ed().Copy_Sequencer_Data();
    ed().setSeq_NOTE(0, 3, 51);
    ed().SetSQ_Len(31);
    ed().SetNameA(QStringLiteral("New Name"));
    ed().set_CutOff(700);
    ed().setByte(218, 1);

    // After the copy, the note, length, name and cutoff all change; the paste must restore only
    // the sequencer bytes and keep the rest.
    ed().Paste_Sequencer(Declaration_Module::SEQ_COPY.get(), false, true, true);
    EXPECT_EQ(ed().byteAt(313 + 3), 50);
    // The length set to 7 before the copy reads 8 at byte 231.
    EXPECT_EQ(ed().byteAt(231), 8);
    EXPECT_EQ(ed().trimName(), QStringLiteral("New Name"));
    EXPECT_EQ(ed().get_CutOff(), 700);
    EXPECT_EQ(ed().byteAt(218), 1) << "the Edit menu's paste leaves the arpeggiator alone";
    ASSERT_EQ(editDumps().size(), 1u);
    EXPECT_EQ(sim.editBuffer(), ed().GetData());
}

TEST_F(SequencerPaste, TemplateSendTurnsTheArpeggiatorOff) {
    QRN_program tpl;
    tpl.SetData(ZeruSim::defaultProgram(4, 4));
    ed().setByte(218, 1);
    ed().Paste_Sequencer(&tpl, true, true, true);
    EXPECT_EQ(ed().byteAt(218), 0);
    // Every byte from 231 to the end of the 4096-byte block must match the template.
    for (int i = 231; i < 4096; ++i) ASSERT_EQ(ed().byteAt(i), tpl.byteAt(i)) << i;
}

TEST_F(SequencerPaste, NoSourceDoesNothing) {
    const QByteArray before = ed().GetData();
    ed().Paste_Sequencer(nullptr, true, true, true);
    EXPECT_EQ(ed().GetData(), before);
    EXPECT_TRUE(sim.received().empty());
    EXPECT_TRUE(view->log.isEmpty());
}

TEST_F(SequencerPaste, DisplayWithoutSendShowsOnly) {
    QRN_program tpl;
    tpl.SetData(ZeruSim::defaultProgram(4, 4));
    ed().Paste_Sequencer(&tpl, false, true, false);
    EXPECT_EQ(view->count(QStringLiteral("program")), 1);
    EXPECT_TRUE(sim.received().empty());
}
