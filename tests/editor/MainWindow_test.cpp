// The main window: its regions at first start and after a resize, the order
// of its controls, the ten menus with their shortcuts, the views, the
// keyboard, the edit-buffer request and the reply watchdog.

#include "app/AppLifecycle.h"
#include "banks/ui/BanksRoot.h"
#include "banks/ui/M_REC.h"
#include "banks/ui/M_TRN.h"
#include "banks/ui/writesnd.h"
#include "base/Preferences_Module.h"
#include "base/WholeFile.h"
#include "editor/ReplyWatchdog.h"
#include "editor/ui/EditX.h"
#include "editor/ui/EditorFrame.h"
#include "editor/ui/KeyPlayPort.h"
#include "editor/ui/MenuEdit.h"
#include "editor/ui/TopFrame.h"
#include "editor/ui/VoicesCont.h"
#include "editor/ui/Wood_Class.h"
#include "generators/GeneratParClass.h"
#include "generators/ui/MorpherCont.h"
#include "generators/ui/SndMutCont.h"
#include "globals/ui/Glob_Con.h"
#include "globals/ui/GlobalView.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MidiPort.h"
#include "midi/TransportFixture.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "perform/PadPresets.h"
#include "perform/ui/KeyState.h"
#include "perform/ui/PadControl.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "splash/ui/IntroCon.h"
#include "support/CommandLog.h"
#include "support/PortRecorders.h"
#include "support/ReadBack.h"
#include "support/SeamRecorders.h"
#include "widgets/ui/ModPop.h"
#include "widgets/ui/QrNBut.h"
#include "widgets/ui/StatWin.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// The windows the menus open, as lines of a log.
struct ToolsLog : CommandLog {
    // Each registration maps a window kind to a log line, and %1 takes the number the command
    // passes, so opening Receive for bank 9 logs "receive 9" (see the bank-array case below);
    // WriteProgram takes no number and always logs "write".
    ToolsLog() {
        window(Window::Receive, QStringLiteral("receive %1"));
        window(Window::Transmit, QStringLiteral("transmit %1"));
        window(Window::WriteProgram, QStringLiteral("write"));
        window(Window::PolySequencer, QStringLiteral("sequencer %1"));
    }
};

// Records the text of every key the window offers the keyboard player and answers true for each
// one; the second argument is ignored.
struct KeysLog : KeyboardPlayer {
    // Lower-case key texts in arrival order; a plain C press lands here as "c".
    QStringList keys;
    bool isShortcut(const QString& key, bool) override {
        keys << key;
        return true;
    }
};

// A first start: empty preferences, a 1920 x 1080 screen, the open sequence,
// then the main window.
struct MainRig {
    // Declared first, so it is destroyed last: members go in reverse order, and the window, the
    // tools log and the screen are gone before the folders are.
    TempFolders folders;
    // Tests read prompt->asked to see which messages were put up, and set whileOpen to act while
    // one is open.
    std::shared_ptr<ScriptedPrompt> prompt = ScriptedPrompt::install();
    std::shared_ptr<FixedScreenSize> screen;
    // Made only after App::Event_Open, so the menus reach this log instead of the windows the open
    // sequence joined.
    std::unique_ptr<ToolsLog> tools;
    std::unique_ptr<EditX> window;

    // The order matters: the screen size is in place before the open sequence runs, and the saved
    // size is written before EditX is built. A default QSize is (-1, -1), so a first start writes
    // -1 into both preferences.
    explicit MainRig(QSize available = {1920, 1080}, QSize saved = {}) : screen(FixedScreenSize::install(available)) {
        App::Event_Open();
        // After the open sequence, which joins the real windows.
        tools = std::make_unique<ToolsLog>();
        Preferences_Module::ED_WIN_W = saved.width();
        Preferences_Module::ED_WIN_H = saved.height();
        window = std::make_unique<EditX>();
    }
    EditX& w() { return *window; }
    // Searches every action under the menu bar with this object name and returns the one whose
    // data converts to index, or null. The default -1 matches only an action whose data converts
    // to -1, while bank array items carry their bank number, so index 9 picks the tenth bank.
    QAction* action(const QString& name, int index = -1) {
        for (QAction* a : w().menuBar()->findChildren<QAction*>(name))
            if (a->data().toInt() == index) return a;
        return nullptr;
    }
    // ASSERT_TRUE inside a void helper returns only from this helper, so the calling test carries
    // on after a missing action; the name is streamed so the failure says which one.
    void choose(const QString& name, int index = -1) {
        QAction* a = action(name, index);
        ASSERT_TRUE(a) << name.toStdString();
        a->trigger();
    }
    // The key tests need the window active before keyClick reaches it; kHangGuardMs bounds the
    // wait so a window that never activates fails instead of hanging.
    void showActive() {
        w().show();
        w().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w(), kHangGuardMs));
    }
};

// The rectangle a shown view panel is expected to fill, read from the layout module's functions.
QRect viewRect(EditX&) {
    return {P3_FunctionsModule::Edit_Left(), P3_FunctionsModule::Edit_Top(), P3_FunctionsModule::Edit_Width(),
            P3_FunctionsModule::Edit_Height()};
}

}  // namespace

// available is the screen size, saved the size kept in the preferences (empty on a first start),
// and content the expected size of the window's drawing surface.
struct GeometryCase {
    QSize available;
    QSize saved;
    QSize content;
};

// The frame is laid out from the content size alone. For 1159 x 670, the display strip is (22, 0,
// 1115, 22), the voices panel (22, 22, 1115, 648), and the wood strips are 22 wide at x 0 and x
// 1137, both 670 tall.
TEST(MainWindow, FirstStartAndSavedSizesGiveTheRegions) {
    // The height is 670 in every case; only the width varies with the screen and the saved width:
    // 1254 on a 1200 screen gives 1159, and on 1100 it gives 1074.
    const GeometryCase cases[] = {
        {{1920, 1080}, {}, {1159, 670}},           // first start: the widest view shows whole
        {{1024, 768}, {}, {1024, 670}},            // a screen no wider than the window
        {{1920, 1080}, {1254, 670}, {1254, 670}},  // the wide window saved
        {{1200, 800}, {1254, 670}, {1159, 670}},   // saved wider than the screen
        {{1100, 800}, {1254, 670}, {1074, 670}},   // and the widest view no room either
    };
    for (const GeometryCase& c : cases) {
        // A fresh rig per case reruns the open sequence with that case's screen and saved size; it
        // is destroyed at the end of each pass.
        MainRig rig(c.available, c.saved);
        EditX& w = rig.w();
        const int W = c.content.width(), H = c.content.height();
        // Streaming W into every expectation tells which case failed.
        EXPECT_EQ(w.surface()->size(), c.content) << W;
        EXPECT_EQ(w.DSPL()->geometry(), QRect(22, 0, W - 44, 22)) << W;
        EXPECT_EQ(w.VOC()->geometry(), QRect(22, 22, W - 44, H - 22)) << W;
        EXPECT_EQ(w.WoodL()->geometry(), QRect(0, 0, 22, H)) << W;
        EXPECT_EQ(w.WoodR()->geometry(), QRect(W - 22, 0, 22, H)) << W;
        EXPECT_EQ(rig.w().frame()->Display_Type, 2) << "the first arrangement asks for the editor";
        EXPECT_FALSE(w.VOC()->isHidden());
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Corvane"));
    }
}

TEST(MainWindow, ControlsAreMadeInOrderAndTheViewPanelsWaitHidden) {
    MainRig rig;
    EditX& w = rig.w();
    // children() keeps insertion order, which raising or lowering a widget also changes, so the
    // list checks both the order of making and the stacking.
    const auto order = [&] {
        QList<QWidget*> widgets;
        for (QObject* o : w.surface()->children())
            if (auto* wid = qobject_cast<QWidget*>(o)) widgets << wid;
        return widgets;
    };
    // The generator panels are made at their first use, in their place.
    EXPECT_EQ(order(), (QList<QWidget*>{w.VOC(), w.DSPL(), w.WoodL(), w.WoodR(), w.IntroPanel(), w.GlbC()}));
    // These accessors make the panels. Although the morpher is made first, the expected list puts
    // genetics before it, both right after the display strip, so each is inserted at a fixed place
    // rather than appended.
    MorpherCont* morpher = w.Morpher();
    SndMutCont* genetics = w.SndMut();
    const QList<QWidget*> expected = {w.VOC(),   w.DSPL(),  genetics,       morpher,
                                      w.WoodL(), w.WoodR(), w.IntroPanel(), w.GlbC()};
    EXPECT_EQ(order(), expected);
    EXPECT_TRUE(w.SndMut()->isHidden());
    EXPECT_TRUE(w.Morpher()->isHidden());
    EXPECT_TRUE(w.GlbC()->isHidden());
    EXPECT_EQ(w.WoodR()->woodType, 1);
    // Intervals in milliseconds; only the splash timer is expected to be running after
    // construction.
    const std::pair<QTimer*, int> timers[] = {
        {w.Timer1(), 100}, {w.TimerIntr(), 200}, {w.TimerNote(), 10}, {w.CCMIDITimer(), 10}, {w.TimerED(), 1000}};
    for (const auto& [t, ms] : timers) EXPECT_EQ(t->interval(), ms);
    EXPECT_TRUE(w.TimerIntr()->isActive()) << "the splash is due 200 ms after the open event";
    EXPECT_FALSE(w.Timer1()->isActive());
}

TEST(MainWindow, AResizePlacesOnlyTheVisibleViewPanel) {
    MainRig rig;
    EditX& w = rig.w();
    // Arrangement 3 puts the morpher in front; the ViewSwitches case shows OptionsMorpher giving
    // Display_Type 3.
    P3_FunctionsModule::OrganizeEdit(3);
    // Read before the resize; calling SndMut() here also makes the genetics panel, which stays
    // parked.
    const QRect genetics = w.SndMut()->geometry();
    w.show();
    // The window height minus the surface height is what the frame adds around the surface, so
    // adding 500 asks for a 500-tall surface. With 800 x 500, the morpher gets (22, 22, 800 - 44,
    // 500 - 22) = (22, 22, 756, 478) and the right wood strip sits at x 778.
    w.resize(800, w.height() - w.surface()->height() + 500);
    // The resize reaches the surface through the event loop, so the test polls instead of checking
    // at once.
    ASSERT_TRUE(waitFor([&w] { return w.surface()->size() == QSize(800, 500); }));
    EXPECT_EQ(w.Morpher()->geometry(), QRect(22, 22, 756, 478));
    EXPECT_EQ(w.SndMut()->geometry(), genetics) << "parked panels keep their place";
    EXPECT_EQ(w.VOC()->y(), P3_FunctionsModule::kParked);
    EXPECT_EQ(w.DSPL()->geometry(), QRect(22, 0, 756, 22));
    EXPECT_EQ(w.WoodR()->geometry(), QRect(778, 0, 22, 500));
}

TEST(MainWindow, ViewSwitches) {
    MainRig rig;
    EditX& w = rig.w();
    int warnings = 0;
    WarningRecorder warningShown([&warnings] { ++warnings; });
    // Sysex the window sends goes to this simulator; the output is cleared at the end so later
    // cases start without it.
    auto out = std::make_shared<ZeruSim>();
    MidiPorts::setOutput(std::make_shared<ZeruSimPort>(*out));

    // Choosing the banks turns them on, and choosing them again returns to the editor with the
    // voices panel back in mode 0 and display index 0.
    rig.choose(QStringLiteral("FileProgramBanks"));
    EXPECT_EQ(rig.w().frame()->Display_Type, 1);
    EXPECT_EQ(w.VOC()->V_Mode, 1);
    rig.choose(QStringLiteral("FileProgramBanks"));
    EXPECT_EQ(rig.w().frame()->Display_Type, 2) << "asked again, the banks give way to the editor";
    EXPECT_EQ(w.VOC()->V_Mode, 0);
    EXPECT_EQ(w.DispIndex(), 0);

    rig.choose(QStringLiteral("OptionsProgramGenetics"));
    EXPECT_EQ(rig.w().frame()->Display_Type, 4);
    // Each shown view fills the edit rectangle; the panel it replaced is hidden and moved to y
    // -10100.
    EXPECT_EQ(w.SndMut()->geometry(), viewRect(w));
    EXPECT_FALSE(w.SndMut()->isHidden());
    EXPECT_TRUE(w.VOC()->isHidden());
    EXPECT_EQ(w.VOC()->y(), -10100);

    rig.choose(QStringLiteral("OptionsMorpher"));
    EXPECT_EQ(rig.w().frame()->Display_Type, 3);
    EXPECT_TRUE(w.SndMut()->isHidden());
    EXPECT_EQ(w.SndMut()->y(), -10100);
    EXPECT_FALSE(w.Morpher()->isHidden());

    // Emptying the log first means only the sysex sent when the globals view opens is counted.
    out->clearLog();
    rig.choose(QStringLiteral("mueMainSet"));
    EXPECT_EQ(rig.w().frame()->Display_Type, 6);
    EXPECT_FALSE(w.GlbC()->isHidden());
    EXPECT_EQ(w.GlbC()->geometry(), viewRect(w));
    // Opening the globals view sends one request; a repeat of the same view sends nothing.
    ASSERT_EQ(out->receivedSysex().size(), 1u);
    EXPECT_EQ(out->receivedSysex()[0], QByteArray::fromHex("F001350EF7"));
    rig.choose(QStringLiteral("mueMainSet"));
    EXPECT_EQ(out->receivedSysex().size(), 1u) << "the current view asked again does nothing";

    // Leaving globals for a parameter section brings back the editor (type 2) at display index 9.
    // It puts up one warning and parks the globals panel at y -12100.
    rig.choose(QStringLiteral("ParametersEnvelopes"));
    EXPECT_EQ(rig.w().frame()->Display_Type, 2);
    EXPECT_EQ(w.DispIndex(), 9);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(w.GlbC()->y(), -12100);
    EXPECT_FALSE(w.VOC()->isHidden());

    // Arrangement 5 hides all four view panels at once.
    P3_FunctionsModule::OrganizeEdit(5);
    for (QWidget* panel : {static_cast<QWidget*>(w.VOC()), static_cast<QWidget*>(w.SndMut()),
                           static_cast<QWidget*>(w.Morpher()), static_cast<QWidget*>(w.GlbC())})
        EXPECT_TRUE(panel->isHidden());
    // The sequencer item opens its window with 0 and keeps Display_Type 5.
    rig.choose(QStringLiteral("ParametersSequencer"));
    EXPECT_EQ(rig.w().frame()->Display_Type, 5) << "the sequencer window leaves the view alone";
    EXPECT_EQ(rig.tools->calls.last(), QStringLiteral("sequencer 0"));
    MidiPorts::setOutput(nullptr);
}

TEST(MainWindow, GeneticsSettingsAreWrittenWholeAndReadOncePerRun) {
    MainRig rig;
    EditX& w = rig.w();
    GeneratParClass saved;
    // A pad preset record, named "Mixer" with four values, stands in as the saved pad and is
    // compared byte for byte below.
    const QByteArray mixer = PadPresets::record({QStringLiteral("Mixer"), {10, 1, 12, -1}});
    saved.GF_PADSET = mixer;
    saved.set_ParFilter(5, true);
    // Written before the genetics view is first shown, so that first showing has a file to read.
    ASSERT_TRUE(saved.File_Save_Instance(GeneratParClass::kGeneticsFile));

    // The first showing of genetics (type 4) reads the file, restores the pad and makes it
    // current.
    P3_FunctionsModule::OrganizeEdit(4);
    GeneratParClass& gen = w.SndMut()->GFT.GEN_OBJ;
    PadControl& pad = w.SndMut()->PadC;
    EXPECT_EQ(pad.PadPC.current(), 7) << "the restored pad follows the factory pads and is chosen";
    EXPECT_EQ(pad.Presets()->Caption, QStringLiteral("Mixer"));
    EXPECT_EQ(pad.SavePad(), mixer);
    // Leaving the view writes the settings whole: the file is 2100 bytes, and filter 6 set to true
    // shows as byte 6 holding 1.
    gen.set_ParFilter(6, true);
    P3_FunctionsModule::OrganizeEdit(2);
    // kAnySize lets the read accept a file of any length, so the size check below does the
    // checking.
    const QByteArray file = WholeFile::read(GeneratParClass::fileName(GeneratParClass::kGeneticsFile), kAnySize).bytes;
    ASSERT_EQ(file.size(), 2100);
    EXPECT_EQ(file.at(6), 1);

    gen.set_ParFilter(6, false);  // not yet saved: a second showing must not read the file back
    P3_FunctionsModule::OrganizeEdit(4);
    EXPECT_FALSE(gen.isExcluded(6)) << "returning keeps the settings in use";
    // Seven entries both after the first showing and after this one, so the restored pad was not
    // appended a second time.
    EXPECT_EQ(pad.PadPC.Size(), 7) << "the pad is restored once";
    EXPECT_TRUE(w.SndMut()->GFT.PPGrid()->isChecked(5)) << "the filter panel shows what was read";
    EXPECT_TRUE(w.SndMut()->Loaded);

    // A separate instance sees filter 6 excluded: the value written when the view was left, not
    // the later unsaved change.
    GeneratParClass nextRun;
    ASSERT_TRUE(nextRun.File_Load_Instance(GeneratParClass::kGeneticsFile));
    EXPECT_TRUE(nextRun.isExcluded(6));
}

TEST(MainWindow, TheGeneticsViewShowsWholeAtTheFirstStart) {
    MainRig rig;
    P3_FunctionsModule::OrganizeEdit(4);
    const SndMutCont& panel = *rig.w().SndMut();
    // QRect::right() is left + width - 1, so 931 + 184 - 1 = 1114; the check holds while the panel
    // is at least 1115 wide.
    EXPECT_LE(panel.PadC.geometry().right(), panel.width() - 1) << "the XY pad is the rightmost control";
    EXPECT_EQ(panel.PadC.geometry(), QRect(931, 30, 184, 370));
}

TEST(MainWindow, NoSettingsFileIsWrittenBeforeItsViewWasShown) {
    MainRig rig;
    // Only globals and the banks are shown, so neither the genetics nor the morpher panel ever
    // loads its settings.
    P3_FunctionsModule::OrganizeEdit(6);
    {
        // The empty handler takes the warning that leaving globals puts up; the block limits it to
        // this one switch.
        WarningRecorder noBox([] {});
        P3_FunctionsModule::OrganizeEdit(1);
    }
    EXPECT_FALSE(QFileInfo::exists(GeneratParClass::fileName(GeneratParClass::kGeneticsFile)));
    EXPECT_FALSE(QFileInfo::exists(GeneratParClass::fileName(GeneratParClass::kMorpherFile)));
}

// Every item of the bar in order, as "Menu|Item" (submenus nest with "|"),
// with this platform's shortcut after a tab.
TEST(MainMenu, EveryMenuItemsAndShortcutsInOrder) {
    MainRig rig;
    QStringList banks;
    // Sixteen bank labels, U-1 to U-9 then U-A to U-G, reused under each bank submenu.
    for (const char* b : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F", "G"})
        banks << QStringLiteral("Program Bank U-") + QLatin1String(b);
    // Prefixes every bank label, so each submenu's sixteen rows follow the row that opens it.
    auto bankRows = [&banks](const QString& prefix) {
        QStringList rows;
        for (const QString& b : banks) rows << prefix + b;
        return rows;
    };
    QStringList expected = {"File|Load All ZERU 5 Data",
                            "File|Save All ZERU 5 Data",
                            "File|-",
                            "File|Load SysEx File",
                            "File|Save All Data as SysEx File",
                            "File|Save Appended Banks as SysEx File",
                            "File|-",
                            "File|Load Single Program\tCtrl+0",
                            "File|Save Single Program\tCtrl+S",
                            "File|-",
                            "File|Load Program Bank To"};
    expected << bankRows("File|Load Program Bank To|") << "File|Save Program Bank"
             << bankRows("File|Save Program Bank|");
    expected << QStringList{"File|-",
                            "File|Program Banks\tCtrl+B",
                            "File|ZERU 5 Bank Manager/Librarian\tCtrl+L",
                            "File|Phantom Program Banks\tCtrl+Alt+Shift+L",
                            "File|Program Bank Names",
                            "File|-",
                            "File|Preferences\tCtrl+'",
                            "File|-",
                            "File|Quit\tCtrl+Q",
                            "Edit|Undo\tCtrl+Z",
                            "Edit|Redo\tCtrl+Shift+Z",
                            "Edit|-",
                            "Edit|Paste Program\tCtrl+V",
                            "Edit|Copy Program\tCtrl+C",
                            "Edit|Write Program\tCtrl+W",
                            "Edit|-",
                            "Edit|Copy Arp",
                            "Edit|Paste Arp",
                            "Edit|-",
                            "Edit|Copy Sequencer",
                            "Edit|Paste Sequencer",
                            "Edit|-",
                            "Edit|Rename Program\tCtrl+N",
                            "Edit|Initialize Program\tCtrl+I",
                            "Edit|-",
                            "Edit|Search\tCtrl+F",
                            "MIDI|MIDI Setup\tCtrl+M",
                            "MIDI|Global Settings\tCtrl+G",
                            "MIDI|-",
                            "MIDI|Receive Current Program\tCtrl+R",
                            "MIDI|Transmit Current Program\tCtrl+T",
                            "MIDI|-",
                            "MIDI|Receive Bank",
                            "MIDI|Receive Bank|User Program Banks",
                            "MIDI|Receive Bank|Factory Program Banks",
                            "MIDI|Receive Bank|All ZERU 5 Banks",
                            "MIDI|Receive Bank|-"};
    expected << bankRows("MIDI|Receive Bank|") << "MIDI|Transmit Bank"
             << "MIDI|Transmit Bank|User Program Banks"
             << "MIDI|Transmit Bank|Factory Program Banks"
             << "MIDI|Transmit Bank|All ZERU 5 Banks"
             << "MIDI|Transmit Bank|-" << bankRows("MIDI|Transmit Bank|");
    expected << QStringList{"Parameters|Oscillators\tAlt+O",
                            "Parameters|Envelopes\tAlt+E",
                            "Parameters|Effect\tAlt+X",
                            "Parameters|Filter\tAlt+F",
                            "Parameters|Mods 1-16\tAlt+M",
                            "Parameters|Sequencer\tAlt+S",
                            "Parameters|Last Changed\tShift+C",
                            "Snap Shots|Add Snapshot\tCtrl+A",
                            "Snap Shots|View Snap Shots\tCtrl+Alt+Shift+A",
                            "Sound Generators|Program Genetics\tCtrl+Shift+G",
                            "Sound Generators|Morpher\tCtrl+Shift+M",
                            "Sound Generators|-",
                            "Sound Generators|Patch Maker\tMeta+Ctrl+Shift+P",
                            "Options|Full Screen (Esc Key to exit)",
                            "Options|-",
                            "Options|V-Piano\tCtrl+P",
                            "Options|X-Y Pad\tCtrl+Shift+P",
                            "Templates|Sequencer Templates",
                            "Templates|Filter Templates",
                            "View|25%",
                            "View|50%",
                            "View|75%",
                            "View|100%",
                            "View|125%",
                            "View|-",
                            "View|Zoom In\tCtrl+=",
                            "View|Zoon Out\tCtrl+-",
                            "Help|About",
                            "Help|User Guide",
                            "Help|Editor Home Page"};

    QStringList shown;
    // std::function lets the lambda call itself for submenus; each row is the path so far plus the
    // item text, with a separator shown as "-".
    std::function<void(QMenu*, const QString&)> walk = [&](QMenu* menu, const QString& prefix) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) {
                shown << prefix + QLatin1Char('-');
                continue;
            }
            QString row = prefix + a->text();
            // PortableText writes Ctrl and Alt names the same on every platform, so one expected
            // list serves all of them.
            if (!a->shortcut().isEmpty()) row += QLatin1Char('\t') + a->shortcut().toString(QKeySequence::PortableText);
            shown << row;
            // Undo and Redo are on only while the history holds a step.
            const bool history =
                a->objectName() == QLatin1String("EditUndo") || a->objectName() == QLatin1String("EditRedo");
            // Every item is visible; all but Undo and Redo are enabled at start.
            EXPECT_TRUE(a->isVisible()) << row.toStdString();
            EXPECT_EQ(a->isEnabled(), !history) << row.toStdString();
            // A submenu's rows take the parent row, including any shortcut text, as their prefix.
            if (a->menu()) walk(a->menu(), row + QLatin1Char('|'));
        }
    };
    QStringList titles;
    // The bar's top actions are the menu titles; each title's menu is walked with the title as
    // prefix.
    for (QAction* a : rig.w().menuBar()->actions()) {
        titles << a->text();
        walk(a->menu(), a->text() + QLatin1Char('|'));
    }
    EXPECT_EQ(titles, (QStringList{"File", "Edit", "MIDI", "Parameters", "Snap Shots", "Sound Generators", "Options",
                                   "Templates", "View", "Help"}))
        << "no access keys on the titles";
    // After the size check, only the first differing row is reported, so one shift in the list
    // does not flood the output.
    EXPECT_EQ(shown.size(), expected.size());
    for (int i = 0; i < qMin(shown.size(), expected.size()); ++i)
        if (shown[i] != expected[i]) {
            ADD_FAILURE() << "first difference at " << i << ": " << shown[i].toStdString();
            break;
        }
}

TEST(MainMenu, EveryActionHasItsHandlerAndArraysPassTheirBank) {
    MainRig rig;
    QSet<QString> names;
    // Only leaf items with a name count. The QSet folds each bank array's sixteen items into one
    // name, giving 66.
    for (QAction* a : rig.w().menuBar()->findChildren<QAction*>())
        if (!a->isSeparator() && !a->menu() && !a->objectName().isEmpty()) names << a->objectName();
    EXPECT_EQ(names.size(), 66);
    // Looks the name up in the menu table and falls back to Command::None for a name not listed.
    auto commandOf = [](const QString& name) {
        for (const MenuEdit::Entry& e : MenuEdit::entries())
            if (name == QLatin1String(e.name)) return e.command;
        return Command::None;
    };
    for (const QString& n : names) EXPECT_TRUE(Commands::handles(commandOf(n))) << n.toStdString();
    // A title's name maps to a command no handler takes.
    EXPECT_FALSE(Commands::handles(commandOf(QStringLiteral("FileMenu")))) << "titles have no handler";

    // Emptied first so only these five opens are compared.
    rig.tools->calls.clear();
    // Array items pass their bank number (9, 15), while the three range items pass 33, 44 and 55.
    rig.choose(QStringLiteral("ReceiveBankProgramBank"), 9);
    rig.choose(QStringLiteral("ReceiveBankProgramBank"), 15);
    rig.choose(QStringLiteral("ReceiveBankProgramUserBanks"));
    rig.choose(QStringLiteral("ReceiveBankProgramFactoryBanks"));
    rig.choose(QStringLiteral("ReceiveBankAllZERU5Banks"));
    EXPECT_EQ(rig.tools->calls, (QStringList{"receive 9", "receive 15", "receive 33", "receive 44", "receive 55"}));
}

TEST(MainMenu, ATransmitCarriesItsOwnCopiesOfTheMirrorBanks) {
    MainRig rig;
    rig.choose(QStringLiteral("TransmitBankFactoryProgramBanks"));
    EXPECT_EQ(rig.tools->calls.last(), QStringLiteral("transmit 44"));
    // Seeded with OneBank, so getting FactoryBanks back shows transmitJobs wrote the kind.
    TransmitKind kind = TransmitKind::OneBank;
    TransmitJobs jobs = Banks::transmitJobs(int(BankRange::FactoryBanks), &kind);
    ASSERT_EQ(jobs.size(), 16);
    EXPECT_EQ(kind, TransmitKind::FactoryBanks);
    // Factory jobs cover banks 16 to 31 and send to the same slot; jobs[3] is bank 19, which is
    // why TX5_PROG[19] is changed below.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(jobs[i]->bank_Index, 16 + i);
        EXPECT_EQ(jobs[i]->send_To_Bank, 16 + i);
    }
    const QByteArray before = jobs[3]->PRG[5]->GetData();
    Declaration_Module::TX5_PROG[19][5]->SetNameA(QStringLiteral("Changed later"));
    // Renaming program 5 of bank 19 after the jobs were made leaves the job's program data as it
    // was.
    EXPECT_EQ(jobs[3]->PRG[5]->GetData(), before) << "the job holds a copy";
    rig.choose(QStringLiteral("TransmitBankProgramBank"), 0);
    EXPECT_EQ(rig.tools->calls.last(), QStringLiteral("transmit 0"));
    jobs = Banks::transmitJobs(0, &kind);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(kind, TransmitKind::OneBank);
    rig.choose(QStringLiteral("TransmitBankAllZERU5Banks"));
    EXPECT_EQ(rig.tools->calls.last(), QStringLiteral("transmit 55"));
    // All banks give 32 jobs, the last for bank 31.
    jobs = Banks::transmitJobs(int(BankRange::AllBanks), &kind);
    ASSERT_EQ(jobs.size(), 32);
    EXPECT_EQ(jobs[31]->bank_Index, 31);
}

// The real road: the open sequence joins the menu to the transmit window,
// "Start" sends the bank to the simulated instrument, and the bank loader's
// job in the same slot is neither replaced nor sent.
TEST(MainMenu, ATransmitFromTheMidiMenuSendsTheBankThroughTheTransmitWindow) {
    // Built by hand instead of with MainRig: with no ToolsLog installed, the menu reaches the
    // transmit window the open sequence joined.
    TempFolders folders;
    std::shared_ptr<ScriptedPrompt> prompt = ScriptedPrompt::install();
    App::Event_Open();
    EditX window;
    ZeruSim sim;
    MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
    // Bank 5's programs get distinct names so the simulator's copies can be compared with the
    // source and told apart from the loader's job.
    for (int p = 0; p < 16; ++p) Declaration_Module::TX5_PROG[5][size_t(p)]->SetNameA(QStringLiteral("Out %1").arg(p));
    // A job the bank loader left in slot 5, with its own program 0; it must neither be replaced
    // nor sent.
    auto loaderJob = std::make_shared<BankClass>(5);
    loaderJob->PRG[0]->SetNameA(QStringLiteral("Loader's own"));
    Transmit_Support::P5_Bank[5] = loaderJob;
    const QByteArray loaderProgram = loaderJob->PRG[0]->GetData();
    WinPrgSend_supportModule::TimerSpoolPeriod = 2;
    QAction* transmit = nullptr;
    // The item carrying 5 is the sixth user bank, matching the window title "USER 6" checked
    // below.
    for (QAction* a : window.menuBar()->findChildren<QAction*>(QStringLiteral("TransmitBankProgramBank")))
        if (a->data().toInt() == 5) transmit = a;
    ASSERT_TRUE(transmit);

    QString title;
    bool sentBeforeStart = true;
    // The window is modal: it is answered from inside its own loop.
    QTimer::singleShot(0, [&] {
        M_TRN* w = transmitWindow.find();
        ASSERT_TRUE(w);
        title = w->SType->text();
        sentBeforeStart = !sim.receivedSysex().empty();
        w->StartCom_Action();
    });
    // trigger() blocks in the modal loop until the window closes.
    transmit->trigger();  // returns when the window has closed

    EXPECT_EQ(title, QStringLiteral("Transmit Program  Bank USER 6"));
    EXPECT_FALSE(sentBeforeStart) << "nothing goes out before Start";
    int dumps = 0;
    // Messages of 4695 bytes are counted as program dumps; sixteen means one per program of the
    // bank.
    for (const auto& m : sim.receivedSysex()) dumps += m.size() == 4695;
    EXPECT_EQ(dumps, 16);
    for (int p = 0; p < 16; ++p) EXPECT_EQ(sim.program(5, p), Declaration_Module::TX5_PROG[5][size_t(p)]->Data);
    EXPECT_EQ(Transmit_Support::P5_Bank[5], loaderJob);
    EXPECT_EQ(loaderJob->PRG[0]->GetData(), loaderProgram);
    // Closing the window also removes it, so no transmit window is found afterwards.
    EXPECT_EQ(transmitWindow.find(), nullptr);
}

TEST(MainMenu, KeyMappingOfTheMacShortcutTexts) {
    // Cmd maps to Ctrl, Option to Alt and Control to Meta, whatever the order of the words; empty
    // text gives an empty sequence.
    const std::pair<const char*, QKeySequence> cases[] = {
        {"Cmd+0", QKeySequence(Qt::CTRL | Qt::Key_0)},
        {"Cmd+'", QKeySequence(Qt::CTRL | Qt::Key_Apostrophe)},
        {"Cmd+=", QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        {"Cmd+-", QKeySequence(Qt::CTRL | Qt::Key_Minus)},
        {"Option+O", QKeySequence(Qt::ALT | Qt::Key_O)},
        {"Cmd+Shift+Control+P", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::META | Qt::Key_P)},
        {"", QKeySequence()},
    };
    for (const auto& [text, keys] : cases) EXPECT_EQ(ModPop::keySequence(QString::fromLatin1(text)), keys) << text;
}

TEST(MainMenu, TheApplicationBarHasNoParent) {
    // The application bar stands alone with a single Edit menu whose first item is Voice.
    QMenuBar* bar = MenuEdit::MenuBarApp();
    EXPECT_EQ(bar->parent(), nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions()[0]->text(), QStringLiteral("Edit"));
    EXPECT_EQ(bar->actions()[0]->menu()->actions()[0]->text(), QStringLiteral("Voice"));
}

TEST(MainKeys, NoteKeysPlayShortcutsActAndTextFieldsKeepTheirKeys) {
    MainRig rig;
    auto player = std::make_shared<KeysLog>();
    // The registration keeps this player installed until it leaves scope at the end of the test.
    Registration playerReg = keyboardPlayer.install(player);
    rig.showActive();
    EditX& w = rig.w();
    // Spies on the item whose object name is ParametersTheLasyChanged, which the Shift+C shortcut
    // triggers.
    QSignalSpy lastChanged(rig.action(QStringLiteral("ParametersTheLasyChanged")), &QAction::triggered);

    QTest::keyClick(&w, Qt::Key_C);
    EXPECT_EQ(player->keys, QStringList{QStringLiteral("c")}) << "plain c plays its note";
    EXPECT_EQ(lastChanged.count(), 0);
    QTest::keyClick(&w, Qt::Key_C, Qt::ShiftModifier);
    EXPECT_EQ(lastChanged.count(), 1) << "Shift+C shows the last changed section";

    // Alt+E goes straight to display index 9, the same stop the Envelopes item reaches.
    QTest::keyClick(&w, Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(w.DispIndex(), 9) << "Alt+E is the Envelopes stop, no menu opens";
    QTest::keyClick(&w, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(rig.w().frame()->Display_Type, 1);

    // Parented to the surface, so the window's teardown deletes it. Shift+C types C and Z types z;
    // lowering the case compares "cz" however the case came through.
    auto* field = new QLineEdit(w.surface());
    field->show();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_C, Qt::ShiftModifier);
    QTest::keyClick(field, Qt::Key_Z);
    EXPECT_EQ(field->text().toLower(), QStringLiteral("cz"));
    EXPECT_EQ(lastChanged.count(), 1);
    EXPECT_EQ(player->keys.size(), 1) << "typing plays nothing";
}

TEST(MainKeys, HomeIsNotHandledEscLeavesFullScreen) {
    MainRig rig;
    EditX& w = rig.w();
    // Event_KeyDown reports whether the window took the key: Home is refused, and Q is taken
    // although it plays nothing.
    EXPECT_FALSE(w.Event_KeyDown(Qt::Key_Home, {}));
    EXPECT_TRUE(w.Event_KeyDown(Qt::Key_Q, {})) << "a key that plays nothing still counts";
    rig.choose(QStringLiteral("DisplayFullScreen"));
    EXPECT_TRUE(w.isFullScreen());
    EXPECT_TRUE(w.menuBar()->isHidden());
    // In full screen, Escape restores the normal window and its menu bar, and the call still
    // returns false.
    EXPECT_FALSE(w.Event_KeyDown(Qt::Key_Escape, {}));
    EXPECT_FALSE(w.isFullScreen());
    EXPECT_FALSE(w.menuBar()->isHidden());
}

TEST(MainKeys, NoteReleaseWaitsForEveryKeyUp) {
    // Treats only the codes in noteKeys as note keys and logs each note-off, dropping the code so
    // it is released once.
    struct Held : KeyPlayPort {
        QSet<int> noteKeys;
        QList<int> released;
        bool NOTE_KEY(int code) override { return noteKeys.contains(code); }
        void PlayNoteOff(int code) override {
            noteKeys.remove(code);
            released << code;
        }
    };
    MainRig rig;
    auto held = std::make_shared<Held>();
    Registration reg = keyPlayPort.install(held);
    EditX& w = rig.w();
    held->noteKeys = {8};
    // Key 8 is down together with the Shift entry, which the key state holds as 1000 +
    // Qt::Key_Shift.
    KeyState::state().down = {8, 1000 + Qt::Key_Shift};
    w.TimerNote()->start();
    // While key 8 is still down, a tick releases nothing.
    w.TimerNote_Action();
    EXPECT_TRUE(held->released.isEmpty());
    KeyState::state().down.remove(8);
    // Key 8 up with Shift still held releases 8, and the timer keeps running because a key is
    // still down.
    w.TimerNote_Action();
    EXPECT_EQ(held->released, QList<int>{8}) << "c released while Shift is held";
    EXPECT_TRUE(w.TimerNote()->isActive());
    KeyState::state().down.clear();
    // With no key left down, the tick stops the timer.
    w.TimerNote_Action();
    EXPECT_FALSE(w.TimerNote()->isActive());
}

TEST(MainTimers, TheEditBufferIsAskedFor100msAfterEveryActivationButTheFirst) {
    MainRig rig;
    EditX& w = rig.w();
    ZeruSim sim;
    QByteArray program = ZeruSim::defaultProgram(3, 4);
    // Writes a 20-byte name at offset 195: "From the synth" is 14 characters padded with 6 spaces,
    // which trimName() removes.
    program.replace(195, 20, QByteArray("From the synth      "));
    sim.setEditBuffer(program);
    // Each reply is posted to the event loop, so MIDIExclRec runs after the send returns and not
    // inside it.
    sim.setReplySink([](const QByteArray& m, int) { QTimer::singleShot(0, [m] { KLR_MIDI_Module::MIDIExclRec(m); }); });
    MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));

    w.Event_Activate();
    EXPECT_FALSE(w.Timer1()->isActive()) << "the first activation asks nothing";
    w.Event_Activate();
    ASSERT_TRUE(w.Timer1()->isActive());
    EXPECT_TRUE(w.Timer1()->isSingleShot());
    EXPECT_EQ(w.Timer1()->interval(), 100);
    EXPECT_TRUE(sim.receivedSysex().empty()) << "nothing is sent before the timer fires";
    // The wait covers the 100 ms single shot, the request it sends, and the posted reply updating
    // the edit buffer.
    ASSERT_TRUE(waitFor([] { return Declaration_Module::EVL_EDIT->trimName() == QStringLiteral("From the synth"); }));
    ASSERT_EQ(sim.receivedSysex().size(), 1u);
    EXPECT_EQ(sim.receivedSysex()[0], QByteArray::fromHex("F0013506F7"));

    sim.clearLog();
    // With the bank browser in front, the timer's action sends nothing.
    P3_FunctionsModule::OrganizeEdit(1);
    w.Timer1_Action();
    EXPECT_TRUE(sim.receivedSysex().empty()) << "the bank browser in front asks nothing";
    MidiPorts::setOutput(nullptr);
}

TEST(MainTimers, ASilentInstrumentIsReportedAfterOneSecond) {
    MainRig rig;
    ZeruSim sim;
    sim.setBehaviour(ZeruSim::Behaviour::Silent);
    MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
    QElapsedTimer t;
    t.start();
    // Sends one request and arms the one-second reply timer; the silent simulator never answers.
    KLR_MIDI_Module::req_DUMP_toWRITE();
    ASSERT_EQ(sim.receivedSysex().size(), 1u);
    ASSERT_TRUE(rig.w().TimerED()->isActive());
    ASSERT_TRUE(waitFor([&rig] { return rig.prompt->asked.contains(QStringLiteral("Check connection.")); }));
    // Allows 10 ms under the one-second deadline.
    EXPECT_GE(t.elapsed(), 990);
    EXPECT_EQ(rig.tools->calls, QStringList{"write"}) << "the write window opens all the same";
    // The timeout clears the pending write flag before the write window opens.
    EXPECT_FALSE(MidiTransport::state().WRITE_ADD_toWRITE);
    MidiPorts::setOutput(nullptr);
}

TEST(MainTimers, BothGroupsLateGiveTwoMessagesThenTheWriteWindow) {
    MainRig rig;
    EditX& w = rig.w();
    qint64 now = 0;
    // The window reads time through this clock, so deadlines are moved by setting now instead of
    // waiting.
    w.clock = [&now] { return now; };
    // Both requests are made at time 0, and one check at 1000 finds both late: it gives two
    // messages, then opens the write window once.
    KLR_MIDI_Module::req_DUMP_toLIB();
    KLR_MIDI_Module::req_DUMP_toWRITE();
    now = 1000;
    w.TimerED_Action();
    EXPECT_EQ(rig.prompt->asked.count(QStringLiteral("Check connection.")), 2);
    EXPECT_EQ(rig.tools->calls, QStringList{"write"});
}

// A message is open when another deadline passes (the message's own event
// loop runs the timer): that one is told after the first has been read,
// never on top of it.
TEST(MainTimers, ADeadlineUnderTheMessageIsToldAfterIt) {
    MainRig rig;
    EditX& w = rig.w();
    qint64 now = 0;
    w.clock = [&now] { return now; };
    KLR_MIDI_Module::req_DUMP_toLIB();
    now = 1000;
    int toldUnder = -1;
    // Runs while the first message is open, as a timer would fire inside the message's loop: a
    // second request is made at 1000 and checked at 2000.
    rig.prompt->whileOpen = [&] {
        KLR_MIDI_Module::req_DUMP_toWRITE();
        now = 2000;
        w.TimerED_Action();
        toldUnder = int(rig.prompt->asked.count(QStringLiteral("Check connection.")));
    };
    // The nested check sees a message already open and tells nothing, so the count under it stays
    // at 1 and no write window opens yet.
    w.TimerED_Action();
    EXPECT_EQ(toldUnder, 1) << "one message at a time";
    EXPECT_TRUE(rig.tools->calls.isEmpty());
    ASSERT_TRUE(w.TimerED()->isActive()) << "the deadline that passed meanwhile is still to be told";
    // Once the first message is gone, the next check tells the second deadline and then opens the
    // write window.
    w.TimerED_Action();
    EXPECT_EQ(rig.prompt->asked.count(QStringLiteral("Check connection.")), 2);
    EXPECT_EQ(rig.tools->calls, QStringList{"write"});
}

// Each request is a time and a kind; checkAt is when expire runs, and late lists the kinds
// expected back, in order.
struct WatchCase {
    const char* what;
    std::vector<std::pair<qint64, ReplyWatchdog::Kind>> requests;
    qint64 answeredAt;  // -1: never
    qint64 checkAt;
    QList<ReplyWatchdog::Kind> late;
};

TEST(ReplyWatchdog, EachRequestKindKeepsItsOwnDeadline) {
    using K = ReplyWatchdog::Kind;
    const WatchCase cases[] = {
        {"one unanswered", {{0, K::Copy}}, -1, 1000, {K::Copy}},
        {"not yet due", {{0, K::Copy}}, -1, 999, {}},
        {"answered in time", {{0, K::Library}}, 500, 1000, {}},
        {"a later kind waits its own second", {{0, K::Library}, {900, K::Write}}, -1, 1000, {K::Library}},
        {"the later kind after its second", {{0, K::Library}, {900, K::Write}}, -1, 1900, {K::Library, K::Write}},
        {"asked again counts anew", {{0, K::Save}, {800, K::Save}}, -1, 1000, {}},
    };
    for (const WatchCase& c : cases) {
        ReplyWatchdog dog;
        // The flags belong to the class, not to the dog, so they are cleared before each case to
        // keep earlier cases from leaking in.
        for (int k = 0; k < ReplyWatchdog::kKinds; ++k) ReplyWatchdog::flag(K(k)) = false;
        // Each request raises its kind's flag and arms the dog at its time.
        for (const auto& [at, kind] : c.requests) {
            ReplyWatchdog::flag(kind) = true;
            dog.arm(at);
        }
        // An answer is modelled by clearing every flag before the check.
        if (c.answeredAt >= 0)
            for (int k = 0; k < ReplyWatchdog::kKinds; ++k) ReplyWatchdog::flag(K(k)) = false;
        // A kind is late once a full 1000 ms has passed since it was armed with its flag still up.
        // Library at 0 and Write at 900 checked at 1000 give only Library, and at 1900 both. Save
        // re-armed at 800 is not due until 1800, and 999 is one short.
        EXPECT_EQ(dog.expire(c.checkAt), c.late) << c.what;
        // Each kind reported late has its flag cleared.
        for (K k : c.late) EXPECT_FALSE(ReplyWatchdog::flag(k)) << c.what;
    }
}

// The windows opened here are the real ones the open sequence joined, with no log in between.
TEST(MainWindow, TheOpenSequenceJoinsTheMenusWindowsThatExist) {
    TempFolders folders;
    auto prompt = ScriptedPrompt::install();
    App::Event_Open();
    Commands::open(Window::Receive, 0);
    ASSERT_NE(receiveWindow.find(), nullptr);
    EXPECT_TRUE(receiveWindow.find()->isVisible());
    Commands::open(Window::WriteProgram);
    EXPECT_TRUE(writesnd::instance().isVisible());
    // Closed again, so later cases in the same process get the keyboard.
    receiveWindow.find()->close();
    writesnd::instance().close();
}
