// The main of every test program: a QApplication on the offscreen platform,
// so widget tests run headless, then GoogleTest. The editor's wiring
// (CompositionRoot) is installed for the whole run, as main installs it, so
// a command works in a test only when it works in the editor. Before each case every module's
// state is put back as at start and the windows a case left open are closed,
// so the cases of a program pass run together in one process as well as one
// by one. The program ends as the editor does (ProcessEnd).
#include "app/ui/CompositionRoot.h"
#include "app/ui/ProcessEnd.h"
#include "base/StateReset.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

// Leaks of third-party libraries that our code cannot free, suppressed in
// every test program's own run: ctest starts a case without the settings
// the scripts give the sanitizers (scripts/lsan.supp holds the same lines).
extern "C" const char* __lsan_default_suppressions() { return "leak:jack_ringbuffer_create\nleak:libfontconfig.so\n"; }

namespace {
// The application's own menu bar and its menus (pop-ups, so top-level
// widgets too) live for the whole run, as in main.
bool inApplicationBar(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (w->objectName() == QLatin1String("MenuBarApp")) return true;
    return false;
}

void closeLeftoverWindows() {
    // Held by QPointer: deleting one window may delete another it owns.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!inApplicationBar(w)) windows << w;
    for (const QPointer<QWidget>& w : windows) delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ResetBeforeEachCase : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        // Windows first: closing one may still touch module state.
        closeLeftoverWindows();
        StateReset::resetAll();
    }
};
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // What a case writes to the application folder without a folder of its
    // own (a dialog's remembered folder, say) never reaches the user's.
    QTemporaryDir prefs;
    if (qgetenv("ZERU5_PREFS_DIR").isEmpty()) qputenv("ZERU5_PREFS_DIR", prefs.path().toLocal8Bit());
    QApplication app(argc, argv);
    const Registration wiring = CompositionRoot::install();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachCase);
    const int status = RUN_ALL_TESTS();
    // What the last case left is let go as before a case, and the program
    // ends as the editor does: at once while its MIDI server line still works.
    closeLeftoverWindows();
    StateReset::resetAll();
    return ProcessEnd::leave(status);
}
