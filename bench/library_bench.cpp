// A library of 10,000 programs: loading and saving its file (target under
// 0.5 s each) and finding a name in it (target under 10 ms).
#include "library/Library_Class.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace {
constexpr int kPrograms = 10000;

const QByteArray& bigLibraryFile() {
    static const QByteArray file = [] {
        Library_Class lib;
        for (int i = 0; i < kPrograms; ++i) {
            QByteArray b(QRN_program::BlockSize, char(i & 0x7F));
            b.replace(QRN_program::NameOffset, QRN_program::NameLength,
                      QByteArray("Program ").append(QByteArray::number(i)).leftJustified(20, ' '));
            lib.AddItem(b, i % 26);
        }
        return lib.file_Collect();
    }();
    return file;
}
}  // namespace

// What the save is measured against: one fresh array of the file's size
// filled from it, as the writer allocates and fills the image.
static void BM_LibraryPlainCopy(benchmark::State& state) {
    const QByteArray& file = bigLibraryFile();
    for (auto _ : state) {
        QByteArray copy(file.size(), Qt::Uninitialized);
        std::memcpy(copy.data(), file.constData(), size_t(file.size()));
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_LibraryPlainCopy)->Unit(benchmark::kMillisecond);

static void BM_LibraryLoad10000(benchmark::State& state) {
    const QByteArray& file = bigLibraryFile();
    for (auto _ : state) {
        Library_Class lib;
        benchmark::DoNotOptimize(lib.file_Load(file));
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_LibraryLoad10000)->Unit(benchmark::kMillisecond);

static void BM_LibrarySave10000(benchmark::State& state) {
    Library_Class lib;
    lib.file_Load(bigLibraryFile());
    for (auto _ : state) {
        QByteArray out = lib.file_Collect();
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_LibrarySave10000)->Unit(benchmark::kMillisecond);

// The last program of the last category: the search walks all 10,000.
static void BM_LibraryNameSearch10000(benchmark::State& state) {
    Library_Class lib;
    lib.file_Load(bigLibraryFile());
    for (auto _ : state) benchmark::DoNotOptimize(lib.find_Name(QStringLiteral("program 9999")));
    if (lib.find_Name(QStringLiteral("program 9999")).first < 0) state.SkipWithError("name not found");
}
BENCHMARK(BM_LibraryNameSearch10000)->Unit(benchmark::kMillisecond);
