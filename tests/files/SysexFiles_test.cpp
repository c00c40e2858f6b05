// SysEx files: the split, the all-banks image, the single-program forms and
// the bank loader.
#include "FilesFixture.h"

#include "files/KLR_FileL_Module.h"
#include "files/KLR_FileL_Sysex.h"
#include "model/KLR_Zip.h"

#include <gtest/gtest.h>

using namespace KLR_FileL_Module;

TEST(SysexSplit, MessagesFromF0ToTheFirstF7) {
    // programDump(n, bank, program) builds one dump. Junk comes before, three zeros between the
    // dumps, and an F0 with no F7 comes at the end, which yields no message.
    const QByteArray a = programDump(1, 0, 0), b = programDump(2, 3, 7);
    EXPECT_EQ(SortSysexFile("hdr" + a + QByteArray(3, '\0') + b + "\xF0\x01 tail"), 2);
    EXPECT_EQ(SysexCol[0], a);
    EXPECT_EQ(SysexCol[1], b);
    QByteArray cut = a;
    cut.chop(1);
    // With a's closing F7 chopped off, its message runs on to b's F7, giving one message that no
    // check accepts.
    EXPECT_EQ(SortSysexFile(cut + b), 1) << "an unterminated dump runs on to the next F7";
    EXPECT_TRUE(ProgramDumps().empty());
    // A dump with an F0 inside its data is refused, as the MIDI intake cuts it there.
    QByteArray inner = a;
    // The split still gives two messages, but the one with an F0 in its data fails the dump check,
    // leaving only b at bank 3.
    inner[100] = char(0xF0);
    EXPECT_EQ(SortSysexFile(inner + b), 2);
    ASSERT_EQ(ProgramDumps().size(), 1u);
    EXPECT_EQ(ProgramDumps()[0].bank, 3);
    // Empty input gives no messages.
    EXPECT_EQ(SortSysexFile(QByteArray()), 0);
}

TEST(SysexSplit, OnlyOurProgramDumpsPassTheCheck) {
    QByteArray foreign = programDump(1, 0, 0);
    // Three dumps, each spoiled in one byte: byte 2 changed, bank byte set to 32 past the last
    // bank 31, and program byte set to 16 past the last program 15.
    foreign[2] = 0x36;
    QByteArray bank32 = programDump(1, 0, 0);
    bank32[4] = 32;
    QByteArray prog16 = programDump(1, 0, 0);
    prog16[5] = 16;
    SortSysexFile(foreign + bank32 + prog16 + programDump(9, 31, 15));
    const auto dumps = ProgramDumps();
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0].bank, 31);
    EXPECT_EQ(dumps[0].program, 15);
    // Only the last dump passes, carrying the block fileBlock(9).
    EXPECT_EQ(dumps[0].block, fileBlock(9));
}

TEST(SysexAllBanks, FiveHundredTwelveDumpsRoundTrip) {
    fillFileMirror();
    // The emptied slot still yields a dump, keeping all 512 in bank order.
    Declaration_Module::TX5_PROG[5][5]->Data.clear();  // a slot without a block
    const QByteArray image = SaveAllBanksasSysexFile();
    // 512 dumps of 4,695 bytes each.
    ASSERT_EQ(image.size(), 2403840);
    ASSERT_EQ(SortSysexFile(image), 512);
    const auto dumps = ProgramDumps();
    ASSERT_EQ(dumps.size(), 512u);
    for (int m = 0; m < 512; ++m) {
        EXPECT_EQ(dumps[size_t(m)].bank, m / 16);
        EXPECT_EQ(dumps[size_t(m)].program, m % 16);
        // The emptied slot's block is not compared.
        if (m != 5 * 16 + 5) {
            EXPECT_EQ(dumps[size_t(m)].block, fileBlock(m)) << m;
        }
    }
}

TEST(SysexToBanks, OpensTheLoaderOrSaysWhy) {
    RecordingLoader loader;
    Registration r = bankLoaderPort.install(loader);
    auto prompt = ScriptedPrompt::install();
    FILEMANFileName = QStringLiteral("/tmp/Bank.syx");
    // A single valid dump is enough to open the loader, marked as sysex, with the file name as
    // caption and destination -1.
    EXPECT_TRUE(LoadSysexFileToBanks(programDump(1, 2, 3)));
    ASSERT_EQ(loader.calls.size(), 1u);
    EXPECT_TRUE(loader.calls[0].sysex);
    EXPECT_EQ(loader.calls[0].caption, QStringLiteral("/tmp/Bank.syx"));
    EXPECT_EQ(loader.calls[0].destination, -1);

    // This message is not a program dump. The user is told once and the loader is not called
    // again.
    EXPECT_FALSE(LoadSysexFileToBanks(QByteArrayLiteral("\xF0\x7E\x00\x06\x02\x01\x35\xF7")));
    EXPECT_EQ(prompt->asked, QStringList{QStringLiteral("No ZERU 5 Programs Data found in this file!")});
    EXPECT_EQ(loader.calls.size(), 1u);
}

TEST(SingleProgram, AcceptedFormsAndRefusals) {
    const QByteArray block = fileBlock(7);
    QRN_program p;
    p.SetData(block);
    // The same block as an edit-buffer dump and as a program dump addressed to bank 9 program 9.
    const QByteArray edit = ZZZZZ::Format_Z5_program_Edit(p);
    const QByteArray prog = ZZZZZ::Format_Z5_program(p, 9, 9);
    QByteArray rawWithF0 = block;
    rawWithF0[0] = char(0xF0);
    // 4,096 bytes starting with F0 and ending with F7, with any F7 in between blanked out.
    const QByteArray framed = char(0xF0) + block.mid(1, 4094).replace(char(0xF7), ' ') + char(0xF7);
    QByteArray foreign = prog;
    foreign[1] = 0x41;
    QByteArray innerF0 = prog;
    innerF0[200] = char(0xF0);
    const struct {
        const char* what;
        QByteArray data;
        QByteArray expected;
    } cases[] = {
        {"raw block", block, block},
        {"raw block starting with F0", rawWithF0, rawWithF0},
        {"edit-buffer dump", edit, block},
        {"edit dump with a stray byte before", " " + edit, block},
        {"edit dump with a stray byte after", edit + " ", block},
        {"program dump", prog, block},
        {"framed message with a stray byte", framed + " ", QByteArray()},
        {"framed message after a stray byte", " " + framed, QByteArray()},
        {"foreign dump", foreign, QByteArray()},
        {"program dump with an F0 inside its data", innerF0, QByteArray()},
        {"empty", QByteArray(), QByteArray()},
    };
    // A 4,096-byte input is taken raw even when it starts with F0. An edit dump or program dump
    // gives its block, even with one stray byte beside an edit dump. Anything else gives an empty
    // result.
    for (const auto& c : cases) EXPECT_EQ(Program_From_File(c.data), c.expected) << c.what;
}

TEST(SingleProgram, LoadsIntoTheEditBufferOrASlot) {
    fillFileMirror();
    Declaration_Module::EVL_EDIT = std::make_shared<QRN_program>();
    auto prompt = ScriptedPrompt::install();
    QRN_program p;
    p.SetData(fileBlock(77));
    TakingOutput::join();
    // Loaded into the edit buffer, so the slot arguments are unused. EVL_EDIT gets the block and
    // slot 20/2 keeps its own bytes.
    EXPECT_TRUE(Load_Program_Single_File(ZZZZZ::Format_Z5_program(p, 20, 2), false, 0, 0));
    EXPECT_EQ(Declaration_Module::EVL_EDIT->Data, fileBlock(77));
    EXPECT_EQ(Declaration_Module::TX5_PROG[20][2]->Data, fileBlock(20 * 16 + 2)) << "its own slot bytes are not used";

    EXPECT_TRUE(Load_Program_Single_File(fileBlock(88), true, 3, 7));
    EXPECT_EQ(Declaration_Module::TX5_PROG[3][7]->Data, fileBlock(88));

    // 4,098 bytes of 'x' are neither a raw block nor a dump. They are refused, slot 3/8 is kept,
    // and one message is asked.
    EXPECT_FALSE(Load_Program_Single_File(QByteArray(4098, 'x'), true, 3, 8));
    EXPECT_EQ(Declaration_Module::TX5_PROG[3][8]->Data, fileBlock(3 * 16 + 8));
    EXPECT_EQ(prompt->asked.size(), 1);
}
