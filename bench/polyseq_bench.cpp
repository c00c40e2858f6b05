// The Poly Sequencer window offscreen, the simulated instrument on the
// output: a full refresh from a program (target under 8 ms), a scroll step
// of the note surface (under 2 ms), one step of a velocity drag (under
// 1 ms), and a sequencer function with the window open and closed (open at
// most 1.5 times closed). Each step ends with what it left to paint painted.
#include "midi/MidiPort.h"
#include "midi/ModuleNew.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "model/UndoClass.h"
#include "model/Zud_2_Module.h"
#include "sequencer/SeqEditorState.h"
#include "sequencer/SeqFunctions.h"
#include "sequencer/Seq_Class.h"
#include "sequencer/ui/SeqGP.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QMouseEvent>
#include <QWindow>
#include <memory>

namespace {

// A busy sequence of our own: 64 steps, five tracks, notes of one to three
// steps, the pitches spread so the surface has much to draw.
QByteArray busySequence(int shift) {
    QRN_program p;
    p.SetData(ZeruSim::defaultProgram(0, 0));
    p.setByte(QRN_program::SeqLengthOffset, 64);
    for (int t = 0; t < Seq_Class::Tracks; ++t)
        for (int s = 0; s < Seq_Class::Steps; ++s) {
            const bool tied = (s + t) % 3 == 2;
            p.setSeq_TIE(t, s, tied ? 1 : 0);
            p.setSeq_REST(t, s, 0);
            p.setSeq_NOTE(t, s, tied ? 0 : 36 + (s * 7 + t * 5 + shift) % 48);
            p.setSeq_VEL(t, s, tied ? 0 : 40 + (s * 11 + t) % 88);
        }
    return p.Data;
}

struct WindowRig {
    ZeruSim sim;
    Registration router = ModuleNew::installRouter();
    std::unique_ptr<SeqGP> window;
    QByteArray programs[2] = {busySequence(0), busySequence(5)};

    // A closed rig has no window: the function's bytes reach no view.
    explicit WindowRig(bool open = true) {
        Zud_2_Module::Load_D12_Parameters();
        Declaration_Module::EVL_EDIT = std::make_shared<QRN_program>();
        Declaration_Module::EVL_EDIT->SetData(programs[0]);
        newUpdateModule::UNDO_PARAM = std::make_shared<UndoClass>();
        SeqNote_Module::Seq64 = std::make_shared<Seq_Class>();
        MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
        if (!open) return;
        window = std::make_unique<SeqGP>();
        // Shown on the offscreen platform, so each step's repaint is really
        // painted; a window kept off the screen would paint nothing.
        window->show();
        while (!window->windowHandle()->isExposed()) QApplication::processEvents();
        window->SeqPE->Sequencer_SetValue_PS(0);
        window->SeqPE->Center_This(0);
        QApplication::processEvents();
    }
    ~WindowRig() {
        window.reset();
        Seqen_Module::state().SeqWin_ON = false;
        MidiPorts::setOutput(nullptr);
        SeqNote_Module::Seq64.reset();
    }
    SeqEditCon& body() const { return *window->SeqPE; }
};

// What every program shown does to the open window: all canvases redrawn
// from the edit buffer, alternating between two sequences.
void BM_PolySeqRefreshFromProgram(benchmark::State& state) {
    WindowRig rig;
    int i = 0;
    for (auto _ : state) {
        Declaration_Module::EVL_EDIT->SetData(rig.programs[++i & 1]);
        rig.window->Sequencer_SetValue_All();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_PolySeqRefreshFromProgram)->Unit(benchmark::kMillisecond);

void BM_PolySeqSurfaceScrollStep(benchmark::State& state) {
    WindowRig rig;
    int i = 0;
    for (auto _ : state) {
        rig.body().Slider_T->SetPosition(40 + (++i & 1), true);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_PolySeqSurfaceScrollStep)->Unit(benchmark::kMillisecond);

// One move of a held velocity drag: the value, its NRPN to the instrument
// and the follow-up of the surface and the caption row.
void BM_PolySeqVelocityDragStep(benchmark::State& state) {
    WindowRig rig;
    QWidget* row = rig.body().SqS_Vel;
    const QPointF at(3 * 30 + 10, 30);
    QMouseEvent press(QEvent::MouseButtonPress, at, row->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(row, &press);
    int i = 0;
    for (auto _ : state) {
        const QPointF to(at.x(), 20 + (++i & 1) * 40);
        QMouseEvent move(QEvent::MouseMove, to, row->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(row, &move);
        QApplication::processEvents();
        state.PauseTiming();
        rig.sim.clearLog();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PolySeqVelocityDragStep)->Unit(benchmark::kMillisecond);

// "Cycle Left" over all five tracks and all 64 steps: the bytes, their
// NRPNs, the undo step, the closing dump and, with the window open, what the
// window draws of it. The two run side by side so they compare in one run.
void seqFunction(benchmark::State& state, bool open) {
    WindowRig rig(open);
    Seq_Class& m = *SeqNote_Module::Seq64;
    m.Track_E.fill(false);
    for (int t = 0; t < Seq_Class::Tracks; ++t) m.Track_E[size_t(t)] = true;
    m.SeqFunStart = 0;
    m.SeqFunEnd = Seq_Class::LastStep;
    const QString cycle = QStringLiteral("Cycle Left");
    QApplication::processEvents();
    for (auto _ : state) {
        SeqFunctions::ApplyFunction(cycle);
        QApplication::processEvents();
        state.PauseTiming();
        rig.sim.clearLog();
        newUpdateModule::UNDO_PARAM = std::make_shared<UndoClass>();
        state.ResumeTiming();
    }
    state.SetLabel(cycle.toStdString());
}
void BM_SeqFunctionWindowOpen(benchmark::State& state) { seqFunction(state, true); }
BENCHMARK(BM_SeqFunctionWindowOpen)->Unit(benchmark::kMillisecond);
void BM_SeqFunctionWindowClosed(benchmark::State& state) { seqFunction(state, false); }
BENCHMARK(BM_SeqFunctionWindowClosed)->Unit(benchmark::kMillisecond);

}  // namespace
