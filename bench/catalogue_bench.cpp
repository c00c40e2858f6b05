#include "model/Declaration_Module.h"
#include "model/Zud_2_Module.h"

#include <benchmark/benchmark.h>

// The whole catalogue as start-up builds it: fresh entries, every section
// routine, the sequencer bytes, the global table and the NRPN map.
static void BM_LoadD12Parameters(benchmark::State& state) {
    ModelSelect::MODEL_ID = 54;
    for (auto _ : state) {
        Zud_2_Module::Load_D12_Parameters();
        benchmark::DoNotOptimize(Zud_2_Module::PAMP.data());
    }
}
BENCHMARK(BM_LoadD12Parameters)->Unit(benchmark::kMicrosecond);

// A received NRPN finding its entry, for every number the map covers.
static void BM_NrpnLookup(benchmark::State& state) {
    ModelSelect::MODEL_ID = 54;
    Zud_2_Module::Load_D12_Parameters();
    for (auto _ : state)
        for (int n = 0; n < Zud_2_Module::ParameterCount; ++n)
            benchmark::DoNotOptimize(Zud_2_Module::parameterForNrpn(n));
}
BENCHMARK(BM_NrpnLookup);
