// Start-up to a shown main window: the open sequence, the main window with
// its load of the bank mirror, and the first paint. Target: well under 1 s.
#include "app/Declaration_Module.h"
#include "app/ui/AppLifecycle.h"
#include "editor/ui/EditX.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_StartUpToShownMainWindow(benchmark::State& state) {
    QTemporaryDir prefs;
    const QByteArray old = qgetenv("ZERU5_PREFS_DIR");
    qputenv("ZERU5_PREFS_DIR", prefs.path().toLocal8Bit());
    for (auto _ : state) {
        App::Event_Open();
        EditX window;
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
    qputenv("ZERU5_PREFS_DIR", old);
}
BENCHMARK(BM_StartUpToShownMainWindow)->Unit(benchmark::kMillisecond)->Iterations(5);
