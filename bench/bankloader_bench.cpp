// The bank loader and the bank saver on a whole instrument's worth of
// programs. Goals: a 2,403,840-byte SysEx file of 512 program dumps split,
// checked and sorted into the source banks in under 20 ms; the saver's file
// of all 32 mirror banks built in under 20 ms.
#include "banks/SourceBanks.h"
#include "files/KLR_FileL_Sysex.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"
#include "sim/ZeruSim.h"

#include <benchmark/benchmark.h>

static void BM_LoadAllBanksSysexFile(benchmark::State& state) {
    QByteArray file;
    ZeruSim sim;
    for (int b = 0; b < 32; ++b)
        for (int p = 0; p < 16; ++p) file += sim.programDump(b, p);
    for (auto _ : state) {
        KLR_FileL_Module::SortSysexFile(file);
        if (!SourceBanks::LoadSysexColection(KLR_FileL_Module::ProgramDumps()))
            state.SkipWithError("the file loaded nothing");
    }
    if (SourceBanks::loaded().size() != 32) state.SkipWithError("not every bank was loaded");
    state.SetBytesProcessed(int64_t(state.iterations()) * file.size());
}
BENCHMARK(BM_LoadAllBanksSysexFile)->Unit(benchmark::kMillisecond);

static void BM_SaverFileOfAllBanks(benchmark::State& state) {
    for (int b = 0; b < 32; ++b)
        for (int p = 0; p < 16; ++p) {
            auto prg = std::make_shared<QRN_program>();
            prg->SetData(ZeruSim::defaultProgram(b, p));
            Declaration_Module::TX5_PROG[size_t(b)][size_t(p)] = prg;
        }
    QList<int> all;
    for (int b = 0; b < 32; ++b) all << b;
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray image = KLR_FileL_Module::BanksAsSysex(all);
        size = image.size();
        benchmark::DoNotOptimize(image.constData());
    }
    if (size != 2403840) state.SkipWithError("the file is not 32 banks of dumps");
}
BENCHMARK(BM_SaverFileOfAllBanks)->Unit(benchmark::kMillisecond);
