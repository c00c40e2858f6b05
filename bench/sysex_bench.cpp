// Packing and unpacking a program beside a plain copy of the same 4096 bytes:
// each codec step should stay within three times the copy.
#include "midi/ZZZZZ.h"
#include "model/KLR_Zip.h"
#include "model/QRN_program.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace {
QByteArray benchBlock() {
    QByteArray b(KLR_Zip::BlockSize, '\0');
    for (int i = 0; i < b.size(); ++i) b[i] = char((i * 73 + 11) & 0xFF);
    return b;
}
}  // namespace

// The copy a codec step is measured against: a fresh 4096-byte array filled
// from the block, as the codec allocates and fills its result.
static void BM_SysexPlainCopy(benchmark::State& state) {
    const QByteArray block = benchBlock();
    for (auto _ : state) {
        QByteArray copy(block.size(), Qt::Uninitialized);
        std::memcpy(copy.data(), block.constData(), size_t(block.size()));
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * block.size());
}
BENCHMARK(BM_SysexPlainCopy);

static void BM_SysexPack(benchmark::State& state) {
    const QByteArray block = benchBlock();
    for (auto _ : state) {
        QByteArray packed = KLR_Zip::PackData(block);
        benchmark::DoNotOptimize(packed.data());
    }
    state.SetBytesProcessed(state.iterations() * block.size());
}
BENCHMARK(BM_SysexPack);

static void BM_SysexUnpack(benchmark::State& state) {
    QRN_program p;
    p.SetData(benchBlock());
    const QByteArray dump = ZZZZZ::Format_Z5_program(p, 3, 4);
    for (auto _ : state) {
        QByteArray block = KLR_Zip::UnPackData(dump);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetBytesProcessed(state.iterations() * KLR_Zip::BlockSize);
}
BENCHMARK(BM_SysexUnpack);
