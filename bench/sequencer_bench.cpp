#include "midi/MidiOutQueue.h"
#include "midi/MidiPort.h"
#include "midi/ModuleNew.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "model/UndoClass.h"
#include "model/Zud_2_Module.h"
#include "sequencer/SeqFunctions.h"
#include "sequencer/Seq_Class.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"

#include <benchmark/benchmark.h>

namespace {
// The editor's road with the simulated instrument on the output: a full
// 64-step sequence on five tracks, every track ticked, the whole range.
struct SequenceRig {
    ZeruSim sim;
    Registration router = ModuleNew::installRouter();
    SequenceRig() {
        Zud_2_Module::Load_D12_Parameters();
        Declaration_Module::EVL_EDIT = std::make_shared<QRN_program>();
        Declaration_Module::EVL_EDIT->SetData(ZeruSim::defaultProgram(0, 0));
        newUpdateModule::UNDO_PARAM = std::make_shared<UndoClass>();
        MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
        auto model = std::make_shared<Seq_Class>();
        Declaration_Module::EVL_EDIT->setByte(QRN_program::SeqLengthOffset, 64);
        for (int t = 0; t < Seq_Class::Tracks; ++t) {
            model->Track_E[size_t(t)] = true;
            for (int s = 0; s < Seq_Class::Steps; ++s) {
                Declaration_Module::EVL_EDIT->setSeq_NOTE(t, s, 40 + s % 24);
                Declaration_Module::EVL_EDIT->setSeq_VEL(t, s, 100);
            }
        }
        model->SeqFunEnd = Seq_Class::LastStep;
        SeqNote_Module::Seq64 = model;
    }
    ~SequenceRig() {
        MidiPorts::setOutput(nullptr);
        SeqNote_Module::Seq64.reset();
    }
};
}  // namespace

// One function over all five tracks: the bytes, the NRPN burst to the port,
// one undo step and one edit-buffer dump.
static void BM_SeqFunctionAllTracks(benchmark::State& state) {
    SequenceRig rig;
    const QString name = SeqFunctions::functionNames().at(int(state.range(0)));
    for (auto _ : state) {
        SeqFunctions::ApplyFunction(name);
        state.PauseTiming();
        rig.sim.clearLog();
        newUpdateModule::UNDO_PARAM = std::make_shared<UndoClass>();
        SeqNote_Module::Seq64->SeqFunStart = 0;
        SeqNote_Module::Seq64->SeqFunEnd = Seq_Class::LastStep;
        state.ResumeTiming();
    }
    state.SetLabel(name.toStdString());
}
BENCHMARK(BM_SeqFunctionAllTracks)->DenseRange(0, 9);

namespace {
// An output as a real port has it: the transport's chunks joined into whole
// messages and handed to the platform through the pacer, at the ALSA road's
// budget. The platform here takes everything; the pacer still holds back
// what goes past one slice's bytes.
class PacedOutput final : public MidiOutput {
public:
    QString portName() const override { return QStringLiteral("paced"); }
    bool send(const QByteArray& bytes) override {
        for (const QByteArray& message : joiner_.feed(bytes)) pacer_.enqueue(message);
        return true;
    }
    int pending() const { return pacer_.pendingMessages(); }

private:
    SysexJoiner joiner_;
    MidiSendPacer pacer_{[](const QByteArray&) { return MidiSendPacer::Offer::Taken; },
                         MidiSendPacer::Budget{2048, 100, 20}};
};
}  // namespace

// "Reset Track" over all five tracks on a paced port: the call queues its
// NRPN burst and returns; the pacer hands the bytes on over the following
// slices, so the window is never held up by the cable's speed. The counter
// tells how many messages were still waiting when the call returned.
static void BM_SeqResetOnAPacedPort(benchmark::State& state) {
    SequenceRig rig;
    const QString name = SeqFunctions::functionNames().at(0);
    double waiting = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto port = std::make_shared<PacedOutput>();
        MidiPorts::setOutput(port);
        state.ResumeTiming();
        SeqFunctions::ApplyFunction(name);
        state.PauseTiming();
        waiting += port->pending();
        MidiPorts::setOutput(nullptr);
        newUpdateModule::UNDO_PARAM = std::make_shared<UndoClass>();
        SeqNote_Module::Seq64->SeqFunStart = 0;
        SeqNote_Module::Seq64->SeqFunEnd = Seq_Class::LastStep;
        state.ResumeTiming();
    }
    state.SetLabel(name.toStdString());
    state.counters["messages_waiting"] = waiting / double(state.iterations());
}
BENCHMARK(BM_SeqResetOnAPacedPort);
