// The patch maker's program menu, built afresh from the bank mirror on every
// press of a picker: 546 items, target under 5 ms.
#include "generators/PatchAssembly.h"
#include "model/Declaration_Module.h"

#include <benchmark/benchmark.h>

namespace {

void fillMirror() {
    for (int b = 0; b < PatchAssembly::Banks; ++b)
        for (int p = 0; p < PatchAssembly::Programs; ++p) {
            auto prog = std::make_shared<QRN_program>();
            prog->SetData(QByteArray(QRN_program::BlockSize, '\0'));
            prog->SetNameA(QStringLiteral("  Picker %1  ").arg(b * 16 + p));
            Declaration_Module::TX5_PROG[size_t(b)][size_t(p)] = prog;
        }
}

void BM_PatchMakerProgramMenu(benchmark::State& state) {
    fillMirror();
    for (auto _ : state) {
        std::vector<Seams::MenuItem> menu = PatchAssembly::programMenu();
        benchmark::DoNotOptimize(menu.data());
    }
}
BENCHMARK(BM_PatchMakerProgramMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
