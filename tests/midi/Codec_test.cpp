/*
 * Checks the codec that turns a 4096-byte program block into 4688 seven-bit bytes and back, and
 * the two dump messages built around it. PackData takes the block in groups of seven bytes and
 * writes each group as eight: first a byte holding the seven bit 7s, with bit k taken from the
 * group's k-th byte, then the seven low parts. That gives 586 groups and 4688 bytes, and the last
 * group holds one real byte and six fill bytes. UnPackData takes a whole edit dump (4693 bytes) or
 * program dump (4695 bytes) and chooses the layout by its length alone, and ZeruSim::pack serves
 * as the reference packing.
 */
#include "midi/ZZZZZ.h"
#include "model/KLR_Zip.h"
#include "model/QRN_program.h"
#include "sim/ZeruSim.h"

#include <gtest/gtest.h>
#include <QRandomGenerator>

namespace {
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// Seeded, so the same seed gives the same bytes on every run; the size defaults to one block.
QByteArray randomBlock(quint32 seed, int size = KLR_Zip::BlockSize) {
    QRandomGenerator rng(seed);
    QByteArray b(size, '\0');
    for (char& c : b) c = char(rng.bounded(256));
    return b;
}

// Wraps packed bytes as a dump: the header F0 01 35, then command 03 for the edit buffer or 02
// followed by bank and program, then F7. With 4688 packed bytes these messages are 4693 and 4695
// bytes long.
QByteArray editMessage(const QByteArray& packed) { return hex("F00135") + char(0x03) + packed + char(0xF7); }
QByteArray programMessage(const QByteArray& packed, int bank, int prog) {
    return hex("F00135") + char(0x02) + char(bank) + char(prog) + packed + char(0xF7);
}
}  // namespace

// Traced: the first seven bytes 81 02 FF 00 7F 80 10 have bit 7 set in bytes 0, 2 and 5, so the
// leading byte is 1 + 4 + 32 = 0x25, followed by their low seven bits 01 02 7F 00 7F 00 10. Byte
// 4095 alone fills the last group: leading 01, low part 0x48, then six zero fill bytes.
TEST(Codec, WorkedExamplePacksAndUnpacks) {
    QByteArray block(4096, '\0');
    block.replace(0, 7, hex("8102FF007F8010"));
    block[4095] = char(0xC8);
    const QByteArray packed = KLR_Zip::PackData(block);
    ASSERT_EQ(packed.size(), 4688);
    EXPECT_EQ(packed.left(8), hex("2501027F007F0010"));
    EXPECT_EQ(packed.right(8), hex("0148000000000000"));
    EXPECT_EQ(KLR_Zip::UnPackData(editMessage(packed)), block);
}

// All FF: each of the 585 full groups packs as eight 7F bytes, 4680 in all, and the last group
// holds one 0xFF as 01 7F plus fill.
TEST(Codec, UniformBlocks) {
    EXPECT_EQ(KLR_Zip::PackData(QByteArray(4096, '\0')), QByteArray(4688, '\0'));
    const QByteArray ff = KLR_Zip::PackData(QByteArray(4096, char(0xFF)));
    EXPECT_EQ(ff.left(4680), QByteArray(4680, char(0x7F)));
    EXPECT_EQ(ff.right(8), hex("017F000000000000"));
}

TEST(Codec, RandomBlocksRoundTripInBothLayouts) {
    for (quint32 seed = 1; seed <= 50; ++seed) {
        const QByteArray block = randomBlock(seed);
        const QByteArray packed = KLR_Zip::PackData(block);
        ASSERT_EQ(packed.size(), 4688);
        // Every packed byte is below 0x80, as a SysEx payload must be.
        for (char c : packed) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
        EXPECT_EQ(KLR_Zip::UnPackData(editMessage(packed)), block) << seed;
        EXPECT_EQ(KLR_Zip::UnPackData(programMessage(packed, int(seed % 32), int(seed % 16))), block) << seed;
        // The instrument's own packing agrees byte for byte.
        EXPECT_EQ(ZeruSim::pack(block), packed) << seed;
    }
}

// Only a 4096-byte block packs, and only a 4693- or 4695-byte message unpacks. The bare 4688-byte
// payload and lengths one or two bytes off are refused with an empty result.
TEST(Codec, WrongLengthsGiveEmpty) {
    for (int n : {0, 4095, 4097}) EXPECT_TRUE(KLR_Zip::PackData(QByteArray(n, 'a')).isEmpty()) << n;
    for (int n : {0, 4688, 4692, 4694, 4696}) EXPECT_TRUE(KLR_Zip::UnPackData(QByteArray(n, 'a')).isEmpty()) << n;
}

// Swapping the command bytes 02 and 03 changes nothing. Overwriting the six fill bytes of the last
// group and the closing F7 changes nothing either: only the length and the packed data count.
TEST(Codec, LengthAloneChoosesTheLayoutAndFillIsIgnored) {
    const QByteArray block = randomBlock(7);
    const QByteArray packed = KLR_Zip::PackData(block);
    QByteArray edit = editMessage(packed);
    edit[3] = 0x02;  // a program-dump command in an edit-buffer-sized message
    EXPECT_EQ(KLR_Zip::UnPackData(edit), block);
    QByteArray prog = programMessage(packed, 1, 2);
    prog[3] = 0x03;
    EXPECT_EQ(KLR_Zip::UnPackData(prog), block);
    for (int i = 4682; i < 4688; ++i) prog[6 + i] = 0x7F;
    prog[prog.size() - 1] = 0x00;
    EXPECT_EQ(KLR_Zip::UnPackData(prog), block);
}

// Bytes 4 to 4691 are the whole payload of an edit dump. Set to FF, each reads as 7F, so every
// leading byte marks bit 7 set and every block byte comes out FF.
TEST(Codec, DamagedBytesStillGiveAFullBlock) {
    QByteArray m = editMessage(KLR_Zip::PackData(QByteArray(4096, '\0')));
    for (int i = 4; i < 4692; ++i) m[i] = char(0xFF);
    const QByteArray block = KLR_Zip::UnPackData(m);
    ASSERT_EQ(block.size(), 4096);
    EXPECT_EQ(block, QByteArray(4096, char(0xFF)));
}

// Bank 16 and program 15 appear in the header as 10 and 0F, and every byte between F0 and F7 stays
// below 0x80.
TEST(DumpMessages, LayoutOfBothDumps) {
    QRN_program p;
    p.SetData(randomBlock(3));
    const QByteArray prog = ZZZZZ::Format_Z5_program(p, 16, 15);
    ASSERT_EQ(prog.size(), 4695);
    EXPECT_EQ(prog.left(6), hex("F0013502100F"));
    EXPECT_EQ(static_cast<unsigned char>(prog.back()), 0xF7);
    const QByteArray edit = ZZZZZ::Format_Z5_program_Edit(p);
    ASSERT_EQ(edit.size(), 4693);
    EXPECT_EQ(edit.left(4), hex("F0013503"));
    EXPECT_EQ(static_cast<unsigned char>(edit.back()), 0xF7);
    for (const QByteArray* m : {&prog, &edit})
        for (int i = 1; i < m->size() - 1; ++i) ASSERT_LT(static_cast<unsigned char>(m->at(i)), 0x80) << i;
    EXPECT_EQ(KLR_Zip::UnPackData(prog), p.Data);
    EXPECT_EQ(KLR_Zip::UnPackData(edit), p.Data);
}

// A program whose data is not a full block gets no payload: the program dump is just header, bank,
// program and F7 (7 bytes), and the edit dump is header and F7 (5 bytes).
TEST(DumpMessages, ProgramWithoutFullBlockGivesBareMessage) {
    QRN_program empty;
    EXPECT_EQ(ZZZZZ::Format_Z5_program(empty, 2, 3), hex("F00135020203F7"));
    EXPECT_EQ(ZZZZZ::Format_Z5_program_Edit(empty), hex("F0013503F7"));
}

TEST(Codec, NoiseUnpacksAsIfItsBit7sWereClear) {
    for (quint32 seed = 100; seed < 120; ++seed) {
        const QByteArray block = randomBlock(seed);
        // A packed-size buffer whose bytes may have bit 7 set anywhere, including leading bytes
        // and fill positions.
        const QByteArray noise = randomBlock(seed + 1000, KLR_Zip::PackedSize);  // bytes 0-255
        const QByteArray packed = KLR_Zip::PackData(block);
        EXPECT_EQ(packed, ZeruSim::pack(block)) << seed;
        EXPECT_EQ(KLR_Zip::UnPackData(editMessage(packed)), block) << seed;
        // Bit 7 where packing never puts one is ignored.
        QByteArray clean = noise;
        for (char& c : clean) c = char(c & 0x7F);
        EXPECT_EQ(KLR_Zip::UnPackBlock(noise.constData(), noise.size()),
                  KLR_Zip::UnPackBlock(clean.constData(), clean.size()))
            << seed;
    }
}
