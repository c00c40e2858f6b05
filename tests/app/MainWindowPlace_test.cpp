// The main window reopens where the user left it, restart after restart,
// under a desktop that puts a frame around it (the offscreen desktop adds
// a 2-pixel frame, as a window manager adds its title bar and borders):
// the place kept and the place restored are both the client area's, so the
// frame is never added twice. A place off the screen comes back on it.
#include "base/Preferences_Module.h"
#include "support/HangGuard.h"
#include "support/StartedEditor.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTest>
#include <optional>

namespace {

const QRect kArea(0, 28, 1280, 972);

struct EditorRun {
    QByteArray settings;  // "zeru5rf.ini" as the quit left it
    QRect opened;         // the client area as the window first showed
    QRect frameOpened;
    QRect left;  // the client area at the quit
};

// A window manager's frame with a title bar, told once the window shows.
const QMargins kTitleBar(1, 20, 1, 1);

// One run of the editor on the settings the last run wrote (none at a first
// start), on the available area `area` of a desktop whose frame is
// `titleBar` when given (else the platform's own); the user drags the window
// by its frame to `dragTo` when given, then quits.
EditorRun runOnce(const QByteArray& settings, std::optional<QPoint> dragTo = std::nullopt,
                  std::optional<QMargins> titleBar = std::nullopt, const QRect& area = kArea) {
    EditorRun run;
    StateReset::resetAll();
    StartedEditor ed(
        [&](const TempFolders& f) {
            if (!settings.isEmpty()) f.writePref(Preferences_Module::PREF_File_Name(), settings);
        },
        area.size());
    ed.screen->origin = area.topLeft();
    ed.screen->frame = titleBar;
    ed.window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(ed.window.get(), kHangGuardMs));
    // What the first paint leaves for the next turn of the loop.
    QCoreApplication::processEvents();
    run.opened = ed.window->geometry();
    run.frameOpened = titleBar ? run.opened.marginsAdded(*titleBar) : ed.window->frameGeometry();
    if (dragTo) ed.window->move(*dragTo);  // a window manager moves the frame
    run.left = ed.window->geometry();
    App::QuitWithoutQuestion();
    QFile file(ed.folders.prefs() + QLatin1Char('/') + Preferences_Module::PREF_File_Name());
    if (file.open(QIODevice::ReadOnly)) run.settings = file.readAll();
    return run;
}

}  // namespace

TEST(MainWindowPlace, ReopensWhereItWasLeftRestartAfterRestart) {
    const EditorRun first = runOnce({}, QPoint(37, 81));
    ASSERT_FALSE(first.settings.isEmpty());
    ASSERT_NE(first.left.topLeft(), QPoint(37, 81)) << "the desktop gives the window a frame";
    EditorRun run = first;
    for (int restart = 1; restart <= 3; ++restart) {
        run = runOnce(run.settings);
        EXPECT_EQ(run.opened, first.left) << "restart " << restart;
        EXPECT_EQ(run.frameOpened.topLeft(), QPoint(37, 81)) << "restart " << restart;
    }
}

TEST(MainWindowPlace, APlaceOffTheScreenComesBackOnIt) {
    const EditorRun gone = runOnce({}, QPoint(1500, 400));
    const EditorRun back = runOnce(gone.settings);
    EXPECT_TRUE(kArea.contains(back.frameOpened)) << back.frameOpened.x() << "," << back.frameOpened.y();
    EXPECT_EQ(back.opened.size(), gone.left.size());
}

// The desktop tells the frame only once the window is on the screen; a
// first start has no corner to restore, and the title bar must not begin
// above the screen, nor a border left of it.
TEST(MainWindowPlace, AFirstStartKeepsTheTitleBarOnTheScreen) {
    for (const QRect& area : {QRect(0, 0, 1280, 1000), kArea}) {
        const EditorRun first = runOnce({}, std::nullopt, kTitleBar, area);
        EXPECT_TRUE(area.contains(first.frameOpened))
            << first.frameOpened.x() << "," << first.frameOpened.y() << " in " << area.y();
    }
}

// A corner kept from the last run is the client area's, under the same
// title bar: restored as it was, the frame not added again.
TEST(MainWindowPlace, ASavedCornerUnderATitleBarIsRestoredAsItWas) {
    const EditorRun left = runOnce({}, QPoint(37, 81));
    const EditorRun back = runOnce(left.settings, std::nullopt, kTitleBar);
    EXPECT_EQ(back.opened, left.left);
    EXPECT_TRUE(kArea.contains(back.frameOpened));
}
