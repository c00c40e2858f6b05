// The editor started as main starts it (the composition root the test main
// installed, App::Event_Open, the main window, MIDI after the first paint):
// every port has a receiver but those waiting for a window not built yet, and
// the commands that reach out through ports work from their menus and buttons.
#include "app/AppLifecycle.h"
#include "banks/ui/OsUpdate.h"
#include "banks/ui/P_BANK.h"
#include "editor/ui/EditX.h"
#include "editor/ui/MenuEdit.h"
#include "editor/ui/VoicesCont.h"
#include "generators/ui/GroupPrgClass.h"
#include "generators/ui/PatchMaker.h"
#include "library/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "library/QSnapShots.h"
#include "library/ui/SNAP.h"
#include "midi/MemoryMidi.h"
#include "midi/MidiPort.h"
#include "midi/Program_Module.h"
#include "model/Declaration_Module.h"
#include "model/Zud_2_Module.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "support/SeamRecorders.h"
#include "widgets/ui/QrNBut.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <map>
#include <set>

namespace {

// Ports no receiver answers yet, each with the window it waits for.
const std::map<std::string, std::string> kWaiting = {
    {"BankLoaderPort", "the bank loader"},
    {"TopOffspringPort", "the genetics panel"},
    {"PianoPort", "the on-screen piano"},
    {"KeyPlayPort", "the computer keyboard's note player"},
    {"KeyboardPlayer", "the computer keyboard's note player"},
};

// Ports only a window answers, for as long as it is open: the calls come from
// that window, so a closed one is never called.
const std::map<std::string, std::string> kWhileOpen = {
    {"CatMenuReceivers.renwin", "the rename dialog"},
    {"CatMenuReceivers.writesnd", "the Write Program window"},
    {"Global_Module::SetupChannelView", "the MIDI set-up window"},
};

// The editor as main starts it, with recorders where main has the desktop
// and memory ports where it has the real ones.
struct StartedEditor {
    TempFolders folders;
    std::shared_ptr<ScriptedPrompt> prompt = ScriptedPrompt::install();
    std::shared_ptr<ScriptedMenus> menus = ScriptedMenus::install();
    std::shared_ptr<ScriptedDialogs> dialogs = ScriptedDialogs::install();
    std::shared_ptr<FixedScreenSize> screen = FixedScreenSize::install({1920, 1080});
    Registration web = Seams::install(std::make_shared<Seams::WebPages>());
    MemoryMidiServer midi;
    Registration midiPorts = midi.install();
    std::unique_ptr<EditX> window;

    StartedEditor() {
        App::WindowFirst = true;
        App::Event_Open();
        window = std::make_unique<EditX>();
        // What the window's first paint starts.
        App::Event_OpenMidi();
    }
    ~StartedEditor() { App::WindowFirst = false; }

    static void choose(QWidget& w, const QString& name) {
        QList<QAction*> found = w.findChildren<QAction*>(name);
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        found.first()->trigger();
    }
    // A program file of the mirror's first program under another name.
    QString programFile(const QString& name) const {
        QRN_program p;
        p.CopyFrom(*Declaration_Module::TX5_PROG[0][0]);
        p.SetNameA(name);
        const QString path = folders.prefs() + QStringLiteral("/one.zeru5_prog");
        folders.writePref(QStringLiteral("one.zeru5_prog"), p.Data);
        return path;
    }
};

Library_Class& lib() { return *NewLibrary_Module::PLIB; }

}  // namespace

TEST(StartUpWiring, EveryPortHasAReceiverButThoseWaitingForAWindow) {
    StartedEditor editor;
    std::vector<std::string> silent;
    std::set<std::string> waitingAnswered;
    for (const PortEntry* port : PortCensus::ports()) {
        const std::string name = port->name();
        const auto waiting = kWaiting.find(name);
        if (port->installed()) {
            if (waiting != kWaiting.end()) waitingAnswered.insert(name);
            continue;
        }
        if (waiting == kWaiting.end() && !kWhileOpen.contains(name))
            silent.push_back(name + " (" + port->declaredAt().file_name() + ":" +
                             std::to_string(port->declaredAt().line()) + ")");
    }
    EXPECT_TRUE(silent.empty()) << "ports nobody answers:\n" << testing::PrintToString(silent);
    EXPECT_TRUE(waitingAnswered.empty()) << "answered now, take off the waiting list: "
                                         << testing::PrintToString(waitingAnswered);
}

TEST(StartUpWiring, FileLoadSingleProgramPutsTheFileInTheEditBuffer) {
    StartedEditor editor;
    editor.dialogs->answers.push_back(editor.programFile(QStringLiteral("From A File")));
    StartedEditor::choose(*editor.window, QStringLiteral("ProgramLoadSingleProgram"));
    ASSERT_EQ(editor.dialogs->titles.size(), 1);
    EXPECT_EQ(Declaration_Module::EVL_EDIT->trimName(), QStringLiteral("From A File"));
}

TEST(StartUpWiring, EditCopyProgramInTheBanksAndPasteInTheEditorCarryTheSlot) {
    StartedEditor editor;
    Program_Module::Cur_SBn = 3;
    Program_Module::Cur_SPr = 7;
    Declaration_Module::TX5_PROG[3][7]->SetNameA(QStringLiteral("Copied Slot"));
    const QString slotName = QStringLiteral("Copied Slot");
    P3_FunctionsModule::OrganizeEdit(1);
    ASSERT_EQ(editor.window->VOC()->V_Mode, 1);
    StartedEditor::choose(*editor.window, QStringLiteral("EditCopyProgram"));
    ASSERT_EQ(lib().COPY_COUNT, 1);
    EXPECT_EQ(lib().Copy_RangeString(false), slotName);

    P3_FunctionsModule::OrganizeEdit(2);
    Declaration_Module::EVL_EDIT->SetNameA(QStringLiteral("Before the paste"));
    StartedEditor::choose(*editor.window, QStringLiteral("EditPasteProgram"));
    EXPECT_EQ(Declaration_Module::EVL_EDIT->trimName(), slotName);
}

TEST(StartUpWiring, SnapShotsMenuAddsTheEditBufferAndShowsTheList) {
    StartedEditor editor;
    Declaration_Module::EVL_EDIT->SetData(Declaration_Module::TX5_PROG[0][0]->Data);
    Declaration_Module::EVL_EDIT->SetNameA(QStringLiteral("Snapped"));
    StartedEditor::choose(*editor.window, QStringLiteral("SnapShotAddSnapshot"));
    ASSERT_EQ(QSnapShots::SnapPrgCount, 1);
    ASSERT_TRUE(QSnapShots::usable(0));
    EXPECT_EQ(QSnapShots::usable(0)->trimName(), QStringLiteral("Snapped"));

    StartedEditor::choose(*editor.window, QStringLiteral("SnapShotViewSnapShots"));
    SNAP* list = snapWindow.find();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
}

TEST(StartUpWiring, TheApplicationBarsVoiceItemShowsTheMainWindow) {
    StartedEditor editor;
    editor.window->hide();
    StartedEditor::choose(*MenuEdit::MenuBarApp(), QStringLiteral("EditVoice"));
    EXPECT_TRUE(editor.window->isVisible());
}

TEST(StartUpWiring, QuitFromTheMainWindowEndsTheProgramWithTheBankManagerOpen) {
    StartedEditor editor;
    editor.window->show();
    P_BANK::showInFront();
    editor.prompt->yesNoAnswers = {true};
    QTimer::singleShot(0, [&] { StartedEditor::choose(*editor.window, QStringLiteral("FileQuit")); });
    // A guard only: the quit ends the loop at once with 0.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(60000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(Miscellenous::QUITED);
}

TEST(StartUpWiring, EditUndoAndRedoTakeAKnobDragBackAndSendTheProgram) {
    StartedEditor editor;
    ZeruSim sim;
    MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
    auto* undo = editor.window->findChild<QAction*>(QStringLiteral("EditUndo"));
    auto* redo = editor.window->findChild<QAction*>(QStringLiteral("EditRedo"));
    ASSERT_TRUE(undo && redo);
    EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(redo->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));

    QRN_program& edit = *Declaration_Module::EVL_EDIT;
    edit.SetData(Declaration_Module::TX5_PROG[0][0]->Data);
    const int before = edit.byteAt(92);
    const int after = before >= 100 ? before - 20 : before + 20;
    // One drag: many values of one knob make one step.
    for (int v = before; v != after; v += after > before ? 1 : -1) Zud_2_Module::ParV[92].setValue(v, true);
    Zud_2_Module::ParV[92].setValue(after, true);
    ASSERT_EQ(edit.byteAt(92), after);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + Zud_2_Module::ParV[92].get_Label());
    EXPECT_FALSE(redo->isEnabled());

    StartedEditor::choose(*editor.window, QStringLiteral("EditUndo"));
    EXPECT_EQ(edit.byteAt(92), before);
    EXPECT_EQ(uchar(sim.editBuffer().at(92)), before) << "the restored program reaches the instrument";
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_EQ(redo->text(), QStringLiteral("Redo ") + Zud_2_Module::ParV[92].get_Label());

    StartedEditor::choose(*editor.window, QStringLiteral("EditRedo"));
    EXPECT_EQ(edit.byteAt(92), after);
    EXPECT_EQ(uchar(sim.editBuffer().at(92)), after);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    MidiPorts::setOutput(nullptr);
}

TEST(StartUpWiring, BankManagerImportAndLoadFileReadProgramsIntoTheLibrary) {
    StartedEditor editor;
    P_BANK& manager = P_BANK::instance();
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
    StartedEditor::choose(P_BANK::instance(), QStringLiteral("Help_OSUpdate"));
    ADOSUP* chooser = osUpdateChooser.find();
    ASSERT_TRUE(chooser);
    EXPECT_TRUE(chooser->isVisible());
}

TEST(StartUpWiring, PatchMakerMenuItemOpensOneWindowWhosePicksReachTheInstrumentOnePerPeriod) {
    StartedEditor editor;
    ZeruSim sim;
    MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
    auto source = std::make_shared<QRN_program>();
    source->SetData(ZeruSim::defaultProgram(18, 2));
    const ProgramPtr kept = std::exchange(Declaration_Module::TX5_PROG[18][2], source);
    Declaration_Module::EVL_EDIT->SetData(ZeruSim::defaultProgram(0, 0));
    const auto dumps = [&sim] {
        int n = 0;
        for (const QByteArray& m : sim.receivedSysex()) n += m.size() == 4693 && uchar(m.at(3)) == 0x03;
        return n;
    };

    StartedEditor::choose(*editor.window, QStringLiteral("SoundGeneratorsPatchMaker"));
    PatchMaker* maker = patchMakerWindow.find();
    ASSERT_TRUE(maker);
    EXPECT_TRUE(maker->isVisible());
    StartedEditor::choose(*editor.window, QStringLiteral("SoundGeneratorsPatchMaker"));
    EXPECT_EQ(patchMakerWindow.find(), maker) << "one window at a time";

    // A burst: the filter picked from the menu, then stepped on and back by
    // the wheel, all inside one period.
    GroupPrgClass& filter = *maker->GroupPrgA[5];
    editor.menus->answers.push_back(18 * 100 + 2);
    QTest::mouseClick(&filter, Qt::LeftButton);
    ASSERT_EQ(editor.menus->shown.size(), 1u);
    for (int dy : {-120, 120}) {
        QWheelEvent wheel(QPointF(5, 5), filter.mapToGlobal(QPointF(5, 5)), {}, {0, dy}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&filter, &wheel);
    }
    EXPECT_EQ(filter.get_BankProg(), QStringLiteral("F-3 P3"));
    EXPECT_TRUE(maker->TimerSend->isActive());
    EXPECT_EQ(dumps(), 0) << "nothing leaves before the period ends";
    maker->TimerSend_Action();
    EXPECT_EQ(dumps(), 1);
    EXPECT_FALSE(maker->TimerSend->isActive());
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

    QTest::mouseClick(maker->ButF[0], Qt::LeftButton, {}, QPoint(10, 9));
    EXPECT_EQ(patchMakerWindow.find(), nullptr) << "CLOSE ends the window";
    MidiPorts::setOutput(nullptr);
    Declaration_Module::TX5_PROG[18][2] = kept;
}
