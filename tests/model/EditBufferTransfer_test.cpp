/*
 * Checks how one program block takes bytes from another: by numbered group, as a whole layer, from
 * the basic program resource for the voice or the sequencer part, and by resetting to zeros.
 * Blocks are filled with one distinct byte each, so every position shows whether it came from the
 * source or stayed the target's own.
 */
#include "EditBufferFixture.h"

using EditBufferTransfer = EditBufferTest;

namespace {
// A block of BlockSize bytes all holding one value, so a 2 among 1s marks exactly what was copied.
QRN_program filled(char value) {
    QRN_program p;
    p.SetData(QByteArray(QRN_program::BlockSize, value));
    return p;
}
}  // namespace

TEST_F(EditBufferTransfer, GroupTakesOnlyItsBytes) {
    QRN_program p = filled('\x01');
    const QRN_program src = filled('\x02');
    p.PM_Fun_SetGroup(20, src);
    for (int i = 0; i < 4096; ++i) {
        // Group 20 takes bytes 218 to 221 and 223; byte 222 between them stays, as does every
        // other byte.
        const bool arp = (i >= 218 && i <= 221) || i == 223;
        ASSERT_EQ(p.byteAt(i), arp ? 2 : 1) << i;
    }
}

TEST_F(EditBufferTransfer, SequencerGroupStopsAtTheEndOfTheSequencerArea) {
    QRN_program p = filled('\x01');
    p.PM_Fun_SetGroup(22, filled('\x02'));
    // Group 22 runs from 231 to 952; the neighbours 230 and 953 keep the target's 1.
    EXPECT_EQ(p.byteAt(231), 2);
    EXPECT_EQ(p.byteAt(952), 2);
    EXPECT_EQ(p.byteAt(953), 1);
    EXPECT_EQ(p.byteAt(230), 1);
}

TEST_F(EditBufferTransfer, NameAndCategoryGroupsTakeNothing) {
    QRN_program p = filled('\x01');
    p.PM_Fun_SetGroup(100, filled('\x02'));
    p.PM_Fun_SetGroup(101, filled('\x02'));
    EXPECT_EQ(p.GetData(), filled('\x01').GetData());
}

TEST_F(EditBufferTransfer, LayerKeepsNameAndCategoryOnly) {
    QRN_program p = filled('\x01');
    p.PM_Fun_SetLayer(filled('\x02'));
    // Every byte except 195 to 215 comes from the source; that span stays the target's own.
    for (int i = 0; i < 4096; ++i) ASSERT_EQ(p.byteAt(i), (i >= 195 && i <= 215) ? 1 : 2) << i;
}

TEST_F(EditBufferTransfer, MissingBlocksTransferNothing) {
    QRN_program none;
    QRN_program p = filled('\x01');
    // Copying from a blockless program leaves p as it was, and copying into one does not give it a
    // block.
    p.PM_Fun_SetLayer(none);
    none.PM_Fun_SetLayer(p);
    EXPECT_EQ(p.GetData(), filled('\x01').GetData());
    EXPECT_FALSE(none.hasBlock());
}

TEST_F(EditBufferTransfer, InitialiseFromTheBasicProgram) {
    TempFolders folders;
    QByteArray basic(4096, '\0');
    // i % 251 ties each value to its position, so a byte copied to the wrong offset shows up.
    for (int i = 0; i < 4096; ++i) basic[i] = char(i % 251);
    folders.writeResource(QStringLiteral("Basic Program.zeru5_prog"), basic);

    QRN_program seq = filled('\x09');
    seq.Initialize_Seq();
    // The sequencer initialise takes the basic program from 231 on and keeps the first 231 bytes;
    // the voice initialise does the reverse.
    for (int i = 0; i < 4096; ++i) ASSERT_EQ(seq.byteAt(i), i < 231 ? 9 : i % 251) << i;
    QRN_program voice = filled('\x09');
    voice.Initialize_Voice();
    for (int i = 0; i < 4096; ++i) ASSERT_EQ(voice.byteAt(i), i < 231 ? i % 251 : 9) << i;
}

TEST_F(EditBufferTransfer, InitialiseWithoutBasicProgramChangesNothing) {
    TempFolders folders;  // no basic program
    QRN_program p = filled('\x09');
    p.Initialize_Voice();
    p.Initialize_Seq();
    EXPECT_EQ(p.GetData(), filled('\x09').GetData());
}

TEST_F(EditBufferTransfer, InitializeZeroGivesAFreshZeroBlock) {
    QRN_program a = filled('\x05');
    // shared is taken before zeroing and still reads 5s afterwards, so the new zero block is not
    // written through into it.
    const QByteArray shared = a.Data;
    a.Initialize_Zero();
    EXPECT_TRUE(a.OK());
    EXPECT_EQ(a.Data, QByteArray(4096, '\0'));
    EXPECT_EQ(shared, QByteArray(4096, '\x05'));
}
