/*
 * Times two small steps on programs: copying one full block into another, and formatting every
 * label for 32 banks of 16 programs.
 */
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"

#include <benchmark/benchmark.h>

static void BM_ProgramCopy(benchmark::State& state) {
    QRN_program a;
    a.SetData(QByteArray(QRN_program::BlockSize, '\x11'));
    QRN_program b;
    for (auto _ : state) {
        b.CopyFrom(a);
        // Passing the destination's bytes to DoNotOptimize keeps the copy from being optimized
        // away.
        benchmark::DoNotOptimize(b.Data.data());
    }
}
BENCHMARK(BM_ProgramCopy);

static void BM_ProgramLabels(benchmark::State& state) {
    // Each iteration formats 512 labels, one for each bank and program pair.
    for (auto _ : state)
        for (int bank = 0; bank < 32; ++bank)
            for (int prg = 0; prg < 16; ++prg) benchmark::DoNotOptimize(Declaration_Module::FormatPrg(bank, prg));
}
BENCHMARK(BM_ProgramLabels);
