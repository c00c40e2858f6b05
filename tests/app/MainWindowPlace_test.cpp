// The main window reopens where the user left it, restart after restart,
// under a desktop that puts a frame around it (the offscreen desktop adds
// a 2-pixel frame, as a window manager adds its title bar and borders):
// the place kept and the place restored are both the client area's, so the
// frame is never added twice. A place off the screen comes back on it.
#include "base/Preferences_Module.h"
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

// One run of the editor on the settings the last run wrote (none at a first
// start); the user drags the window by its frame to `dragTo` when given,
// then quits.
EditorRun runOnce(const QByteArray& settings, std::optional<QPoint> dragTo = std::nullopt) {
    EditorRun run;
    StateReset::resetAll();
    StartedEditor ed(
        [&](const TempFolders& f) {
            if (!settings.isEmpty()) f.writePref(Preferences_Module::PREF_File_Name(), settings);
        },
        kArea.size());
    ed.screen->origin = kArea.topLeft();
    ed.window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(ed.window.get()));
    run.opened = ed.window->geometry();
    run.frameOpened = ed.window->frameGeometry();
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
