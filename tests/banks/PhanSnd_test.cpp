// The phantom banks window in the editor started as main starts it.
#include "banks/ui/PhanSnd.h"
#include "app/ShutdownSaves.h"
#include "banks/BankClass.h"
#include "banks/PhantomClass.h"
#include "banks/ui/M_TRN.h"
#include "banks/ui/PhantomLists.h"
#include "base/Preferences_Module.h"
#include "base/WholeFile.h"
#include "files/Z5_FileTypes.h"
#include "library/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "library/drag_Class_Prg.h"
#include "library/ui/ProgramDrag.h"
#include "midi/CommandCodes.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MidiPort.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "support/CommandLog.h"
#include "support/StartedEditor.h"
#include "widgets/ui/CommandRegistry.h"
#include "widgets/ui/ModPop.h"
#include "widgets/ui/QrNBut.h"
#include "widgets/ui/renwin.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstring>

namespace {

// Test fixture for the phantom banks window. It starts the editor with a basic program written as
// a resource, then opens the window through its tool command. It gives the tests the window, the
// store behind it, the menu items, mouse presses and drops on the program list, and a snapshot of
// the banks to compare before and after.
struct PhantomWindow : StartedEditor {
    // Set by the constructor from phantomWindow.find(). It stays null if the command opened no
    // window, so the first test asserts it before anything else uses it.
    PhanSnd* w = nullptr;
    // Every test reaches the phantom store through this; it is the same store the window lists, so
    // changes made here show up in the window's rows.
    PhantomClass& store() { return *FileH::PhC; }

    // The basic program the store's first bank and every initialised slot
    // are made of.
    static QByteArray basicProgram() {
        // The block is filled with 0x11 so that the 0x11 bytes differ from a zeroed program; only
        // the name and the category byte are set after that.
        QByteArray block(QRN_program::BlockSize, '\x11');
        // The name is padded with blanks to twenty characters, the width stored names have
        // elsewhere in these tests (for example "Warm Pad" followed by twelve blanks).
        block.replace(QRN_program::NameOffset, QRN_program::NameLength, "Basic Program       ");
        block[QRN_program::CategoryOffset] = 0;
        return block;
    }
    // The lambda runs against the temporary folders before the editor starts, so the basic program
    // resource exists when the store builds its first bank and any slot is initialised.
    PhantomWindow()
        : StartedEditor([](const TempFolders& f) {
              f.writeResource(QStringLiteral("Basic Program.zeru5_prog"), basicProgram());
          }) {
        // Opening the window through the command registry runs the same path a menu or toolbar
        // would. The window is then looked up rather than built here.
        Commands::run(Command::PhantomBanksWindow);
        w = phantomWindow.find();
    }
    // The index picks one entry of a bank array item, such as bank 9 of the user banks. A name
    // alone picks a plain item. If the item is missing, the fatal assertion returns from choose
    // only, so the caller's later checks still run and fail on their own.
    void choose(const QString& name, int index = -1) {
        QAction* a = w->item(name, index);
        ASSERT_TRUE(a) << name.toStdString();
        a->trigger();
    }
    // Files the tests write, and the paths the fake dialogs answer with, all sit in the
    // preferences folder, beside the file the store saves at quit.
    QString path(const QString& name) const { return folders.prefs() + QLatin1Char('/') + name; }
    void write(const QString& name, const QByteArray& bytes) const { folders.writePref(name, bytes); }
    // The read is capped at 1 << 24 bytes, 16,777,216. That is enough for any collection these
    // tests write, and only the bytes are kept from the result.
    QByteArray read(const QString& name) const { return WholeFile::read(path(name), 1 << 24).bytes; }
    // The program list always has sixteen rows, one per slot of the shown bank.
    PhantomProgListClass& programs() { return *w->PCON->Combo_Prog; }
    // A press of the mouse button on cell (row, column) of the program list.
    void press(int row, int column, Qt::MouseButton button = Qt::LeftButton) {
        // The centre of the cell's visual rectangle is in viewport coordinates, so the events go
        // to the viewport and not to the list widget itself.
        QWidget* vp = programs().viewport();
        const QPoint at = programs().visualRect(programs().model()->index(row, column)).center();
        // A full press and release is sent, as a real click would arrive. A right button here
        // opens the list's pop-up menu through the fake menus, which record what was shown and
        // where.
        QTest::mousePress(vp, button, Qt::NoModifier, at);
        QTest::mouseRelease(vp, button, Qt::NoModifier, at);
    }
    // Separators have no text, so they are turned into "-" to make a menu's captions comparable as
    // one list.
    QStringList captions(const std::vector<Seams::MenuItem>& items) {
        QStringList out;
        for (const auto& i : items) out << (i.separator ? QStringLiteral("-") : i.text);
        return out;
    }
    // A bank named by slot: "Slot 1" .. "Slot 16", shown and selected.
    void addNamedBank() {
        // Each mirror program is copied into a fresh QRN_program before renaming, so mirror bank 0
        // keeps its names. The sixteen blocks are joined into one bank's bytes.
        QByteArray bank;
        for (int s = 0; s < 16; ++s) {
            QRN_program p;
            p.CopyFrom(*Declaration_Module::TX5_PROG[0][size_t(s)]);
            p.SetNameA(QStringLiteral("Slot %1").arg(s + 1));
            bank += p.Data;
        }
        // The store starts with one bank, so this bank becomes index 1. The later checks read
        // get_prgData(1, s) for slot s.
        store().add_Bank(bank, QStringLiteral("Named"));
    }
    // A drag item dropped on the program list, delivered as the toolkit does.
    bool drop(const QMimeData& mime, int overRow) {
        // The drop point is in column 1 of the given row. Some tests pass a row only to show that
        // the row under the pointer does not pick the slots.
        QWidget* vp = programs().viewport();
        const QPoint at = programs().visualRect(programs().model()->index(overRow, 1)).center();
        // Enter, move and drop are sent in the order the toolkit delivers them. A list that
        // accepts drops only after accepting the enter or move would refuse a lone drop event.
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(vp, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(vp, &move);
        QDropEvent ev(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // The drop event is marked not accepted before it is sent, so the return value tells
        // whether the list itself took it.
        ev.setAccepted(false);
        QCoreApplication::sendEvent(vp, &ev);
        // Ending the drag on the broker, as a finished drag would, is what leaves its DRAG_COUNT
        // at 0 for the next drop in the same test.
        drag_Class_Prg::broker().dragEnded();
        // Work the drop posted for later runs here, so the checks that follow see its effect.
        QCoreApplication::sendPostedEvents();
        return ev.isAccepted();
    }
    // The store's banks and names, to show that a refused file changed nothing.
    std::vector<std::pair<QByteArray, QString>> banks() {
        // Bytes and name of each bank, in order, so that a whole store can be compared with one
        // equality.
        std::vector<std::pair<QByteArray, QString>> out;
        for (int b = 0; b < store().bankCount(); ++b)
            out.emplace_back(store().DATA[size_t(b)], store().BANK_NAME[size_t(b)]);
        return out;
    }
};

// On opening, the store is active, the bank list has one row per bank, and the program list has
// its sixteen slots. The first bank's row shows its number as "1." and its name in the next
// column.
TEST(PhantomBanksWindow, OpensFromTheToolCommandShowingTheStore) {
    PhantomWindow t;
    ASSERT_TRUE(t.w);
    EXPECT_TRUE(t.w->isVisible());
    EXPECT_TRUE(t.store().ACTIVE);
    EXPECT_EQ(t.w->PCON->Combo_Bank->rowCount(), t.store().bankCount());
    EXPECT_EQ(t.w->PCON->Combo_Prog->rowCount(), 16);
    EXPECT_EQ(t.w->PCON->Combo_Bank->item(0, 0)->text(), QStringLiteral("1."));
    EXPECT_EQ(t.w->PCON->Combo_Bank->item(0, 1)->text(), QStringLiteral("INITIAL PROGRAMS"));
}

// The simulator is the MIDI output here, so the dump can be checked slot by slot in its memory.
TEST(PhantomBanksWindow, FillsABankFromTheMirrorAndDumpsItIntoAnInstrumentBank) {
    PhantomWindow t;
    ZeruSim sim;
    MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
    for (int p = 0; p < 16; ++p)
        Declaration_Module::TX5_PROG[9][size_t(p)]->SetNameA(QStringLiteral("Mirror %1").arg(p));
    // Filling from mirror bank 9 adds bank 1 to the store and selects it. Each of its sixteen
    // slots must equal the mirror's bytes.
    t.choose(QStringLiteral("UserBankBank"), 9);
    ASSERT_EQ(t.store().bankCount(), 2);
    EXPECT_EQ(t.store().BANK_NAME[1], QStringLiteral("ZERU 5 Bank USER A"));
    EXPECT_EQ(t.w->PCON->Combo_Bank->ListIndex(), 1) << "the new bank is selected";
    EXPECT_EQ(t.w->PCON->Combo_Prog->item(3, 1)->text().trimmed(), QStringLiteral("Mirror 3"));
    for (int p = 0; p < 16; ++p)
        EXPECT_EQ(t.store().get_prgData(1, p), Declaration_Module::TX5_PROG[9][size_t(p)]->Data);

    // Renaming a slot in place reaches the bank before the dump.
    t.store().PHAN_P[4]->SetNameA(QStringLiteral("Renamed"));
    t.store().Update_Row(4);
    // The expected bytes are taken after the rename, so the dump is shown to carry the renamed
    // slot 4.
    std::vector<QByteArray> expected;
    for (int p = 0; p < 16; ++p) expected.push_back(t.store().get_prgData(1, p));

    // The spool period is set before the transmit window starts spooling.
    WinPrgSend_supportModule::TimerSpoolPeriod = 2;
    QString title;
    // choose blocks while the transmit window is open. The zero-delay timer runs inside that loop,
    // reads the window's title and presses Start.
    QTimer::singleShot(0, [&] {
        M_TRN* m = transmitWindow.find();
        ASSERT_TRUE(m);
        title = m->SType->text();
        m->StartCom_Action();
    });
    // Bank index 18 is both the title's bank and the simulator bank whose sixteen programs are
    // compared below.
    t.choose(QStringLiteral("DumptoUserBank"), 18);  // returns when the transmit window has closed
    EXPECT_EQ(title, QStringLiteral("Transmit Program  Bank FACTORY 3"));
    for (int p = 0; p < 16; ++p) EXPECT_EQ(sim.program(18, p), expected[size_t(p)]) << p;
}

// Removing the only bank leaves nothing selected. A dump to user bank 2 then opens no transmit
// window and sends no sysex.
TEST(PhantomBanksWindow, ADumpWithNoBankSelectedSendsNothing) {
    PhantomWindow t;
    ZeruSim sim;
    MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
    t.choose(QStringLiteral("EditClearBank"));
    ASSERT_EQ(t.store().bankCount(), 0);
    t.choose(QStringLiteral("DumptoUserBank"), 2);
    EXPECT_EQ(transmitWindow.find(), nullptr);
    EXPECT_TRUE(sim.receivedSysex().empty());
    // value() on an index past the end gives an empty string, so if no message was shown the
    // comparison fails instead of crashing.
    EXPECT_EQ(t.prompt->asked.value(t.prompt->asked.size() - 1), QStringLiteral("Select a bank to dump."));
}

// Two fills make three banks. The collection is saved, replaced by a new one, and loaded back, and
// it must hold the same bytes and names.
TEST(PhantomBanksWindow, ACollectionSavedAndLoadedBackGivesTheSameBanks) {
    PhantomWindow t;
    t.choose(QStringLiteral("UserBankBank"), 0);
    t.choose(QStringLiteral("UserBankBank"), 20);
    const auto before = t.banks();
    t.dialogs->answers = {t.path(QStringLiteral("mine.zeru5_bankcol"))};
    EXPECT_EQ(t.w->item(QStringLiteral("FileSaveBankCollectionFile"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    t.choose(QStringLiteral("FileSaveBankCollectionFile"));
    // runAll reports failed saves as strings; an empty list means every queued save succeeded,
    // including the one for za5phantombanks.dat.
    ASSERT_EQ(ShutdownSaves::runAll(), QStringList{});
    const QByteArray saved = t.read(QStringLiteral("mine.zeru5_bankcol"));
    // Three whole banks alone are 3 * BankBytes; the file also carries the marker and the names,
    // so it must be larger.
    EXPECT_GT(saved.size(), 3 * PhantomClass::BankBytes);
    EXPECT_EQ(saved, t.read(QStringLiteral("za5phantombanks.dat"))) << "Ctrl+S writes the file the quit writes";

    // The third answer of the three-button question is No: the new collection starts without
    // saving the old one.
    t.prompt->threeButtonAnswers = {2};  // No: start without saving
    t.choose(QStringLiteral("EditNewCollection"));
    // A new collection holds exactly one bank, and the bank list follows with one row.
    ASSERT_EQ(t.store().bankCount(), 1);
    EXPECT_EQ(t.w->PCON->Combo_Bank->rowCount(), 1);

    t.dialogs->answers = {t.path(QStringLiteral("mine.zeru5_bankcol"))};
    t.choose(QStringLiteral("FileLoadBankCollectionFile"));
    EXPECT_EQ(t.banks(), before);
    EXPECT_EQ(t.w->PCON->Combo_Bank->rowCount(), 3);
}

// The dialog answers a name without an extension. The save adds ".zeru5_bankcol", so the bare name
// does not exist afterwards, and the load filter accepts the saved name.
TEST(PhantomBanksWindow, ACollectionNamedWithoutItsExtensionIsSavedWithTheOneItsLoadLists) {
    PhantomWindow t;
    t.choose(QStringLiteral("UserBankBank"), 4);
    const auto before = t.banks();
    t.dialogs->answers = {t.path(QStringLiteral("Evening Set"))};
    t.choose(QStringLiteral("FileSaveBankCollectionFile"));
    EXPECT_FALSE(QFileInfo::exists(t.path(QStringLiteral("Evening Set"))));
    const QString saved = t.path(QStringLiteral("Evening Set.zeru5_bankcol"));
    ASSERT_TRUE(QFileInfo::exists(saved));
    EXPECT_TRUE(Z5_FileTypes::BanksCollection().accepts(saved)) << "the load dialog lists it";

    t.prompt->threeButtonAnswers = {2};  // No: start without saving
    t.choose(QStringLiteral("EditNewCollection"));
    t.dialogs->answers = {saved};
    t.choose(QStringLiteral("FileLoadBankCollectionFile"));
    EXPECT_EQ(t.banks(), before);
}

// Four files, each refused with exactly one message giving its reason, and the store left as it
// was.
TEST(PhantomBanksWindow, AFileThatCannotBeUsedIsToldOnceWithItsReason) {
    PhantomWindow t;
    t.choose(QStringLiteral("UserBankBank"), 1);
    const auto before = t.banks();
    t.write(QStringLiteral("empty.zeru5_bankcol"), QByteArray());
    {
        // Far larger than any bank file, without taking the disk space.
        QFile huge(t.path(QStringLiteral("huge.zeru5_bank")));
        // Growing an empty file with resize makes a 300 MiB file without writing its bytes, so the
        // size check is reached without filling the disk.
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(300LL * 1024 * 1024));
    }
    // The platform's own text for ENOENT is used, so the expected message matches whatever
    // strerror gives there.
    const QString noSuchFile = QString::fromLocal8Bit(std::strerror(ENOENT));
    struct Case {
        const char* file;  // answered in the open dialog; "gone" names no file
        const char* item;
        QString told;
    } cases[] = {
        {"gone.zeru5_bank", "LoadBankFromFromFile", "The file could not be read: " + noSuchFile},
        {"gone.zeru5_bankcol", "FileLoadBankCollectionFile", "The file could not be read: " + noSuchFile},
        {"huge.zeru5_bank", "LoadBankFromFromFile",
         "The file could not be read: it is larger than 75,120 bytes, the most a valid file of its kind holds"},
        {"empty.zeru5_bankcol", "FileLoadBankCollectionFile",
         "This is not a bank collection (it is empty); the phantom banks are unchanged."},
    };
    // The messages are cleared per case, so each case must add exactly its one message and nothing
    // more.
    for (const Case& c : cases) {
        t.dialogs->answers = {t.path(QString::fromLatin1(c.file))};
        t.prompt->asked.clear();
        t.choose(QString::fromLatin1(c.item));
        EXPECT_EQ(t.prompt->asked, QStringList{c.told}) << c.file;
        EXPECT_EQ(t.banks(), before) << c.file;
    }
}

// The first answer is Yes, to save before starting anew. The save dialog then returns no path, and
// the whole New Collection step must leave the banks untouched.
TEST(PhantomBanksWindow, ACancelledSaveKeepsTheCollection) {
    PhantomWindow t;
    t.choose(QStringLiteral("UserBankBank"), 0);
    const auto before = t.banks();
    t.prompt->threeButtonAnswers = {1};  // Yes, then the save dialog is cancelled
    t.choose(QStringLiteral("EditNewCollection"));
    EXPECT_EQ(t.banks(), before);
}

// Collections and banks that are malformed in four ways must each give one message, change no
// bank, and leave the bank list matching the store.
TEST(PhantomBanksWindow, HostileFilesAreRefusedWithTheStoreUnchanged) {
    PhantomWindow t;
    t.choose(QStringLiteral("UserBankBank"), 1);
    const auto before = t.banks();
    // The store writes itself out, so the cut case starts from a file the loader would otherwise
    // take.
    ASSERT_TRUE(t.store().writeFile(t.path(QStringLiteral("whole.zeru5_bankcol"))));
    QByteArray cut = t.read(QStringLiteral("whole.zeru5_bankcol"));
    cut.remove(100, 1);  // the marker no longer follows a whole bank
    // Two banks' worth of bytes with no marker after them.
    QByteArray noMarker(PhantomClass::BankBytes * 2, '\x11');
    // 16 * 4695 is the size of sixteen program dumps, as the export test shows. Filled with 0x7F,
    // it has the size of a dump file without the sysex framing.
    QByteArray unframed(16 * 4695, '\x7F');
    struct Case {
        const char* file;
        QByteArray bytes;
        const char* item;
    } cases[] = {
        {"cut.zeru5_bankcol", cut, "FileLoadBankCollectionFile"},
        {"plain.zeru5_bankcol", noMarker, "FileLoadBankCollectionFile"},
        {"short.zeru5_bank", QByteArray(PhantomClass::BankBytes - 1, '\0'), "LoadBankFromFromFile"},
        {"unframed.syx", unframed, "LoadBankFromFromFile"},
    };
    for (const Case& c : cases) {
        t.write(QString::fromLatin1(c.file), c.bytes);
        t.dialogs->answers = {t.path(QString::fromLatin1(c.file))};
        // The message count is taken before each case, so exactly one message must be added per
        // refused file.
        const qsizetype messages = t.prompt->asked.size();
        t.choose(QString::fromLatin1(c.item));
        EXPECT_EQ(t.prompt->asked.size(), messages + 1) << c.file;
        EXPECT_EQ(t.banks(), before) << c.file;
        EXPECT_EQ(t.w->PCON->Combo_Bank->rowCount(), t.store().bankCount()) << c.file;
    }
}

// The window's load and the start-up load read a file by the same reader:
// each file of the table is taken or refused alike, and a taken one gives the
// same banks. A file ending inside a bank is the one difference: the start-up
// keeps its whole banks (and keeps the original aside), the window takes no
// such collection.
TEST(PhantomBanksWindow, TheMenuLoadAndTheStartUpLoadJudgeFilesAlike) {
    // Each case is written both as the file the menu loads and as the start-up file. A fresh
    // PhantomClass reads the start-up file, and the window's store loads the other, so both
    // readers judge the same bytes.
    PhantomWindow t;
    const qsizetype kBank = PhantomClass::BankBytes;
    // Two distinct banks, so a bank taken from the wrong place would show up in the byte
    // comparison.
    const QByteArray a(kBank, 'a'), b(kBank, 'b');
    // A marker, not file contents. When a case's bytes equal it, put() creates a file one byte
    // over LargestFile instead of writing the marker.
    const QString hugeFile = QStringLiteral("\x01huge");
    using Status = PhantomClass::LoadReport::Status;
    // startUp is the status the start-up load must report. menuRefusal is a part of the message
    // the window must show, or empty when the window takes the file. names are the bank names the
    // start-up load must give when it takes banks.
    struct Case {
        const char* what;
        QByteArray bytes;  // hugeFile: a file one byte over the largest
        Status startUp;
        QString menuRefusal;  // "" when the window takes it
        QStringList names;    // of the banks taken
    } cases[] = {
        {"whole", a + b + "endofbanks" + "One\r\nTwo\r\n", Status::Loaded, {}, {"One", "Two"}},
        {"cut in its names", a + b + "endofbanks" + "One\r\nTw", Status::Loaded, {}, {"One", "BANK 2"}},
        {"empty", {}, Status::Missing, "it is empty", {}},
        {"marker alone", "endofbanks", Status::EmptyStore, "it holds no bank", {}},
        {"short", a.left(kBank - 1), Status::Refused, "it is shorter than one bank", {}},
        {"no marker",
         a + b + "One\r\n",
         Status::Refused,
         "its bank data does not end with \"endofbanks\" after a whole number of banks",
         {}},
        {"more names than banks",
         a + "endofbanks" + "One\r\nTwo\r\n",
         Status::Refused,
         "it names more banks than it holds",
         {}},
        {"cut inside a bank",
         a + b.left(100) + "endofbanks" + "One\r\n",
         Status::Partial,
         "it ends inside bank 2",
         {"One"}},
        {"too large", hugeFile.toLatin1(), Status::Unreadable, "larger than", {}},
    };
    for (const Case& c : cases) {
        // Both files of a case are made the same way, so the two readers always see identical
        // files.
        const auto put = [&](const QString& name) {
            if (c.bytes != hugeFile.toLatin1()) return t.write(name, c.bytes);
            QFile huge(t.path(name));
            ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
            // LargestFile + 1 is the smallest size the readers must refuse as too large. resize
            // makes it without writing its bytes.
            ASSERT_TRUE(huge.resize(PhantomClass::LargestFile + 1));
        };
        put(QStringLiteral("set.zeru5_bankcol"));
        put(QStringLiteral("za5phantombanks.dat"));
        // Built after both files exist, so its constructor's load reads this case's start-up file.
        // LastLoad holds what that load reported.
        PhantomClass startUp;
        EXPECT_EQ(startUp.LastLoad.status, c.startUp) << c.what;

        // The window's store is reset before each case, so "unchanged" below compares against the
        // same fresh state every time.
        t.store().startNewCollection();
        const auto before = t.banks();
        t.prompt->asked.clear();
        t.dialogs->answers = {t.path(QStringLiteral("set.zeru5_bankcol"))};
        t.choose(QStringLiteral("FileLoadBankCollectionFile"));
        // A taken file must show no message and give the same banks, byte for byte and name for
        // name, as the start-up load. A refused file must show one message containing the reason,
        // and leave the store as it was.
        if (c.menuRefusal.isEmpty()) {
            EXPECT_TRUE(t.prompt->asked.isEmpty()) << c.what;
            EXPECT_EQ(t.store().bankCount(), startUp.bankCount()) << c.what;
            for (int i = 0; i < startUp.bankCount(); ++i) {
                EXPECT_EQ(t.store().DATA[size_t(i)], startUp.DATA[size_t(i)]) << c.what;
                EXPECT_EQ(t.store().BANK_NAME[size_t(i)], startUp.BANK_NAME[size_t(i)]) << c.what;
            }
        } else {
            ASSERT_EQ(t.prompt->asked.size(), 1) << c.what;
            EXPECT_TRUE(t.prompt->asked[0].contains(c.menuRefusal)) << t.prompt->asked[0].toStdString();
            EXPECT_EQ(t.banks(), before) << c.what;
        }
        // Names are compared only when the start-up load took banks. For "cut in its names" the
        // second name is missing, and the expected list shows "BANK 2" in its place. For "cut
        // inside a bank" only the first whole bank is taken.
        if (startUp.LastLoad.status == Status::Loaded || startUp.LastLoad.status == Status::Partial) {
            QStringList names;
            for (int i = 0; i < startUp.bankCount(); ++i) names << startUp.BANK_NAME[size_t(i)];
            EXPECT_EQ(names, c.names) << c.what;
        }
    }
}

// A raw bank of sixteen renamed mirror programs is imported, exported as sysex to factory bank
// index 16, and the export is imported again as the same programs.
TEST(PhantomBanksWindow, ImportsRawAndDumpBanksAndExportsWhatTheInstrumentReceives) {
    PhantomWindow t;
    QByteArray raw;
    for (int s = 0; s < 16; ++s) {
        QRN_program p;
        p.CopyFrom(*Declaration_Module::TX5_PROG[2][size_t(s)]);
        p.SetNameA(QStringLiteral("Raw %1").arg(s));
        raw += p.Data;
    }
    t.write(QStringLiteral("raw.zeru5_bank"), raw);
    t.dialogs->answers = {t.path(QStringLiteral("raw.zeru5_bank"))};
    t.choose(QStringLiteral("LoadBankFromFromFile"));
    ASSERT_EQ(t.store().bankCount(), 2);
    EXPECT_EQ(t.store().DATA[1], raw);
    // A bank loaded from a file is named after the file.
    EXPECT_EQ(t.store().BANK_NAME[1], QStringLiteral("raw.zeru5_bank"));

    t.dialogs->answers = {t.path(QStringLiteral("out.syx"))};
    // Sixteen dumps of 4695 bytes each come out. Byte 4 of each dump carries the bank index 16,
    // and each dump equals what Format_Z5_program makes for the shown slot at that bank and slot.
    t.choose(QStringLiteral("ExportBankSyx"), 16);
    const QByteArray exported = t.read(QStringLiteral("out.syx"));
    ASSERT_EQ(exported.size(), 16 * 4695);
    for (int s = 0; s < 16; ++s) {
        EXPECT_EQ(uchar(exported[s * 4695 + 4]), 16) << "addressed to F-1";
        EXPECT_EQ(exported.mid(s * 4695, 4695), ZZZZZ::Format_Z5_program(*t.store().PHAN_P[size_t(s)], 16, s));
    }

    t.dialogs->answers = {t.path(QStringLiteral("out.syx"))};
    // The exported file imports back to the raw bytes, so the dump framing and the bank address
    // are stripped on the way in.
    t.choose(QStringLiteral("LoadBankFromFromFile"));
    ASSERT_EQ(t.store().bankCount(), 3);
    EXPECT_EQ(t.store().DATA[2], raw) << "the exported dumps import as the same programs";
}

// The factory view makes the store inactive and hides the items that change banks. A fill run in
// that view adds no bank. Switching back to the phantom banks makes the store active again and
// shows the items.
TEST(PhantomBanksWindow, TheFactoryViewHidesTheChangingCommands) {
    PhantomWindow t;
    Q_EMIT t.w->PCON->But_Factory->Changed();
    EXPECT_FALSE(t.store().ACTIVE);
    EXPECT_FALSE(t.w->item(QStringLiteral("EditPaste"))->isVisible());
    EXPECT_FALSE(t.w->item(QStringLiteral("FileLoadBankFrom"))->isVisible());
    EXPECT_TRUE(t.w->item(QStringLiteral("EditCopyX"))->isVisible());
    const int banks = t.store().bankCount();
    t.choose(QStringLiteral("UserBankBank"), 0);
    EXPECT_EQ(t.store().bankCount(), banks);
    Q_EMIT t.w->PCON->ButPhantomBanks->Changed();
    EXPECT_TRUE(t.store().ACTIVE);
    EXPECT_TRUE(t.w->item(QStringLiteral("EditPaste"))->isVisible());
}

// A menu's items in order as "name:caption shortcut", a submenu's in brackets,
// a hidden item in parentheses and a bank array as its range of banks.
QString menuLayout(const QMenu* menu) {
    // A menu whose first action carries data is a bank array. It is summarised by the data of its
    // first and last actions, for example "banks 0-15", instead of listing sixteen items.
    const QList<QAction*> actions = menu->actions();
    if (!actions.isEmpty() && actions.front()->data().isValid())
        return QStringLiteral("banks %1-%2").arg(actions.front()->data().toInt()).arg(actions.back()->data().toInt());
    QStringList items;
    for (const QAction* a : actions) {
        // Each item becomes "name:caption", with "-" for a separator. A shortcut follows after a
        // space, for example "EditPaste:Paste Program Ctrl+V".
        QString s = a->objectName() + QLatin1Char(':') + (a->isSeparator() ? QStringLiteral("-") : a->text());
        if (!a->shortcut().isEmpty()) s += QLatin1Char(' ') + a->shortcut().toString();
        if (a->menu()) s += QStringLiteral(" [") + menuLayout(a->menu()) + QLatin1Char(']');
        // A hidden item is wrapped in parentheses, so one string shows both the order and the
        // visibility.
        items << (a->isVisible() ? s : QLatin1Char('(') + s + QLatin1Char(')'));
    }
    return items.join(QStringLiteral(", "));
}

// The layouts are read in the factory view, where the hidden items show up in parentheses. After
// switching back, no parenthesis may remain in either menu, so every item is visible again.
TEST(PhantomBanksWindow, TheMenuBarHoldsItsItemsInOrderAndTheFactoryViewHidesTheChangingOnes) {
    PhantomWindow t;
    Q_EMIT t.w->PCON->But_Factory->Changed();
    QStringList bar;
    for (const QAction* m : t.w->menuBar()->actions()) bar << m->objectName() + QLatin1Char(':') + m->text();
    EXPECT_EQ(bar.join(QStringLiteral(", ")), QStringLiteral("FileMenu:&File, EditMenu:&Edit, MIDIMenu:MIDI"));
    const auto layout = [&](const char* name) { return menuLayout(t.w->item(QString::fromLatin1(name))->menu()); };
    EXPECT_EQ(layout("FileMenu"),
              "(EditNewCollection:New Collection), (FileLoadBankCollectionFile:Load Bank Collection File Ctrl+L), "
              "(FileSaveBankCollectionFile:Save Bank Collection File As Ctrl+S), (sepMenu0:-), "
              "(FileLoadBankFrom:Load Banks From [LoadBankFromFromFile:From File..., UntitledSeparator0:-, "
              "LoadFromProgramBank:User Bank [banks 0-15], LoadBanksFromFactoryBank:Factory Bank [banks 16-31], "
              "UntitledMenu1:-, LoadFromGeneticsTopOffSpring:Genetics Top OffSpring Ctrl+G]), "
              "FileExportBankasSysExFile:Export Bank as SysEx File  [ExportBankasSysExFileUserBank:User Bank "
              "[banks 0-15], ExportBankasSysExFileFactoryBank:Factory Bank [banks 16-31]], UntitledSeparator:-, "
              "FileClose:Close Ctrl+W");
    EXPECT_EQ(layout("EditMenu"),
              "EditCopyX:Copy Program Ctrl+C, (EditPaste:Paste Program Ctrl+V), "
              "(EditAddCurrentProgram:Add Current Program Ctrl+A), (EditRename:Rename Program... Ctrl+R), "
              "EditInitialize:Initialize Ctrl+I, UntitledSeparator1:-, EditWriteProgram:Write Program, "
              "(sepMenu1:-), (EditClearBank:Remove Bank), (EditAddIntializedbank:Add Intialized bank)");
    EXPECT_EQ(layout("MIDIMenu"),
              "MIDIDumptoUser:Dump to User [banks 0-15], MIDIDumptoFactory:Dump to Factory [banks 16-31]");
    Q_EMIT t.w->PCON->ButPhantomBanks->Changed();
    EXPECT_FALSE(layout("FileMenu").contains(QLatin1Char('(')));
    EXPECT_FALSE(layout("EditMenu").contains(QLatin1Char('(')));
}

// The log records each command the items run, with the bank index put in place of %1. The window's
// own handlers do not run while the log's registrations are in place.
TEST(PhantomBanksWindow, AMenuItemRunsItsCommandAndABankArrayItemItsBank) {
    PhantomWindow t;
    CommandLog log;
    log.command(Command::PhantomDumpBank, QStringLiteral("dump %1"))
        .command(Command::PhantomExportBank, QStringLiteral("export %1"))
        .command(Command::PhantomLoadBank, QStringLiteral("load %1"))
        .command(Command::PhantomCopy, QStringLiteral("copy"));
    t.choose(QStringLiteral("DumptoUserBank"), 20);
    t.choose(QStringLiteral("ExportBankSyx"), 3);
    t.choose(QStringLiteral("UserBankBank"), 17);
    t.choose(QStringLiteral("EditCopyX"));
    EXPECT_EQ(log.calls, QStringList({"dump 20", "export 3", "load 17", "copy"}));
    // Without the log, the window's own command answers: Close hides it.
    log.regs.clear();
    t.choose(QStringLiteral("FileClose"));
    EXPECT_FALSE(t.w->isVisible());
}

// Bank 1 holds mirror bank 3. Three copied slots pasted at slot 14 fill only slots 14 and 15 of
// the sixteen, and the selection becomes the pasted rows.
TEST(PhantomBanksWindow, CopyPasteAndInitializeWorkOnTheSelectedSlots) {
    PhantomWindow t;
    t.choose(QStringLiteral("UserBankBank"), 3);
    auto lists = t.w->PCON->lists();
    lists->selectProgramRows({2, 6, 8});
    t.choose(QStringLiteral("EditCopyX"));
    lists->selectProgramRows({14});
    t.choose(QStringLiteral("EditPaste"));
    EXPECT_EQ(t.store().get_prgData(1, 14), Declaration_Module::TX5_PROG[3][2]->Data);
    EXPECT_EQ(t.store().get_prgData(1, 15), Declaration_Module::TX5_PROG[3][6]->Data);
    EXPECT_EQ(lists->selectedProgramRows(), (std::vector<int>{14, 15})) << "the third is dropped";

    lists->selectProgramRows({2, 5, 9});
    // Initialised slots must equal a program after INITIALIZE. Afterwards the selection is
    // expected on rows 2, 3 and 4, three rows from the first selected one.
    t.choose(QStringLiteral("EditInitialize"));
    QRN_program basic;
    basic.INITIALIZE();
    for (int s : {2, 5, 9}) EXPECT_EQ(t.store().get_prgData(1, s), basic.Data) << s;
    EXPECT_EQ(lists->selectedProgramRows(), (std::vector<int>{2, 3, 4}));
}

// The clipboard entry follows a rename of its copied slot made before the paste. The paste is a
// copy of its own, and later renames on either side stay separate.
TEST(PhantomBanksWindow, ACopiedSlotRenamedBeforeThePasteIsPastedRenamedAndPastesAreCopies) {
    PhantomWindow t;
    t.addNamedBank();
    auto lists = t.w->PCON->lists();
    const auto& clipboard = *NewLibrary_Module::PLIB;
    lists->selectProgramRows({2});
    t.choose(QStringLiteral("EditCopyX"));
    t.store().EXE_renamePhantomRow(2, QStringLiteral("Renamed"));
    ASSERT_EQ(clipboard.COPY_COUNT, 1);
    EXPECT_EQ(clipboard.COPY[0]->trimName(), QStringLiteral("Renamed"));

    lists->selectProgramRows({9});
    t.choose(QStringLiteral("EditPaste"));
    QRN_program stored;
    stored.SetData(t.store().get_prgData(1, 9));
    EXPECT_EQ(stored.trimName(), QStringLiteral("Renamed"));
    // Neither a later rename of the copied slot nor one of the pasted slot reaches the other.
    t.store().EXE_renamePhantomRow(2, QStringLiteral("Again"));
    t.store().EXE_renamePhantomRow(9, QStringLiteral("Pasted"));
    stored.SetData(t.store().get_prgData(1, 9));
    EXPECT_EQ(stored.trimName(), QStringLiteral("Pasted"));
    stored.SetData(t.store().get_prgData(1, 2));
    EXPECT_EQ(stored.trimName(), QStringLiteral("Again"));
    // A slot rewritten gets a program of its own: the clipboard keeps its entry.
    lists->selectProgramRows({2});
    t.choose(QStringLiteral("EditInitialize"));
    EXPECT_EQ(clipboard.COPY[0]->trimName(), QStringLiteral("Again"));
}

// The simulator's edit buffer holds a named program with category 7. Its replies are fed to the
// editor's sysex receive, so asking for the edit buffer brings the block back into the store.
TEST(PhantomBanksWindow, AddCurrentProgramStoresTheInstrumentsEditBufferIntoTheSelectedSlot) {
    PhantomWindow t;
    ZeruSim sim;
    QByteArray block = ZeruSim::defaultProgram(5, 6);
    {
        QRN_program p;
        p.SetData(block);
        p.SetNameA(QStringLiteral("From Instrument"));
        p.SetCat(7);
        block = p.Data;
    }
    sim.setEditBuffer(block);
    sim.setReplySink([](const QByteArray& m, int) { KLR_MIDI_Module::MIDIExclRec(m); });
    MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
    t.w->PCON->lists()->selectProgramRows({3});
    // phan_PROG is set along with the selection, since the add reads the destination slot from it.
    t.store().phan_PROG = 3;

    t.choose(QStringLiteral("EditAddCurrentProgram"));
    // Bank 0 is the store's first bank, made of basic programs, so slot 3 is replaced without a
    // question.
    EXPECT_EQ(t.store().get_prgData(0, 3), block) << "a basic slot is taken without a question";
    EXPECT_EQ(t.programs().item(3, 1)->text().trimmed(), QStringLiteral("From Instrument"));
    EXPECT_TRUE(t.prompt->asked.isEmpty());

    // The slot now holds a program of its own: replacing it is asked first.
    t.prompt->yesNoAnswers = {false};
    t.choose(QStringLiteral("EditAddCurrentProgram"));
    EXPECT_EQ(t.prompt->asked.value(0), QStringLiteral("Replace From Instrument?"));
    EXPECT_EQ(t.store().get_prgData(0, 3), block);

    // Removing the only bank leaves nowhere to store.
    t.choose(QStringLiteral("EditClearBank"));
    t.choose(QStringLiteral("EditAddCurrentProgram"));
    // With the only bank removed, the add stops with this message, the second one asked in this
    // test.
    EXPECT_EQ(t.prompt->asked.value(1), QStringLiteral("No banks avaiable!"));
}

// Storing under another name and category writes only the stored slot. The editor's edit buffer
// keeps its bytes, and the selection stays on the slot.
TEST(PhantomBanksWindow, StoringUnderAnotherNameLeavesTheEditBufferAsItWas) {
    PhantomWindow t;
    const QByteArray edit = Declaration_Module::EVL_EDIT->Data;
    t.w->PCON->lists()->selectProgramRows({5});
    t.store().phan_PROG = 5;
    ASSERT_TRUE(t.store().EXE_AddCurrentProg(QStringLiteral("A name longer than twenty"), 14, false));
    EXPECT_EQ(Declaration_Module::EVL_EDIT->Data, edit) << "the editor keeps the name the instrument holds";
    QRN_program stored;
    stored.SetData(t.store().get_prgData(0, 5));
    // A name longer than twenty characters is cut to its first twenty, "A name longer than t".
    EXPECT_EQ(stored.Name(), QStringLiteral("A name longer than t"));
    EXPECT_EQ(stored.Cat(), 14);
    EXPECT_EQ(t.w->PCON->lists()->selectedProgramRows(), std::vector<int>{5});

    // With no selection and phan_PROG at -1 there is no destination: the call returns false and
    // asks for one.
    t.w->PCON->lists()->selectProgramRows({});
    t.store().phan_PROG = -1;
    EXPECT_FALSE(t.store().EXE_AddCurrentProg(QStringLiteral("x"), 0, true));
    EXPECT_EQ(t.prompt->asked.value(0), QStringLiteral("Select program destination."));
}

TEST(PhantomBanksWindow, ThePopUpMenuNamesTheSelectedSlotsAndRunsTheChoice) {
    PhantomWindow t;
    t.addNamedBank();
    t.w->PCON->lists()->selectProgramRows({2, 3});
    // The fake menus answer Initialize at once, so the press both records the menu and runs the
    // choice.
    t.menus->answers = {PhantomClass::PopInitialize};
    t.press(3, 1, Qt::RightButton);
    ASSERT_EQ(t.menus->shown.size(), 1u);
    // Slots are named 1-based with their names. Two selected slots are joined by "and", and a
    // separator comes before Initialize.
    EXPECT_EQ(t.captions(t.menus->shown[0]),
              QStringList({QStringLiteral("Add Current Program "), QStringLiteral("Copy: 3  Slot 3 and 4  Slot 4"),
                           QStringLiteral("-"), QStringLiteral("Initialize: 3  Slot 3 and 4  Slot 4")}));
    QRN_program basic;
    basic.INITIALIZE();
    EXPECT_EQ(t.store().get_prgData(1, 2), basic.Data);
    EXPECT_EQ(t.store().get_prgData(1, 3), basic.Data);
    // Only the two selected slots are initialised; slot 4 keeps its named program.
    EXPECT_NE(t.store().get_prgData(1, 4), basic.Data);

    // One slot names itself with its stored 20 characters; a run names its ends.
    t.w->PCON->lists()->selectProgramRows({5});
    t.press(5, 1, Qt::RightButton);
    // A single slot shows its stored name padded to twenty characters, after "Copy ".
    EXPECT_EQ(t.menus->shown.back()[1].text, QStringLiteral("Copy ") + QStringLiteral("Slot 6").leftJustified(20));
    t.menus->answers = {PhantomClass::PopCopy};
    t.w->PCON->lists()->selectProgramRows({4, 5, 6, 8});
    t.press(4, 1, Qt::RightButton);
    // A run of four selected slots, 4, 5, 6 and 8, is named by its first and last slot, 5 and 9,
    // and the copy puts all four on the clipboard.
    EXPECT_EQ(t.menus->shown.back()[1].text, QStringLiteral("Copy: 5  Slot 5... to 9  Slot 9"));
    ASSERT_EQ(NewLibrary_Module::PLIB->COPY_COUNT, 4);
    t.w->PCON->lists()->selectProgramRows({0});
    t.press(0, 1, Qt::RightButton);
    // The Paste item, third in the menu, names the clipboard's ends.
    EXPECT_EQ(t.menus->shown.back()[2].text, QStringLiteral("Paste Slot 5...Slot 9"));

    // The factory view offers Copy alone; no selection opens no menu.
    Q_EMIT t.w->PCON->But_Factory->Changed();
    t.w->PCON->lists()->selectProgramRows({1});
    t.press(1, 1, Qt::RightButton);
    // In the factory view the menu has only its Copy item.
    ASSERT_EQ(t.menus->shown.back().size(), 1u);
    EXPECT_TRUE(t.menus->shown.back()[0].text.startsWith(QStringLiteral("Copy ")));
    const size_t menus = t.menus->shown.size();
    t.w->PCON->lists()->selectProgramRows({});
    t.press(1, 1, Qt::RightButton);
    // With nothing selected, a press opens no menu, so the count of shown menus stays the same.
    EXPECT_EQ(t.menus->shown.size(), menus);
}

TEST(PhantomBanksWindow, ThePopUpMenuOpensWhereTheListWasPressed) {
    PhantomWindow t;
    // The window is moved so that a position relative to the window could not equal one on the
    // screen.
    t.w->move(310, 170);
    t.w->PCON->lists()->selectProgramRows({2});
    t.press(5, 1, Qt::RightButton);
    ASSERT_EQ(t.menus->positions.size(), 1u);
    const QPoint at = t.programs().visualRect(t.programs().model()->index(5, 1)).center();
    // The menu opens at the pressed cell's centre, mapped from viewport to global coordinates.
    EXPECT_EQ(t.menus->positions[0], t.programs().viewport()->mapToGlobal(at));
    EXPECT_GT(t.menus->positions[0].x(), 310) << "on the screen, not within the window";
}

TEST(PhantomBanksWindow, NamesAndCategoriesChangeInPlace) {
    PhantomWindow t;
    t.addNamedBank();
    t.w->PCON->lists()->selectProgramRows({2});
    // editName opens a line editor named NameEditor inside the list. Typed keys reach the stored
    // name, padded with blanks to twenty characters, as they are typed.
    t.programs().editName(2);
    auto* editor = t.programs().findChild<QLineEdit*>(QStringLiteral("NameEditor"));
    ASSERT_TRUE(editor);
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("Warm Pad"));
    QRN_program stored;
    stored.SetData(t.store().get_prgData(1, 2));
    EXPECT_EQ(stored.Name(), QStringLiteral("Warm Pad            "));
    EXPECT_EQ(t.programs().item(2, 1)->text(), QStringLiteral("Warm Pad            "));

    t.w->PCON->Combo_Bank->editName(1);
    auto* bankEditor = t.w->PCON->Combo_Bank->findChild<QLineEdit*>(QStringLiteral("NameEditor"));
    ASSERT_TRUE(bankEditor);
    bankEditor->clear();
    QTest::keyClicks(bankEditor, QStringLiteral(" Mine "));
    // Bank names are stored as typed, leading and trailing blanks included.
    EXPECT_EQ(t.store().BANK_NAME[1], QStringLiteral(" Mine ")) << "kept as typed";

    // A click on a category picks one from the library's menu for that slot alone.
    t.menus->answers = {14};
    t.w->PCON->lists()->selectProgramRows({3, 4});
    t.press(6, 2);
    stored.SetData(t.store().get_prgData(1, 6));
    EXPECT_EQ(stored.Cat(), 14);
    EXPECT_EQ(t.w->PCON->lists()->selectedProgramRows(), std::vector<int>{6});
    // The category change leaves the bank list on bank 1.
    EXPECT_EQ(t.w->PCON->Combo_Bank->ListIndex(), 1);
}

TEST(PhantomBanksWindow, EditSendsTheFirstSelectedSlotAndOpensTheEditorOnItsFirstView) {
    PhantomWindow t;
    ZeruSim sim;
    MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
    t.addNamedBank();
    // The editor is set to view 5 and hidden, so the Edit button is shown to both show it and move
    // it to view 0.
    t.window->ArrangeEdit(5);
    t.window->hide();
    t.w->PCON->lists()->selectProgramRows({6, 9});
    sim.clearLog();

    // Slots 6 and 9 are selected, and only slot 6, the first, is sent: one dump of 4693 bytes,
    // with its header checked. Afterwards the simulator's edit buffer and the editor's both hold
    // that slot.
    Q_EMIT t.w->PCON->But_Edit->Changed();
    const QByteArray slot = t.store().get_prgData(1, 6);
    const std::vector<QByteArray> wire = sim.receivedSysex();
    ASSERT_EQ(wire.size(), 1u) << "one edit-buffer dump, nothing else";
    EXPECT_EQ(wire[0].size(), 4693);
    EXPECT_EQ(wire[0].left(4), QByteArray::fromHex("F0013503"));
    EXPECT_EQ(sim.editBuffer(), slot);
    EXPECT_EQ(Declaration_Module::EVL_EDIT->Data, slot);
    EXPECT_EQ(t.window->DispIndex(), 0);
    EXPECT_TRUE(t.window->isVisible());

    // Without a selected slot nothing is sent and the editor stays where it is.
    t.window->ArrangeEdit(5);
    t.w->PCON->lists()->selectProgramRows({});
    sim.clearLog();
    Q_EMIT t.w->PCON->But_Edit->Changed();
    EXPECT_TRUE(sim.receivedSysex().empty());
    EXPECT_EQ(t.window->DispIndex(), 5);
}

TEST(PhantomBanksWindow, RenameProgramRenamesTheSelectedSlotThroughTheRenameWindow) {
    PhantomWindow t;
    t.addNamedBank();
    t.w->PCON->lists()->selectProgramRows({4});
    // Giving slot 4 category 9 first lets the test show that a rename keeps it.
    t.store().PHAN_P[4]->SetCat(9);
    t.store().Update_Row(4);
    // What the window shows, then what is typed before OK or Cancel.
    auto answer = [](QString* shown, bool* categoryShown, const QString& typed, bool ok) {
        // The capture is by value because the timer fires after the lambda that set it has
        // returned. Only the two pointers, the text and the flag are kept.
        QTimer::singleShot(0, [=] {
            renwin* r = renameWindow.find();
            ASSERT_TRUE(r);
            *shown = r->EText->selectedText();
            *categoryShown = r->Categ->isVisible();
            r->EText->setText(typed);
            (ok ? r->PushButton2 : r->PushButton1)->click();
        });
    };
    QString shown;
    bool categoryShown = true;
    answer(&shown, &categoryShown, QStringLiteral("Glass Bells"), true);
    t.choose(QStringLiteral("EditRename"));
    // The window opens with the stored name, without its blanks, all selected, and with its
    // category field hidden.
    EXPECT_EQ(shown, QStringLiteral("Slot 5")) << "the name without its blanks, all selected";
    EXPECT_FALSE(categoryShown);
    QRN_program stored;
    stored.SetData(t.store().get_prgData(1, 4));
    EXPECT_EQ(stored.Name(), QStringLiteral("Glass Bells         "));
    EXPECT_EQ(stored.Cat(), 9) << "the category stays";
    EXPECT_EQ(t.programs().item(4, 1)->text(), QStringLiteral("Glass Bells         "));

    // Cancel leaves the stored name as it was.
    answer(&shown, &categoryShown, QStringLiteral("Not Taken"), false);
    t.choose(QStringLiteral("EditRename"));
    stored.SetData(t.store().get_prgData(1, 4));
    EXPECT_EQ(stored.Name(), QStringLiteral("Glass Bells         "));

    // The factory view renames nothing and hides the item.
    Q_EMIT t.w->PCON->But_Factory->Changed();
    EXPECT_FALSE(t.w->item(QStringLiteral("EditRename"))->isVisible());
    // In the factory view the action is called directly, bypassing the hidden item. The timer
    // would press Cancel if a rename window had opened, and processEvents lets that timer run
    // before opened is checked.
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (renwin* r = renameWindow.find()) {
            opened = true;
            r->PushButton1->click();
        }
    });
    t.w->_EditRename_Action();
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
}

TEST(PhantomBanksWindow, TheChosenBankIsAPlainBlueBarAndBelowTheLastBankIsBlack) {
    PhantomWindow t;
    t.choose(QStringLiteral("UserBankBank"), 0);  // two banks, the new one chosen
    PhantomBankListClass& banks = *t.w->PCON->Combo_Bank;
    ASSERT_EQ(banks.ListIndex(), 1);
    // The viewport is grabbed into an image so that the colours can be read per pixel.
    const QImage img = banks.viewport()->grab().toImage();
    // Right of the name, where no text is drawn.
    auto colourOf = [&](int row) {
        // The pixel 3 to the left of the name cell's right edge, at its middle height, lies past
        // the drawn text, so it shows the row's background.
        const QRect r = banks.visualRect(banks.model()->index(row, 1));
        return QColor(img.pixel(r.right() - 3, r.center().y()));
    };
    EXPECT_EQ(colourOf(1), QColor(0x0080C0));
    EXPECT_NE(colourOf(0), QColor(0x0080C0));
    // The test takes rows as 22 pixels high, so y = 2 * 22 + 11 = 55 is the middle of the third
    // row. With two banks, that row is empty and must be black.
    EXPECT_EQ(QColor(img.pixel(5, 2 * 22 + 11)), QColor(Qt::black)) << "the row places below the last bank";
}

TEST(PhantomBanksWindow, DropsOfOurOwnDragsReplaceTheSelectedSlotsAndNothingElseIsTaken) {
    PhantomWindow t;
    t.addNamedBank();
    auto& broker = drag_Class_Prg::broker();
    t.w->PCON->lists()->selectProgramRows({14});
    t.store().assert_BP();

    // A plain text drop carrying a tag is not ours, even with programs held.
    const QString tag = broker.drag_row_PRG(DragTags::BankList, 4, 0, {0, 1, 2});
    QMimeData foreign;
    foreign.setText(tag);
    EXPECT_FALSE(t.drop(foreign, 3));
    EXPECT_TRUE(t.prompt->asked.isEmpty());
    EXPECT_EQ(broker.DRAG_COUNT, 0) << "the drag's end resets the broker";

    // Three programs onto slot 15: slots 15 and 16 after a Yes; the pointer's row does not matter.
    broker.drag_row_PRG(DragTags::BankList, 4, 0, {0, 1, 2});
    std::unique_ptr<QMimeData> mime(ProgramDrag::makeMimeData(tag));
    t.prompt->yesNoAnswers = {true};
    // Dropped over row 3, the three programs still go into the selection from slot 14 on. Only
    // slots 14 and 15 exist, so two are written after the Yes.
    EXPECT_TRUE(t.drop(*mime, 3));
    EXPECT_EQ(t.prompt->asked.value(0), QStringLiteral("Replace: 15 Slot 15...  ...16 Slot 16?"));
    EXPECT_EQ(t.store().get_prgData(1, 14), Declaration_Module::TX5_PROG[4][0]->Data);
    EXPECT_EQ(t.store().get_prgData(1, 15), Declaration_Module::TX5_PROG[4][1]->Data);

    // A slot dragged within the list changes places with the one it is dropped over.
    const QByteArray five = t.store().get_prgData(1, 4), twelve = t.store().get_prgData(1, 11);
    t.w->PCON->lists()->selectProgramRows({4});
    // A drag starting in the list itself carries the phantom tag. Its drop over row 11 swaps slot
    // 4 with slot 11.
    const QString own = t.programs().DragRow(4);
    ASSERT_EQ(own, DragTags::Phantom);
    std::unique_ptr<QMimeData> moving(ProgramDrag::makeMimeData(own));
    EXPECT_TRUE(t.drop(*moving, 11));
    EXPECT_EQ(t.store().get_prgData(1, 4), twelve);
    EXPECT_EQ(t.store().get_prgData(1, 11), five);

    // In the factory view a drop changes nothing and says nothing.
    Q_EMIT t.w->PCON->But_Factory->Changed();
    // In the factory view a drop must add no message and leave slot 14 as the earlier drop wrote
    // it.
    const qsizetype asked = t.prompt->asked.size();
    broker.drag_row_PRG(DragTags::BankList, 4, 0, {5});
    std::unique_ptr<QMimeData> late(ProgramDrag::makeMimeData(DragTags::BankList));
    t.drop(*late, 2);
    EXPECT_EQ(t.prompt->asked.size(), asked);
    EXPECT_EQ(t.store().get_prgData(1, 14), Declaration_Module::TX5_PROG[4][0]->Data);
}

}  // namespace
