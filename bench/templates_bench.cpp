// A library of 1,000 sequencer templates opened as the window opens it (the
// list file read and cut into templates, the window made) and its grid
// painted once: target under 50 ms.
#include "base/WholeFile.h"
#include "files/KLR_FileL_Templates.h"
#include "model/QRN_program.h"
#include "sequencer/Seq_Module.h"
#include "sequencer/ui/TemplateGrid.h"
#include "sequencer/ui/TemplateLibWin.h"

#include <benchmark/benchmark.h>
#include <QImage>
#include <QTemporaryDir>

static void BM_OpenAndPaintTemplateLibrary(benchmark::State& state) {
    for (int i = 0; i < 1000; ++i) {
        QByteArray block(QRN_program::BlockSize, '\0');
        block.replace(QRN_program::NameOffset, 20,
                      QByteArray("Template ").append(QByteArray::number(i)).leftJustified(20));
        Seq_Module::SEQ_COL.add(block);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("library.zeru5_seq"));
    WholeFile::writeAtomic(path, KLR_FileL_Module::Save_Sequencer_Templates());
    QImage target(321, 244, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        Seq_Module::SEQ_COL.clear();
        KLR_FileL_Module::Load_Sequencer_Templates(WholeFile::read(path, qint64(1) << 30).bytes);
        TemplateLibWin window(TemplateLibWin::Sequencer);
        window.grid()->refresh();
        window.grid()->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["templates"] = Seq_Module::SEQ_COL.count();
    Seq_Module::SEQ_COL.clear();
}
BENCHMARK(BM_OpenAndPaintTemplateLibrary)->Unit(benchmark::kMillisecond);
