// The bank strip under the editor page opens dimmed on the packet road: the
// curtain covers all of it at whatever width the window opens, and the first
// click anywhere on it, over any bank, lifts it. On the long-message road
// nothing dims.
#include "WiredEditor.h"

#include "banks/Bank_Module.h"
#include "banks/ui/BankLista_cont.h"
#include "banks/ui/PRBK_cont.h"
#include "base/Preferences_Module.h"
#include "base/StateReset.h"
#include "editor/ui/VoicesCont.h"
#include "midi/MidiPort.h"
#include "midi/MidiTransport.h"
#include "midi/Program_Module.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "support/StartedEditor.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

struct Opening {
    int screenWidth;
    int savedWidth;  // 0: a first start
    int bank;        // the grid clicked, 0 being USER 1
};

// The window opened as the case says, shown, with its strip under the page.
struct StartedStrip {
    std::unique_ptr<StartedEditor> editor;
    PRBK_cont* strip = nullptr;

    explicit StartedStrip(const Opening& o) {
        if (o.savedWidth) {
            Preferences_Module::ED_WIN_W = o.savedWidth;
            Preferences_Module::ED_WIN_H = 900;
        }
        editor = std::make_unique<StartedEditor>([](const TempFolders&) {}, QSize(o.screenWidth, 1000));
        // The splash covers the window for its first seconds and is gone
        // before the user clicks: here it never comes.
        editor->window->TimerIntr()->stop();
        editor->window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor->window.get(), kHangGuardMs));
        strip = editor->window->VOC()->PRX();
    }

    // Where the middle of a bank's grid lies in the window.
    QPoint middleOf(int bank) const {
        BankLista_PgGrid& grid = strip->BankHolder()->PgGrid(bank);
        return grid.mapTo(editor->window.get(), grid.rect().center());
    }

    QWidget* under(QPoint inWindow) const { return editor->window->childAt(inWindow); }

    void clickAt(QPoint inWindow) const {
        QWidget* target = under(inWindow);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(editor->window.get(), inWindow));
    }
};

}  // namespace

TEST(DimmedStrip, TheCurtainCoversTheWholeStripAndTheFirstClickOnAnyBankLiftsIt) {
    const Opening openings[] = {
        {1280, 0, 0},     // a first start: 1,159 wide
        {1280, 0, 3},     // USER 4
        {1280, 0, 4},     // USER 5
        {1024, 0, 3},     // the narrowest opening
        {1440, 1400, 4},  // a wide window kept from the last run
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(testing::Message() << o.screenWidth << " wide screen, bank " << o.bank);
        StateReset::resetAll();  // a new run
        StartedStrip s(o);
        ASSERT_TRUE(s.strip->isVisible()) << "the strip shows under the page";
        ASSERT_TRUE(Bank_Module::DIMMER_PRX) << "and opens dimmed";
        CurtContainer* curtain = s.strip->COURTAIN();
        EXPECT_EQ(curtain->geometry(), s.strip->rect());

        const QPoint bank = s.middleOf(o.bank);
        ASSERT_TRUE(s.strip->rect().contains(s.strip->mapFrom(s.editor->window.get(), bank))) << "in sight";
        EXPECT_EQ(s.under(bank), curtain) << "the curtain takes the click, not the grid";
        s.clickAt(bank);
        EXPECT_FALSE(Bank_Module::DIMMER_PRX) << "one click lifts it";
        EXPECT_TRUE(curtain->isHidden());
        BankLista_PgGrid& grid = s.strip->BankHolder()->PgGrid(o.bank);
        EXPECT_TRUE(grid.isEnabled());
        EXPECT_TRUE(grid.isAncestorOf(s.under(bank))) << "the next click reaches the grid";
    }
}

// Still dimmed from the start, the curtain follows the strip as the window
// is resized, wider and narrower.
TEST(DimmedStrip, TheCurtainFollowsTheStripAsTheWindowIsResized) {
    StartedStrip s({1280, 0, 0});
    ASSERT_TRUE(Bank_Module::DIMMER_PRX);
    for (const int width : {1024, 1159, 1254, 1100}) {
        s.editor->window->resize(width, s.editor->window->height());
        QCoreApplication::processEvents();
        EXPECT_EQ(s.strip->COURTAIN()->geometry(), s.strip->rect()) << width;
        const QPoint farRight = s.strip->mapTo(s.editor->window.get(), QPoint(s.strip->width() - 3, 60));
        EXPECT_EQ(s.under(farRight), s.strip->COURTAIN()) << width;
    }
}

// With the bank browser in front (Ctrl+B) nothing dims it: the first click
// on a row selects that program, shows it and sends it.
TEST(DimmedStrip, InFrontTheBrowsersFirstClickSelectsAndSends) {
    StartedStrip s({1280, 0, 0});
    ZeruSim sim;
    MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
    StartedEditor::choose(*s.editor->window, QStringLiteral("FileProgramBanks"));
    ASSERT_FALSE(Bank_Module::DIMMER_PRX);
    constexpr int bank = 2;  // USER 3
    BankLista_PgGrid& grid = s.strip->BankHolder()->PgGrid(bank);
    const QPoint row =
        grid.viewport()->mapTo(s.editor->window.get(), grid.visualRect(grid.model()->index(0, 0)).center());
    ASSERT_TRUE(grid.isAncestorOf(s.under(row))) << "the click reaches the grid";
    sim.clearLog();

    s.clickAt(row);
    EXPECT_EQ(Program_Module::Cur_SBn, bank);
    EXPECT_EQ(Program_Module::Cur_SPr, 0);
    EXPECT_EQ(grid.selectedRows(), std::vector<int>{0});
    EXPECT_EQ(sim.currentBank(), bank) << "bank select went out";
    EXPECT_EQ(sim.currentProgram(), 0) << "program change went out";
    MidiPorts::setOutput(nullptr);
}

namespace {

// The road main takes from ZERU5_MIDI_BACKEND, for the object's life.
struct Road {
    explicit Road(bool longMessages) {
        if (longMessages) qputenv("ZERU5_MIDI_BACKEND", "pc");
    }
    ~Road() { qunsetenv("ZERU5_MIDI_BACKEND"); }
};

// The editor started as main starts it (the window shown, MIDI opened at
// its first paint), its port search finding the simulated instrument.
struct PaintedThenJoined : WiredInstrument, StartedEditor {
    PaintedThenJoined()
        : StartedEditor(
              [this](const TempFolders&) {
                  const QString instrument = QStringLiteral("ZERU 5:ZERU 5 MIDI 1");
                  simIn = midi.addDestination(instrument, [this](const QByteArray& m) { sim.receive(m); });
                  simOut = midi.addSource(instrument);
                  sim.setReplySink([this](const QByteArray& m, int) { midi.sendFromSource(simOut, m); });
              },
              {1280, 1000}, nullptr, MidiOpens::AtFirstPaint) {
        window->TimerIntr()->stop();  // the splash, gone before the user clicks
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get(), kHangGuardMs));
        EXPECT_TRUE(waitFor(portSearchOver));
    }
};

}  // namespace

// On either road, with the bank browser in front (Ctrl+B) the first click on
// a row, delivered to the widget under the pointer, selects that program and
// sends it. The window is made before MIDI opens, so before the road is
// taken from the environment as opening MIDI takes it.
TEST(DimmedStrip, InFrontOnEachRoadTheFirstClickOnARowSelectsAndSends) {
    for (const bool longMessages : {false, true}) {
        SCOPED_TRACE(longMessages ? "long-message road" : "packet road");
        StateReset::resetAll();  // a new run
        const Road road(longMessages);
        PaintedThenJoined ed;
        ASSERT_EQ(MidiTransport::state().MACX, !longMessages);
        EXPECT_EQ(Bank_Module::DIMMER_PRX, !longMessages) << "the strip under the page opens dimmed on packets only";

        StartedEditor::choose(*ed.window, QStringLiteral("FileProgramBanks"));
        constexpr int bank = 2, prog = 3;  // USER 3, 04
        BankLista_PgGrid& grid = ed.window->VOC()->PRX()->BankHolder()->PgGrid(bank);
        ASSERT_TRUE(grid.isVisible());
        const QPoint row = grid.viewport()->mapToGlobal(grid.visualRect(grid.model()->index(prog, 0)).center());
        QWidget* target = QApplication::widgetAt(row);
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(grid.isAncestorOf(target))
            << "the click reaches the grid, not " << target->metaObject()->className();
        ed.sim.clearLog();

        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFromGlobal(row));
        EXPECT_FALSE(Bank_Module::DIMMER_PRX);
        EXPECT_EQ(Program_Module::Cur_SBn, bank);
        EXPECT_EQ(Program_Module::Cur_SPr, prog);
        EXPECT_EQ(grid.selectedRows(), std::vector<int>{prog});
        EXPECT_TRUE(waitFor([&] { return ed.sim.currentBank() == bank && ed.sim.currentProgram() == prog; }))
            << "bank select and program change went out";
    }
}
