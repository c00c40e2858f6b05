/*
 * Tests how Seq_Class reads and writes the sequencer region of the edit buffer. Rest and tie flags
 * are packed eight steps per byte, notes and velocities are read modulo 128, and the length is
 * clamped. The tests also cover tie walks, the NRPN order of single-step writes, echo suppression
 * through Declarations::GONOT, ignored out-of-range tracks and steps, and the clamping range
 * setters. kTrack is 1, so sent() names its entries without a track prefix.
 */
#include "SeqFixture.h"

using SeqModel = SeqTest;

TEST_F(SeqModel, FlagBitsAreStepsAndAWriteSendsTheWholeByte) {
    // Byte 2 of the track's rest bytes holds steps 16-23, with step s at bit s % 8. 0x81 therefore
    // sets steps 16 and 23.
    ed().setByte(QRN_program::SeqRestOffset + 8 * kTrack + 2, 0x81);  // steps 16-23
    for (int s = 16; s < 24; ++s) EXPECT_EQ(seq().get_REST(kTrack, s), s == 16 || s == 23 ? 1 : 0) << s;
    seq().set_REST(kTrack, 17, 1);
    // Step 17 is bit 1, so 0x81 | 0x02 = 0x83. The NRPN carries the whole byte as 131.
    EXPECT_EQ(ed().byteAt(QRN_program::SeqRestOffset + 8 * kTrack + 2), 0x83);
    seq().set_TIE(kTrack, 63, 1);
    // Step 63 is bit 7 of tie byte 7, which is sent as 128.
    EXPECT_EQ(sent(), QStringLiteral("r2=131 t7=128"));
}

TEST_F(SeqModel, NotesAndVelocitiesReadModulo128) {
    ed().setByte(QRN_program::SeqNoteOffset + 128 * kTrack + 5, 200);
    ed().setByte(QRN_program::SeqVelOffset + 128 * kTrack + 5, 130);
    // 200 % 128 = 72 and 130 % 128 = 2.
    EXPECT_EQ(seq().get_NOTE(kTrack, 5), 72);
    EXPECT_EQ(seq().get_VEL(kTrack, 5), 2);
}

TEST_F(SeqModel, StepsPastTheLastAreNoNotes) {
    put(kTrack, 15, 60, 100);
    put(kTrack, 16, 60, 100);
    // SequencerLen gives the last step index, count - 1. With 16 steps that is 15, so data in step
    // 16 is no note.
    EXPECT_EQ(seq().SequencerLen(), 15);
    EXPECT_TRUE(seq().is_Note(kTrack, 15));
    EXPECT_FALSE(seq().is_Note(kTrack, 16));
}

TEST_F(SeqModel, LengthOutsideItsRangeStaysWithinTheSteps) {
    // Counts above 64 clamp to the last step 63, and counts 0 and 1 both give 0.
    for (const auto& [count, last] : {std::pair{200, 63}, std::pair{65, 63}, std::pair{0, 0}, std::pair{1, 0}}) {
        ed().setByte(QRN_program::SeqLengthOffset, count);
        EXPECT_EQ(seq().SequencerLen(), last) << count;
    }
    // A sequence function over the whole range with a count of 255 writes no
    // byte past the region and sends one change per note.
    const QByteArray before = ed().Data;
    ed().setByte(QRN_program::SeqLengthOffset, 255);
    // Track 4 is the last track, so any write past its step 63 would land beyond offset 952.
    for (int s = 0; s < 64; ++s) put(4, s, 60, 100);
    seq().SeqFunEnd = 63;
    seq().PS_ApplyTranspose(4, 1);
    seq().PS_ApplySteps(4, {0, 1});
    EXPECT_EQ(ed().Data.mid(953), before.mid(953));
    // Three NRPNs for each of the 64 steps across the two calls.
    EXPECT_EQ(sim.nrpns().size(), 64u * 3);
    // 60 is transposed to 61, and the steps call adds one more.
    EXPECT_EQ(seq().get_NOTE(4, 63), 61 + 1);
}

TEST_F(SeqModel, TieWalks) {
    for (int s : {11, 12, 13}) ed().setSeq_TIE(kTrack, s, 1);
    // The three tied steps after step 10 make that note 3 steps long. Step 63 has no tied step
    // after it and gives 0.
    EXPECT_EQ(seq().get_NoteLength(kTrack, 10), 3);
    EXPECT_EQ(seq().get_NoteLength(kTrack, 63), 0);
    EXPECT_EQ(seq().find_TieRoot(kTrack, 0), 0);
    for (int s : {0, 1, 2, 3, 4}) ed().setSeq_TIE(0, s, 1);
    // The walk goes back from step 5 through tied steps 4 to 0. Clearing the tie at step 2 stops
    // it at 2.
    EXPECT_EQ(seq().find_TieRoot(0, 5), 0);
    ed().setSeq_TIE(0, 2, 0);
    EXPECT_EQ(seq().find_TieRoot(0, 5), 2);
}

TEST_F(SeqModel, SingleStepWritesInTheirOrder) {
    // Every rest bit of steps 0-7 is set.
    ed().setByte(QRN_program::SeqRestOffset + 8 * kTrack, 0xFF);
    seq().Note_xCreate(kTrack, 1, 48);
    // Creating a note sends the note, velocity 100, and then the rest byte with bit 1 cleared:
    // 0xFF becomes 253.
    EXPECT_EQ(sent(), QStringLiteral("n1=48 v1=100 r0=253"));
    sim.clearLog();
    seq().Note_xDelete(kTrack, 1);
    // Deleting runs in reverse order: the rest bit comes back first (255), then velocity and note
    // are zeroed.
    EXPECT_EQ(sent(), QStringLiteral("r0=255 v1=0 n1=0"));
    sim.clearLog();
    // Takes the last step index, so 63 stores a count of 64.
    seq().Send_Sequencer_Length(63);
    EXPECT_EQ(ed().byteAt(231), 64);
    EXPECT_EQ(sent(), QStringLiteral("len=64"));
    sim.clearLog();
    ed().setByte(QRN_program::SeqTieOffset + 8 * kTrack + 7, 0xFF);
    // Only steps 61-63 exist in 61..70. Each step sends note, velocity, tie byte and rest byte,
    // each flag byte whole. Tie byte 0xFF loses bits 5, 6 and 7 in turn (223, 159, 31) while the
    // rest byte gains them (32, 96, 224).
    seq().fun_ResetTrack(kTrack, 61, 70);
    EXPECT_EQ(sent(), QStringLiteral("n61=0 v61=0 t7=223 r7=32 n62=0 v62=0 t7=159 r7=96 n63=0 v63=0 t7=31 r7=224"));
}

TEST_F(SeqModel, EchoSuppressionStoresWithoutSending) {
    // With GONOT set the value is stored but not sent. It is cleared again at once so later writes
    // send.
    Declarations::GONOT = true;
    seq().set_NOTE(kTrack, 3, 70);
    Declarations::GONOT = false;
    EXPECT_EQ(seq().get_NOTE(kTrack, 3), 70);
    EXPECT_TRUE(sim.nrpns().empty());
}

TEST_F(SeqModel, TracksAndStepsOutsideTheSequenceAreIgnored) {
    const QByteArray before = ed().Data;
    // Tracks 5 and -1 and steps 64 and -1 lie outside the sequence. Writes change nothing and
    // reads give 0.
    for (const auto& [t, s] : {std::pair{5, 0}, std::pair{-1, 0}, std::pair{0, 64}, std::pair{0, -1}}) {
        seq().set_NOTE(t, s, 60);
        seq().set_TIE(t, s, 1);
        EXPECT_EQ(seq().get_VEL(t, s), 0);
    }
    EXPECT_EQ(ed().Data, before);
    EXPECT_TRUE(sim.nrpns().empty());
}

TEST_F(SeqModel, RangeSettersClampAndCarryTheOtherEnd) {
    // 70 clamps to the last step 15, and the end is carried up to it. Then -3 clamps to 0 and
    // carries the start down. Setting 9 then 4 needs no carry.
    seq().Fun_set_Range_L(70);
    EXPECT_EQ(seq().SeqFunStart, 15);
    EXPECT_EQ(seq().SeqFunEnd, 15);
    seq().Fun_set_Range_R(-3);
    EXPECT_EQ(seq().SeqFunEnd, 0);
    EXPECT_EQ(seq().SeqFunStart, 0);
    seq().Fun_set_Range_R(9);
    seq().Fun_set_Range_L(4);
    EXPECT_EQ(seq().SeqFunEnd, 9);
}
