// The spooler's window: views, DONE, the slider and keys that must not cancel.
#include "../banks/ManagerInitialize.h"
#include "LibrarianFixture.h"

#include "library/ui/WinPrgSend.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QWindow>

TEST_F(LibrarianTest, SpoolerWindowViewsDoneAndSlider) {
    WinPrgSend_supportModule::TimerSpoolPeriod = 0;  // settings not read yet
    ProgramWriteSpool spool;
    spool.set_Boxes("Write/Replace Programs: ", "U-1 Prog 1  . . . U-1 Prog 2 in the Bank?");
    spool.reset_BCKP();
    spool.queue("Transmitting... U-1 01  A", libProgram("A", 1, 1), 0, 0);
    spool.queue("Transmitting... U-1 02  B", libProgram("B", 1, 2), 0, 1);
    WinPrgSend w(spool);
    EXPECT_EQ(w.size(), QSize(449, 90));
    EXPECT_EQ(w.TM->value(), 150);
    EXPECT_EQ(w.ButTM->text(), QStringLiteral("150 mS"));
    EXPECT_EQ(WinPrgSend_supportModule::TimerSpoolPeriod, 150);
    EXPECT_EQ(w.Label_B->text(), QStringLiteral("U-1 Prog 1  . . . U-1 Prog 2 in the Bank?"));

    w.PushMORE_Action();
    EXPECT_EQ(w.height(), 400);
    EXPECT_FALSE(w.ButDone->isVisibleTo(&w)) << "nothing to store before a series has ended";
    w.TM->setValue(300);
    EXPECT_EQ(w.ButTM->text(), QStringLiteral("300 mS"));

    w.PushOK_Action();
    EXPECT_EQ(w.LB->count(), 1);
    w.reject();  // Escape or a close while running
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(spool.closed());
    spool.TimerSpool_Action();
    spool.TimerSpool_Action();
    EXPECT_EQ(w.LB->count(), 2);
    EXPECT_TRUE(w.ButDone->isVisibleTo(&w));
    w.ButDone_Action();
    EXPECT_TRUE(spool.closed());
    EXPECT_EQ(mirror(0, 1)->trimName(), QStringLiteral("B"));
}

// More and Less change the window's height while it is shown: it grows and
// shrinks in place, its top-left corner where the window was shown, both
// as the window reports it and as its native window asks the window system.
void growsAndShrinksInPlace(WinPrgSend& w) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, kHangGuardMs));
    const QPoint shownAt = w.pos();
    ASSERT_NE(shownAt, QPoint(0, 0)) << "shown away from the screen's corner";
    for (const int height : {WinPrgSend::ExpandedHeight, WinPrgSend::CollapsedHeight}) {
        SCOPED_TRACE(height == WinPrgSend::ExpandedHeight ? "More" : "Less");
        w.PushMORE->click();
        EXPECT_EQ(w.size(), QSize(WinPrgSend::Width, height));
        EXPECT_EQ(w.pos(), shownAt);
        ASSERT_NE(w.windowHandle(), nullptr);
        EXPECT_EQ(w.windowHandle()->position(), shownAt);
    }
}

TEST(SpoolerWindowStarted, MoreAndLessKeepTheWindowsTopLeftCorner) {
    StartedEditor editor;
    bool shown = false;
    initializeFromTheBankManager(editor, 0, 4, [&](WinPrgSend& w) {
        shown = true;
        growsAndShrinksInPlace(w);
        w.PushCAN->click();
    });
    EXPECT_TRUE(shown);
}
