// The bank strip under the editor page opens dimmed: the curtain covers all
// of it at whatever width the window opens, and the first click anywhere on
// it, over any bank, lifts it.
#include "banks/Bank_Module.h"
#include "banks/ui/BankLista_cont.h"
#include "banks/ui/PRBK_cont.h"
#include "base/Preferences_Module.h"
#include "base/StateReset.h"
#include "editor/ui/VoicesCont.h"
#include "midi/MidiPort.h"
#include "midi/Program_Module.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "support/StartedEditor.h"

#include <gtest/gtest.h>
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
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor->window.get()));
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
