// The bank manager window against the simulated instrument: its menu bar,
// activation, bank buttons and texts, the category column and its rename
// field, the transfers between bank and library and the New Bank question.

#include "../library/LibrarianFixture.h"

#include "banks/ui/CatBox_Class.h"
#include "banks/ui/P_BANK.h"
#include "base/Seams.h"
#include "library/ui/ListBox_ProgLib_Class.h"
#include "library/ui/ListBox_Prog_Class.h"
#include "midi/SysexPorts.h"
#include "support/CommandLog.h"
#include "widgets/ui/LedCheck.h"
#include "widgets/ui/ModPop.h"
#include "widgets/ui/QrNBut.h"

#include <QAction>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

namespace {

// Everything the window reaches outside itself, as lines of a log.
struct Outside : BankManagerOutside, Seams::WebPages {
    // Collects, as plain strings, every call the window makes to the outside: the command lines
    // that CommandLog writes, and "about", "os updater", "import" and "web " followed by the
    // address. The effect column of the menu test compares against these strings.
    QStringList log;
    std::vector<QByteArray> kids;
    // Is what topOffspring returns. While it is false, Add From Top Offspring answers "Nothing to
    // paste!" even though kids holds a block.
    bool geneticsShown = false;
    // Holds the last categoryRenamed call as the index, a space and the name. For example,
    // category 4 renamed to "  Lead" gives "4   Lead".
    QString renamed;
    CommandLog commands;
    // Points the command log at log and gives each window and command a fixed text. Transmit and
    // Receive fill %1 with a bank, so transmitting bank 3 logs "transmit 3".
    Outside() {
        commands.into = &log;
        commands.window(Window::Editor, "editor")
            .command(Command::Banks, "view 1")
            .command(Command::Global, "view 6")
            .command(Command::MorpherView, "view 3")
            .command(Command::GeneticsView, "view 4")
            .window(Window::BankManager, "bank manager")
            .window(Window::PhantomBanks, "phantom banks")
            .window(Window::Piano, "piano")
            .window(Window::Pad, "pad")
            .window(Window::ProgramSearch, "search")
            .window(Window::Transmit, "transmit %1")
            .window(Window::Receive, "receive %1");
    }
    void categoryRenamed(int c, const QString& name) override { renamed = QStringLiteral("%1 %2").arg(c).arg(name); }
    // Hands over kids on every call, but the return value alone tells the window whether the
    // genetics panel is shown.
    bool topOffspring(std::vector<QByteArray>* blocks) override {
        *blocks = kids;
        return geneticsShown;
    }
    void showAbout() override { log << "about"; }
    void OSUPDATER() override { log << "os updater"; }
    void importLibraryFiles() override { log << "import"; }
    void open(const QString& url) override { log << "web " + url; }
};

// Builds the bank manager on top of the librarian fixture with its simulated instrument. The fakes
// are installed before the window exists, so the window's calls reach them from its first event.
class BankManagerTest : public LibrarianTest {
protected:
    // Order matters: the outside seams, menus and dialogs come first. Then come three library
    // programs named "Lib 0" to "Lib 2" in category 4, which is why that category counts "(3)".
    // The links are joined and the window is created last, then activated so its lists start
    // enabled.
    void SetUp() override {
        LibrarianTest::SetUp();
        outside = std::make_shared<Outside>();
        regs.push_back(bankManagerOutside.install(*outside));
        // The aliasing constructor shares ownership with outside while pointing at its WebPages
        // base, so one object serves both seams.
        regs.push_back(Seams::install(std::shared_ptr<Seams::WebPages>(outside, outside.get())));
        menus = ScriptedMenus::install();
        dialogs = ScriptedDialogs::install();
        for (int i = 0; i < 3; ++i)
            lib().AddItem(libBlock(QStringLiteral("Lib %1").arg(i).toLatin1().constData(), 4, 200 + i), 4);
        lib().Current_Cat = 4;
        // As the open sequence joins them: the librarian's road, then the window.
        regs.push_back(ModPop::installCommandLinks());
        librarian = NewLibrary_Module::install();
        links = BankManager::install();
        w = &P_BANK::instance();
        w->Event_Activate();
    }
    // The window is deleted before its links and seams are released, so nothing it reaches while
    // being destroyed has gone away.
    void TearDown() override {
        delete P_BANK::existing();
        links.release();
        librarian.release();
        regs.clear();
        LibrarianTest::TearDown();
    }
    Library_Class& lib() { return *NewLibrary_Module::PLIB; }
    // Replaces the bank list's selection with the given rows, with blocked raised while the
    // selection changes and lowered after.
    void selectBank(std::vector<int> rows) {
        w->PrgGrid->blocked = true;
        w->PrgGrid->clearSelection();
        for (int r : rows) w->PrgGrid->item(r)->setSelected(true);
        w->PrgGrid->blocked = false;
    }
    // Like selectBank, but it also moves the library list's current row, so the last row given
    // ends as the current one.
    void selectLib(std::vector<int> rows) {
        w->LibGrid->blocked = true;
        w->LibGrid->clearSelection();
        for (int r : rows) {
            w->LibGrid->item(r)->setSelected(true);
            w->LibGrid->setCurrentRow(r, QItemSelectionModel::Select);
        }
        w->LibGrid->blocked = false;
    }
    // Peeks the stored name and trims it, so padded names compare with plain text.
    QString libName(int category, int index) { return lib().peek_Name(category, index).trimmed(); }

    std::shared_ptr<Outside> outside;
    std::shared_ptr<ScriptedMenus> menus;
    std::shared_ptr<ScriptedDialogs> dialogs;
    std::vector<Registration> regs;
    Registration librarian, links;
    P_BANK* w = nullptr;
};

}  // namespace

// Each command is checked for its caption and shortcut, then run once with both lists unselected.
// Where an effect is given, its line must show up in the log.
TEST_F(BankManagerTest, MenuBarHoldsItsFortyFiveCommandsWithCaptionsShortcutsAndEffects) {
    struct Row {
        const char* name;
        const char* caption;
        const char* shortcut;
        // Several commands share one effect, so the check is contains, not equality.
        const char* effect;  // a line the command leaves in the log; "" none to see
    };
    const Row rows[] = {
        {"File_LoadAll", "Load All ZERU 5 Data", "Ctrl+O", ""},
        {"File_SaveAll", "Save All ZERU 5 Data", "Ctrl+S", ""},
        {"File_LoadSysexFile", "Load Sysex File", "", ""},
        {"File_SaveAllBanksasSysexFile", "Save All Banks as Sysex File", "", ""},
        {"File_LoadFactoryPresets", "Load Factory Presets (1st Release)", "", ""},
        {"File_ProgramBanks", "Program Banks", "Ctrl+B", "view 1"},
        {"File_PhantomProgramBanks", "Phantom Program Banks", "Ctrl+Shift+L", "phantom banks"},
        {"File_Quit", "Quit", "", ""},
        {"Bank_Copy", "Copy", "Ctrl+C", ""},
        {"Bank_Paste", "Paste", "Ctrl+V", ""},
        {"Bank_Rename", "Rename", "Ctrl+N", ""},
        {"Bank_Initialize", "Initialize", "Ctrl+I", ""},
        {"Bank_EditProgramFromBank", "Edit Program From Bank", "Ctrl+E", ""},
        {"Bank_NewBank", "New Bank", "", ""},
        {"Bank_LoadUserBank", "Load to Bank USER 1", "Ctrl+Shift+O", ""},
        {"Bank_SaveUserBank", "Save Bank USER 1", "Ctrl+Shift+S", ""},
        {"Bank_Search", "Search", "Ctrl+F", "search"},
        {"Librarian_Copy", "Copy", "Ctrl+Shift+Alt+C", ""},
        {"Librarian_Paste", "Paste", "Ctrl+Shift+Alt+V", ""},
        {"Librarian_Cut", "Cut", "Ctrl+Shift+Alt+X", ""},
        {"Librarian_Delete", "Delete", "Ctrl+Shift+Alt+D", ""},
        {"Librarian_EditProgramFromLib", "Edit Program From Lib", "Ctrl+Shift+Alt+E", ""},
        {"Librarian_Rename", "Rename Program", "Ctrl+Shift+Alt+N", ""},
        {"Librarian_New", "New Library", "", ""},
        {"Librarian_ClearCategory", "Clear Category", "", ""},
        {"Librarian_LoadFile", "Load ZERU 5 File", "", "import"},
        {"Librarian_Save", "Save Library As", "", ""},
        {"Librarian_LoadSingleProgram", "Load Single Program", "", ""},
        {"Librarian_LoadFromUserBank", "Load From User Bank Data", "", ""},
        {"Librarian_AddTopOffspring", "Add From Top Offspring", "", ""},
        {"MIDI_MidiSetup", "MIDI Setup", "Ctrl+M", ""},
        {"MIDI_GlobalSettings", "Global Settings", "Ctrl+G", "view 6"},
        {"MIDI_ReceiveUserBank", "Receive Bank USER 1", "Ctrl+R", "receive 0"},
        {"MIDI_TransmitUserBank", "Transmit Bank USER 1", "Ctrl+T", "transmit 0"},
        {"Generator_Genetics", "Program Genetics", "Ctrl+Shift+G", "view 4"},
        {"Generator_Morpher", "Morpher", "Ctrl+Shift+M", "view 3"},
        {"Options_Piano", "V-Piano", "Ctrl+P", "piano"},
        {"Options_XYPad", "X-Y Pad", "Ctrl+Shift+P", "pad"},
        {"ViewExpanded", "Expanded", "", ""},
        {"ViewNameOnly", "Name Only", "", ""},
        {"ViewNamesandCategory", "Names and Category", "", ""},
        {"Help_About", "About", "", "about"},
        {"Help_HelpOnLine", "User Guide", "", "web https://corvane.example/zeru5/manual"},
        {"HelpEditorHomePage", "Editor Home Page", "", "web https://corvane.example/zeru5/"},
        {"Help_OSUpdate", "OS Updater", "", "os updater"},
    };
    ASSERT_EQ(w->findChild<QMenuBar*>(QStringLiteral("Menu_Bank")), w->menuBar()) << "the bar keeps its name";
    int commands = 0, separators = 0;
    // In the menu table a caption of "-" marks a separator, so the 58 entries split into 45
    // commands and 13 separators.
    for (const auto& e : BankManager::menuTable())
        (QLatin1String(e.caption) == QLatin1String("-") ? separators : commands)++;
    EXPECT_EQ(commands, 45);
    EXPECT_EQ(separators, 13);
    ASSERT_EQ(std::size(rows), 45u);
    // Only non-empty shortcuts must be unique; the many commands without one all add the empty
    // string unchecked.
    QSet<QString> shortcuts;
    for (const Row& r : rows) {
        QAction* a = w->item(QString::fromLatin1(r.name));
        ASSERT_TRUE(a) << r.name;
        EXPECT_EQ(a->text(), QString::fromLatin1(r.caption)) << r.name;
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(r.shortcut))) << r.name;
        if (*r.shortcut) {
            EXPECT_FALSE(shortcuts.contains(QString::fromLatin1(r.shortcut))) << r.name;
        }
        shortcuts << QString::fromLatin1(r.shortcut);
        outside->log.clear();
        // No row selected: the rename windows, which are modal, stay closed.
        w->PrgGrid->setListindex(-1);
        w->LibGrid->setCurrentRow(-1);
        // runMenu must recognise every command name, whether or not the command leaves a visible
        // effect.
        EXPECT_TRUE(w->runMenu(QString::fromLatin1(r.name))) << r.name;
        if (*r.effect) {
            EXPECT_TRUE(outside->log.contains(QString::fromLatin1(r.effect)))
                << r.name << " " << outside->log.join(", ");
        }
    }
}

// At the default 1025×760 content every position is fixed. Category boxes stand 23 pixels apart
// from y 139, so box 25 sits at 139 + 23 × 25 = 714. After shrinking to 400×200 only the list
// heights change; x positions and box positions stay.
TEST_F(BankManagerTest, LayoutFollowsTheWindowHeightOnly) {
    EXPECT_EQ(w->content->size(), QSize(1025, 760));
    EXPECT_EQ(w->windowTitle(), "Program Bank Manager");
    EXPECT_EQ(w->PrgGrid->geometry(), QRect(6, 139, 332, 601));
    EXPECT_EQ(w->but_ARROW_toLib->x(), 354);
    EXPECT_EQ(w->but_Lib_AddCur->x(), 419);
    EXPECT_EQ(w->LibGrid->x(), 630);
    EXPECT_EQ(w->CurCLab->x(), 630);
    for (int i = 0; i < 30; ++i) {
        // Thirty boxes exist, but only the first 26 are visible.
        EXPECT_EQ(w->CatBox[size_t(i)]->isVisibleTo(w), i < 26) << i;
        if (i < 26) {
            EXPECT_EQ(w->CatBox[size_t(i)]->geometry(), QRect(404, 139 + 23 * i, 210, 20)) << i;
        }
    }
    // The library list is as tall as the three rows of category 4, plus 4 pixels.
    EXPECT_EQ(w->LibGrid->height(), 3 * w->LibGrid->rowHeight() + 4);
    w->content->resize(400, 200);
    w->ResizeMe();
    EXPECT_EQ(w->PrgGrid->height(), 41);
    EXPECT_EQ(w->LibGrid->height(), 110);
    EXPECT_EQ(w->CatBox[25]->pos(), QPoint(404, 714));
}

// Activation only redraws. It highlights Cur_SPr, here row 7, while the instrument receives no
// SysEx, the edit buffer keeps its bytes and GONOT stays false, even with AutoBLD lit.
TEST_F(BankManagerTest, ActivationShowsTheCurrentRowWithoutLoadingOrSending) {
    Program_Module::Cur_SPr = 7;
    w->AutoBLD->Value = true;  // the lamp that would send a dump on selection
    const QByteArray editBefore = Declaration_Module::EVL_EDIT->GetData();
    const size_t sentBefore = sim.receivedSysex().size();
    w->Event_Deactivate();
    EXPECT_FALSE(w->PrgGrid->isEnabled());
    EXPECT_FALSE(w->LibGrid->isEnabled());
    w->Event_Activate();
    EXPECT_TRUE(w->PrgGrid->isEnabled());
    EXPECT_EQ(w->PrgGrid->selectedRows(), std::vector<int>{7});
    EXPECT_EQ(sim.receivedSysex().size(), sentBefore);
    EXPECT_EQ(Declaration_Module::EVL_EDIT->GetData(), editBefore);
    EXPECT_FALSE(Declarations::GONOT);
    // A multi-row selection that holds the current row survives a dialog's round trip.
    selectBank({6, 7, 8});
    w->Event_Deactivate();
    w->Event_Activate();
    EXPECT_EQ(w->PrgGrid->selectedRows(), (std::vector<int>{6, 7, 8}));
}

// Bank button 16 becomes the current bank and relabels everything as "F-1" or "FACTORY 1". The
// current program stays 4 and nothing is sent.
TEST_F(BankManagerTest, BankButtonsSetTheBankAndItsTextsWithoutSending) {
    const size_t sentBefore = sim.receivedSysex().size();
    Program_Module::Cur_SPr = 4;
    w->ButB_Changed(16);
    EXPECT_EQ(Program_Module::Cur_SBn, 16);
    EXPECT_EQ(Program_Module::Cur_SPr, 4);
    EXPECT_EQ(sim.receivedSysex().size(), sentBefore);
    EXPECT_EQ(w->ButB[16]->Caption, "F-1");
    EXPECT_EQ(w->item("MIDI_TransmitUserBank")->text(), "Transmit Bank FACTORY 1");
    EXPECT_EQ(w->but_Bank_TRAN->toolTip(), "Send FACTORY 1 Bank to ZERU 5");
    EXPECT_EQ(w->but_Bank_SAVE->toolTip(), "Save FACTORY 1 Bank");
}

// When Cur_SBn changes without a redisplay, the texts are brought up to date when they are about
// to be seen: bank 25 shows "FACTORY A" as the MIDI menu opens, and bank 3 shows "USER 4" on the
// tooltip event. Transmit then uses bank 3.
TEST_F(BankManagerTest, BankTextsFollowABankChangedElsewhereBeforeTheyAreSeen) {
    Program_Module::Cur_SBn = 25;  // a selection in another window, no redisplay
    // Emitting aboutToShow on the MIDI menu stands in for the user opening it.
    for (QAction* m : w->menuBar()->actions())
        if (m->menu() && m->text() == "&MIDI") Q_EMIT m->menu()->aboutToShow();
    EXPECT_EQ(w->item("MIDI_TransmitUserBank")->text(), "Transmit Bank FACTORY A");
    Program_Module::Cur_SBn = 3;
    QHelpEvent tip(QEvent::ToolTip, QPoint(1, 1), w->but_Bank_REC->mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(w->but_Bank_REC, &tip);
    EXPECT_EQ(w->but_Bank_REC->toolTip(), "Receive USER 4 Bank");
    outside->log.clear();
    w->runMenu("MIDI_TransmitUserBank");
    EXPECT_EQ(outside->log, QStringList{"transmit 3"});
}

// Closing is refused and the window hides instead, so the single instance and Win_Lib_prg survive
// and showInFront brings the same window back.
TEST_F(BankManagerTest, CloseHidesAndQuitClosesForGood) {
    w->show();
    EXPECT_FALSE(w->close());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(P_BANK::existing(), w);
    EXPECT_TRUE(NewLibrary_Module::Win_Lib_prg);
    P_BANK::showInFront();
    EXPECT_TRUE(w->isVisible());
    // File > Quit closes the window only: no question, the application goes on.
    w->runMenu("File_Quit");
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(prompt->asked.isEmpty());
    EXPECT_FALSE(Miscellenous::QUITED);
    EXPECT_EQ(P_BANK::existing(), w);
}

// Answers 0 and 1, with the save dialog cancelled, keep the bank, while answer 2 resets it. Answer
// 1 with a path writes a file of 16 × 4695 = 75120 bytes, then resets the bank.
TEST_F(BankManagerTest, NewBankKeepsTheBankUnlessSavedOrDeclined) {
    Program_Module::Cur_SBn = 2;
    const QString before = mirror(2, 5)->trimName();
    struct Case {
        int answer;
        QString savedTo;  // empty: the save dialog is cancelled
        bool reset;
    };
    QTemporaryDir dir;
    for (const Case& c : {Case{0, {}, false}, Case{1, {}, false}, Case{2, {}, true}}) {
        // Slot 5 of bank 2 gets back the name read before, so every pass starts from the same bank
        // and a reset shows as a changed name.
        mirror(2, 5)->SetData(libBlock(before.toLatin1().constData(), 2));
        prompt->threeButtonAnswers = {c.answer};
        if (!c.savedTo.isEmpty()) dialogs->answers = {c.savedTo};
        w->runMenu("Bank_NewBank");
        EXPECT_EQ(prompt->asked.last(), "Would you like to save changes to the  ZERU 5  Bank?");
        EXPECT_EQ(mirror(2, 5)->trimName() != before, c.reset) << c.answer;
    }
    // OK and a written file: the bank is saved and then starts afresh.
    mirror(2, 5)->SetData(libBlock(before.toLatin1().constData(), 2));
    prompt->threeButtonAnswers = {1};
    dialogs->answers = {dir.filePath("bank")};
    w->runMenu("Bank_NewBank");
    EXPECT_EQ(QDir(dir.path()).entryInfoList(QDir::Files).value(0).size(), 16 * 4695);
    EXPECT_NE(mirror(2, 5)->trimName(), before);
}

// Only a highlighted row counts: with the selection cleared, Cur_SPr 9 opens no question. After
// Cancel nothing is sent. After OK, exactly one dump goes out, with byte 4 holding bank 3 and byte
// 5 program 5, and row 9 keeps its name.
TEST_F(BankManagerTest, InitializeWritesOnlyTheSelectedRowAfterTheQuestion) {
    Program_Module::Cur_SBn = 3;
    Program_Module::Cur_SPr = 9;  // current elsewhere, not highlighted
    w->PrgGrid->clearSelection();
    w->runMenu("Bank_Initialize");
    EXPECT_EQ(window.shown, 0);
    selectBank({5});
    window.script = [](ProgramWriteSpool& spool) { spool.PushCAN_Action(); };
    w->runMenu("Bank_Initialize");
    EXPECT_EQ(window.shown, 1);
    EXPECT_EQ(window.lineA, "Write/Replace Program: ");
    EXPECT_TRUE(sentSysex(0x02).empty());
    EXPECT_EQ(mirror(3, 5)->trimName(), slotName(3, 5));
    window.script = [&](ProgramWriteSpool& spool) {
        spool.PushOK_Action();
        // The spool finishes its work after OK, so the script waits for it to close before the
        // test reads the dumps.
        ASSERT_TRUE(waitFor([&] { return spool.closed(); }));
    };
    w->runMenu("Bank_Initialize");
    ASSERT_EQ(sentSysex(0x02).size(), 1u);
    EXPECT_EQ(sentSysex(0x02)[0][4], 3);
    EXPECT_EQ(sentSysex(0x02)[0][5], 5);
    EXPECT_NE(mirror(3, 5)->trimName(), slotName(3, 5));
    EXPECT_EQ(mirror(3, 9)->trimName(), slotName(3, 9));
}

// Answers are used in order: 1 (OK) files slots 2–4 under categories 6, 7 and 8, and 2 (NO) puts
// them all under 0. With "Stray" that makes 4 in category 0, in bank order. Finally 0 (Cancel)
// adds nothing.
TEST_F(BankManagerTest, BankProgramsGoToTheLibrarySortedOrNot) {
    Program_Module::Cur_SBn = 1;
    for (int s : {2, 3, 4}) mirror(1, s)->SetCat(s + 4);  // categories 6, 7, 8
    mirror(1, 9)->SetData(libBlock("Stray", 30));
    // One program: no question, its own category becomes current; a stray
    // category byte files it under 0 and is mended in the bank too.
    selectBank({9});
    w->but_ARROW_toLib_Action();
    EXPECT_TRUE(prompt->asked.isEmpty());
    EXPECT_EQ(lib().Current_Cat, 0);
    EXPECT_EQ(libName(0, 0), "Stray");
    EXPECT_EQ(mirror(1, 9)->Cat(), 0);
    EXPECT_EQ(w->CurCLab->text(), lib().Cat_Label[0]);
    // Several: sorted (OK), all to 0 (NO) or nothing (Cancel).
    selectBank({2, 3, 4});
    prompt->threeButtonAnswers = {1, 2, 0};
    w->but_ARROW_toLib_Action();
    EXPECT_EQ(lib().getCatSize(6), 1);
    EXPECT_EQ(lib().getCatSize(8), 1);
    // Sorting leaves the current category at 0, which the single transfer before it had chosen.
    EXPECT_EQ(lib().Current_Cat, 0);
    w->but_ARROW_toLib_Action();
    EXPECT_EQ(lib().getCatSize(0), 4);
    EXPECT_EQ(libName(0, 3), slotName(1, 4));
    EXPECT_EQ(mirror(1, 3)->Cat(), 7);  // the bank keeps its categories
    w->but_ARROW_toLib_Action();
    EXPECT_EQ(lib().getCatSize(0), 4);
    EXPECT_EQ(prompt->asked.last(), "Sort programs into corresponding library categories?");
    EXPECT_EQ(w->CatBox[0]->getNumOfItems(), "(4)");
}

// With no bank row selected, nothing is asked. From row 14, three library programs fill only slots
// 15 and 16 (shown one-based), since the bank ends there. So two dumps go out and "Lib 2" is not
// written, and the library keeps all three programs.
TEST_F(BankManagerTest, LibraryProgramsGoIntoTheBankThroughTheSpooler) {
    Program_Module::Cur_SBn = 0;
    selectLib({0, 1, 2});
    w->PrgGrid->clearSelection();
    w->but_ARROW_toBank_Action();  // no bank row: nothing
    EXPECT_EQ(window.shown, 0);
    selectBank({14});
    window.script = [&](ProgramWriteSpool& spool) {
        spool.PushOK_Action();
        ASSERT_TRUE(waitFor([&] { return spool.closed(); }));
    };
    w->but_ARROW_toBank_Action();
    EXPECT_EQ(window.lineA, "Write/Replace Programs: ");
    EXPECT_EQ(window.lineB, "U-1 Prog 15  . . . U-1 Prog 16 in the Bank?");
    const auto dumps = sentSysex(0x02);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(mirror(0, 14)->trimName(), "Lib 0");
    EXPECT_EQ(mirror(0, 15)->trimName(), "Lib 1");
    EXPECT_EQ(lib().getCatSize(4), 3);
}

// A box shows its count as "(n)", or "-" when empty. At pixel (80, 2) the current box is blue and
// any other black, and the count area at x 200 is dark grey. Clicks at x 169 or less select,
// clicks at 170 or more do not.
TEST_F(BankManagerTest, CategoryBoxesShowNamesCountsAndTheCurrentOne) {
    EXPECT_EQ(w->CatBox[4]->GetCaption(), lib().Cat_Label[4]);
    EXPECT_EQ(w->CatBox[4]->getNumOfItems(), "(3)");
    EXPECT_EQ(w->CatBox[5]->getNumOfItems(), "-");
    const QImage current = w->CatBox[4]->DrawLab();
    const QImage other = w->CatBox[5]->DrawLab();
    EXPECT_EQ(QColor(current.pixel(80, 2)), QColor(0x00, 0x78, 0xD7));
    EXPECT_EQ(QColor(other.pixel(80, 2)), QColor(Qt::black));
    EXPECT_EQ(QColor(other.pixel(200, 2)), QColor(0x28, 0x28, 0x28));
    // A click on the name selects; on the count it only closes a rename.
    w->CatBox[5]->Event_MouseDown(170, 5, false);
    EXPECT_EQ(lib().Current_Cat, 4);
    w->CatBox[5]->Event_MouseDown(169, 5, false);
    EXPECT_EQ(lib().Current_Cat, 5);
    EXPECT_EQ(w->CurCLab->text(), lib().Cat_Label[5]);
    EXPECT_FALSE(w->LibGrid->isVisible());
    // An inactive window's column selects nothing.
    w->Event_Deactivate();
    w->CatBox[4]->Event_MouseDown(10, 5, false);
    // The inactive window's click leaves category 5 current.
    EXPECT_EQ(lib().Current_Cat, 5);
}

// The menu answers are the menu's own ids, not positions in its four texts: 1 pastes, 2 clears, 6
// renames, 7 resets and -1 dismisses. Pasting two clipboard programs into category 1's one makes
// 3, each carrying category 1.
TEST_F(BankManagerTest, CategoryMenuPastesClearsAndResets) {
    lib().copy_Add_OneProgram(libProgram("Fat Pad", 9), true);
    lib().copy_Add_OneProgram(libProgram("Glass", 9), false);
    lib().Cat_Label[1] = "Soft Keys";
    lib().AddItem(libBlock("K", 1), 1);
    menus->answers = {-1};
    w->CatBox_PopUp_Name(1, 10, 5);
    QStringList texts;
    for (const auto& m : menus->shown.back()) texts << m.text;
    EXPECT_EQ(texts, (QStringList{"Paste: Fat Pad and Glass", "Clear Soft Keys Category", "Rename -Soft Keys- Category",
                                  "Reset Category Name to -" + CategoryNames::Default_Category(1) + "-"}));
    menus->answers = {1};  // paste two: the current category stays
    w->CatBox_PopUp_Name(1, 10, 5);
    EXPECT_EQ(lib().getCatSize(1), 3);
    EXPECT_EQ(lib().Current_Cat, 4);
    EXPECT_EQ(lib().get_Cat(1, 2), 1);
    menus->answers = {2};
    w->CatBox_PopUp_Name(1, 10, 5);
    EXPECT_EQ(lib().getCatSize(1), 0);
    menus->answers = {7};
    w->CatBox_PopUp_Name(1, 10, 5);
    EXPECT_EQ(lib().Cat_Label[1], CategoryNames::Default_Category(1));
    EXPECT_EQ(outside->renamed, "1 " + CategoryNames::Default_Category(1));
}

// The cases trace a limit counted in UTF-8 bytes, from 2 up to 20. "x" (1 byte) is refused, while
// "é" (2 bytes) is kept. 25 ASCII letters are cut to 20. "…Sé" would need 21 bytes, so é drops
// whole instead of being split. "…Réx" keeps 20 bytes, ending at é. Leading spaces stay.
TEST_F(BankManagerTest, RenameFieldLimitsTheNameAndEveryDisplayShowsIt) {
    struct Case {
        QString typed, stored;
    };
    const QString old = lib().Cat_Label[4];
    for (const Case& c : {Case{"", old}, Case{"x", old}, Case{QString::fromUtf8("é"), QString::fromUtf8("é")},
                          Case{"ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRST"},
                          Case{QString::fromUtf8("ABCDEFGHIJKLMNOPQRSé"), "ABCDEFGHIJKLMNOPQRS"},
                          Case{QString::fromUtf8("ABCDEFGHIJKLMNOPQRéx"), QString::fromUtf8("ABCDEFGHIJKLMNOPQRé")},
                          Case{"  Lead", "  Lead"}}) {
        lib().Cat_Label[4] = old;
        menus->answers = {6};
        w->CatBox_PopUp_Name(4, 10, 5);
        ASSERT_TRUE(w->CatText->isVisibleTo(w));
        // The field covers box 4's row at y 139 + 23 × 4 = 231 but is 170 wide, narrower than the
        // 210 of the box.
        EXPECT_EQ(w->CatText->geometry(), QRect(404, 139 + 23 * 4, 170, 20));
        EXPECT_EQ(w->CatText->text(), old);
        w->CatText->setText(c.typed);
        w->CatText_KeyDown(Qt::Key_Return);
        EXPECT_FALSE(w->CatText->isVisibleTo(w));
        EXPECT_EQ(lib().Cat_Label[4], c.stored) << c.typed;
    }
    EXPECT_EQ(w->CurCLab->text(), "  Lead");
    EXPECT_EQ(w->CatBox[4]->GetCaption(), "  Lead");
    EXPECT_EQ(outside->renamed, "4   Lead");
    // Category 0 is never renamed; moving the field drops what was typed.
    menus->answers = {6};
    w->CatBox_PopUp_Name(3, 10, 5);
    w->CatText->setText("Typed for 3");
    menus->answers = {6};
    w->CatBox_PopUp_Name(0, 10, 5);
    // Asking to rename category 0 leaves the field on category 3. Opening it on 5 next drops the
    // unsaved "Typed for 3".
    EXPECT_EQ(w->CatToChange, 3);
    menus->answers = {6};
    w->CatBox_PopUp_Name(5, 10, 5);
    EXPECT_NE(lib().Cat_Label[3], "Typed for 3");
    w->CatText->setText("Fifth");
    w->Event_Deactivate();  // leaving the window applies the name
    EXPECT_EQ(lib().Cat_Label[5], "Fifth");
}

// A drop from the bank adds copies under the target category while the bank programs keep their
// own and the current category stays 4. A drop from the library moves the selected rows and makes
// the target current, unless the target is their own category. A drag with no programs adds
// nothing.
TEST_F(BankManagerTest, DropsOnACategoryBoxAddOrMove) {
    ClaimedDrag fromBank;
    fromBank.tag = DragTags::BankList;
    fromBank.DRAG = {mirror(0, 1), mirror(0, 2)};
    w->CatBox_DropObject(7, fromBank);
    EXPECT_EQ(lib().getCatSize(7), 2);
    EXPECT_EQ(lib().get_Cat(7, 1), 7);
    EXPECT_EQ(mirror(0, 1)->Cat(), 2);  // the bank's program keeps its own
    EXPECT_EQ(lib().Current_Cat, 4);
    EXPECT_EQ(w->CatBox[7]->getNumOfItems(), "(2)");
    // Library rows move; onto their own category nothing happens.
    ClaimedDrag fromLib;
    fromLib.tag = DragTags::Library;
    selectLib({1});
    w->CatBox_DropObject(4, fromLib);
    EXPECT_EQ(lib().getCatSize(4), 3);
    w->CatBox_DropObject(9, fromLib);
    EXPECT_EQ(lib().getCatSize(4), 2);
    EXPECT_EQ(libName(9, 0), "Lib 1");
    EXPECT_EQ(lib().Current_Cat, 9);
    // A drag with no programs adds nothing.
    ClaimedDrag empty;
    empty.tag = DragTags::Browser;
    w->CatBox_DropObject(10, empty);
    EXPECT_EQ(lib().getCatSize(10), 0);
}

// Notify puts its prefix before the box's label; leaving the box shows the label alone.
TEST_F(BankManagerTest, NoticesNameTheBoxUnderTheDrag) {
    w->CatBox[6]->Notify("Drag to ");
    EXPECT_EQ(w->NotifyT->text(), "Drag to " + lib().Cat_Label[6]);
    w->CatBox[6]->Event_MouseExit();
    EXPECT_EQ(w->NotifyT->text(), lib().Cat_Label[6]);
}

// The application's SysEx receiver hands a dump asked for the library on.
struct LibraryDumps : LibraryAddPort {
    // Forwards a requested dump to the library list with the category the receiver read.
    void addToLibrary(const QByteArray& block, int category) override {
        libraryListPort().fun_Add_Program(block, category);
    }
};

// Adding the current program asks the instrument for its edit buffer, and deliver lets the reply
// come in. The program is filed under its own category 5, which becomes current and fills the list
// with one row.
TEST_F(BankManagerTest, AddCurrentProgramFilesTheInstrumentsEditBufferUnderItsCategory) {
    const Registration dumps = Program_Module::libraryAddPort.install(std::make_shared<LibraryDumps>());
    sim.setEditBuffer(libBlock("From synth", 5));
    w->but_Lib_AddCur->Changed();
    deliver();
    EXPECT_EQ(lib().Current_Cat, 5);
    EXPECT_EQ(libName(5, 0), "From synth");
    EXPECT_EQ(w->CurCLab->text(), lib().Cat_Label[5]);
    EXPECT_EQ(w->LibGrid->count(), 1);
}

// Each run with the panel shown adds the one kid, so category 4 grows from 3 to 5. The kid is made
// with category 3 but filed under the current category 4.
TEST_F(BankManagerTest, TopOffspringNeedsTheGeneticsPanel) {
    outside->kids = {libBlock("Kid", 3)};
    w->runMenu("Librarian_AddTopOffspring");
    EXPECT_EQ(prompt->asked.last(), "Nothing to paste!");
    outside->geneticsShown = true;
    w->runMenu("Librarian_AddTopOffspring");
    w->runMenu("Librarian_AddTopOffspring");
    EXPECT_EQ(lib().getCatSize(4), 5);
    EXPECT_EQ(lib().get_Cat(4, 4), 4);
}

// The file holds 2403840 bytes, which is 512 × 4695, the same 4695 that New Bank's 16-program file
// is built from.
TEST_F(BankManagerTest, SaveAllBanksWritesEveryProgramDump) {
    QTemporaryDir dir;
    dialogs->answers = {dir.filePath("all.syx")};
    w->runMenu("File_SaveAllBanksasSysexFile");
    EXPECT_EQ(QFileInfo(dir.filePath("all.syx")).size(), 2403840);
}
