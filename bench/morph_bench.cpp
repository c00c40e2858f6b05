// The morpher's two costs: recomputing the 101 steps when the pair or the
// exclusions change (target under 1 ms), and one slider step, the graph
// composed and the screen painted (target under 2 ms).
#include "generators/GeneratParClass.h"
#include "generators/ui/MorphScreen.h"
#include "model/Zud_2_Module.h"
#include "sim/ZeruSim.h"

#include <benchmark/benchmark.h>
#include <QPainter>

namespace {

// Two programs that differ in every slot.
void setPair(GeneratParClass& gen) {
    Zud_2_Module::Load_D12_Parameters();
    gen.MOM_D12 = std::make_shared<QRN_program>();
    gen.MOM_D12->SetData(ZeruSim::defaultProgram(0, 0));
    QByteArray b = ZeruSim::defaultProgram(4, 3);
    for (int s = 0; s <= gen.GenPar_Count; ++s) b[gen.GenPar_Inx[size_t(s)]] = char(s % 100 + 20);
    gen.DAD_D12 = std::make_shared<QRN_program>();
    gen.DAD_D12->SetData(b);
}

void BM_MorphSteps(benchmark::State& state) {
    GeneratParClass gen;
    setPair(gen);
    for (auto _ : state) benchmark::DoNotOptimize(gen.Morph_Function());
}
BENCHMARK(BM_MorphSteps)->Unit(benchmark::kMicrosecond);

void BM_MorphSliderStep(benchmark::State& state) {
    GeneratParClass gen;
    setPair(gen);
    gen.Morph_Function();
    MorphGraph graph;
    graph.InitializeMe(gen, 10, 10, 607, 130);
    MorphScreenClass screen;
    screen.setBounds(10, 10, 607, 130);
    QImage canvas(607, 130, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        graph.SetGraph(gen, screen.PPP, step);
        // What the screen's paint does: one copy of its picture.
        QPainter g(&canvas);
        g.drawImage(0, 0, screen.PPP);
        step = (step + 7) % GeneratParClass::kMorphSteps;
    }
}
BENCHMARK(BM_MorphSliderStep)->Unit(benchmark::kMicrosecond);

}  // namespace
