// Start-up to the first paint of the main window with the full editor page,
// measured beside a bare window of the same size painted the same way. The
// ratio of the two is the start-up cost the editor adds; it should stay
// within twice the bare window.
#include "app/AppLifecycle.h"
#include "app/Declaration_Module.h"
#include "app/ui/DesktopSteps.h"
#include "editor/ui/EditX.h"
#include "midi/MidiPort.h"
#include "midi/ui/RtMidiClient.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTemporaryDir>

namespace {

// Notes the first paint of the widget it watches.
class FirstPaint : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted = true;
        return false;
    }
};

void waitForPaint(QWidget& shown, QWidget& painted) {
    FirstPaint watch;
    painted.installEventFilter(&watch);
    shown.show();
    QDeadlineTimer deadline(5000);
    while (!watch.painted && !deadline.hasExpired()) QApplication::processEvents();
    painted.removeEventFilter(&watch);
}

struct Prefs {
    QTemporaryDir dir;
    QByteArray old = qgetenv("ZERU5_PREFS_DIR");
    Prefs() { qputenv("ZERU5_PREFS_DIR", dir.path().toLocal8Bit()); }
    ~Prefs() { qputenv("ZERU5_PREFS_DIR", old); }
};

}  // namespace

// Argument 1: with the platform's MIDI as the application opens it
// (ZERU5_MIDI_API picks it); 0: without MIDI ports, to tell the two apart.
static void BM_StartUpToFirstPaintOfMainWindow(benchmark::State& state) {
    Prefs prefs;
    if (state.range(0) == 1) RtMidiPorts::install();
    const Registration desktop = DesktopSteps::install();
    for (auto _ : state) {
        App::Event_Open();
        EditX window;
        waitForPaint(window, *window.surface());
        benchmark::DoNotOptimize(window.isVisible());
    }
    MidiPorts::setClientFactory(nullptr);
}
BENCHMARK(BM_StartUpToFirstPaintOfMainWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_FirstPaintOfABareWindow(benchmark::State& state) {
    for (auto _ : state) {
        QWidget window;
        window.resize(1074, 670);
        waitForPaint(window, window);
        benchmark::DoNotOptimize(window.isVisible());
    }
}
BENCHMARK(BM_FirstPaintOfABareWindow)->Unit(benchmark::kMillisecond)->Iterations(5);
