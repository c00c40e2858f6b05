// The bank manager's lists are disabled while the window is not the active
// one. A click on a row of the inactive window may reach the list before the
// desktop has told us the window is active again: that click still selects.
#include "banks/ui/P_BANK.h"
#include "library/ui/ListBox_Prog_Class.h"
#include "midi/MidiPort.h"
#include "model/Declaration_Module.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "support/HangGuard.h"
#include "support/StartedEditor.h"

#include <gtest/gtest.h>
#include <QTest>
#include <QWindow>

TEST(BankManagerFirstClick, AClickOnTheInactiveWindowsBankListSelectsTheRow) {
    StartedEditor ed;
    ZeruSim sim;
    MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
    ed.window->show();
    StartedEditor::choose(*ed.window, QStringLiteral("FileZeru5BankManagerLibrarian"));
    P_BANK* manager = P_BANK::existing();
    ASSERT_TRUE(manager);
    ASSERT_TRUE(QTest::qWaitForWindowActive(manager, kHangGuardMs));
    // The musician goes back to the main window, then clicks a row of the
    // bank manager; the press comes before any activation.
    ed.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ed.window.get(), kHangGuardMs));
    ASSERT_FALSE(manager->PrgGrid->isEnabled()) << "inactive, the lists are disabled";
    Program_Module::Cur_SBn = 2;
    sim.clearLog();

    ListBox_Prog_Class& list = *manager->PrgGrid;
    const QPoint row5 = list.viewport()->mapTo(manager, list.visualRect(list.model()->index(5, 0)).center());
    QTest::mouseClick(manager->windowHandle(), Qt::LeftButton, Qt::NoModifier, row5);

    EXPECT_EQ(Program_Module::Cur_SBn, 2);
    EXPECT_EQ(Program_Module::Cur_SPr, 5);
    EXPECT_EQ(list.selectedRows(), std::vector<int>{5});
    EXPECT_EQ(sim.currentBank(), 2) << "bank select went out";
    EXPECT_EQ(sim.currentProgram(), 5) << "program change went out";
    EXPECT_TRUE(list.isEnabled());
    MidiPorts::setOutput(nullptr);
}
