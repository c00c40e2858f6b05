#pragma once
// In the editor started as main starts it: the bank manager on a bank, its
// first rows selected, the list's pop-up "Initialize: ...", and OK in the
// write window (or what `shown` does there). Returns when the write window
// has closed.

#include "banks/ui/P_BANK.h"
#include "library/ui/ListBox_Prog_Class.h"
#include "library/ui/WinPrgSend.h"
#include "midi/Program_Module.h"
#include "support/StartedEditor.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <functional>

inline constexpr int kInitializeEntry = 3;  // the pop-up's tag for "Initialize: "

inline void initializeFromTheBankManager(
    StartedEditor& ed, int bank, int rows,
    std::function<void(WinPrgSend&)> shown = [](WinPrgSend& w) { w.PushOK->click(); }) {
    StartedEditor::choose(*ed.window, QStringLiteral("FileZeru5BankManagerLibrarian"));
    P_BANK* manager = P_BANK::existing();
    ASSERT_TRUE(manager);
    Program_Module::Cur_SBn = bank;
    Program_Module::Cur_SPr = 0;
    ListBox_Prog_Class& list = *manager->PrgGrid;
    list.blocked = true;
    list.clearSelection();
    list.setCurrentRow(0, QItemSelectionModel::NoUpdate);
    for (int r = 0; r < rows; ++r) list.item(r)->setSelected(true);
    list.blocked = false;
    ed.menus->answers = {kInitializeEntry};
    // The write window is modal: OK is pressed from inside its loop.
    QTimer::singleShot(0, [shown = std::move(shown)] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* spool = qobject_cast<WinPrgSend*>(w); spool && spool->isVisible()) return shown(*spool);
    });
    ASSERT_TRUE(list.PopUp(0, 0));
    ASSERT_FALSE(ed.menus->shown.empty());
    EXPECT_TRUE(ed.menus->shown.back().back().text.startsWith(QStringLiteral("Initialize: ")));
}
