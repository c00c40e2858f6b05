// The performance surfaces: a key pressed with the mouse on the piano window,
// drawn and put on screen (target under 1 ms, and only the key's own
// rectangle repainted), and one evaluation of the XY pad that moves all four
// of its parameters down the edit road to the output (under 0.2 ms).
#include "app/AppLifecycle.h"
#include "app/ui/CompositionRoot.h"
#include "midi/MidiPort.h"
#include "perform/PadPresets.h"
#include "perform/Piano.h"
#include "perform/ui/GrandPiano_Class.h"
#include "perform/ui/VPiano.h"
#include "widgets/ui/Pictures.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <memory>

namespace {

// Everything the keyboard repaints.
class PaintedRegion : public QObject {
public:
    QRegion region;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

// Counts what reaches the output without keeping it.
class CountingOutput : public MidiOutput {
public:
    qint64 bytes = 0;
    QString portName() const override { return QStringLiteral("bench"); }
    bool send(const QByteArray& b) override {
        bytes += b.size();
        return true;
    }
};

}  // namespace

// The press as the keyboard takes it from the mouse: the key's note-on, the
// status line, the key drawn into the keyboard's buffer and its rectangle put
// on screen. The release, which repaints the whole keyboard once, is left out.
static void BM_PianoKeyPressRepaintsItsKey(benchmark::State& state) {
    if (Pictures::key_Cd().isNull() || Pictures::key_Sd().isNull())
        return state.SkipWithError("the generated pictures are missing");
    auto window = std::unique_ptr<VPiano>(&VPiano::window());
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->show();
    QApplication::processEvents();
    GrandPiano_Class* keys = window->GrandP();
    PaintedRegion painted;
    keys->installEventFilter(&painted);
    const int key = 16;  // E of the second octave
    const QPoint at(Piano::keyLeft(key) + 9, 80);
    QRegion pressed;
    for (auto _ : state) {
        painted.region = QRegion();
        keys->press(at.x(), at.y());
        QApplication::processEvents();
        state.PauseTiming();
        pressed = painted.region;
        keys->releaseAll();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    keys->removeEventFilter(&painted);
    if (pressed != QRegion(keys->keyRect(key))) state.SkipWithError("the press repainted more than its key");
    state.counters["painted_px"] = double(pressed.boundingRect().width() * pressed.boundingRect().height());
}
BENCHMARK(BM_PianoKeyPressRepaintsItsKey)->Unit(benchmark::kMicrosecond);

// The pad swept back and forth along its diagonal, so that every
// evaluation gives each of the "Effect" pad's four parameters a new value:
// each goes into its control, the edit buffer and out as an NRPN.
static void BM_PadEvaluation(benchmark::State& state) {
    QTemporaryDir prefs;
    const QByteArray oldPrefs = qgetenv("ZERU5_PREFS_DIR");
    qputenv("ZERU5_PREFS_DIR", prefs.path().toLocal8Bit());
    {
        const Registration wiring = CompositionRoot::install();
        App::Event_Open();
        auto out = std::make_shared<CountingOutput>();
        MidiPorts::setOutput(out);
        PadPresets::PadPresetClass presets;
        PadPresets::PadMemory memory;
        int step = 0, evaluations = 0;
        for (auto _ : state) {
            // 0..170 and back: no two neighbouring positions are equal.
            const int p = step < 170 ? step : 340 - step;
            step = (step + 1) % 340;
            evaluations += PadPresets::Pad_Drag(memory, presets, p, 170 - p) ? 1 : 0;
        }
        MidiPorts::setOutput(nullptr);
        state.counters["changed"] = benchmark::Counter(double(evaluations), benchmark::Counter::kAvgIterations);
        state.counters["bytes_out"] = benchmark::Counter(double(out->bytes), benchmark::Counter::kAvgIterations);
    }
    qputenv("ZERU5_PREFS_DIR", oldPrefs);
}
BENCHMARK(BM_PadEvaluation)->Unit(benchmark::kMicrosecond);
