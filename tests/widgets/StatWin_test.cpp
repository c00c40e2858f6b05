/*
 * Checks StatWin::showStatus, which opens or reuses the one status window held by statWindow and
 * restarts its one-second single-shot timer. The window hands every key to the installed keyboard
 * player. The last case checks WindowSlot itself, which makes a window on demand and forgets it
 * once it is closed.
 */
#include "widgets/ui/StatWin.h"
#include "support/HangGuard.h"
#include "support/SeamRecorders.h"
#include "widgets/ui/WindowRegistry.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {
// Records every key it is offered and treats only z as a shortcut; both keys must still arrive.
class Keys : public KeyboardPlayer {
public:
    std::vector<QString> keys;
    bool isShortcut(const QString& key, bool) override {
        keys.push_back(key);
        return key == QStringLiteral("z");
    }
};
}  // namespace

TEST(StatWin, StatusLinesKeepOneWindowUntilTheTimerCloses) {
    // A 275 x 20 window on this 1275 x 820 screen centres at ((1275 - 275) / 2, (820 - 20) / 2),
    // which is (500, 400).
    const auto screen = FixedScreenSize::install({1275, 820});
    StatWin::showStatus("Octave 3");
    StatWin* w = statWindow.find();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->size(), QSize(275, 20));
    EXPECT_EQ(w->pos(), QPoint(500, 400)) << "a new window is centred";
    EXPECT_EQ(w->Stat->text(), QStringLiteral("Octave 3"));
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_TRUE(w->Timer1->isSingleShot());
    EXPECT_EQ(w->Timer1->interval(), 1000);

    w->move(5, 5);
    StatWin::showStatus("Note Velocity: 90");
    EXPECT_EQ(statWindow.find(), w) << "the same window shows the newest line";
    EXPECT_EQ(w->Stat->text(), QStringLiteral("Note Velocity: 90"));
    EXPECT_EQ(w->pos(), QPoint(5, 5));
    EXPECT_TRUE(w->Timer1->isActive());

    // Called directly, as the timer's timeout would call it.
    w->Timer1_Action();
    EXPECT_EQ(statWindow.find(), nullptr) << "closed, and never touched again";
    StatWin::showStatus("Octave 4");
    ASSERT_NE(statWindow.find(), nullptr);
    EXPECT_EQ(statWindow.find()->pos(), QPoint(500, 400)) << "a fresh window, centred again";
}

TEST(StatWin, TheTimerClosesTheWindowOnItsOwn) {
    StatWin::showStatus("Octave 2");
    QPointer<StatWin> w = statWindow.find();
    w->Timer1->setInterval(1);  // the same single shot, sooner
    // Restarts the timer with the new interval; the QPointer above stays valid to hold even after
    // the window is deleted.
    w->restartTimer();
    EXPECT_TRUE(QTest::qWaitFor([] { return statWindow.find() == nullptr; }, kHangGuardMs));
}

TEST(StatWin, EveryKeyGoesToTheKeyboardPlayer) {
    Keys keys;
    Registration r = keyboardPlayer.install(keys);
    StatWin::showStatus("Octave 2");
    StatWin* w = statWindow.find();
    QTest::keyClick(w, Qt::Key_Z);
    QTest::keyClick(w, Qt::Key_Q);
    EXPECT_EQ(keys.keys, (std::vector<QString>{QStringLiteral("z"), QStringLiteral("q")}));
}

TEST(WindowSlot, ASecondReferenceAfterACloseMakesAFreshWindow) {
    int made = 0;
    WindowSlot<QWidget> slot([&] {
        ++made;
        return new QWidget;
    });
    EXPECT_EQ(slot.find(), nullptr);
    QWidget& first = slot.open();
    EXPECT_EQ(&slot.open(), &first);
    EXPECT_EQ(made, 1);
    QPointer<QWidget> gone = &first;
    first.show();
    first.close();
    EXPECT_EQ(slot.find(), nullptr) << "counted as gone before Qt deletes it";
    QWidget& second = slot.open();
    EXPECT_EQ(made, 2);
    // The first widget is deleted later, after the second has already been made.
    EXPECT_TRUE(QTest::qWaitFor([&] { return gone.isNull(); }, kHangGuardMs));
    EXPECT_EQ(slot.find(), &second);
    slot.destroy();
    EXPECT_EQ(slot.find(), nullptr);
}
