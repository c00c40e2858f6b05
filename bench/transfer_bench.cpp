// A full receive of all 32 banks (512 programs) with no pause between a reply
// and the next request, over an in-memory output whose instrument answers at
// once with dumps built beforehand: what is measured is the editor's own work
// per program (request, input road, unpacking, mirror, progress, pacing on
// the event loop). Goal: under 1 ms per program.
#include "banks/BankReceive.h"
#include "banks/BankReceiveWindow.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiPort.h"
#include "midi/Program_Module.h"
#include "model/Declaration_Module.h"
#include "sim/ZeruSim.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>

namespace {
// Answers F0 01 35 05 bank prog F7 with the prepared dump, through the input road.
class AnsweringOutput final : public MidiOutput {
public:
    AnsweringOutput() {
        ZeruSim sim;
        for (int b = 0; b < 32; ++b)
            for (int p = 0; p < 16; ++p) dumps_[b * 16 + p] = sim.programDump(b, p);
    }
    QString portName() const override { return QStringLiteral("bench:instrument"); }
    bool send(const QByteArray& bytes) override {
        if (bytes.size() == 7 && bytes.at(3) == 0x05) MIDI_Module::SysexFilter(dumps_[bytes.at(4) * 16 + bytes.at(5)]);
        return true;
    }

private:
    QByteArray dumps_[512];
};
}  // namespace

static void BM_ReceiveAllBanksNoPause(benchmark::State& state) {
    for (auto& bank : Declaration_Module::TX5_PROG)
        for (auto& p : bank) p = std::make_shared<QRN_program>();
    const Registration receiveWindow = BankReceiveWindow::install();
    MidiPorts::setOutput(std::make_shared<AnsweringOutput>());
    ReceiveView view;
    for (auto _ : state) {
        ReceiveRun run(view);
        run.setPauseMs(0);
        run.ShowREC(BankReceive::kAll);
        while (run.running()) QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // A run that ended early would measure nothing: the last slot must be there.
    if (Declaration_Module::TX5_PROG[31][15]->Data != ZeruSim().program(31, 15))
        state.SkipWithError("the receive did not fill the mirror");
    state.counters["per_program"] =
        benchmark::Counter(double(state.iterations()) * 512, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    MidiPorts::setOutput(nullptr);
}
BENCHMARK(BM_ReceiveAllBanksNoPause)->Unit(benchmark::kMillisecond);
