// The editor started as main starts it (the composition root the test main
// installed, App::Event_Open, the main window, MIDI after the first paint):
// every port has a receiver but those waiting for a window not built yet, and
// the commands that reach out through ports work from their menus and buttons.
#include "app/AppLifecycle.h"
#include "banks/ui/BankLista_cont.h"
#include "banks/ui/CatBankCont.h"
#include "banks/ui/M_REC.h"
#include "banks/ui/OsUpdate.h"
#include "banks/ui/PRBK_cont.h"
#include "banks/ui/P_BANK.h"
#include "banks/ui/PstLoader.h"
#include "base/Preferences_Module.h"
#include "editor/ui/EditACon.h"
#include "editor/ui/EditX.h"
#include "editor/ui/MenuEdit.h"
#include "editor/ui/OLEDClass.h"
#include "editor/ui/VoicesCont.h"
#include "files/KLR_FileL_Module.h"
#include "generators/ui/GroupPrgClass.h"
#include "generators/ui/PatchMaker.h"
#include "globals/Global_Module.h"
#include "globals/VirMainCont.h"
#include "library/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "library/QSnapShots.h"
#include "library/ui/ListBox_ProgLib_Class.h"
#include "library/ui/ListBox_Prog_Class.h"
#include "library/ui/ProgramDrag.h"
#include "library/ui/SNAP.h"
#include "library/ui/WinPrgSend.h"
#include "midi/CommandCodes.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MemoryMidi.h"
#include "midi/MidiPort.h"
#include "midi/Program_Module.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"
#include "model/Zud_2_Module.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "support/DropGesture.h"
#include "support/PaintedRows.h"
#include "support/SeamRecorders.h"
#include "support/StartedEditor.h"
#include "widgets/ui/LedCheck.h"
#include "widgets/ui/QrNBut.h"
#include "widgets/ui/renwin.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <map>
#include <set>

namespace {

// Ports no receiver answers yet, each with the window it waits for.
const std::map<std::string, std::string> kWaiting = {};

// Ports only a window answers, for as long as it is open: the calls come from
// that window, so a closed one is never called.
const std::map<std::string, std::string> kWhileOpen = {
    {"CatMenuReceivers.renwin", "the rename dialog"},
    {"CatMenuReceivers.writesnd", "the Write Program window"},
    {"Global_Module::SetupChannelView", "the MIDI set-up window"},
    {"SeqRangeView", "the Poly Sequencer window's note surface"},
};

// The area whose install function answers each port once the editor has
// started, in the composition root's order: one name for each receiver, so
// a receiver installed twice, or once more outside its area's install ("-"),
// fails; the newest answers first.
const std::map<std::string, std::string> kAnsweredBy = {
    {"DesktopStepsPort", "App"},
    {"MidiSettingsPort", "App"},
    {"MenuEdit::AppBarPort", "App"},
    {"QuitSignals::QuitOnSignal", "App"},
    {"ProgramSendPort", "Midi"},
    {"ParameterChangePort", "Midi"},
    {"FrontPanelActions", "Midi"},
    {"SetupWindowPort", "Midi"},
    {"GlobalPanelPort", "Midi"},
    {"PatchMakerLinks", "Editor"},
    {"DumpWatchdogPort", "Editor"},
    {"BeforeQuitSavesPort", "Editor"},
    {"EditBufferRequestPort", "Editor"},
    {"Key_Play_Module::KeyPlayerView", "Editor"},
    {"KeyPlayPort", "Editor"},
    {"CategoryNamesPort", "Library"},
    {"LibraryImportPort", "Library"},
    {"WriteSpoolerPort", "Library"},
    {"ListSelectionPort", "Library"},
    {"SelectionPort", "Library"},
    {"SpoolWindowPort", "Library"},
    {"SnapshotViewPort", "Library"},
    {"SnapshotListPort", "Library"},
    {"RenameSources", "Library"},
    {"ModPop::ProgramClipboard", "Library"},
    {"LibraryAddPort", "Library"},
    {"ProgramClipboardPort", "Library"},
    {"ModPop::ProgramFiles", "Files"},
    {"SingleProgramSavePort", "Files"},
    {"DragTargetsPort", "Library, Banks"},
    {"BankManagerOutside", "Banks"},
    {"BankLoaderPort", "Banks"},
    {"BankManagerViewPort", "Banks"},
    {"LibraryListPort", "Banks"},
    {"BankTransferPort", "Banks"},
    {"TransmitWindowPort", "Banks"},
    {"ReceiveWindowPort", "Banks"},
    {"PhantomAddPort", "Banks"},
    {"WriteWindowPort", "Banks"},
    {"GlobalWarningPort", "Globals"},
    {"KeyboardPlayer", "Perform"},
    {"PianoPort", "Perform"},
    {"SeqFunctions::Window", "Sequencer"},
};

// Ports answered only by receivers installed outside any area's install:
// windows' own for their lifetime, and main's own (here, the recorders).
const std::map<std::string, std::string> kOwnReceivers = {
    {"Seams::Prompt", "main's desktop seams"},
    {"Seams::Menus", "main's desktop seams"},
    {"Seams::FileDialogs", "main's desktop seams"},
    {"Seams::Screen", "main's desktop seams"},
    {"Seams::WebPages", "main's desktop seams"},
    {"MidiPorts::ClientSource", "main's real MIDI ports"},
    {"ViewHooks", "the main window's frame"},
    {"FrameLinks", "the main window's frame"},
    {"LfoLayoutPort", "the main window's frame"},
    {"TopOffspringPort", "the main window's frame, then the genetics panel"},
    {"MidiLampsPort", "the main window's top bar"},
    {"OnLineTimerPort", "the main window's top bar"},
    {"MidiPanelsPort", "the main window's editor page"},
    {"LibrarianViewPort", "the bank browser"},
    {"PlayListViewPort", "the bank browser's play lists"},
    {"Bank_Module::DimmerPort", "the bank browser panel's curtain"},
    {"Global_Module::GlobalPanelView", "the global panel"},
    {"Global_Module::SetupChannelView", "the MIDI set-up window"},
};

// Needs NewLibrary_Module::PLIB to be set, which the tests only call after building a
// StartedEditor.
Library_Class& lib() { return *NewLibrary_Module::PLIB; }

}  // namespace

// Walks every declared port after start-up. A port without a receiver is reported unless kWaiting
// or kWhileOpen lists it. A port on kWaiting that has since gained a receiver is reported too, so
// the waiting list can only shrink as receivers appear.
TEST(StartUpWiring, EveryPortHasAReceiverButThoseWaitingForAWindow) {
    StartedEditor editor;
    std::vector<std::string> silent;
    std::set<std::string> waitingAnswered;
    for (const PortEntry* port : PortCensus::ports()) {
        const std::string name = port->name();
        const auto waiting = kWaiting.find(name);
        // installed() means some receiver answers the port right now, so kWhileOpen ports whose
        // windows are open are accepted as well.
        if (port->installed()) {
            if (waiting != kWaiting.end()) waitingAnswered.insert(name);
            continue;
        }
        // Each report carries the file and line where the port was declared, so the silent port
        // can be found directly.
        if (waiting == kWaiting.end() && !kWhileOpen.contains(name))
            silent.push_back(name + " (" + port->declaredAt().file_name() + ":" +
                             std::to_string(port->declaredAt().line()) + ")");
    }
    EXPECT_TRUE(silent.empty()) << "ports nobody answers:\n" << testing::PrintToString(silent);
    EXPECT_TRUE(waitingAnswered.empty()) << "answered now, take off the waiting list: "
                                         << testing::PrintToString(waitingAnswered);
}

// A row for a port that has gone would hide a new port of that name from the
// checks above, and says what no longer is.
TEST(StartUpWiring, EveryRowOfTheTablesNamesAPortThatExists) {
    // Every table is checked against the set of declared port names, so a stale row in any of the
    // four tables fails here.
    StartedEditor editor;
    std::set<std::string> ports;
    for (const PortEntry* port : PortCensus::ports()) ports.insert(port->name());
    std::vector<std::string> gone;
    for (const auto* table : {&kWaiting, &kWhileOpen, &kAnsweredBy, &kOwnReceivers})
        for (const auto& [name, where] : *table)
            if (!ports.contains(name)) gone.push_back(name);
    EXPECT_TRUE(gone.empty()) << "rows naming no port: " << testing::PrintToString(gone);
}

// For each answered port, answeringAreas names the areas whose install answered it, newest first,
// with "-" standing for a receiver installed outside any area's install.
TEST(StartUpWiring, EachPortIsAnsweredByTheAreaItsTableNames) {
    StartedEditor editor;
    std::string wrong, found;
    for (const PortEntry* port : PortCensus::ports()) {
        if (!port->installed()) continue;
        const std::string name = port->name();
        const std::string areas = port->answeringAreas();
        // Each line is built in the same form as a kAnsweredBy row, so the full list printed on
        // failure reads like the table itself.
        const std::string line = "    {\"" + name + "\", \"" + areas + "\"},\n";
        found += line;
        // ownOnly is true when areas holds nothing but "-", commas and spaces, for example "-" or
        // "-, -", meaning that no area's install answered the port.
        const bool ownOnly = areas.find_first_not_of("-, ") == std::string::npos;
        const auto expected = kAnsweredBy.find(name);
        // A port missing from kAnsweredBy must be ownOnly and listed in kOwnReceivers. A listed
        // port must match its row exactly, order included; for example, DragTargetsPort must read
        // "Library, Banks".
        if (expected == kAnsweredBy.end() ? !ownOnly || !kOwnReceivers.contains(name) : areas != expected->second)
            wrong += line;
    }
    EXPECT_TRUE(wrong.empty()) << "ports answered otherwise than the table says (port, areas):\n"
                               << wrong << "every answered port:\n"
                               << found;
}

// The scripted file dialog answers with a program file named "From A File". The menu item must
// open exactly one dialog and load that program into EVL_EDIT.
TEST(StartUpWiring, FileLoadSingleProgramPutsTheFileInTheEditBuffer) {
    StartedEditor editor;
    editor.dialogs->answers.push_back(editor.programFile(QStringLiteral("From A File")));
    StartedEditor::choose(*editor.window, QStringLiteral("ProgramLoadSingleProgram"));
    ASSERT_EQ(editor.dialogs->titles.size(), 1);
    EXPECT_EQ(Declaration_Module::EVL_EDIT->trimName(), QStringLiteral("From A File"));
}

TEST(StartUpWiring, EditCopyProgramInTheBanksAndPasteInTheEditorCarryTheSlot) {
    StartedEditor editor;
    // Bank 3, program 7 becomes the current slot and gets a known name. In V_Mode 1,
    // EditCopyProgram copies that slot into the library's copy range.
    Program_Module::Cur_SBn = 3;
    Program_Module::Cur_SPr = 7;
    Declaration_Module::TX5_PROG[3][7]->SetNameA(QStringLiteral("Copied Slot"));
    const QString slotName = QStringLiteral("Copied Slot");
    P3_FunctionsModule::OrganizeEdit(1);
    ASSERT_EQ(editor.window->VOC()->V_Mode, 1);
    StartedEditor::choose(*editor.window, QStringLiteral("EditCopyProgram"));
    ASSERT_EQ(lib().COPY_COUNT, 1);
    EXPECT_EQ(lib().Copy_RangeString(false), slotName);

    // After OrganizeEdit(2), the same paste item must replace the edit buffer, so the name set
    // just before is overwritten by the copied slot's name.
    P3_FunctionsModule::OrganizeEdit(2);
    Declaration_Module::EVL_EDIT->SetNameA(QStringLiteral("Before the paste"));
    StartedEditor::choose(*editor.window, QStringLiteral("EditPasteProgram"));
    EXPECT_EQ(Declaration_Module::EVL_EDIT->trimName(), slotName);
}

TEST(StartUpWiring, SnapShotsMenuAddsTheEditBufferAndShowsTheList) {
    StartedEditor editor;
    // The edit buffer is seeded with slot 0/0's data and renamed, so the single snapshot added can
    // be recognised by its name.
    Declaration_Module::EVL_EDIT->SetData(Declaration_Module::TX5_PROG[0][0]->Data);
    Declaration_Module::EVL_EDIT->SetNameA(QStringLiteral("Snapped"));
    StartedEditor::choose(*editor.window, QStringLiteral("SnapShotAddSnapshot"));
    ASSERT_EQ(QSnapShots::SnapPrgCount, 1);
    ASSERT_TRUE(QSnapShots::usable(0));
    EXPECT_EQ(QSnapShots::usable(0)->trimName(), QStringLiteral("Snapped"));

    StartedEditor::choose(*editor.window, QStringLiteral("SnapShotViewSnapShots"));
    // The view item must have built and shown the SNAP window that snapWindow finds.
    SNAP* list = snapWindow.find();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
}

TEST(StartUpWiring, TheApplicationBarsVoiceItemShowsTheMainWindow) {
    StartedEditor editor;
    // The main window is hidden first, so only the application-wide menu bar's EditVoice item can
    // make it visible again.
    editor.window->hide();
    StartedEditor::choose(*MenuEdit::MenuBarApp(), QStringLiteral("EditVoice"));
    EXPECT_TRUE(editor.window->isVisible());
}

// The global panel's controls are the globals' own, built by the open
// sequence beside the parameter catalogue rather than by the catalogue.
TEST(StartUpWiring, TheGlobalViewFindsTheGlobalPanelsControlsBuilt) {
    StartedEditor editor;
    // The global mode reads the controls in Global_Module::MprV; a null entry means the open
    // sequence never built them, and the NRPN values confirm which controls sit at indexes 2 and
    // 29.
    P3_FunctionsModule::OrganizeEdit(P3_FunctionsModule::kGlobal);
    ASSERT_TRUE(Global_Module::MprV[2]) << "the open sequence built no global controls";
    EXPECT_EQ(Global_Module::MprV[2]->NRPN, 4098);
    EXPECT_EQ(Global_Module::MprV[29]->NRPN, 4122);
}

TEST(StartUpWiring, QuitFromTheMainWindowEndsTheProgramWithTheBankManagerOpen) {
    StartedEditor editor;
    editor.window->show();
    P_BANK::showInFront();
    // The single yes answers the quit confirmation. The menu choice is posted with singleShot so
    // that it runs inside the event loop runUntilQuit starts, while the bank manager is still in
    // front.
    editor.prompt->yesNoAnswers = {true};
    QTimer::singleShot(0, [&] { StartedEditor::choose(*editor.window, QStringLiteral("FileQuit")); });
    // The quit ends the loop at once with 0.
    EXPECT_EQ(StartedEditor::runUntilQuit(), 0);
    EXPECT_TRUE(Miscellenous::QUITED);
}

TEST(StartUpWiring, EditUndoAndRedoTakeAKnobDragBackAndSendTheProgram) {
    StartedEditor editor;
    ZeruSim sim;
    // The simulated instrument takes the MIDI output, so the tests can check what undo and redo
    // send.
    MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
    auto* undo = editor.window->findChild<QAction*>(QStringLiteral("EditUndo"));
    auto* redo = editor.window->findChild<QAction*>(QStringLiteral("EditRedo"));
    ASSERT_TRUE(undo && redo);
    EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(redo->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));

    QRN_program& edit = *Declaration_Module::EVL_EDIT;
    edit.SetData(Declaration_Module::TX5_PROG[0][0]->Data);
    const int before = edit.byteAt(92);
    // The knob moves 20 steps away from the nearer end of its range: a byte of 30 goes to 50, and
    // a byte of 110 goes to 90.
    const int after = before >= 100 ? before - 20 : before + 20;
    // One drag: many values of one knob make one step.
    for (int v = before; v != after; v += after > before ? 1 : -1) Zud_2_Module::ParV[92].setValue(v, true);
    // The loop stops before reaching after, so this call sets the drag's last value.
    Zud_2_Module::ParV[92].setValue(after, true);
    ASSERT_EQ(edit.byteAt(92), after);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + Zud_2_Module::ParV[92].get_Label());
    EXPECT_FALSE(redo->isEnabled());

    StartedEditor::choose(*editor.window, QStringLiteral("EditUndo"));
    EXPECT_EQ(edit.byteAt(92), before);
    // The byte is cast to uchar because QByteArray::at returns char, which could compare as
    // negative for values above 127.
    EXPECT_EQ(uchar(sim.editBuffer().at(92)), before) << "the restored program reaches the instrument";
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_EQ(redo->text(), QStringLiteral("Redo ") + Zud_2_Module::ParV[92].get_Label());

    StartedEditor::choose(*editor.window, QStringLiteral("EditRedo"));
    EXPECT_EQ(edit.byteAt(92), after);
    EXPECT_EQ(uchar(sim.editBuffer().at(92)), after);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    // Takes the local simulator off the output before it is destroyed at the end of the test.
    MidiPorts::setOutput(nullptr);
}

TEST(StartUpWiring, BankManagerImportAndLoadFileReadProgramsIntoTheLibrary) {
    StartedEditor editor;
    P_BANK& manager = P_BANK::instance();
    // Each import consumes one queued dialog answer, first through the button and then through the
    // menu item; a non-negative first from find_Name means the name is in the library.
    editor.dialogs->answers.push_back(editor.programFile(QStringLiteral("Imported By Button")));
    manager.but_Lib_IMPORT->Changed();
    EXPECT_GE(lib().find_Name(QStringLiteral("Imported By Button")).first, 0);

    editor.dialogs->answers.push_back(editor.programFile(QStringLiteral("Imported By Menu")));
    StartedEditor::choose(manager, QStringLiteral("Librarian_LoadFile"));
    EXPECT_GE(lib().find_Name(QStringLiteral("Imported By Menu")).first, 0);
    EXPECT_EQ(editor.dialogs->titles.size(), 2);
}

TEST(StartUpWiring, BankManagerOsUpdaterOpensTheChooser) {
    StartedEditor editor;
    // The OS update item lives on the bank manager's own menus, not the main window's, and must
    // open the ADOSUP chooser that osUpdateChooser finds.
    StartedEditor::choose(P_BANK::instance(), QStringLiteral("Help_OSUpdate"));
    ADOSUP* chooser = osUpdateChooser.find();
    ASSERT_TRUE(chooser);
    EXPECT_TRUE(chooser->isVisible());
}

namespace {

// The simulated instrument on the MIDI output for a test's length.
struct SimOnOutput {
    ZeruSim sim;
    // The constructor connects the simulator to the output and the destructor disconnects it, so
    // the output never outlives the sim, even when an assertion ends the test early.
    SimOnOutput() { MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim)); }
    ~SimOnOutput() { MidiPorts::setOutput(nullptr); }
    // Decodes the instrument's stored bytes for the slot through a QRN_program, so that names are
    // compared in the same way the editor trims them.
    QString slotName(int bank, int prog) const {
        QRN_program p;
        p.SetData(sim.program(bank, prog));
        return p.trimName();
    }
};

// Reaches the OLED through the voices container and its edit panel; these helpers dereference
// without checks, so the editor must already be started.
OLEDClass& display(EditX& w) { return *w.VOC()->EdP()->OLED(); }
BankLista_PgGrid& grid(EditX& w, int bank) { return w.VOC()->PRX()->BankHolder()->PgGrid(bank); }
// Reads the editor's own copy of a slot, as opposed to slotName, which reads the instrument's
// copy.
QString mirrorName(int bank, int prog) { return Declaration_Module::TX5_PROG[size_t(bank)][size_t(prog)]->trimName(); }

// The bank manager in front, showing bank, its list's paints recorded.
P_BANK& managerShowing(int bank) {
    // The manager is brought to the front first, and ButB_Changed then selects the bank the same
    // way its bank button would.
    P_BANK::showInFront();
    P_BANK& m = P_BANK::instance();
    m.ButB_Changed(bank);
    return m;
}

}  // namespace

TEST(StartUpWiring, RenamingTheCurrentProgramInItsSlotShowsTheNewNameOnTheDisplay) {
    StartedEditor editor;
    SimOnOutput out;
    P3_FunctionsModule::OrganizeEdit(1);
    grid(*editor.window, 2).setCurrentRow(4);  // a click makes the program current
    ASSERT_EQ(display(*editor.window).CurSndN, Declaration_Module::FormatPrg(2, 4));

    // The scripted context menu answers Rename. The posted call fills and confirms the rename
    // dialog, which must therefore run its own event loop inside Event_CellClick; otherwise the
    // call would not run before the checks.
    editor.menus->answers = {int(Command::RenameProgram)};
    QTimer::singleShot(0, [] {
        renwin* w = renameWindow.find();
        ASSERT_TRUE(w);
        w->EText->setText(QStringLiteral("Renamed In Slot"));
        w->PushButton2->click();
    });
    grid(*editor.window, 2).Event_CellClick(4, 5, 5, true);  // the row's program menu: Rename

    // The new name must reach all three places: the display, the edit buffer, and the instrument's
    // slot.
    EXPECT_EQ(display(*editor.window).CurSndT, QStringLiteral("Renamed In Slot"));
    EXPECT_EQ(Declaration_Module::EVL_EDIT->trimName(), QStringLiteral("Renamed In Slot"));
    EXPECT_EQ(out.slotName(2, 4), QStringLiteral("Renamed In Slot"));
}

TEST(StartUpWiring, ADragExchangeInTheBrowserSelectsAndSendsTheProgramInItsNewSlot) {
    StartedEditor editor;
    SimOnOutput out;
    editor.window->show();
    P3_FunctionsModule::OrganizeEdit(1);
    Declaration_Module::TX5_PROG[0][1]->SetNameA(QStringLiteral("Dragged"));
    Declaration_Module::TX5_PROG[0][6]->SetNameA(QStringLiteral("Stood There"));
    BankLista_PgGrid& g = grid(*editor.window, 0);
    g.setCurrentRow(1);  // the press that starts the drag
    // Clearing the log leaves only the drag's own messages to be counted below.
    out.sim.clearLog();

    // Dropping row 1 onto row 6 exchanges the two programs in both the editor's copy and the
    // instrument's.
    dragOnto(g, 1, g, 6);

    EXPECT_EQ(mirrorName(0, 6), QStringLiteral("Dragged"));
    EXPECT_EQ(mirrorName(0, 1), QStringLiteral("Stood There"));
    EXPECT_EQ(out.slotName(0, 6), QStringLiteral("Dragged"));
    EXPECT_EQ(out.slotName(0, 1), QStringLiteral("Stood There"));
    const std::vector<QByteArray> sysex = out.sim.receivedSysex();
    ASSERT_EQ(sysex.size(), 3u) << "two dumps, then the program request of the selection";
    // The last message must match this exact byte string: the request that selects the moved
    // program in its new slot.
    EXPECT_EQ(sysex[2].toHex(), QByteArrayLiteral("f001350500"
                                                  "06f7"));
    EXPECT_EQ(out.sim.currentBank(), 0);
    EXPECT_EQ(out.sim.currentProgram(), 6) << "the program is selected on the instrument";
    EXPECT_EQ(g.selectedRows(), std::vector<int>{6});
    EXPECT_EQ(display(*editor.window).CurSndT, QStringLiteral("Dragged"));
    EXPECT_EQ(display(*editor.window).CurSndN, Declaration_Module::FormatPrg(0, 6));
}

TEST(StartUpWiring, TheBankManagersListShowsProgramsTheSpoolerWroteFromTheLibrary) {
    StartedEditor editor;
    SimOnOutput out;
    P_BANK& manager = managerShowing(3);
    // PaintedRows records the names that row paints show for bank 3, and settle lets the pending
    // paints finish before the action under test.
    PaintedRows painted(*manager.PrgGrid, 3);
    painted.settle();  // the window's activation shows the current program's row
    QRN_program record;
    record.CopyFrom(*Declaration_Module::TX5_PROG[0][0]);
    record.SetNameA(QStringLiteral("From The Library"));
    // A library record in category 4 is made to look like slot 0/0 but with a new name, then shown
    // and selected as the source, with row 5 of bank 3 as the target.
    lib().AddItem(record.Data, 4);
    lib().Current_Cat = 4;
    manager.DISPLAY_CATS();
    manager.LibGrid->blocked = manager.PrgGrid->blocked = true;
    manager.LibGrid->setCurrentRow(manager.LibGrid->count() - 1, QItemSelectionModel::ClearAndSelect);
    manager.PrgGrid->setCurrentRow(5, QItemSelectionModel::ClearAndSelect);
    manager.LibGrid->blocked = manager.PrgGrid->blocked = false;
    WinPrgSend_supportModule::TimerSpoolPeriod = 1;
    painted.settle();

    // What the list shows when the spooler closes, before the bank manager
    // is active again (coming back repaints the whole window anyway).
    std::map<int, QString> atClose;
    // Emitting Action opens the spooler as the active modal widget, and this posted call runs
    // inside it. It hooks finished to deliver the pending update requests, so the list repaints
    // before the painted names are copied, and then it presses OK.
    QTimer::singleShot(0, [&] {
        auto* spooler = qobject_cast<WinPrgSend*>(QApplication::activeModalWidget());
        ASSERT_TRUE(spooler);
        QObject::connect(spooler, &QDialog::finished, [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            atClose = painted.names;
        });
        painted.names.clear();
        spooler->PushOK->click();
    });
    // The emission returns only after the spooler has closed, so atClose has been filled by the
    // time the checks run.
    Q_EMIT manager.but_ARROW_toBank->Action();

    EXPECT_EQ(out.slotName(3, 5), QStringLiteral("From The Library"));
    EXPECT_EQ(atClose[5], QStringLiteral("From The Library"));
}

TEST(StartUpWiring, TheBankManagersListShowsAReceivedBank) {
    StartedEditor editor;
    SimOnOutput out;
    QRN_program sent;
    sent.CopyFrom(*Declaration_Module::TX5_PROG[0][0]);
    sent.SetNameA(QStringLiteral("On The Instrument"));
    out.sim.setProgram(3, 9, sent.Data);
    std::deque<QByteArray> replies;
    // Replies from the sim are queued here instead of delivered, so the loop below controls
    // exactly when the editor sees each one.
    out.sim.setReplySink([&](const QByteArray& m, int) { replies.push_back(m); });
    P_BANK& manager = managerShowing(3);
    PaintedRows painted(*manager.PrgGrid, 3);
    painted.settle();

    manager.but_Bank_REC->Changed();
    M_REC* window = receiveWindow.find();
    ASSERT_TRUE(window);
    ReceiveRun& run = window->run();
    // Each round hands every queued reply to MIDIExclRec and then fires the pacer at once, so the
    // receive run finishes without waiting for real time; the 100-round cap stops a hung run.
    for (int turns = 0; run.running() && turns < 100; ++turns) {
        while (!replies.empty()) {
            const QByteArray m = replies.front();
            replies.pop_front();
            KLR_MIDI_Module::MIDIExclRec(m);
        }
        if (run.running() && run.pacer().isActive()) run.pacer().fireNow();
    }
    ASSERT_FALSE(run.running());

    // The received program must land in the editor's copy of slot 3/9 and be repainted in row 9 of
    // the list.
    EXPECT_EQ(mirrorName(3, 9), QStringLiteral("On The Instrument"));
    EXPECT_EQ(painted.after(9), QStringLiteral("On The Instrument"));
}

TEST(StartUpWiring, TheBankManagersListShowsAnExchangeInsideIt) {
    StartedEditor editor;
    SimOnOutput out;
    Declaration_Module::TX5_PROG[3][2]->SetNameA(QStringLiteral("Dragged"));
    Declaration_Module::TX5_PROG[3][9]->SetNameA(QStringLiteral("Stood There"));
    P_BANK& manager = managerShowing(3);
    manager.PrgGrid->setCurrentRow(2, QItemSelectionModel::ClearAndSelect);
    PaintedRows painted(*manager.PrgGrid, 3);
    painted.settle();

    // The drag starts and ends in the bank manager's own grid, and both exchanged rows must be
    // repainted with each other's names.
    dragOnto(*manager.PrgGrid, 2, *manager.PrgGrid, 9);

    EXPECT_EQ(out.slotName(3, 9), QStringLiteral("Dragged"));
    EXPECT_EQ(painted.after(9), QStringLiteral("Dragged"));
    EXPECT_EQ(painted.after(2), QStringLiteral("Stood There"));
}

TEST(StartUpWiring, ACategoryRenamedInTheBankManagerNamesTheBrowsersCategoryButton) {
    StartedEditor editor;
    P3_FunctionsModule::OrganizeEdit(1);
    CatBankCont* view = editor.window->VOC()->PRX()->CatBank();
    P_BANK& manager = P_BANK::instance();
    // Renaming category 7 in the bank manager must change the caption of the browser's category
    // button 7, which is a separate view.
    manager.RenameCategory(QStringLiteral("Renamed Pads"), 7);
    EXPECT_EQ(view->ButC[7]->Caption, QStringLiteral("Renamed Pads"));
}

TEST(StartUpWiring, BankFilesChosenInOpenDialogsOpenTheBankLoader) {
    StartedEditor editor;
    // Sixteen program dumps of bank 0 make a program-bank file.
    QByteArray bank;
    for (int p = 0; p < 16; ++p) bank += ZZZZZ::Format_Z5_program(*Declaration_Module::TX5_PROG[0][size_t(p)], 0, p);
    editor.folders.writePref(QStringLiteral("one.zeru5_bank"), bank);
    // The user file holds every user bank, so loading it shows all sixteen bank buttons.
    editor.folders.writePref(QStringLiteral("user.zeru5"), KLR_FileL_Module::Collect_Synth_User_Banks());
    struct Case {
        const char* item;
        // Several actions share an object name, and index picks one of them; destination -1 is the
        // value expected when no destination bank is chosen.
        int index;  // of the items of that name
        const char* file;
        QList<int> banks;  // the source banks shown
        int destination;
    };
    QList<int> user;
    for (int b = 0; b < 16; ++b) user << b;
    const Case cases[] = {
        {"FileLoadSysexFile", 0, "one.zeru5_bank", {0}, -1},
        {"LoadProgramBankTo", 2, "one.zeru5_bank", {0}, 2},
        {"FileLoadAllzeru5Data", 0, "user.zeru5", user, -1},
    };
    for (const Case& c : cases) {
        // The prompt record is cleared on each round, so an empty record shows that this round's
        // file was accepted without a complaint.
        editor.prompt->asked.clear();
        const QString path = editor.folders.prefs() + QLatin1Char('/') + QString::fromLatin1(c.file);
        editor.dialogs->answers.push_back(path);
        const QList<QAction*> found = editor.window->findChildren<QAction*>(QString::fromLatin1(c.item));
        ASSERT_GT(found.size(), c.index) << c.item;
        found[c.index]->trigger();
        EXPECT_TRUE(editor.prompt->asked.isEmpty()) << c.item;
        PstLoader* loader = PstLoader::existing();
        ASSERT_TRUE(loader) << c.item;
        EXPECT_EQ(loader->StatC->text(), path);
        QList<int> shown;
        // The loader has 32 bank buttons; the ones left visible are the source banks it offers.
        for (int b = 0; b < 32; ++b)
            if (!loader->PushL[size_t(b)]->isHidden()) shown << b;
        EXPECT_EQ(shown, c.banks) << c.item;
        EXPECT_EQ(loader->destin_Bank, c.destination) << c.item;
    }
}

TEST(StartUpWiring, PatchMakerMenuItemOpensOneWindowWhosePicksReachTheInstrumentOnePerPeriod) {
    StartedEditor editor;
    ZeruSim sim;
    MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
    // The replacement stands in TX5_PROG[18][2]; std::exchange keeps the old pointer so that the
    // slot can be restored at the end.
    auto source = std::make_shared<QRN_program>();
    source->SetData(ZeruSim::defaultProgram(18, 2));
    const ProgramPtr kept = std::exchange(Declaration_Module::TX5_PROG[18][2], source);
    Declaration_Module::EVL_EDIT->SetData(ZeruSim::defaultProgram(0, 0));
    // Counts the received sysex messages that have the given size and byte; each bool match adds
    // one.
    const auto dumps = [&sim] {
        int n = 0;
        for (const QByteArray& m : sim.receivedSysex()) n += m.size() == 4693 && uchar(m.at(3)) == 0x03;
        return n;
    };

    StartedEditor::choose(*editor.window, QStringLiteral("SoundGeneratorsPatchMaker"));
    PatchMaker* maker = patchMakerWindow.find();
    ASSERT_TRUE(maker);
    EXPECT_TRUE(maker->isVisible());
    // Choosing the item a second time must reuse the same window rather than open a second one.
    StartedEditor::choose(*editor.window, QStringLiteral("SoundGeneratorsPatchMaker"));
    EXPECT_EQ(patchMakerWindow.find(), maker) << "one window at a time";

    // A burst: the filter picked from the menu, then stepped on and back by
    // the wheel, all inside one period.
    GroupPrgClass& filter = *maker->GroupPrgA[5];
    // The menu answer is written as 18 * 100 + 2 to match the slot that was replaced with source.
    editor.menus->answers.push_back(18 * 100 + 2);
    QTest::mouseClick(&filter, Qt::LeftButton);
    ASSERT_EQ(editor.menus->shown.size(), 1u);
    // One wheel notch each way, -120 and then 120, steps the pick on and back again, inside the
    // same send period.
    for (int dy : {-120, 120}) {
        QWheelEvent wheel(QPointF(5, 5), filter.mapToGlobal(QPointF(5, 5)), {}, {0, dy}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&filter, &wheel);
    }
    EXPECT_EQ(filter.get_BankProg(), QStringLiteral("F-3 P3"));
    // Picks only start the send timer; the dump is sent when TimerSend_Action runs, which the test
    // calls directly instead of waiting.
    EXPECT_TRUE(maker->TimerSend->isActive());
    EXPECT_EQ(dumps(), 0) << "nothing leaves before the period ends";
    maker->TimerSend_Action();
    EXPECT_EQ(dumps(), 1);
    EXPECT_FALSE(maker->TimerSend->isActive());
    // Every byte of the filter group, group 5, that reached the instrument must equal the source
    // program's byte.
    for (int i = 0; i < QRN_program::BlockSize; ++i) {
        if (Zud_2_Module::description(i).Group == 5) {
            ASSERT_EQ(uchar(sim.editBuffer().at(i)), source->byteAt(i)) << "byte " << i;
        }
    }
    EXPECT_TRUE(maker->StatH->isHidden());

    // The next burst is the next dump.
    maker->GroupPrgA[0]->SelectItem(18, 2);
    maker->GroupPrgA[2]->Increment(1);
    EXPECT_EQ(dumps(), 1);
    maker->TimerSend_Action();
    EXPECT_EQ(dumps(), 2);

    // Clicking ButF[0] closes the window, after which patchMakerWindow finds nothing.
    QTest::mouseClick(maker->ButF[0], Qt::LeftButton, {}, QPoint(10, 9));
    EXPECT_EQ(patchMakerWindow.find(), nullptr) << "CLOSE ends the window";
    MidiPorts::setOutput(nullptr);
    Declaration_Module::TX5_PROG[18][2] = kept;
}
