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
