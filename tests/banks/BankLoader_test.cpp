// The bank loader and the bank saver: source banks sorted from files, the
// windows started as the editor starts them, sends into the simulated
// instrument, and the saver's file.
#include "WiredEditor.h"
#include "banks/SourceBanks.h"
#include "banks/ui/M_TRN.h"
#include "banks/ui/PstLoader.h"
#include "banks/ui/PstSaver.h"
#include "base/Preferences_Module.h"
#include "files/KLR_FileL_Module.h"
#include "library/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "midi/MidiPort.h"
#include "midi/ZZZZZ.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "support/StartedEditor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>

namespace {

// A program of our own for (bank, program) of a file, unlike the mirror's.
QByteArray fileProgram(int bank, int program) {
    // Shifting the bank by 7 modulo 32 and the program by 3 modulo 16 picks another slot's default
    // program, and the name makes each one unique. A match therefore proves that the file's data
    // arrived. For example (3, 14) takes the default of (10, 1) and is named "File 3 14".
    QRN_program p;
    p.SetData(ZeruSim::defaultProgram((bank + 7) % 32, (program + 3) % 16));
    p.SetNameA(QStringLiteral("File %1 %2").arg(bank).arg(program));
    return p.Data;
}

// Wraps a program block in the instrument's dump format, addressed to the given bank and program.
QByteArray dump(int bank, int program, const QByteArray& block) {
    QRN_program p;
    p.SetData(block);
    return ZZZZZ::Format_Z5_program(p, bank, program);
}

// Every bank's 16 dumps: the 2,403,840-byte all-banks SysEx file.
QByteArray allBanksFile() {
    // 32 banks × 16 programs = 512 dumps of 4695 bytes each, 2,403,840 bytes, in bank order and
    // then program order.
    QByteArray file;
    for (int b = 0; b < 32; ++b)
        for (int p = 0; p < 16; ++p) file += dump(b, p, fileProgram(b, p));
    return file;
}

// A dump already split into bank, program and block, so source banks can be built without reading
// a file.
KLR_FileL_Module::ProgramDump programDump(int bank, int program) { return {bank, program, fileProgram(bank, program)}; }

}  // namespace

// ---- source banks ----

TEST(SourceBanks, DumpsLandByTheirBankAndProgramBytes) {
    // Four dumps for bank 17, with slot 4 sent twice, and one for bank 40, which lies beyond the
    // 32 banks and loads nothing, so only bank 17 counts.
    const SourceBanks::Set set = SourceBanks::fromDumps(
        {programDump(17, 0), programDump(17, 4), programDump(17, 15), programDump(17, 4), {40, 2, fileProgram(0, 0)}});
    EXPECT_EQ(SourceBanks::loadedCount(set), 1);
    const BankClass& f2 = *set[17];
    EXPECT_TRUE(f2.Bank_OK);
    EXPECT_EQ(f2.NumberOfProg, 4) << "a repeated slot is counted again";
    EXPECT_EQ(f2.bank_Index, 17);
    // A slot holds a program only if some dump was addressed to it. 4096 is a program block's
    // size, so slots 0, 4 and 15 are full and the others are not.
    for (int p = 0; p < 16; ++p) EXPECT_EQ(f2.PRG[size_t(p)]->Data.size() == 4096, p == 0 || p == 4 || p == 15) << p;
    EXPECT_EQ(f2.PRG[4]->Data, fileProgram(17, 4));
}

TEST(SourceBanks, BankDataFillsWholeBanksFromZero) {
    struct Case {
        qsizetype bytes;
        int banks;
    };
    // Bank data is cut into 65536-byte banks of 16 blocks of 4096, and only whole banks load, at
    // most 32. So 65636 gives one bank plus 100 stray bytes, 61440 (15 blocks) loads nothing, and
    // 34 banks' worth of data stops at 32.
    for (const Case c : {Case{65636, 1}, Case{61440, 0}, Case{1048576, 16}, Case{2097152, 32}, Case{34 * 65536, 32}}) {
        QByteArray data(c.bytes, '\0');
        // Writes the bank number into the first byte of each block, so block 15 of bank b starts
        // with b.
        for (qsizetype i = 0; i < c.bytes; i += 4096) data[i] = char(i / 65536);  // bank number in each block
        const SourceBanks::Set set = SourceBanks::fromBankData(data);
        EXPECT_EQ(SourceBanks::loadedCount(set), c.banks) << c.bytes;
        for (int b = 0; b < c.banks; ++b) {
            EXPECT_EQ(set[size_t(b)]->NumberOfProg, 16);
            EXPECT_EQ(set[size_t(b)]->PRG[15]->Data.at(0), char(b));
        }
    }
}

// A load that yields no programs returns false and keeps the banks from the last successful load.
TEST(SourceBanks, DataWithoutProgramsLeavesTheLoadedBanks) {
    ASSERT_TRUE(SourceBanks::LoadSysexColection({programDump(3, 1)}));
    EXPECT_FALSE(SourceBanks::LoadBankColection(QByteArray(61440, '\0')));
    EXPECT_FALSE(SourceBanks::LoadSysexColection({}));
    EXPECT_EQ(SourceBanks::loaded(), QList<int>{3});
}

// job() returns a copy with its destination set. Changing the copy's programs, or the shared
// Transmit_Support slot, leaves the loader's bank 3 untouched, with send_To_Bank still 0.
TEST(SourceBanks, ATransferJobNeverChangesWhatTheLoaderHolds) {
    ASSERT_TRUE(SourceBanks::LoadSysexColection({programDump(3, 1)}));
    auto job = SourceBanks::job(3, 9);
    EXPECT_EQ(job->send_To_Bank, 9);
    job->PRG[1] = std::make_shared<QRN_program>();
    // Another window's job in the shared transfer slots is not ours either.
    Transmit_Support::P5_Bank[3] = std::make_shared<BankClass>(3);
    EXPECT_EQ(SourceBanks::bank(3)->PRG[1]->Data, fileProgram(3, 1));
    EXPECT_EQ(SourceBanks::bank(3)->send_To_Bank, 0);
}

// ---- the bank loader in the editor ----

struct LoaderRig : StartedEditor {
    // The simulated instrument that receives every MIDI message the editor sends.
    ZeruSim sim;
    LoaderRig() {
        MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
        // A spool period of 1 lets the queued sends drain quickly during the test.
        WinPrgSend_supportModule::TimerSpoolPeriod = 1;
    }
    // Writes into the temporary preferences folder and returns the full path.
    QString file(const QString& name, const QByteArray& bytes) {
        folders.writePref(name, bytes);
        return folders.prefs() + QLatin1Char('/') + name;
    }
    // Queues the path as the file dialog's answer before the menu item asks for a file.
    void loadSysex(const QString& path) {
        dialogs->answers.push_back(path);
        choose(*window, QStringLiteral("FileLoadSysexFile"));
    }
    // Keeps only program dumps: 4695 bytes is the size of one program's SysEx.
    std::vector<QByteArray> programDumpsSent() const {
        std::vector<QByteArray> r;
        for (const QByteArray& m : sim.receivedSysex())
            if (m.size() == 4695) r.push_back(m);
        return r;
    }
};

// PushL buttons choose a source bank and PushA buttons a destination. Banks 0 to 15 read U-1 to
// U-16 and banks 16 to 31 read F-1 to F-16, so bank 17 is F-2, 3 is U-4 and 20 is F-5.
TEST(BankLoader, AnAllBanksFileGoesIntoTheInstrumentBankByBankAndHome) {
    LoaderRig rig;
    const QByteArray bytes = allBanksFile();
    ASSERT_EQ(bytes.size(), 2403840);
    rig.loadSysex(rig.file(QStringLiteral("all.syx"), bytes));
    PstLoader* w = PstLoader::existing();
    ASSERT_TRUE(w);
    EXPECT_TRUE(rig.prompt->asked.isEmpty()) << rig.prompt->asked.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->StatC->text(), rig.folders.prefs() + QStringLiteral("/all.syx"));
    // Two rows come before the 32 bank rows, so bank 17 is row 19.
    EXPECT_EQ(w->ContList->rowCount(), 2 + 32);
    EXPECT_EQ(w->ContList->item(2 + 17, 1)->text(), QStringLiteral("Bank: F-2"));
    EXPECT_EQ(w->ContList->item(2 + 17, 2)->text(), QStringLiteral("16  programs."));
    EXPECT_FALSE(w->PushAll->isHidden());
    // No source is chosen until a PushL button is clicked.
    EXPECT_EQ(w->source_Bank, -1);

    // A job another window leaves in the shared transfer slot does not
    // change what SEND sends.
    Transmit_Support::P5_Bank[3] = std::make_shared<BankClass>(3);

    // U-4 into F-5 and F-1 into U-2, by the buttons.
    w->PushL[3]->click();
    // Choosing U-4 lists its 16 programs; row 4 is program 05.
    EXPECT_TRUE(w->LDbank->isVisible());
    EXPECT_EQ(w->LDbank->item(4, 0)->text(), QStringLiteral("U-4 05"));
    w->PushA[20]->click();
    EXPECT_TRUE(w->PushSend->isVisible());
    // SEND appears level with the chosen destination's button.
    EXPECT_EQ(w->PushSend->y(), w->PushA[20]->y());
    w->PushSend->click();  // returns when the transmit window has closed
    w->PushL[16]->click();
    EXPECT_EQ(w->destin_Bank, -1) << "a new source releases the destination";
    w->PushA[1]->click();
    w->PushSend->click();
    // Two whole banks were sent, 2 × 16 = 32 dumps, and the mirror of each destination was updated
    // to match.
    for (int p = 0; p < 16; ++p) {
        EXPECT_EQ(rig.sim.program(20, p), fileProgram(3, p)) << p;
        EXPECT_EQ(rig.sim.program(1, p), fileProgram(16, p)) << p;
        EXPECT_EQ(Declaration_Module::TX5_PROG[20][size_t(p)]->Data, fileProgram(3, p));
    }
    EXPECT_EQ(rig.programDumpsSent().size(), 32u);

    // PushAll sends all 512 programs, each to its own bank, on top of the 32 sent before, and
    // leaves no transmit window open.
    w->PushAll->click();
    for (int b = 0; b < 32; ++b)
        for (int p = 0; p < 16; ++p) ASSERT_EQ(rig.sim.program(b, p), fileProgram(b, p)) << b << " " << p;
    EXPECT_EQ(rig.programDumpsSent().size(), 32u + 512u);
    EXPECT_EQ(transmitWindow.find(), nullptr);
}

// The instrument's port goes away after 10 of the 16 programs: the transfer
// stops there, says which programs reached the port, and the mirror (and the
// file the quit saves it to) holds those and nothing else.
TEST(BankLoader, SendStopsWhereTheOutputLostItsPortAndMirrorsOnlyWhatReachedIt) {
    WiredEditor rig;
    QByteArray file;
    for (int p = 0; p < 16; ++p) file += dump(3, p, fileProgram(3, p));
    rig.folders.writePref(QStringLiteral("u4.syx"), file);
    rig.dialogs->answers.push_back(rig.folders.prefs() + QStringLiteral("/u4.syx"));
    StartedEditor::choose(*rig.window, QStringLiteral("FileLoadSysexFile"));
    PstLoader* w = PstLoader::existing();
    ASSERT_TRUE(w);
    // Bank 4's mirror takes another slot's defaults, so for each program the mirror, the
    // instrument and the file all differ and can be told apart after the loss.
    std::array<QByteArray, 16> held, instrumentHeld;
    for (int p = 0; p < 16; ++p) {
        Declaration_Module::TX5_PROG[4][size_t(p)]->SetData(ZeruSim::defaultProgram(9, p));
        held[size_t(p)] = Declaration_Module::TX5_PROG[4][size_t(p)]->Data;
        instrumentHeld[size_t(p)] = rig.sim.program(4, p);
    }
    // The output loses its port after 10 dumps. The transfer stops there, and the prompt names
    // only programs 01 to 10 of U-5, which is bank 4.
    rig.loseOutputAfter(10, WiredEditor::Loss::PortRemoved);

    w->PushL[3]->click();
    w->PushA[4]->click();
    w->PushSend->click();  // returns when the transmit window has closed

    EXPECT_EQ(transmitWindow.find(), nullptr);
    EXPECT_EQ(rig.dumpsArrived, 10);
    ASSERT_FALSE(rig.prompt->asked.isEmpty());
    EXPECT_EQ(rig.prompt->asked.last(), WiredEditor::toldLost(QStringLiteral("U-5 01-10")));
    // The mirror is saved and read back, so the checks below also cover the file written at quit.
    rig.saveAndReadBackMirror();
    for (int p = 0; p < 16; ++p) {
        EXPECT_EQ(rig.sim.program(4, p), p < 10 ? fileProgram(3, p) : instrumentHeld[size_t(p)]) << p;
        EXPECT_EQ(Declaration_Module::TX5_PROG[4][size_t(p)]->Data, p < 10 ? fileProgram(3, p) : held[size_t(p)]) << p;
    }
}

TEST(BankLoader, HostileFilesAreToldAndChangeNothing) {
    LoaderRig rig;
    // Three ways to spoil a good dump, named for what they change: one byte removed from the
    // middle, byte 4 set to 40, and byte 5 set to 16.
    QByteArray cut = dump(2, 2, fileProgram(2, 2));
    cut.remove(100, 1);
    QByteArray beyond = dump(2, 2, fileProgram(2, 2));
    beyond[4] = char(40);
    const QByteArray wrongProgram = [] {
        QByteArray d = dump(2, 2, fileProgram(2, 2));
        d[5] = char(16);
        return d;
    }();
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Each case is loaded after a good file. Each must bring exactly one "No ZERU 5 Programs Data
    // found" prompt and leave the good file's bank 5, the shown path and the chosen source as they
    // were.
    const Case cases[] = {{"empty.syx", {}}, {"cut.syx", cut}, {"beyond.syx", beyond}, {"program16.syx", wrongProgram}};

    rig.loadSysex(rig.file(QStringLiteral("good.syx"), dump(5, 1, fileProgram(5, 1))));
    PstLoader* w = PstLoader::existing();
    ASSERT_TRUE(w);
    w->PushL[5]->click();
    for (const Case& c : cases) {
        rig.prompt->asked.clear();
        rig.loadSysex(rig.file(QString::fromLatin1(c.name), c.bytes));
        ASSERT_EQ(rig.prompt->asked.size(), 1) << c.name;
        EXPECT_TRUE(rig.prompt->asked[0].startsWith(QStringLiteral("No ZERU 5 Programs Data found"))) << c.name;
        EXPECT_EQ(SourceBanks::loaded(), QList<int>{5}) << c.name;
        EXPECT_EQ(w->StatC->text(), rig.folders.prefs() + QStringLiteral("/good.syx")) << c.name;
        EXPECT_EQ(w->source_Bank, 5) << c.name;
    }
    // No spoiled file led to anything being sent.
    EXPECT_TRUE(rig.programDumpsSent().empty());
}

// The action at index 4 of LoadProgramBankTo loads into bank 4 (U-5). The file's dumps are
// addressed to bank 0, which becomes the source, and because the file holds one bank, PushAll
// stays hidden.
TEST(BankLoader, AProgramBankFileLoadedToABankChoosesItsSourceAndDestination) {
    LoaderRig rig;
    QByteArray bank;
    for (int p = 0; p < 16; ++p) bank += dump(0, p, fileProgram(9, p));
    const QString path = rig.file(QStringLiteral("one.zeru5_bank"), bank);
    rig.dialogs->answers.push_back(path);
    const QList<QAction*> to = rig.window->findChildren<QAction*>(QStringLiteral("LoadProgramBankTo"));
    ASSERT_GT(to.size(), 4);
    to[4]->trigger();
    PstLoader* w = PstLoader::existing();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->source_Bank, 0);
    EXPECT_EQ(w->destin_Bank, 4);
    EXPECT_TRUE(w->PushA[4]->isChecked());
    EXPECT_TRUE(w->PushAll->isHidden());
    EXPECT_EQ(w->LDbank->item(15, 0)->text(), QStringLiteral("U-1 16"));

    // The loader's own "Load Program Bank" chooses U-1 as the destination.
    rig.dialogs->answers.push_back(path);
    // Loading again from the loader's own menu sets the destination to U-1, bank 0.
    StartedEditor::choose(*w, QStringLiteral("FileLoadProgramBank"));
    EXPECT_EQ(w->destin_Bank, 0);
}

// A destination is clicked before any source, so SEND asks for a source. Choosing a source then
// clears the destination, so the second SEND asks for one. Both prompts appear and nothing is
// sent.
TEST(BankLoader, SendNeedsASourceThenADestination) {
    LoaderRig rig;
    rig.loadSysex(rig.file(QStringLiteral("two.syx"), dump(2, 0, fileProgram(2, 0)) + dump(6, 3, fileProgram(6, 3))));
    PstLoader* w = PstLoader::existing();
    ASSERT_TRUE(w);
    w->PushA[8]->click();
    w->PushSend->click();
    w->PushL[6]->click();
    w->PushSend->click();
    EXPECT_EQ(rig.prompt->asked,
              (QStringList{QStringLiteral("Please select source."), QStringLiteral("Please select destination.")}));
    EXPECT_TRUE(rig.programDumpsSent().empty());
    // Empty slots are listed as such.
    EXPECT_EQ(w->LDbank->item(3, 1)->text().trimmed(), QStringLiteral("File 6 3"));
    EXPECT_EQ(w->LDbank->item(0, 2)->text(), QStringLiteral("          empty"));
}

// LDbank_MouseDown with true opens the context menu for the selected rows; the file loads programs
// 0 and 4 of bank 1, which is U-2.
TEST(BankLoader, CopyLeavesEmptyRowsOffTheClipboardAndAuditSendsOneProgram) {
    LoaderRig rig;
    rig.loadSysex(
        rig.file(QStringLiteral("sparse.syx"), dump(1, 0, fileProgram(1, 0)) + dump(1, 4, fileProgram(1, 4))));
    PstLoader* w = PstLoader::existing();
    ASSERT_TRUE(w);
    w->PushL[1]->click();
    w->LDbank->selectRow(0);
    w->LDbank->setCurrentCell(0, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    rig.menus->answers.push_back(3);  // "Audit - send to edit buffer", tag = index + 1
    ASSERT_TRUE(w->LDbank_MouseDown({5, 5}, true));
    ASSERT_EQ(rig.menus->shown.size(), 1u);
    EXPECT_EQ(rig.menus->shown[0][0].text, QStringLiteral("Copy  U-2 01  File 1 0"));
    // Audit sends only row 0's program, into the instrument's edit buffer.
    EXPECT_EQ(rig.sim.editBuffer(), fileProgram(1, 0));

    // Rows 0, 1, 2 and 4 are selected, but only 0 and 4 hold programs. Copy therefore puts two
    // programs on the library's clipboard, and the menu's first entry no longer names a single
    // program.
    for (int r : {1, 2, 4})
        w->LDbank->selectionModel()->select(w->LDbank->model()->index(r, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    rig.menus->answers.push_back(1);
    ASSERT_TRUE(w->LDbank_MouseDown({5, 5}, true));
    EXPECT_EQ(rig.menus->shown[1][0].text, QStringLiteral("Copy  Programs"));
    Library_Class& lib = *NewLibrary_Module::PLIB;
    ASSERT_EQ(lib.COPY_COUNT, 2);
    EXPECT_EQ(lib.COPY[0]->Data, fileProgram(1, 0));
    EXPECT_EQ(lib.COPY[1]->Data, fileProgram(1, 4));
    // A plain click returns false and leaves the event to the list.
    EXPECT_FALSE(w->LDbank_MouseDown({5, 5}, false)) << "a plain click goes to the list";
}

TEST(BankLoader, QuitAndEscapeCloseOnlyTheLoader) {
    LoaderRig rig;
    // Runs twice, once through the loader's FileQuit and once through Escape. Each closes only the
    // loader, and after deferred deletion has run the source banks are still loaded.
    for (int way = 0; way < 2; ++way) {
        rig.loadSysex(rig.file(QStringLiteral("one.syx"), dump(2, 0, fileProgram(2, 0))));
        PstLoader* w = PstLoader::existing();
        ASSERT_TRUE(w);
        if (way == 0) {
            StartedEditor::choose(*w, QStringLiteral("FileQuit"));
        } else {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &esc);
        }
        EXPECT_EQ(PstLoader::existing(), nullptr) << way;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(SourceBanks::loaded(), QList<int>{2}) << "the banks outlive the window";
    }
    EXPECT_TRUE(rig.prompt->asked.isEmpty()) << "no quit question";
}

// ---- the bank saver ----

TEST(BankSaver, SavesTheChosenBanksInBankOrderAsTheMirrorsDumps) {
    LoaderRig rig;
    // The bank buttons toggle: 16 on, 1 on, 5 on then off, 1 off then on, leaving banks 1 and 16.
    // They are written in bank order, 1 before 16, each as 16 dumps from the mirror, 16 × 4695 =
    // 75120 bytes per bank.
    StartedEditor::choose(*rig.window, QStringLiteral("FileSaveAppendedBanksasSysExFile"));
    PstSaver* w = bankSaverWindow.find();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    w->PushL[16]->click();
    w->PushL[1]->click();
    w->PushL[5]->click();
    w->PushL[5]->click();  // on and off again: not saved, and the list hides
    EXPECT_FALSE(w->LDbank->isVisible());
    w->PushL[1]->click();
    w->PushL[1]->click();
    EXPECT_EQ(w->LDbank->item(3, 0)->text(), QStringLiteral("U-2 04"));
    const QString path = rig.folders.prefs() + QStringLiteral("/banks.syx");
    rig.dialogs->answers.push_back(path);
    // Closing asks for a path, writes the file and then closes the window.
    w->ButClose->click();
    EXPECT_EQ(bankSaverWindow.find(), nullptr);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_EQ(bytes.size(), 2 * 75120);
    for (int j = 0; j < 2; ++j)
        for (int p = 0; p < 16; ++p) {
            const int b = j == 0 ? 1 : 16;
            // Dump p of the j-th saved bank starts at 75120 × j + 4695 × p; for example bank 16,
            // program 2 starts at 75120 + 9390 = 84510.
            EXPECT_EQ(bytes.mid(75120 * j + 4695 * p, 4695),
                      ZZZZZ::Format_Z5_program(*Declaration_Module::TX5_PROG[size_t(b)][size_t(p)], b, p))
                << b << " " << p;
        }
}

TEST(BankSaver, AFailedWriteIsToldAndKeepsTheWindowWithItsChoice) {
    LoaderRig rig;
    // A folder of files where the file should go: it cannot be replaced, by
    // anyone, so the write fails and what stood there stays.
    ASSERT_TRUE(QDir(rig.folders.prefs()).mkpath(QStringLiteral("kept.syx")));
    rig.folders.writePref(QStringLiteral("kept.syx/inside"), QByteArrayLiteral("before"));
    const QString path = rig.folders.prefs() + QStringLiteral("/kept.syx");
    // ShowMe opens the saver and returns it, without going through the menu.
    PstSaver& w = PstSaver::ShowMe();
    w.PushL[0]->click();
    rig.dialogs->answers.push_back(path);
    w.ButClose->click();
    // A single prompt says the file could not be written. The folder stays where it was, and the
    // window stays open with bank 0 still chosen.
    ASSERT_EQ(rig.prompt->asked.size(), 1);
    EXPECT_TRUE(rig.prompt->asked[0].contains(QStringLiteral("could not be written")));
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(bankSaverWindow.find(), &w);
    EXPECT_EQ(w.chosenBanks(), QList<int>{0});

    // Nothing chosen: told, and the window closes with nothing written.
    w.PushL[0]->click();
    rig.prompt->asked.clear();
    w.ButClose->click();
    EXPECT_EQ(rig.prompt->asked, QStringList{QStringLiteral("No Banks selected!")});
    EXPECT_EQ(bankSaverWindow.find(), nullptr);
}
