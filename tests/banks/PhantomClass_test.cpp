/*
 * Tests the phantom bank store. Each PhantomClass built inside a temporary preferences folder
 * reads the automatic bank file as it is constructed. The cases check the file layout: bank
 * blocks, then an end marker, then one line-ended name per bank. They check how bad or cut files
 * are refused or partly kept, and how such a file is held from being written over. Other cases
 * add, read and write banks and their 4096-byte program slots, and check that a window's bound
 * lists follow a new bank. A last pair reruns this binary as a child that saves in a loop, kills
 * it at random, and expects one whole save every time.
 */
#include "banks/PhantomClass.h"
#include "support/HangGuard.h"
#include "support/ReadBack.h"

#include "base/WholeFile.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>

namespace {

// One bank's size in bytes. The slot tests treat it as 16 program slots of 4096 bytes, which is
// why offsets such as 15 * 4096 = 61440 still fall inside it.
constexpr int kBank = PhantomClass::BankBytes;

QByteArray basicBlock() {
    QByteArray b(4096, '\x11');
    b[0] = 'B';
    return b;
}

// A bank whose every byte says which bank it is, with a line end inside.
QByteArray bank(char tag) {
    // The CR LF at offsets 100 and 101 puts a line end inside the bank data. Loading must take
    // banks by size, not split them where a line ends.
    QByteArray b(kBank, tag);
    b[100] = '\r';
    b[101] = '\n';
    return b;
}

// Gives every test its own temporary folders, a valid Basic program resource and a scripted prompt
// that records each message shown. Declare it before the store so the store reads from these
// folders.
struct PhantomFolders {
    TempFolders folders;
    std::shared_ptr<ScriptedPrompt> prompt = ScriptedPrompt::install();
    PhantomFolders() { folders.writeResource(QStringLiteral("Basic Program.zeru5_prog"), basicBlock()); }
    QString path(const QString& name) const { return folders.prefs() + QLatin1Char('/') + name; }
    QString automatic() const { return path(QStringLiteral("za5phantombanks.dat")); }
    void write(const QString& p, const QByteArray& bytes) const { ASSERT_TRUE(WholeFile::writeAtomic(p, bytes)); }
};

// The bound lists of a window, as the store sees them.
struct FakeLists : PhantomLists {
    // Row texts as added, kept in order, so a test can check the newest row's number and name.
    QStringList numbers, names;
    int bankSelected = -1, programSelected = -1;
    // Each call of selectBankRow is logged, so a test can tell exactly how many times the store
    // changed the selection.
    std::vector<int> banksShown;  // what the host's selection handler showed
    int bankRowCount() const override { return int(numbers.size()); }
    void addBankRow(const QString& number, const QString& name) override {
        numbers << number;
        names << name;
    }
    void selectBankRow(int row) override {
        bankSelected = row;
        banksShown.push_back(row);
    }
    void selectProgramRow(int row) override { programSelected = row; }
    int selectedBankRow() const override { return bankSelected; }
    int selectedProgramRow() const override { return programSelected; }
};

}  // namespace

// With no automatic file, the store builds one initial bank (uCount is the last bank's index, so 0
// means one bank). All 16 slots are copies of the Basic program, and a Missing load does not need
// attention.
TEST(PhantomStore, MissingFileStartsOneInitialBank) {
    PhantomFolders f;
    PhantomClass store;
    EXPECT_EQ(store.uCount, 0);
    EXPECT_EQ(store.BANK_NAME[0], QStringLiteral("INITIAL PROGRAMS"));
    for (int s = 0; s < 16; ++s) EXPECT_EQ(store.get_prgData(0, s), basicBlock());
    EXPECT_EQ(store.LastLoad.status, PhantomClass::LoadReport::Status::Missing);
    EXPECT_EQ(store.LastLoad.path, f.automatic());
    EXPECT_FALSE(store.LastLoad.needsAttention());
    EXPECT_EQ(store.NEW_LINE, QByteArray("\r\n"));
    for (int s = 0; s < 16; ++s) {
        // Exactly 16 working program slots exist, indices 0 to 15, and all start without a block.
        ASSERT_TRUE(store.PHAN_P[size_t(s)]);
        EXPECT_FALSE(store.PHAN_P[size_t(s)]->hasBlock());
    }
    EXPECT_FALSE(store.PHAN_P[16]);
    EXPECT_EQ(store.phan_BANK, -1);
    EXPECT_EQ(store.phan_PROG, -1);
}

// A Basic program resource shorter than a slot means no initial bank can be made. uCount stays at
// -1, meaning no banks, and adding an initialized bank fails.
TEST(PhantomStore, WithoutABasicProgramNoInitialBankIsMade) {
    TempFolders folders;
    folders.writeResource(QStringLiteral("Basic Program.zeru5_prog"), "short");
    PhantomClass store;
    EXPECT_EQ(store.uCount, -1);
    EXPECT_FALSE(store.EXE_AddInitializedBank());
}

TEST(PhantomFile, BlocksMarkerAndNamesRoundTrip) {
    PhantomFolders f;
    PhantomClass store;
    store.DATA[0] = bank('a');
    store.BANK_NAME[0] = QStringLiteral("Pads");
    ASSERT_TRUE(store.add_Bank(bank('b'), QStringLiteral("xyz")));
    store.BANK_NAME[1].clear();
    const QString file = f.path(QStringLiteral("set.zeru5_bankcol"));
    ASSERT_TRUE(store.PreSave_PHANTOM(file));

    const QByteArray bytes = WholeFile::read(file, kAnySize).bytes;
    // The expected layout is each bank's bytes back to back, then "endofbanks", then each name
    // followed by CR LF. The cleared second name is written as a bare CR LF.
    EXPECT_EQ(bytes, bank('a') + bank('b') + "endofbanks" + "Pads\r\n" + "\r\n");

    PhantomClass other;
    ASSERT_TRUE(other.PreLoad_PHANTOM(file));
    EXPECT_EQ(other.uCount, 1);
    EXPECT_EQ(other.DATA[0], bank('a'));
    EXPECT_EQ(other.DATA[1], bank('b'));
    EXPECT_EQ(other.BANK_NAME[0], QStringLiteral("Pads"));
    // An empty name read from a file becomes "BANK " plus its number counted from one, so index 1
    // gives "BANK 2".
    EXPECT_EQ(other.BANK_NAME[1], QStringLiteral("BANK 2"));
    EXPECT_EQ(other.LastLoad.status, PhantomClass::LoadReport::Status::Loaded);
}

TEST(PhantomFile, LineEndsInNamesCannotShiftLaterNames) {
    PhantomFolders f;
    PhantomClass store;
    ASSERT_TRUE(store.add_Bank(bank('b'), QStringLiteral("Imported\r\nfile")));
    // Each CR and each LF in a name becomes one space, so "\r\n" turns into two spaces. A name can
    // then never spill onto a second line and shift every later name.
    EXPECT_EQ(store.BANK_NAME[1], QStringLiteral("Imported  file"));
    ASSERT_TRUE(store.add_Bank(bank('c'), QStringLiteral("Third")));
    store.BANK_NAME[0] = QStringLiteral("typed\rin");  // renamed in place
    store.BANK_NAME[2] = QStringLiteral("Tr\u00E9s \u266B");
    ASSERT_TRUE(store.PreSave_PHANTOM(PhantomClass::Path_PhantomData()));

    PhantomClass back;  // the next start-up
    ASSERT_EQ(back.uCount, 2);
    EXPECT_EQ(back.BANK_NAME[0], QStringLiteral("typed in"));
    EXPECT_EQ(back.BANK_NAME[1], QStringLiteral("Imported  file"));
    EXPECT_EQ(back.BANK_NAME[2], QStringLiteral("Tr\u00E9s \u266B"));
    EXPECT_EQ(back.DATA[2], bank('c'));
}

// A bank that begins with the marker text must not be taken as the end of the banks. Only a marker
// at a bank boundary ends them.
TEST(PhantomFile, MarkerInsideTheBankDataDoesNotCutTheBanksShort) {
    PhantomFolders f;
    PhantomClass store;
    QByteArray tricky = bank('m');
    tricky.replace(0, 10, "endofbanks");  // a program starting with the marker
    ASSERT_TRUE(store.add_Bank(tricky, QStringLiteral("Tricky")));
    ASSERT_TRUE(store.add_Bank(bank('z'), QStringLiteral("Last")));
    ASSERT_TRUE(store.PreSave_PHANTOM(f.automatic()));
    PhantomClass back;
    ASSERT_EQ(back.uCount, 2);
    EXPECT_EQ(back.DATA[1], tricky);
    EXPECT_EQ(back.BANK_NAME[2], QStringLiteral("Last"));
}

// Bank data made of nothing but marker-like runs (tens of thousands of
// them) is read in one pass and still finds the writer's marker and names.
TEST(PhantomFile, BanksFullOfMarkersAreReadWhole) {
    PhantomFolders f;
    // Fills one bank with the marker text repeated kBank / 10 + 1 times and cut to kBank bytes.
    // Three such banks are followed by the real marker at offset 3 * kBank.
    const QByteArray full = QByteArray("endofbanks").repeated(kBank / 10 + 1).left(kBank);
    const QByteArray bytes = full + full + full + "endofbanks" + "One\r\nTwo\r\nThree\r\n";
    const QString file = f.path(QStringLiteral("markers.zeru5_bankcol"));
    f.write(file, bytes);
    PhantomClass store;
    ASSERT_TRUE(store.PreLoad_PHANTOM(file));
    EXPECT_EQ(store.uCount, 2);
    EXPECT_EQ(store.DATA[2], full);
    EXPECT_EQ(store.BANK_NAME[0], QStringLiteral("One"));
    EXPECT_EQ(store.BANK_NAME[2], QStringLiteral("Three"));
}

// The last name, "Sec", has no line end. The bank is still kept and gets its default name.
TEST(PhantomFile, FileCutInItsNamesKeepsEveryBank) {
    PhantomFolders f;
    f.write(f.automatic(), bank('a') + bank('b') + "endofbanks" + "First\r\nSec");
    PhantomClass store;
    ASSERT_EQ(store.uCount, 1);
    EXPECT_EQ(store.BANK_NAME[0], QStringLiteral("First"));
    EXPECT_EQ(store.BANK_NAME[1], QStringLiteral("BANK 2"));
    EXPECT_EQ(store.DATA[1], bank('b'));
}

TEST(PhantomFile, BadFilesAreRefusedAndLeaveTheStoreAsItWas) {
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // Each case is refused for its own reason: too short for one bank; no marker at all; a marker
    // that ends mid-bank; three names for two banks; and a file that stops 500 bytes into the
    // second bank with no marker.
    const Case cases[] = {
        {"shorter than a bank", bank('a').left(kBank - 1)},
        {"no marker", bank('a') + bank('b') + "Pads\r\n"},
        {"marker one byte early", bank('a').left(kBank - 1) + "endofbanks\r\n"},
        {"more names than banks", bank('a') + "endofbanks" + "One\r\nTwo\r\n"},
        {"cut inside the banks", (bank('a') + bank('b') + "endofbanks\r\n\r\n").left(kBank + 500)},
    };
    for (const Case& c : cases) {
        PhantomFolders f;
        PhantomClass store;  // one initial bank
        const QString file = f.path(QStringLiteral("bad.zeru5_bankcol"));
        f.write(file, c.bytes);
        EXPECT_FALSE(store.PreLoad_PHANTOM(file)) << c.what;
        EXPECT_EQ(store.LastLoad.status, PhantomClass::LoadReport::Status::Refused) << c.what;
        EXPECT_FALSE(store.LastLoad.reason.isEmpty()) << c.what;
        // A refused load leaves the store as it was built, still holding the initial bank.
        EXPECT_EQ(store.uCount, 0) << c.what;
        EXPECT_EQ(store.BANK_NAME[0], QStringLiteral("INITIAL PROGRAMS")) << c.what;

        QString error;
        // Saving over the path of a refused file fails with a message and leaves the file byte for
        // byte as it was. Once keepAside has moved the file away, the same save succeeds.
        EXPECT_FALSE(store.PreSave_PHANTOM(file, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(WholeFile::read(file, kAnySize).bytes, c.bytes) << c.what;
        ASSERT_FALSE(WholeFile::keepAside(file).isEmpty());
        EXPECT_TRUE(store.PreSave_PHANTOM(file)) << c.what;
    }
}

TEST(PhantomFile, FileEndingInsideABankKeepsItsWholeBanksAndTheOriginal) {
    PhantomFolders f;
    // Two whole banks, then 100 stray bytes that start a third bank, then the marker and two
    // names. Loading keeps the two whole banks and their names and reports Partial.
    const QByteArray cut = bank('a') + bank('b') + QByteArray(100, 'x') + "endofbanks" + "Pads\r\nendofbanks\r\n";
    f.write(f.automatic(), cut);
    FileH::PhC = std::make_shared<PhantomClass>();
    PhantomClass& store = *FileH::PhC;
    EXPECT_EQ(store.LastLoad.status, PhantomClass::LoadReport::Status::Partial);
    ASSERT_EQ(store.uCount, 1);
    EXPECT_EQ(store.DATA[0], bank('a'));
    EXPECT_EQ(store.DATA[1], bank('b'));
    EXPECT_EQ(store.BANK_NAME[0], QStringLiteral("Pads"));
    // The second name is the marker text itself. It is read as an ordinary name because it comes
    // after the marker.
    EXPECT_EQ(store.BANK_NAME[1], QStringLiteral("endofbanks"));

    // Until the original is kept aside, the quit does not write over it.
    EXPECT_FALSE(store.PreSave_PHANTOM(PhantomClass::Path_PhantomData()));
    EXPECT_EQ(WholeFile::read(f.automatic(), kAnySize).bytes, cut);

    // KeepAsideAfterLoad renames the cut file with an "unreadable-" suffix. It shows one message
    // that names the cut bank as bank 3 and gives the kept-aside file's name.
    store.KeepAsideAfterLoad();
    ASSERT_EQ(f.prompt->asked.size(), 1);
    EXPECT_TRUE(f.prompt->asked[0].contains(QStringLiteral("bank 3"))) << f.prompt->asked[0].toStdString();
    const QStringList aside = QDir(f.folders.prefs()).entryList({QStringLiteral("za5phantombanks.dat.unreadable-*")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(WholeFile::read(f.path(aside[0]), kAnySize).bytes, cut);
    EXPECT_TRUE(f.prompt->asked[0].contains(aside[0]));

    ASSERT_TRUE(store.PreSave_PHANTOM(PhantomClass::Path_PhantomData()));
    // After the original is kept aside, the save writes only the two whole banks. The stray 100
    // bytes are gone.
    EXPECT_EQ(WholeFile::read(f.automatic(), kAnySize).bytes,
              bank('a') + bank('b') + "endofbanks" + "Pads\r\nendofbanks\r\n");
}

TEST(PhantomFile, RefusedAutomaticFileIsHeldAtQuit) {
    PhantomFolders f;
    const QByteArray bad = bank('a') + "no marker";
    f.write(f.automatic(), bad);
    FileH::PhC = std::make_shared<PhantomClass>();
    // A refused automatic file needs attention. The store falls back to the initial bank but will
    // not write that bank over the refused file at quit.
    EXPECT_TRUE(FileH::PhC->LastLoad.needsAttention());
    EXPECT_EQ(FileH::PhC->BANK_NAME[0], QStringLiteral("INITIAL PROGRAMS"));
    EXPECT_FALSE(FileH::PhC->PreSave_PHANTOM(PhantomClass::Path_PhantomData()));
    EXPECT_EQ(WholeFile::read(f.automatic(), kAnySize).bytes, bad);
}

TEST(PhantomFile, UnreadableAutomaticFileIsHeld) {
    PhantomFolders f;
    // A folder at the store's path cannot be read as a file. The load reports Unreadable, and the
    // quit save leaves the folder in place.
    ASSERT_TRUE(QDir().mkpath(f.automatic()));
    PhantomClass store;
    EXPECT_EQ(store.LastLoad.status, PhantomClass::LoadReport::Status::Unreadable);
    EXPECT_EQ(store.uCount, 0);
    EXPECT_FALSE(store.PreSave_PHANTOM(PhantomClass::Path_PhantomData()));
    EXPECT_TRUE(QFileInfo(f.automatic()).isDir());
    EXPECT_TRUE(FileH::Load_Binary_File(f.automatic()).isEmpty());
}

TEST(PhantomFile, EmptyStoreIsWrittenSoRemovedBanksStayRemoved) {
    PhantomFolders f;
    {
        PhantomClass store;
        ASSERT_TRUE(store.add_Bank(bank('a'), QStringLiteral("Kept?")));
        ASSERT_TRUE(store.PreSave_PHANTOM(f.automatic()));
        // Setting uCount to -1 removes every bank. The next save then writes only the marker, so
        // the removed bank is not read back on the next start.
        store.uCount = -1;  // every bank removed
        ASSERT_TRUE(store.PreSave_PHANTOM(f.automatic()));
    }
    EXPECT_EQ(WholeFile::read(f.automatic(), kAnySize).bytes, QByteArray("endofbanks"));
    PhantomClass next;
    // A file holding only the marker loads as EmptyStore, which needs no attention. The store
    // still starts with the initial bank.
    EXPECT_EQ(next.LastLoad.status, PhantomClass::LoadReport::Status::EmptyStore);
    EXPECT_FALSE(next.LastLoad.needsAttention());
    EXPECT_EQ(next.uCount, 0);
    EXPECT_EQ(next.BANK_NAME[0], QStringLiteral("INITIAL PROGRAMS"));
}

TEST(PhantomFile, FailedWriteIsReported) {
    PhantomFolders f;
    PhantomClass store;
    f.write(f.path(QStringLiteral("plain")), "x");
    QString error;
    // The target's parent is a plain file, so the write must fail and fill in the error.
    EXPECT_FALSE(store.PreSave_PHANTOM(f.path(QStringLiteral("plain/za5phantombanks.dat")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(PhantomStore, AddBankTakesOnlyWholeBanks) {
    PhantomFolders f;
    PhantomClass store;
    // A bank one byte short or one byte long is refused, and uCount stays unchanged.
    EXPECT_FALSE(store.add_Bank(bank('a').left(kBank - 1), QStringLiteral("Short")));
    EXPECT_FALSE(store.add_Bank(bank('a') + "x", QStringLiteral("Long")));
    EXPECT_EQ(store.uCount, 0);
    // Names under three bytes become the bank's number.
    struct Case {
        QString name;
        QString stored;
    };
    // A name under three bytes is replaced by the new bank's number counted from one. The first
    // add lands at index 1 and stores "2"; the second lands at index 2 and stores "3".
    const Case cases[] = {{QString(), QStringLiteral("2")},
                          {QStringLiteral("ab"), QStringLiteral("3")},
                          {QStringLiteral("abc"), QStringLiteral("abc")}};
    for (const Case& c : cases) {
        ASSERT_TRUE(store.add_Bank(bank('a'), c.name));
        EXPECT_EQ(store.BANK_NAME[size_t(store.uCount)], c.stored);
    }
}

TEST(PhantomStore, AddBankShowsTheNewBankInTheBoundLists) {
    PhantomFolders f;
    PhantomClass store;
    // Banks 0 to 3 exist, and the fake lists already show 4 rows. The next bank goes to index 4
    // and is shown as row "5.".
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(store.add_Bank(bank('a'), QStringLiteral("Bank")));
    auto lists = std::make_shared<FakeLists>();
    for (int i = 1; i <= 4; ++i) lists->addBankRow(QString::number(i) + QLatin1Char('.'), QStringLiteral("x"));
    store.LISTS = lists;
    ASSERT_TRUE(store.add_Bank(bank('b'), QStringLiteral("Strings")));
    EXPECT_EQ(lists->numbers.last(), QStringLiteral("5."));
    EXPECT_EQ(lists->names.last(), QStringLiteral("Strings"));
    // The new row is selected exactly once. The store's current bank becomes 4 and its current
    // program becomes 0.
    EXPECT_EQ(lists->banksShown, std::vector<int>{4});
    EXPECT_EQ(store.phan_BANK, 4);
    EXPECT_EQ(store.phan_PROG, 0);

    // Once the test drops its only pointer to the lists, adding a bank must not touch them. The
    // current bank stays at 4.
    lists.reset();  // the window closed
    ASSERT_TRUE(store.add_Bank(bank('c'), QStringLiteral("Later")));
    EXPECT_EQ(store.uCount, 5);
    EXPECT_EQ(store.phan_BANK, 4);
}

TEST(PhantomStore, AFullStoreRefusesWithAMessage) {
    PhantomFolders f;
    PhantomClass store;
    while (store.uCount < PhantomClass::MaxBanks - 1) ASSERT_TRUE(store.add_Bank(bank('a'), QStringLiteral("Bank")));
    EXPECT_FALSE(store.add_Bank(bank('a'), QStringLiteral("One too many")));
    // The refused add leaves uCount at 1000 and shows exactly one message.
    EXPECT_EQ(store.uCount, 1000);
    EXPECT_EQ(f.prompt->asked.size(), 1);
}

TEST(PhantomStore, SlotsAreReadAndWrittenInPlace) {
    PhantomFolders f;
    PhantomClass store;
    QByteArray data(kBank, '\0');
    // Stamps each slot's first byte with its slot number, so a wrong offset in get_prgData or
    // set_prgData shows up at once.
    for (int s = 0; s < 16; ++s) data[s * 4096] = char(s);
    ASSERT_TRUE(store.add_Bank(data, QStringLiteral("Numbered")));
    EXPECT_EQ(store.get_prgData(1, 15), data.mid(61440, 4096));

    const QByteArray block = QByteArray(4096, 'n') + "spare";
    // A block longer than a slot is accepted. Only its first 4096 bytes are stored, and the bank
    // keeps its size without disturbing slot 4.
    ASSERT_TRUE(store.set_prgData(1, 3, block));
    EXPECT_EQ(store.get_prgData(1, 3), block.left(4096));
    EXPECT_EQ(store.DATA[1].size(), kBank);
    EXPECT_EQ(store.get_prgData(1, 4), data.mid(4 * 4096, 4096));

    // Refused: a block shorter than a slot, a bank index past uCount, and slot 16. Out-of-range
    // reads, negative ones included, return an empty array.
    EXPECT_FALSE(store.set_prgData(1, 5, QByteArray(4095, 'x')));
    EXPECT_FALSE(store.set_prgData(2, 0, block));
    EXPECT_FALSE(store.set_prgData(1, 16, block));
    EXPECT_TRUE(store.get_prgData(2, 0).isEmpty());
    EXPECT_TRUE(store.get_prgData(-1, 0).isEmpty());
    EXPECT_TRUE(store.get_prgData(1, -1).isEmpty());

    const QByteArray exported = store.export_Str(1);
    ASSERT_TRUE(store.set_prgData(1, 0, QByteArray(4096, 'q')));
    // export_Str must return a copy that does not change when the bank is edited later.
    // export_Mem, by contrast, matches the current bank.
    EXPECT_NE(exported, store.DATA[1]) << "the export is a copy";
    EXPECT_EQ(store.export_Mem(1), store.DATA[1]);
}

TEST(PhantomStore, WorkingProgramsJoinIntoABank) {
    PhantomFolders f;
    PhantomClass store;
    // Fills working slot s with the letter 'a' + s. Slot 15 therefore holds 'p', which the joined
    // bank must carry at offset 15 * 4096.
    for (int s = 0; s < 16; ++s) store.PHAN_P[size_t(s)]->SetData(QByteArray(4096, char('a' + s)));
    const QByteArray joined = store.collectPhantomBank();
    ASSERT_EQ(joined.size(), kBank);
    EXPECT_EQ(joined.mid(15 * 4096, 4096), QByteArray(4096, 'p'));
}

TEST(PhantomStore, SlotNumbersCountFromOne) {
    // The shown slot numbers count from one, so index 0 is "1" and index 15 is "16".
    EXPECT_EQ(PhantomClass::FormatPhan(0), QStringLiteral("1"));
    EXPECT_EQ(PhantomClass::FormatPhan(15), QStringLiteral("16"));
}

namespace {
constexpr char kKillChildFolder[] = "ZERU5_TEST_PHANTOM_KILL_FOLDER";
// 48 banks of 16 * 4096 bytes come to 3,145,728 bytes per save.
constexpr int kKillBanks = 48;  // a file of about 3 MB: a kill often lands inside a write

// Every bank of round r holds r in every byte and is named after it.
void stampRound(PhantomClass& store, int round) {
    for (int b = 0; b < kKillBanks; ++b) {
        // round % 251 + 1 keeps each stamp between 1 and 251. A round's stamp is therefore never
        // zero, and consecutive rounds always differ.
        store.DATA[size_t(b)].fill(char(round % 251 + 1));
        store.BANK_NAME[size_t(b)] = QStringLiteral("Round %1").arg(round);
    }
}
}  // namespace

// Run by the next case in a process of its own: the store saved as at quit,
// over and over, each round with other banks, until it is killed.
TEST(PhantomFileKill, Child) {
    const QByteArray folder = qgetenv(kKillChildFolder);
    // Skips unless the parent test has set the folder variable. Run directly, the case does
    // nothing.
    if (folder.isEmpty()) GTEST_SKIP() << "started only by PhantomFileKill.TheFileIsTheOldOrTheNewStoreWhole";
    // Points the child's preferences at the parent's temporary folder, so Path_PhantomData names
    // the file the parent checks.
    qputenv("ZERU5_PREFS_DIR", folder);
    PhantomClass store;
    store.startNewCollection();
    while (store.bankCount() < kKillBanks) store.EXE_AddInitializedBank();
    // "SAVING" tells the parent that the save loop is about to start. The flush matters because
    // stdout is a pipe and would otherwise hold the text back.
    std::fputs("SAVING\n", stdout);
    std::fflush(stdout);
    for (int round = 1;; ++round) {
        stampRound(store, round);
        QString why;
        // A failed save is printed as "FAILED" with its reason, so the parent can fail the test.
        // The loop otherwise runs until the process is killed.
        if (!store.PreSave_PHANTOM(PhantomClass::Path_PhantomData(), &why)) {
            std::fprintf(stdout, "FAILED %s\n", qPrintable(why));
            std::fflush(stdout);
            return;
        }
    }
}

TEST(PhantomFileKill, TheFileIsTheOldOrTheNewStoreWhole) {
    PhantomFolders f;
    {
        PhantomClass first;
        first.startNewCollection();
        while (first.bankCount() < kKillBanks) first.EXE_AddInitializedBank();
        stampRound(first, 0);
        // Writes a round-0 store first, so even a kill during the very first child save must leave
        // a whole file behind.
        ASSERT_TRUE(first.PreSave_PHANTOM(f.automatic()));
    }
    auto* random = QRandomGenerator::global();
    for (int kill = 0; kill < 8; ++kill) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kKillChildFolder), f.folders.prefs());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=PhantomFileKill.Child")});
        ASSERT_TRUE(child.waitForStarted());
        QByteArray said;
        QDeadlineTimer started(kHangGuardMs);
        while (!said.contains("SAVING") && !started.hasExpired()) {
            child.waitForReadyRead(100);
            said += child.readAllStandardOutput();
        }
        ASSERT_TRUE(said.contains("SAVING"));
        // A random point of the saves: a round takes some milliseconds.
        QThread::msleep(random->bounded(1, 80));
        child.kill();
        ASSERT_TRUE(child.waitForFinished());
        said += child.readAllStandardOutput();
        EXPECT_FALSE(said.contains("FAILED")) << said.toStdString();

        // The next start reads a whole store of one round.
        PhantomClass next;
        // Whatever the moment of the kill, the next start must load a whole file: all 48 banks
        // carrying one round's stamp and name.
        ASSERT_EQ(next.LastLoad.status, PhantomClass::LoadReport::Status::Loaded)
            << kill << ": " << next.LastLoad.reason.toStdString();
        ASSERT_EQ(next.bankCount(), kKillBanks) << kill;
        const QString name = next.BANK_NAME[0];
        const char stamp = next.DATA[0].at(0);
        for (int b = 0; b < kKillBanks; ++b) {
            EXPECT_EQ(next.BANK_NAME[size_t(b)], name) << kill << " bank " << b;
            EXPECT_EQ(next.DATA[size_t(b)], QByteArray(kBank, stamp)) << kill << " bank " << b;
        }
        // A kill between naming the new file and renaming it over the store
        // leaves it under a temporary name, which the store's next save
        // clears: anything else beside the store would stay for good.
        WholeFile::removeLeftovers(f.folders.prefs(), {QStringLiteral("za5phantombanks.dat")});
        // After removeLeftovers, the store file is the only entry whose name contains
        // "za5phantom", hidden files included.
        EXPECT_EQ(QDir(f.folders.prefs()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("za5phantom")),
                  QStringList{QStringLiteral("za5phantombanks.dat")})
            << kill << ": only leftovers the next save clears";
    }
}
