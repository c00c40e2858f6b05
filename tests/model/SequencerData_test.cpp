/*
 * Checks where QRN_program keeps its sequencer data. Rest bits start at byte 233 and tie bits at
 * 273, eight bytes per track, with step 0 in bit 0. Notes start at 313, with velocities 64 bytes
 * after them, 128 bytes per track. The length at 231 is stored as one more than given. Step
 * setters skip tracks outside 0 to 4 and steps outside 0 to 63, track setters write nothing for a
 * 10-byte run, and Copy_Sequencer_Data puts an independent copy of the whole block in
 * Declaration_Module::SEQ_COPY.
 */
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>

namespace {
QRN_program zeros() {
    QRN_program p;
    p.SetData(QByteArray(QRN_program::BlockSize, '\0'));
    return p;
}
}  // namespace

TEST(SequencerData, FlagSettersTouchOnlyTheirBit) {
    QRN_program p = zeros();
    // Track 1's rests start at 233 + 8 = 241. Step 9 is bit 1 of byte 242, so setting it turns
    // 0xA5 into 0xA7, and clearing it restores 0xA5.
    p.setByte(242, 0xA5);  // track 1, steps 8-15: bit 1 clear, others mixed
    p.setSeq_REST(1, 9, 1);
    EXPECT_EQ(p.byteAt(242), 0xA7);
    p.setSeq_REST(1, 9, 0);
    EXPECT_EQ(p.byteAt(242), 0xA5);
    // Track 4 step 63 is at 273 + 4 * 8 + 7 = 312, in the top bit.
    p.setSeq_TIE(4, 63, 1);
    EXPECT_EQ(p.byteAt(312), 0x80);
    p.setSeq_TIE(0, 0, 1);
    EXPECT_EQ(p.byteAt(273), 1);
    EXPECT_EQ(p.byteAt(233), 0) << "a tie is not a rest";
}

TEST(SequencerData, NotesVelocitiesAndLengthLandOnTheirBytes) {
    QRN_program p = zeros();
    p.setSeq_NOTE(2, 0, 60);
    p.setSeq_VEL(4, 63, 100);
    // Track 0 step 63 is at 313 + 63 = 376. Track 4 step 63's velocity is at 313 + 512 + 64 + 63 =
    // 952.
    p.setSeq_NOTE(0, 63, 200);
    p.setSeq_VEL(1, 0, 90);
    EXPECT_EQ(p.byteAt(569), 60);
    EXPECT_EQ(p.byteAt(952), 100);
    EXPECT_EQ(p.byteAt(376), 200);
    EXPECT_EQ(p.byteAt(441 + 64), 90);
    // The length byte holds the value plus one, so 15 gives 16.
    p.SetSQ_Len(15);
    EXPECT_EQ(p.byteAt(231), 16);
    p.SetSQ_Len(63);
    EXPECT_EQ(p.byteAt(231), 64);
}

TEST(SequencerData, OutOfRangeStepsWriteNothing) {
    QRN_program p = zeros();
    const QByteArray before = p.GetData();
    p.setSeq_NOTE(0, 64, 1);  // would be the velocity of step 0
    p.setSeq_VEL(5, 0, 1);    // past the last track
    p.setSeq_REST(-1, 0, 1);
    p.setSeq_TIE(0, -1, 1);
    EXPECT_EQ(p.GetData(), before);
}

TEST(SequencerData, TrackSettersFillWholeTracks) {
    QRN_program p = zeros();
    QByteArray rests(64, '\0');
    rests[0] = 1;
    rests[7] = 1;
    p.SetSq_TrackRests(0, rests);
    // Steps 0 and 7 set bits 0 and 7 of the first byte: 1 + 128 = 129.
    EXPECT_EQ(p.byteAt(233), 129);
    for (int b = 234; b <= 240; ++b) EXPECT_EQ(p.byteAt(b), 0) << b;

    QByteArray ties(64, '\0');
    ties[63] = 1;
    p.SetSq_TrackTies(3, ties);
    EXPECT_EQ(p.byteAt(273 + 24 + 7), 0x80);

    QByteArray notes, vels;
    for (int s = 0; s < 64; ++s) {
        notes.append(char(36 + s));
        vels.append(char(127 - s));
    }
    p.SetSq_TrackNotes(4, notes);
    p.SetSq_TrackVels(4, vels);
    for (int s = 0; s < 64; ++s) {
        // Track 4's notes start at 313 + 4 * 128 = 825, and its velocities start 64 later, at 889.
        EXPECT_EQ(p.byteAt(825 + s), 36 + s);
        EXPECT_EQ(p.byteAt(889 + s), 127 - s);
    }

    const QByteArray before = p.GetData();
    p.SetSq_TrackNotes(0, QByteArray(10, 'x'));
    EXPECT_EQ(p.GetData(), before) << "a short run writes no half track";
}

TEST(SequencerData, CopyTakesAPrivateCopyOfTheWholeBlock) {
    TempFolders folders;
    QRN_program p = zeros();
    p.setSeq_NOTE(0, 0, 48);
    p.setByte(4000, 7);
    ASSERT_FALSE(Declaration_Module::SEQ_COPY);
    // SEQ_COPY starts empty and is filled with the whole block, not only the sequencer bytes, as
    // byte 4000 shows.
    p.Copy_Sequencer_Data();
    ASSERT_TRUE(Declaration_Module::SEQ_COPY);
    EXPECT_EQ(Declaration_Module::SEQ_COPY->GetData(), p.GetData());
    p.setSeq_NOTE(0, 0, 50);
    EXPECT_EQ(Declaration_Module::SEQ_COPY->byteAt(313), 48) << "the clipboard shares no block";
}

TEST(SequencerData, ReceivedSequencerNrpnChangesNothing) {
    QRN_program p = zeros();
    p.setByte(313, 12);
    // 99 arrives, yet byte 313 keeps 12.
    p.SetParSeqChangeNR(313, 99);
    EXPECT_EQ(p.byteAt(313), 12);
}
