// A library of 10,000 programs: loading and saving its file (target under
// 0.5 s each; the quit's save at most twice a plain durable write of the
// same bytes) and finding a name in it (target under 10 ms).
#include "PlainDurableWrite.h"
#include "SideBySide.h"
#include "library/Library_Class.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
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

// The quit's save of the 10,000-program library (41 MB) into the application
// folder, beside a plain durable write of the same bytes: one write, fsync,
// rename. The save is to take at most twice as long.
namespace {
struct BenchFolder {
    QTemporaryDir dir;
    QByteArray old = qgetenv("ZERU5_PREFS_DIR");
    BenchFolder() { qputenv("ZERU5_PREFS_DIR", dir.path().toLocal8Bit()); }
    ~BenchFolder() { qputenv("ZERU5_PREFS_DIR", old); }
};
}  // namespace

static void BM_LibraryQuitSave10000(benchmark::State& state) {
    BenchFolder folder;
    Library_Class lib;
    lib.file_Load(bigLibraryFile());
    for (auto _ : state) {
        const Library_Class::SaveReport r = lib.PreSave_Lib();
        if (!r.written) state.SkipWithError(r.error.toStdString().c_str());
    }
    state.SetBytesProcessed(state.iterations() * bigLibraryFile().size());
}
BENCHMARK(BM_LibraryQuitSave10000)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_LibraryPlainDurableWrite(benchmark::State& state) {
    BenchFolder folder;
    const QByteArray& file = bigLibraryFile();
    const QByteArray target = QFile::encodeName(folder.dir.filePath(QStringLiteral("plain")));
    for (auto _ : state)
        if (!plainDurableWrite(target, file)) state.SkipWithError("plain write failed");
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_LibraryPlainDurableWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// The last program of the last category: the search walks all 10,000.
static void BM_LibraryNameSearch10000(benchmark::State& state) {
    Library_Class lib;
    lib.file_Load(bigLibraryFile());
    for (auto _ : state) benchmark::DoNotOptimize(lib.find_Name(QStringLiteral("program 9999")));
    if (lib.find_Name(QStringLiteral("program 9999")).first < 0) state.SkipWithError("name not found");
}
BENCHMARK(BM_LibraryNameSearch10000)->Unit(benchmark::kMillisecond);

// The start-up load of the 10,000-program library file (41 MB) from the
// application folder, beside a plain fread of the same file into a fresh
// buffer, taken in turns in each iteration so that both see the same load
// of the machine. The counters give the CPU time and the minor page faults
// (memory touched for the first time) of each, and the two ratios; the load
// is to take at most 1.5 times the fread's time.
static void BM_LibraryLoadBesideFread(benchmark::State& state) {
    BenchFolder folder;
    const QString path = folder.dir.filePath(Library_Class::AutoSave_File_Name());
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bigLibraryFile()) != bigLibraryFile().size()) {
            state.SkipWithError("cannot write the library file");
            return;
        }
    }
    const QByteArray name = QFile::encodeName(path);
    const size_t size = size_t(bigLibraryFile().size());
    SideBySide pair;
    for (auto _ : state)
        pair.iterate(
            state,
            [&] {
                std::FILE* f = std::fopen(name.constData(), "rb");
                char* buffer = static_cast<char*>(std::malloc(size));
                const size_t got = f && buffer ? std::fread(buffer, 1, size, f) : 0;
                benchmark::DoNotOptimize(buffer);
                std::free(buffer);
                if (f) std::fclose(f);
                if (got != size) state.SkipWithError("fread fell short");
            },
            [&] {
                Library_Class lib;
                if (lib.PreLoad_Lib().records != kPrograms) state.SkipWithError("the library did not load whole");
                benchmark::DoNotOptimize(lib.DATAS.data());
            });
    pair.report(state, "fread", "load");
}
BENCHMARK(BM_LibraryLoadBesideFread)->Unit(benchmark::kMillisecond)->UseManualTime();
