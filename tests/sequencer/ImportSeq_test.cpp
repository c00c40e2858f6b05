/*
 * Tests the import of six-track sequencer data into QRN_program. The steps covered are unpacking a
 * sysex message into program bytes, reading the sequence length and each step's note, tie,
 * velocity and rest, loading a bank file of programs, and refusing files of the wrong size or
 * model. SixTrackBank builds the inputs, and ScriptedPrompt records each message shown to the
 * user.
 */
#include "SixTrackBank.h"
#include "sequencer/Import_Seq_Module.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Reads the byte as unsigned, so stored values above 127 compare as plain numbers.
quint8 at(const QRN_program& p, int i) { return quint8(p.Data[i]); }
// Flag rows keep eight bytes per track and one bit per step; track 2, step 5 reads byte offset +
// 16, bit 5.
bool flag(const QRN_program& p, int offset, int t, int s) { return (at(p, offset + 8 * t + s / 8) >> (s % 8)) & 1; }

TEST(SequenceImport, DecodingTakesWholeGroupsOnly) {
    QByteArray program(1024, '\0');
    for (int i = 0; i < 1024; ++i) program[i] = char(i * 7 + 3);
    const QByteArray message = SixTrackBank::record(program);
    // The 1022 bytes that come back are 146 whole groups of seven, so the program's last 2 bytes
    // decode as zero.
    ASSERT_EQ(message.size(), 1178);
    const QByteArray decoded = SC_Program_Bank::UnPackData_Z6(message);
    ASSERT_EQ(decoded.size(), 1024);
    EXPECT_EQ(decoded.left(1022), program.left(1022));
    EXPECT_EQ(decoded.right(2), QByteArray(2, '\0')) << "the short last group is not read";
    EXPECT_EQ(SC_Program_Bank::UnPackData_Z6(message.mid(2)), decoded) << "an edit-buffer dump, from byte 4";
    // Message sizes next to the accepted ones decode to nothing rather than to a partial program.
    for (int size : {0, 1175, 1177, 1179}) EXPECT_TRUE(SC_Program_Bank::UnPackData_Z6(QByteArray(size, 1)).isEmpty());

    QByteArray heads(1178, '\x05');
    // Group heads sit at every eighth byte from index 6, and each bit of a head becomes bit 7 of
    // one of the next seven bytes, so 0x05 turns into 0x85.
    heads[6] = char(127);
    heads[14] = 0;
    const QByteArray d = SC_Program_Bank::UnPackData_Z6(heads);
    EXPECT_EQ(d.left(7), QByteArray(7, char(0x85))) << "head 127 sets bit 7 of all seven";
    EXPECT_EQ(d.mid(7, 7), QByteArray(7, '\x05')) << "head 0 copies them unchanged";
}

TEST(SequenceImport, TheLengthIsTheLeadingRunOfMarkedTrackOneVelocitiesAtLeastOne) {
    // A run of 0 still stores a length of 1.
    for (auto [run, stored] : {std::pair{64, 64}, {16, 16}, {1, 1}, {0, 1}}) {
        QRN_program p;
        SC_Program_Bank::Import_Z6(p, SixTrackBank::program(0, run));
        EXPECT_EQ(at(p, QRN_program::SeqLengthOffset), stored) << "run " << run;
    }
    QByteArray other = SixTrackBank::program(0, 3);
    // Marks every track 2 velocity with bit 7, which must leave the length taken from track 1's
    // run of 3.
    for (int s = 0; s < 64; ++s) other[192 + 128 + s] = char(0x80);
    QRN_program p;
    SC_Program_Bank::Import_Z6(p, other);
    EXPECT_EQ(at(p, QRN_program::SeqLengthOffset), 3) << "track 2 never counts";
}

TEST(SequenceImport, StepsBecomeNotesTiesVelocitiesAndRests) {
    QByteArray data = SixTrackBank::program(7, 8);
    // Bit 7 of a note byte marks a tie and the low seven bits are the pitch, so 188 gives tied
    // note 60.
    data[128 + 128 * 2 + 5] = char(188);  // tied 60
    data[128 + 128 * 2 + 6] = char(60);
    data[192 + 128 * 3 + 0] = char(0);    // rest
    // A velocity byte with bit 7 clear is a rest; with it set, the low seven bits are the
    // velocity, so 128 gives 0 and 200 gives 72.
    data[192 + 128 * 3 + 1] = char(128);  // velocity 0, not a rest
    data[192 + 128 * 3 + 2] = char(200);
    QRN_program p;
    SC_Program_Bank::Import_Z6(p, data);
    EXPECT_EQ(p.Name(), QStringLiteral("Seq 07").leftJustified(20));
    EXPECT_EQ(at(p, QRN_program::SeqNoteOffset + 256 + 5), 60);
    EXPECT_TRUE(flag(p, QRN_program::SeqTieOffset, 2, 5));
    EXPECT_EQ(at(p, QRN_program::SeqNoteOffset + 256 + 6), 60);
    EXPECT_FALSE(flag(p, QRN_program::SeqTieOffset, 2, 6));
    for (auto [s, vel, rest] : {std::tuple{0, 0, true}, {1, 0, false}, {2, 72, false}}) {
        EXPECT_EQ(at(p, QRN_program::SeqVelOffset + 384 + s), vel) << "step " << s;
        EXPECT_EQ(flag(p, QRN_program::SeqRestOffset, 3, s), rest) << "step " << s;
    }
    // Only the name and the sequencer part carry data.
    for (int i = 0; i < p.Data.size(); ++i) {
        // Every byte below SeqLengthOffset that lies outside the 20-byte name must stay zero.
        const bool sequencer = i >= QRN_program::SeqLengthOffset;
        const bool name = i >= QRN_program::NameOffset && i < QRN_program::NameOffset + 20;
        if (!sequencer && !name) {
            ASSERT_EQ(at(p, i), 0) << "byte " << i;
        }
    }
}

TEST(SequenceImport, ABankFileGivesItsHundredProgramsInFileOrder) {
    QTemporaryDir dir;
    for (quint8 model : {45, 46}) {
        const QString path = dir.filePath(QStringLiteral("bank.syx"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(SixTrackBank::file(model));
        f.close();
        const auto bank = Import_Seq_Module::bankOfFile(path);
        // NumOfSeq holds the last index, so 99 means a hundred programs; model bytes 45 and 46 are
        // both accepted.
        ASSERT_EQ(bank->NumOfSeq, 99) << "model " << int(model);
        EXPECT_EQ(bank->Bank_Type, model);
        EXPECT_EQ(bank->Z5B[42]->Name().trimmed(), QStringLiteral("Seq 42"));
        EXPECT_EQ(at(*bank->Z5B[42], QRN_program::SeqLengthOffset), 42);
    }
}

TEST(SequenceImport, ForeignFilesAreRefusedWithAMessage) {
    QTemporaryDir dir;
    auto prompt = ScriptedPrompt::install();
    QByteArray wrongModel = SixTrackBank::file();
    // Byte 2 carries the model, and 47 is refused.
    wrongModel[2] = char(47);
    const QByteArray cases[] = {
        {},        QByteArray(999, 1), QByteArray(1000, 1), SixTrackBank::file().chopped(1), SixTrackBank::file() + 'x',
        wrongModel};
    int n = 0;
    for (const QByteArray& bytes : cases) {
        const QString path = dir.filePath(QStringLiteral("f%1.syx").arg(n++));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        const auto bank = Import_Seq_Module::bankOfFile(path);
        EXPECT_EQ(bank->NumOfSeq, -1) << bytes.size();
        EXPECT_EQ(bank->Z5B[0], nullptr);
        // Each refused file adds exactly one prompt.
        EXPECT_EQ(prompt->asked.size(), size_t(n)) << bytes.size();
    }
    // An empty path gives an empty bank without a prompt.
    EXPECT_EQ(Import_Seq_Module::bankOfFile(QString())->NumOfSeq, -1) << "a cancelled dialog";
    EXPECT_EQ(prompt->asked.size(), size_t(n)) << "and says nothing";
}

TEST(SequenceImport, ALoneBankTestsItsSizeAndModelByte) {
    SC_Program_Bank small;
    // With fewer than 1000 bytes the model byte is never read, so Bank_Type stays 0; at 1000 bytes
    // the type is read, yet no program is loaded.
    small.setBank(QByteArray(999, '\x2d'));
    EXPECT_EQ(small.Bank_Type, 0);
    SC_Program_Bank wrong;
    wrong.setBank(QByteArray(1000, '\x2d'));
    EXPECT_EQ(wrong.Bank_Type, 45);
    EXPECT_EQ(wrong.NumOfSeq, -1);
}

}  // namespace
