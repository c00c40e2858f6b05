// Start-up to the first paint of the main window with the full editor page.
//
// The yardstick is the whole process: the editor launched with
// ZERU5_EXIT_AT_FIRST_PAINT beside zeru5-bare-window (a bare window of the
// same size that leaves at its first paint the same way), one after the
// other, each launch timed from its start to the end of its first paint and
// its minor page faults counted up to then (the memory it touched on the
// way). The ratios of the two are the start-up cost the editor adds; each
// should stay within twice the bare window.
// The in-process benchmarks below tell where the editor's own part goes.
#include "app/AppLifecycle.h"
#include "app/ui/CompositionRoot.h"
#include "editor/ui/EditX.h"
#include "midi/MidiPort.h"
#include "midi/ui/RtMidiClient.h"
#include "model/Declaration_Module.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>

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

// One launch up to the program's first paint: the milliseconds from the
// launch until that paint was done and the minor page faults the process had
// taken by then (it says both as it leaves: the moment on the steady clock,
// and its own count). Empty when it did not leave cleanly or did not say.
struct Launch {
    double ms = -1;
    double faults = -1;
    bool ok() const { return ms >= 0 && faults >= 0; }
};

Launch launchToFirstPaint(const QString& program, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProgram(program);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto launched = std::chrono::steady_clock::now();
    p.start();
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    const QByteArray said = p.readAllStandardOutput();
    const qsizetype at = said.lastIndexOf("first paint ");
    if (at < 0) return {};
    // "first paint <ns> faults <n>"
    const QList<QByteArray> words = said.mid(at).trimmed().split(' ');
    if (words.size() < 5 || words[3] != "faults") return {};
    bool nsOk = false, faultsOk = false;
    const qlonglong paintedNs = words[2].toLongLong(&nsOk);
    const qlonglong faults = words[4].toLongLong(&faultsOk);
    if (!nsOk || !faultsOk) return {};
    const auto painted = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(paintedNs));
    return {std::chrono::duration<double, std::milli>(painted - launched).count(), double(faults)};
}

}  // namespace

// The editor with the platform's MIDI as it launches, and the bare window,
// side by side; the counters give the mean time and minor page faults of
// each and the two ratios.
static void BM_WholeProcessStartUpBesideABareWindow(benchmark::State& state) {
    const QString dir = QCoreApplication::applicationDirPath();
    const QString editor = dir + QStringLiteral("/zeru5"), bare = dir + QStringLiteral("/zeru5-bare-window");
    QTemporaryDir prefs;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZERU5_EXIT_AT_FIRST_PAINT"), QStringLiteral("1"));
    env.insert(QStringLiteral("ZERU5_PREFS_DIR"), prefs.path());
    // One launch each first: the settings files of a first start are
    // written, and both programs are in the disk cache.
    if (!launchToFirstPaint(bare, env).ok() || !launchToFirstPaint(editor, env).ok()) {
        state.SkipWithError("zeru5 or zeru5-bare-window did not leave at its first paint");
        return;
    }
    Launch bareSum{0, 0}, editorSum{0, 0};
    for (auto _ : state) {
        const Launch b = launchToFirstPaint(bare, env);
        const Launch e = launchToFirstPaint(editor, env);
        if (!b.ok() || !e.ok()) {
            state.SkipWithError("a launch did not leave at its first paint");
            return;
        }
        bareSum.ms += b.ms;
        bareSum.faults += b.faults;
        editorSum.ms += e.ms;
        editorSum.faults += e.faults;
    }
    const double n = double(state.iterations());
    state.counters["bare_ms"] = bareSum.ms / n;
    state.counters["editor_ms"] = editorSum.ms / n;
    state.counters["ratio"] = editorSum.ms / bareSum.ms;
    state.counters["bare_faults"] = bareSum.faults / n;
    state.counters["editor_faults"] = editorSum.faults / n;
    state.counters["faults_ratio"] = editorSum.faults / bareSum.faults;
}
BENCHMARK(BM_WholeProcessStartUpBesideABareWindow)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// Argument 1: with the platform's MIDI as the application opens it
// (ZERU5_MIDI_API picks it); 0: without MIDI ports, to tell the two apart.
static void BM_StartUpToFirstPaintOfMainWindow(benchmark::State& state) {
    Prefs prefs;
    const Registration midiPorts = state.range(0) == 1 ? RtMidiPorts::install() : Registration();
    const Registration wiring = CompositionRoot::install();
    for (auto _ : state) {
        App::Event_Open();
        EditX window;
        waitForPaint(window, *window.surface());
        benchmark::DoNotOptimize(window.isVisible());
    }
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
