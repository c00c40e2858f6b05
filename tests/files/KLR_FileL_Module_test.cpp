/*
 * Tests the container, bank-mirror and all-data loaders of KLR_FileL_Module using synthetic
 * 4096-byte program blocks whose first three bytes record a source letter, a bank and a program,
 * so the bytes in any slot show where they came from. Each mirror test builds fresh folders
 * holding a basic program and factory data tagged 'F', then calls Load_Mirror_Files to fill the 32
 * by 16 TX5_PROG grid. It then edits, saves with PreSave_User or PreSave_Factory, or reloads, and
 * compares slots against the expected tagged blocks. The load and save reports are checked for
 * status, source and reason. The recording view and scripted prompt record which banks were
 * refreshed and which messages the user was asked.
 */
#include "files/KLR_FileL_Module.h"
#include "support/ReadBack.h"

#include "base/ResourceFiles.h"
#include "base/SharedBytes.h"
#include "base/WholeFile.h"
#include "model/Declaration_Module.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <functional>

using namespace KLR_FileL_Module;
using Declaration_Module::TX5_PROG;

namespace {

// A 4096-byte block that says where it came from: source tag, bank, program.
QByteArray tagged(char source, int bank, int program) {
    // Zero-filled, so blocks differ only in their tag bytes. For example, tagged('F', 2, 5) holds
    // 'F', 2 and 5 in bytes 0 to 2.
    QByteArray b(BlockSize, '\0');
    b[0] = source;
    b[1] = char(bank);
    b[2] = char(program);
    b[BlockSize - 1] = '\x0D';  // raw bytes survive untouched
    return b;
}

// Blocks are in bank-major order, 16 per bank, so bank k program p starts at (k*16 + p)*4096.
// Sixteen banks make 1,048,576 bytes, which is 256 programs.
QByteArray taggedBanks(char source, int banks) {
    QByteArray out;
    for (int k = 0; k < banks; ++k)
        for (int p = 0; p < 16; ++p) out += tagged(source, k, p);
    return out;
}

// The payload goes between the Data_Start and Data_End markers. The markers are 13 bytes each, so
// a wrapped payload grows by 26 bytes.
QByteArray dataFile(const QByteArray& payload) { return Wrap_Container(Data_Start, payload, Data_End); }

// The basic program the fixture writes. Slots with no better source are expected to hold exactly
// these bytes.
const QByteArray kBasic = tagged('B', 0, 0);

// Fresh folders with our own basic program and factory data (source 'F').
struct MirrorFolders {
    TempFolders folders;
    // Both stay installed for the fixture's lifetime, so tests can read the refreshed banks and
    // the asked messages afterwards.
    std::shared_ptr<RecordingView> view = RecordingView::install();
    std::shared_ptr<ScriptedPrompt> prompt = ScriptedPrompt::install();
    MirrorFolders() {
        folders.writeResource(QStringLiteral("Basic Program.zeru5_prog"), kBasic);
        // Sixteen factory banks tagged 'F', so shipped bank k program p is tagged('F', k, p).
        folders.writeResource(QStringLiteral("ZERU5_factory_dat_new"), dataFile(taggedBanks('F', 16)));
    }
    QString prefPath(const QString& name) const { return folders.prefs() + QLatin1Char('/') + name; }
};

// The block of a mirror slot, or "none".
QByteArray slot(int bank, int program) {
    // Banks 0 to 15 are the user half and 16 to 31 the factory half, as the load-order test below
    // checks.
    const ProgramPtr& p = TX5_PROG[size_t(bank)][size_t(program)];
    // An empty pointer yields the literal "none", which never equals a 4096-byte block, so an
    // empty slot fails any block comparison.
    return p ? p->Data : QByteArray("none");
}

}  // namespace

TEST(Containers, PayloadIsTheBytesBetweenTheMarkers) {
    struct Case {
        const char* what;
        QByteArray data;
        QByteArray payload;
    };
    // Twelve bytes including zero, F7, CR and LF, so the cut must stop at none of them. The
    // explicit length keeps the leading zero byte.
    const QByteArray pay("\x00\xF7\x0D\x0A payload", 12);
    const Case cases[] = {
        {"plain", Data_Start + pay + Data_End, pay},
        {"junk around", QByteArray("junk") + Data_Start + pay + Data_End + "tail" + Data_Start + "x" + Data_End, pay},
        {"empty container", Data_Start + Data_End, QByteArray()},
        {"end marker only before start", Data_End + QByteArray(20, 'x') + Data_Start + pay, QByteArray()},
        {"no start marker", pay + Data_End, QByteArray()},
        {"no end marker", Data_Start + pay, QByteArray()},
        {"other pair", Libr_Start + pay + Libr_End, QByteArray()},
        {"empty data", QByteArray(), QByteArray()},
    };
    // The payload runs from the first start marker to the next end marker after it. A missing
    // marker, an end marker before the start, or the wrong marker pair all give an empty result.
    for (const Case& c : cases) EXPECT_EQ(GET_DATA_FROM_FILE(Data_Start, Data_End, c.data), c.payload) << c.what;
}

TEST(Containers, SingleBytePairLooksForTheEndFromByte15) {
    // An F7 before byte 15 closes nothing: the payload runs to the first F7 from byte 15 on.
    QByteArray data("\xF0\x01\x35\xF7", 4);
    // The data is F0 01 35 F7, twenty 'a's, F7, then zz F7. The F7 at byte 3 is passed over
    // because the end search starts at byte 15, so the payload ends at the F7 at byte 24 and holds
    // bytes 1 to 23.
    data += QByteArray(20, 'a') + "\xF7" + "zz\xF7";
    const QByteArray payload = GET_DATA_FROM_FILE("\xF0", "\xF7", data);
    EXPECT_EQ(payload, QByteArray("\x01\x35\xF7", 3) + QByteArray(20, 'a'));
}

TEST(Containers, EveryMarkerPairRoundTripsProgramBlocks) {
    const std::pair<QByteArray, QByteArray> pairs[] = {{Data_Start, Data_End},
                                                       {Libr_Start, Libr_End},
                                                       {SeqTmpl_Start, SeqTmpl_End},
                                                       {FltTmpl_Start, FltTmpl_End},
                                                       {ArpTmpl_Start, ArpTmpl_End}};
    const QByteArray blocks = tagged('a', 1, 2) + tagged('b', 3, 4) + tagged('c', 5, 6);
    for (const auto& [start, end] : pairs) {
        // Every marker is expected to be 13 bytes, so each wrapped file is 26 bytes longer than
        // its blocks.
        EXPECT_EQ(start.size(), 13);
        EXPECT_EQ(end.size(), 13);
        const QByteArray file = Wrap_Container(start, blocks, end);
        // Three blocks of 4096 bytes plus two 13-byte markers gives 12,314 bytes.
        EXPECT_EQ(file.size(), 26 + 3 * BlockSize);
        const QByteArray back = GET_DATA_FROM_FILE(start, end, file);
        EXPECT_EQ(back, blocks) << start.constData();
        // A tail shorter than a block is not counted, so three blocks plus "spare" still count as
        // 3.
        EXPECT_EQ(Count_Blocks(back + "spare"), 3);
    }
}

TEST(Containers, BankDataIsCutByBank) {
    // Two 65,536-byte banks followed by four bytes. Bank 1 is bytes 65,536 to 131,071, bank 2
    // starts at 131,072 and holds only "tail", and bank 3 starts past the end.
    const QByteArray all = taggedBanks('x', 2) + "tail";
    EXPECT_EQ(GET_BANK_DATA(1, all), all.mid(65536, 65536));
    EXPECT_EQ(GET_BANK_DATA(2, all), QByteArray("tail"));
    EXPECT_TRUE(GET_BANK_DATA(3, all).isEmpty());
    // A negative bank gives an empty result rather than reading before the data.
    EXPECT_TRUE(GET_BANK_DATA(-1, all).isEmpty());
}

TEST(BankMirror, FirstRunFillsBothHalvesFromTheFactoryData) {
    MirrorFolders f;
    // Neither mirror file exists yet. Missing is the expected first-run state, so it needs no
    // attention.
    const MirrorLoadReport report = Load_Mirror_Files();
    EXPECT_EQ(report.user.status, MirrorFileReport::Status::Missing);
    EXPECT_EQ(report.factory.status, MirrorFileReport::Status::Missing);
    EXPECT_FALSE(report.user.needsAttention());
    EXPECT_FALSE(report.factoryDataIncomplete);
    // Both halves come from the shipped banks, so bank k and bank 16+k hold the same tagged('F',
    // k, p).
    for (int k = 0; k < 16; ++k)
        for (int p = 0; p < 16; ++p) {
            EXPECT_EQ(slot(k, p), tagged('F', k, p));
            EXPECT_EQ(slot(16 + k, p), tagged('F', k, p));
        }
    // There is one refresh per bank, 32 in all, and the user is asked nothing.
    EXPECT_EQ(f.view->banksRefreshed.size(), 32u);
    EXPECT_TRUE(f.prompt->asked.isEmpty());
}

// The blocks are cut from the bytes read without a copy; an edit in place
// must still touch only the program edited. On a first start both halves
// come from the same shipped banks, so bank 0 and bank 16 start on the same
// bytes, as do the programs of a file.
TEST(BankMirror, EditingOneProgramInPlaceLeavesEveryOtherAndTheSourceAlone) {
    MirrorFolders f;
    Load_Mirror_Files();
    // Slots 0/0 and 16/0 started from the same shipped bytes. A byte set in one and a name set in
    // the other must each stay in their own slot.
    TX5_PROG[0][0]->setByte(5, 0x55);
    TX5_PROG[16][0]->SetNameA(QStringLiteral("Edited"));
    EXPECT_EQ(TX5_PROG[0][0]->byteAt(5), 0x55);
    EXPECT_EQ(TX5_PROG[16][0]->byteAt(5), 0);
    EXPECT_EQ(TX5_PROG[16][0]->trimName(), QStringLiteral("Edited"));
    EXPECT_NE(TX5_PROG[0][0]->trimName(), QStringLiteral("Edited"));
    // The neighbouring program of the same shipped bytes and the shipped resource itself are both
    // unchanged.
    EXPECT_EQ(slot(0, 1), tagged('F', 0, 1));
    EXPECT_EQ(ResourceFiles::ZERU5_factory_dat_new(), dataFile(taggedBanks('F', 16)));

    // A user mirror tagged 'U' replaces the user half on reload, which drops the edits made above.
    ASSERT_TRUE(WholeFile::writeAtomic(f.prefPath(QStringLiteral("ZERU5_user.dat")), dataFile(taggedBanks('U', 16))));
    Load_Mirror_Files();
    // The blocks are now cut from the user file's bytes. Editing 2/3 must leave its neighbours 2/2
    // and 2/4 as they were.
    TX5_PROG[2][3]->setByte(0, 'E');
    EXPECT_EQ(slot(2, 2), tagged('U', 2, 2));
    EXPECT_EQ(slot(2, 4), tagged('U', 2, 4));
    EXPECT_EQ(slot(0, 0), tagged('U', 0, 0));  // the edits before went with the reload
    // After the save and a reload, slot 2/3 keeps exactly the one changed byte.
    ASSERT_TRUE(PreSave_User().written());
    Load_Mirror_Files();
    QByteArray edited = tagged('U', 2, 3);
    edited[0] = 'E';
    EXPECT_EQ(slot(2, 3), edited);
    EXPECT_EQ(slot(2, 4), tagged('U', 2, 4));
}

// On a first start the programs point into the shipped file's read-only
// mapping; each way of writing a program copies its block first, so the file
// and every program sharing it keep their bytes (a write into the mapping
// would crash).
TEST(BankMirror, EditsOfProgramsCutFromTheShippedFileNeverReachIt) {
    MirrorFolders f;
    Load_Mirror_Files();
    // Before any edit, the block still shares the run-long bytes. Each edit below is expected to
    // detach it.
    ASSERT_TRUE(SharedBytes::isKeptForTheRun(TX5_PROG[0][0]->Data));
    struct Edit {
        const char* what;
        int bank, program;
        std::function<void(QRN_program&)> apply;
    };
    // There is one edit per way of writing a program, spread over both halves and up to slot
    // 15/15.
    const Edit edits[] = {
        {"a byte", 0, 0, [](QRN_program& p) { p.setByte(7, 0x7F); }},
        {"the name", 16, 0, [](QRN_program& p) { p.SetNameA(QStringLiteral("Edited")); }},
        {"the name's blanks", 0, 1, [](QRN_program& p) { p.NameCL(); }},
        {"the category", 0, 2, [](QRN_program& p) { p.SetCat(3); }},
        {"a 16-bit value", 1, 0, [](QRN_program& p) { p.set_CutOff(1000); }},
        {"a sequencer step", 1, 1, [](QRN_program& p) { p.setSeq_NOTE(2, 5, 60); }},
        {"a sequencer track", 17, 1, [](QRN_program& p) { p.SetSq_TrackVels(0, QByteArray(64, 100)); }},
        {"the arpeggiator", 15, 15, [](QRN_program& p) { p.TurnOn_Arp(); }},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        QRN_program& p = *TX5_PROG[size_t(e.bank)][size_t(e.program)];
        e.apply(p);
        // After the edit, the block differs from the shipped one and no longer shares the kept
        // bytes.
        EXPECT_NE(p.Data, tagged('F', e.bank % 16, e.program));
        EXPECT_FALSE(SharedBytes::isKeptForTheRun(p.Data));
    }
    // Returns true only for the slots edited above. Every other slot is checked unchanged.
    const auto edited = [&](int bank, int program) {
        for (const Edit& e : edits)
            if (e.bank == bank && e.program == program) return true;
        return false;
    };
    for (int b = 0; b < 32; ++b)
        for (int p = 0; p < 16; ++p)
            if (!edited(b, p)) {
                // Bank b of either half came from shipped bank b % 16, so slot 20/3 is expected to
                // be tagged('F', 4, 3).
                EXPECT_EQ(slot(b, p), tagged('F', b % 16, p)) << b << " " << p;
            }
    // Both the in-memory resource and the file on disk still hold the shipped bytes.
    const QByteArray shipped = dataFile(taggedBanks('F', 16));
    EXPECT_EQ(ResourceFiles::ZERU5_factory_dat_new(), shipped);
    QFile onDisk(f.folders.resources() + QStringLiteral("/ZERU5_factory_dat_new"));
    ASSERT_TRUE(onDisk.open(QIODevice::ReadOnly));
    EXPECT_EQ(onDisk.readAll(), shipped);
}

TEST(BankMirror, LoadsBothFilesFactoryHalfFirst) {
    MirrorFolders f;
    // The user file is tagged 'U' and the factory file 'R', so each half shows which file filled
    // it.
    f.folders.writePref(QStringLiteral("ZERU5_user.dat"), dataFile(taggedBanks('U', 16)));
    f.folders.writePref(QStringLiteral("ZERU5_factory.dat"), dataFile(taggedBanks('R', 16)));
    const MirrorLoadReport report = Load_Mirror_Files();
    // Each file holds 256 programs, which is reported as File256.
    EXPECT_EQ(report.user.source, MirrorSource::File256);
    EXPECT_EQ(report.factory.source, MirrorSource::File256);
    EXPECT_EQ(slot(0, 0), tagged('U', 0, 0));
    EXPECT_EQ(slot(15, 15), tagged('U', 15, 15));
    EXPECT_EQ(slot(16, 0), tagged('R', 0, 0));
    EXPECT_EQ(slot(31, 15), tagged('R', 15, 15));
    EXPECT_EQ(f.view->banksRefreshed.front(), 16) << "the factory half is loaded first";
}

TEST(BankMirror, SavedMirrorRoundTrips) {
    MirrorFolders f;
    Load_Mirror_Files();
    // One edit goes into each half, through SetData, which replaces the whole block.
    TX5_PROG[3][7]->SetData(tagged('E', 3, 7));
    TX5_PROG[20][1]->SetData(tagged('E', 20, 1));
    ASSERT_TRUE(PreSave_User().written());
    ASSERT_TRUE(PreSave_Factory().written());
    const QByteArray user = WholeFile::read(f.prefPath(QStringLiteral("ZERU5_user.dat")), kAnySize).bytes;
    // 256 blocks of 4096 bytes plus two 13-byte markers gives 1,048,576 + 26 = 1,048,602 bytes.
    EXPECT_EQ(user.size(), 1048602);
    EXPECT_TRUE(user.startsWith(Data_Start));
    EXPECT_TRUE(user.endsWith(Data_End));

    // Every slot is emptied, so the next load can only fill them from the saved files.
    for (auto& bank : TX5_PROG)
        for (auto& p : bank) p.reset();
    Load_Mirror_Files();
    EXPECT_EQ(slot(3, 7), tagged('E', 3, 7));
    EXPECT_EQ(slot(20, 1), tagged('E', 20, 1));
    // An unedited factory slot survives the round trip through the saved factory file.
    EXPECT_EQ(slot(31, 15), tagged('F', 15, 15));
}

TEST(BankMirror, A128ProgramFileGetsBasicProgramsInItsUpperBanks) {
    MirrorFolders f;
    // Eight banks make 128 programs. The trailing "spare" is shorter than a block and does not
    // change the count.
    f.folders.writePref(QStringLiteral("ZERU5_user.dat"), dataFile(taggedBanks('U', 8) + "spare"));
    f.folders.writePref(QStringLiteral("ZERU5_factory.dat"), dataFile(taggedBanks('R', 8)));
    const MirrorLoadReport report = Load_Mirror_Files();
    EXPECT_EQ(report.user.source, MirrorSource::File128);
    EXPECT_EQ(report.factory.source, MirrorSource::File128);
    for (int p = 0; p < 16; ++p) {
        EXPECT_EQ(slot(7, p), tagged('U', 7, p));
        EXPECT_EQ(slot(23, p), tagged('R', 7, p));
        // Banks 8 to 15 of each half get the basic program. Banks 8, 15, 24 and 31 are checked.
        for (int b : {8, 15, 24, 31}) EXPECT_EQ(slot(b, p), kBasic) << b;
    }
    // Written back whole, with the basic programs.
    ASSERT_TRUE(PreSave_User().written());
    // The saved user file holds all 256 programs again, 1,048,602 bytes with markers.
    EXPECT_EQ(WholeFile::read(f.prefPath(QStringLiteral("ZERU5_user.dat")), kAnySize).bytes.size(), 1048602);
}

TEST(BankMirror, BadFilesAreRefusedAndNeverWrittenOver) {
    struct Case {
        const char* what;
        QByteArray contents;
    };
    // Each case differs from a valid 256-program container in one way. They cover missing markers,
    // a cut end marker, 512 programs, 255 programs, less than one block and an empty payload.
    const QByteArray full = dataFile(taggedBanks('U', 16));
    const Case cases[] = {
        {"no markers", taggedBanks('U', 16)},
        {"cut short", full.left(full.size() - 100)},
        {"32 banks", dataFile(taggedBanks('U', 32))},
        {"255 programs", dataFile(taggedBanks('U', 16).left(255 * BlockSize))},
        {"less than a block", dataFile("short")},
        {"markers only", Data_Start + Data_End},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh fixture, so each writes its own user file into new folders.
        MirrorFolders f;
        const QString path = f.prefPath(QStringLiteral("ZERU5_user.dat"));
        f.folders.writePref(QStringLiteral("ZERU5_user.dat"), c.contents);
        const MirrorLoadReport report = Load_Mirror_Files();
        EXPECT_EQ(report.user.status, MirrorFileReport::Status::Refused) << c.what;
        EXPECT_TRUE(report.user.needsAttention()) << c.what;
        EXPECT_FALSE(report.user.reason.isEmpty()) << c.what;
        EXPECT_EQ(report.user.path, path);
        // The refused user half falls back to the shipped factory bytes.
        EXPECT_EQ(slot(0, 0), tagged('F', 0, 0)) << c.what;

        // The save is held, so the refused file keeps its bytes on disk, while the factory half
        // still saves.
        const SaveResult save = PreSave_User();
        EXPECT_EQ(save.status, SaveResult::Status::Held) << c.what;
        EXPECT_EQ(WholeFile::read(path, kAnySize).bytes, c.contents) << c.what;
        EXPECT_TRUE(PreSave_Factory().written()) << "the other half is not held";

        // Once the caller has moved it aside, the quit save goes ahead.
        const QString aside = WholeFile::keepAside(path);
        ASSERT_FALSE(aside.isEmpty());
        EXPECT_TRUE(PreSave_User().written()) << c.what;
        EXPECT_EQ(WholeFile::read(aside, kAnySize).bytes, c.contents);
    }
}

TEST(BankMirror, UnreadableFileIsReportedAndHeld) {
    MirrorFolders f;
    const QString path = f.prefPath(QStringLiteral("ZERU5_factory.dat"));
    ASSERT_TRUE(QDir().mkpath(path));  // exists, cannot be read as a file
    const MirrorLoadReport report = Load_Mirror_Files();
    EXPECT_EQ(report.factory.status, MirrorFileReport::Status::Unreadable);
    EXPECT_TRUE(report.factory.needsAttention());
    // The factory half falls back to shipped data, its save is held, and the folder stays where it
    // was.
    EXPECT_EQ(slot(16, 0), tagged('F', 0, 0));
    EXPECT_EQ(PreSave_Factory().status, SaveResult::Status::Held);
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(BankMirror, FailedWriteIsReported) {
    MirrorFolders f;
    Load_Mirror_Files();
    // The preferences folder is a plain file: nothing can be written in it.
    const QString blocked = f.folders.prefs() + QStringLiteral("/blocked");
    ASSERT_TRUE(WholeFile::writeAtomic(blocked, "x"));
    // The preferences folder now points at a plain file, so the user save can only fail, and it
    // reports an error text.
    qputenv("ZERU5_PREFS_DIR", blocked.toLocal8Bit());
    const SaveResult save = PreSave_User();
    EXPECT_EQ(save.status, SaveResult::Status::Failed);
    EXPECT_FALSE(save.error.isEmpty());
}

TEST(BankMirror, SlotsWithoutAWholeBlockKeepTheFileAligned) {
    MirrorFolders f;
    Load_Mirror_Files();
    // Three slots with no whole block: a too-short block, an empty pointer and a
    // default-constructed program.
    TX5_PROG[0][1]->SetData("short");
    TX5_PROG[0][2].reset();
    TX5_PROG[0][3] = std::make_shared<QRN_program>();
    const QByteArray image = Format_USER();
    // 256 blocks of 4096 bytes with no markers, so Format_USER returns the bare payload.
    ASSERT_EQ(image.size(), 1048576);
    // Each gap is filled with the basic program, so slot 4 still starts at 4 × 4096.
    EXPECT_EQ(image.mid(1 * BlockSize, BlockSize), kBasic);
    EXPECT_EQ(image.mid(2 * BlockSize, BlockSize), kBasic);
    EXPECT_EQ(image.mid(3 * BlockSize, BlockSize), kBasic);
    EXPECT_EQ(image.mid(4 * BlockSize, BlockSize), tagged('F', 0, 4));
    // The last factory block starts at 255 × 4096 = 1,044,480.
    EXPECT_EQ(Format_FACTORY().mid(BlockSize * 255), tagged('F', 15, 15));
}

TEST(BankMirror, MissingFactoryDataStillFillsEverySlot) {
    // Only the basic program is written here, with no factory resource.
    TempFolders folders;
    folders.writeResource(QStringLiteral("Basic Program.zeru5_prog"), kBasic);
    const MirrorLoadReport report = Load_Mirror_Files();
    // Without factory data, all 512 slots get the basic program and the report flags the factory
    // data as incomplete.
    EXPECT_TRUE(report.factoryDataIncomplete);
    for (int b = 0; b < 32; ++b)
        for (int p = 0; p < 16; ++p) EXPECT_EQ(slot(b, p), kBasic);
}

TEST(BankMirror, OneBankIsFilledOnlyFromAWholeBank) {
    MirrorFolders f;
    Load_Mirror_Files();
    const ProgramPtr before = TX5_PROG[5][0];
    // Three inputs are refused, and none of them replaces the slot pointer: one byte short of a
    // 65,536-byte bank, bank 32 (past the last bank) and bank -1.
    EXPECT_FALSE(Load_Synth_Bank_Data(5, taggedBanks('X', 1).left(65535)));
    EXPECT_FALSE(Load_Synth_Bank_Data(32, taggedBanks('X', 1)));
    EXPECT_FALSE(Load_Synth_Bank_Data(-1, taggedBanks('X', 1)));
    EXPECT_EQ(TX5_PROG[5][0], before);
    ASSERT_TRUE(Load_Synth_Bank_Data(5, taggedBanks('X', 1)));
    EXPECT_NE(TX5_PROG[5][0], before) << "new program objects, not overwritten ones";
    // Program 9 of bank 5 gets block 9 of the one-bank data, which is tagged bank 0.
    EXPECT_EQ(slot(5, 9), tagged('X', 0, 9));
}

TEST(AllDataFile, SixteenOrThirtyTwoBanksGoToTheBankLoader) {
    auto prompt = ScriptedPrompt::install();
    // The current file name is handed to the loader as its caption.
    FILEMANFileName = QStringLiteral("/home/me/Set.zeru5");
    struct Call {
        QByteArray data;
        QString caption;
        int destination;
    };
    std::vector<Call> calls;
    // Records each call, so the data, caption and destination can be checked.
    auto loader = [&](const QByteArray& d, const QString& c, int dest) { calls.push_back({d, c, dest}); };

    const QByteArray sixteen = taggedBanks('A', 16);
    // Bytes before the start marker are skipped. The 16 banks go on as the bare payload with
    // destination -1.
    EXPECT_TRUE(Load_Synth_All(QByteArray("pre") + dataFile(sixteen), loader));
    EXPECT_TRUE(Load_Synth_All(dataFile(taggedBanks('A', 32)), loader));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].data, sixteen);
    EXPECT_EQ(calls[0].caption, FILEMANFileName);
    EXPECT_EQ(calls[0].destination, -1);
    // 32 banks of 65,536 bytes each gives 2,097,152 bytes.
    EXPECT_EQ(calls[1].data.size(), 2097152);

    // A payload of 16 banks plus one byte, and data with no container, are both refused. The same
    // message is asked twice and the loader is not called.
    EXPECT_FALSE(Load_Synth_All(dataFile(sixteen + "x"), loader));
    EXPECT_FALSE(Load_Synth_All(QByteArray("not a container"), loader));
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(prompt->asked, QStringList(2, QStringLiteral("No ZERU 5 Programs Data found in this file!")));
}

TEST(SnapshotFile, EachWholeBlockBecomesASnapshot) {
    QList<QByteArray> snaps;
    // Each program handed over is appended by its block.
    auto add = [&](const QRN_program& p) { snaps << p.Data; };
    // A library file: its category names after the end marker are not read.
    const QByteArray lib =
        Wrap_Container(Libr_Start, tagged('S', 0, 0) + tagged('S', 0, 1) + "xx", Libr_End) + "Bass\r\nLead\r\n";
    // The payload holds two blocks plus two stray bytes, and only the two blocks become snapshots.
    EXPECT_TRUE(Load_Snap_File(lib, add));
    ASSERT_EQ(snaps.size(), 2);
    EXPECT_EQ(snaps[1], tagged('S', 0, 1));

    // A payload smaller than one block is accepted but adds nothing.
    EXPECT_TRUE(Load_Snap_File(Wrap_Container(Libr_Start, "tiny", Libr_End), add));
    EXPECT_EQ(snaps.size(), 2);
    // A Data container is refused here, as is empty input, and neither adds a snapshot.
    EXPECT_FALSE(Load_Snap_File(dataFile(tagged('S', 0, 0)), add));
    EXPECT_FALSE(Load_Snap_File(QByteArray(), add));
    EXPECT_EQ(snaps.size(), 2);
}

TEST(AllDataFile, TheSavedImageOfTheUserBanksLoadsBack) {
    MirrorFolders f;
    Load_Mirror_Files();
    TX5_PROG[9][4]->SetData(tagged('E', 9, 4));
    // The user banks collected with markers come to 1,048,602 bytes.
    const QByteArray image = Collect_Synth_User_Banks();
    EXPECT_EQ(image.size(), 1048602);
    QByteArray handed;
    ASSERT_TRUE(Load_Synth_All(image, [&](const QByteArray& d, const QString&, int) { handed = d; }));
    // The loader gets the unmarked user image, so the edited block sits in bank 9 at 4 × 4096.
    EXPECT_EQ(handed, Format_USER());
    EXPECT_EQ(GET_BANK_DATA(9, handed).mid(4 * BlockSize, BlockSize), tagged('E', 9, 4));
    EXPECT_EQ(slot(9, 4), tagged('E', 9, 4)) << "loading an all-data file leaves the mirror alone";
}

TEST(BankMirror, ProgramBytesThatSpellTheEndMarkerDoNotEndThePayload) {
    MirrorFolders f;
    Load_Mirror_Files();
    // A name received from the instrument, and the same bytes at the start of a block.
    TX5_PROG[0][0]->SetNameA(QByteArray("<ZERU5   Data"));
    QByteArray block = tagged('E', 1, 2);
    // The block's first 13 bytes are overwritten with the end marker itself, so the saved payload
    // contains the marker twice inside program data.
    block.replace(0, Data_End.size(), Data_End);
    TX5_PROG[1][2]->SetData(block);
    ASSERT_TRUE(PreSave_User().written());

    for (auto& bank : TX5_PROG)
        for (auto& p : bank) p.reset();
    const MirrorLoadReport report = Load_Mirror_Files();
    // The file still loads as Loaded, and the last slot is intact, so the payload was not cut at
    // either marker inside it.
    EXPECT_EQ(report.user.status, MirrorFileReport::Status::Loaded);
    EXPECT_EQ(TX5_PROG[0][0]->trimName(), QStringLiteral("<ZERU5   Data"));
    EXPECT_EQ(slot(1, 2), block);
    EXPECT_EQ(slot(15, 15), tagged('F', 15, 15));
}
