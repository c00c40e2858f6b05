/*
 * Checks how QRN_program reads and writes its program block: 16-bit values split into a low and a
 * high byte, the 20-byte name at bytes 195 to 214 just before the category byte 215, the clock
 * divider table, and the switch bytes. Most tests start from blank(), a zeroed block of BlockSize
 * bytes. Others check the cases with no block, a short block, or a block loaded from the basic
 * program file in a TempFolders Resources folder. NameCL and Cat are shown to write the value they
 * repair back into the block.
 */
#include "model/QRN_program.h"
#include "library/Library_Class.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>

namespace {
// Every byte a test does not set reads 0, so each check sees only the bytes the call under test
// wrote.
QRN_program blank() {
    QRN_program p;
    p.SetData(QByteArray(QRN_program::BlockSize, '\0'));
    return p;
}
}  // namespace

TEST(QRN_program, SixteenBitPairsStoreLowThenHigh) {
    QRN_program p = blank();
    p.set_CutOff(1000);
    // 1000 is 3 * 256 + 232, so the low byte goes to 27 and the high byte to 28.
    EXPECT_EQ(p.byteAt(27), 232);
    EXPECT_EQ(p.byteAt(28), 3);
    EXPECT_EQ(p.get_CutOff(), 1000);
    // The two fine-pitch pairs interleave: pitch 1 keeps its low byte at 2 and its high byte at 4,
    // and pitch 2 uses 3 and 5. Here 1400 is 5 * 256 + 120.
    p.set_PitchFine_1(1400);
    EXPECT_EQ(p.byteAt(2), 120);
    EXPECT_EQ(p.byteAt(4), 5);
    p.set_PitchFine_2(65535);
    EXPECT_EQ(p.byteAt(3), 255);
    EXPECT_EQ(p.byteAt(5), 255);
    // The values cross each byte's edge (255, 256) and reach the top of the 16-bit range at 65535.
    for (int v : {0, 1, 255, 256, 1023, 1400, 40000, 65535}) {
        p.set_PitchFine_2(v);
        EXPECT_EQ(p.get_PitchFine_2(), v);
    }
}

TEST(QRN_program, NamePadsCutsAndKeepsRawBytes) {
    QRN_program p = blank();
    p.SetNameA(QStringLiteral("Pads"));
    // The name always reads back as 20 characters padded with spaces, and trimName drops the
    // padding.
    EXPECT_EQ(p.Name(), QStringLiteral("Pads") + QString(16, QLatin1Char(' ')));
    EXPECT_EQ(p.trimName(), QStringLiteral("Pads"));
    // Byte 199 is the fifth name byte, because the name starts at 195.
    EXPECT_EQ(p.byteAt(199), ' ');
    // 25 characters are cut to the first 20, so byte 215 after the name keeps its category.
    p.SetNameA(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));
    EXPECT_EQ(p.Name(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(p.byteAt(215), 0) << "a long name must not spill into the category";
    p.SetNameA(QString());
    EXPECT_EQ(p.Name(), QString(20, QLatin1Char(' ')));

    // Bytes of 128 and more read back as Latin-1, unchanged.
    p.SetNameA(QByteArray("\xE9t\xE9 \xFF"));
    EXPECT_EQ(p.byteAt(195), 0xE9);
    EXPECT_EQ(p.byteAt(199), 0xFF);
    EXPECT_EQ(p.trimName(), QString::fromLatin1("\xE9t\xE9 \xFF"));
}

TEST(QRN_program, NameCLCleansControlBytesInTheBlock) {
    QRN_program p = blank();
    p.SetNameA(QStringLiteral("AB"));
    // Bytes 0 and 19 are turned into spaces by NameCL and 20 is kept. NameCL also writes the
    // spaces back into the block, while Name still shows the raw 0.
    p.setByte(196, 0);
    p.setByte(197, 19);
    p.setByte(198, 20);
    EXPECT_EQ(p.Name().at(1).unicode(), 0) << "Name reads raw bytes";
    EXPECT_EQ(p.NameCL().left(4), QStringLiteral("A  ") + QChar(20));
    EXPECT_EQ(p.byteAt(196), 32);
    EXPECT_EQ(p.byteAt(197), 32);
    EXPECT_EQ(p.byteAt(198), 20);
}

TEST(QRN_program, CategoryIsRepairedOnRead) {
    QRN_program p = blank();
    // 30 is stored as given, but Cat returns 0 for it and resets byte 215 to 0. 25 passes
    // unchanged.
    p.SetCat(30);
    EXPECT_EQ(p.byteAt(215), 30);
    EXPECT_EQ(p.Cat(), 0);
    EXPECT_EQ(p.byteAt(215), 0);
    p.SetCat(25);
    EXPECT_EQ(p.Cat(), 25);
    EXPECT_EQ(p.Category(), QStringLiteral("Arpeggiator"));
    NewLibrary_Module::PLIB = std::make_shared<Library_Class>();
    // Once a library is installed, Category returns that library's label for the stored number.
    NewLibrary_Module::PLIB->Cat_Label[2] = QStringLiteral("My Pads");
    p.SetCat(2);
    EXPECT_EQ(p.Category(), QStringLiteral("My Pads"));
}

TEST(QRN_program, CopiesShareNothing) {
    QRN_program a = blank();
    QRN_program b;
    // CopyFrom, GetData and SetData each leave two independent byte arrays: a write on one side
    // never shows on the other.
    b.CopyFrom(a);
    b.setByte(10, 99);
    a.setByte(11, 77);
    EXPECT_EQ(a.byteAt(10), 0);
    EXPECT_EQ(b.byteAt(11), 0);

    QByteArray outside = a.GetData();
    outside[12] = 5;
    EXPECT_EQ(a.byteAt(12), 0);

    QByteArray source(QRN_program::BlockSize, '\x01');
    QRN_program c;
    c.SetData(source);
    source[0] = 9;
    EXPECT_EQ(c.byteAt(0), 1);
    // A block of another size is taken as it is, and OK reports it.
    c.SetData(QByteArray(100, '\0'));
    EXPECT_FALSE(c.OK());
}

TEST(QRN_program, OkAndInitializeFromTheBasicProgram) {
    TempFolders folders;
    QRN_program fresh;
    EXPECT_FALSE(fresh.hasBlock());
    EXPECT_FALSE(fresh.OK());
    EXPECT_TRUE(fresh.hasBlock()) << "OK gives a missing block an empty one";
    EXPECT_EQ(fresh.Data.size(), 0);

    QByteArray basic(QRN_program::BlockSize, '\0');
    // The first bytes are non-zero, so equality proves the block came from the file and not from a
    // zero fill.
    basic[0] = '\x0D';
    basic[1] = '\x0A';
    basic[2] = char(200);
    folders.writeResource(QStringLiteral("Basic Program.zeru5_prog"), basic);
    QRN_program p;
    p.INITIALIZE();
    EXPECT_TRUE(p.OK());
    EXPECT_EQ(p.Data, basic);
}

TEST(QRN_program, InitializeWithoutBasicProgramLeavesAnEmptyBlock) {
    TempFolders folders;  // no file in the Resources folder
    QRN_program p;
    p.INITIALIZE();
    EXPECT_TRUE(p.hasBlock());
    EXPECT_FALSE(p.OK());
}

TEST(QRN_program, AccessorsOnShortOrMissingBlocksNeverCrash) {
    QRN_program none;
    // With no block, getters return empty or zero, and setters do nothing; they do not even create
    // a block.
    EXPECT_EQ(none.Name(), QString());
    EXPECT_EQ(none.get_CutOff(), 0);
    none.set_CutOff(500);  // ignored
    EXPECT_FALSE(none.hasBlock());

    QRN_program shortBlock;
    shortBlock.SetData(QByteArray(200, 'x'));
    // 200 bytes hold only name bytes 195 to 199, so five characters come back. The category at 215
    // is past the end and reads 0.
    EXPECT_EQ(shortBlock.Name(), QStringLiteral("xxxxx")) << "the part of the name the block holds";
    EXPECT_EQ(shortBlock.Cat(), 0);
}

TEST(QRN_program, ClockDividerAndSmallTexts) {
    QRN_program p = blank();
    struct Case {
        int byte;
        int count;
    };
    // Bytes 0 to 9 map to the counts listed here, and 200, past them, gives 6.
    for (Case c : {Case{0, 48}, {1, 24}, {2, 18}, {3, 12}, {4, 12}, {5, 8}, {6, 6}, {7, 6}, {8, 4}, {9, 3}, {200, 6}}) {
        p.setByte(222, c.byte);
        EXPECT_EQ(p.getClockDivider(), c.count) << "byte 222 = " << c.byte;
    }
    // Byte 173 holds the tempo; the two texts differ only in word order.
    p.setByte(173, 120);
    EXPECT_EQ(p.Arp_Tempo(), QStringLiteral("120 BPM"));
    EXPECT_EQ(p.is_BPM(), QStringLiteral("BPM 120"));
}

TEST(QRN_program, SwitchesAndKeySplit) {
    QRN_program p = blank();
    EXPECT_FALSE(p.Arp_ON());
    p.TurnOn_Arp();
    EXPECT_TRUE(p.Arp_ON());
    // Turning the sequencer on clears the arpeggiator byte 218.
    p.TurnOn_Seq();
    EXPECT_EQ(p.byteAt(218), 0);
    p.setByte(35, 1);
    // Byte 45 at 2 counts as effects on but reverb off.
    p.setByte(45, 2);
    EXPECT_TRUE(p.is_Unison());
    EXPECT_TRUE(p.is_FX_ON());
    EXPECT_FALSE(p.is_REVERB_ON());

    p.setByte(228, 1);
    p.setByte(230, 1);
    // With 0, byte 230 stays 1; with 1 it is cleared and byte 228 is left alone. set_KeyOctave(1)
    // then clears 228.
    p.set_KeySplit(0);
    EXPECT_EQ(p.byteAt(230), 1);
    p.set_KeySplit(1);
    EXPECT_EQ(p.byteAt(230), 0);
    EXPECT_EQ(p.byteAt(228), 1);
    p.set_KeyOctave(1);
    EXPECT_EQ(p.byteAt(228), 0);
}
