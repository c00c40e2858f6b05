// The whole bank browser strip, 32 grids of 16 programs in two rows with
// every row visible, repainted as the window system would: target under
// 16 ms, one frame, in each of the three row views.
#include "banks/ui/BankLista_cont.h"
#include "base/Preferences_Module.h"
#include "model/Declaration_Module.h"

#include <benchmark/benchmark.h>
#include <QImage>
#include <QPainter>

static void BM_RepaintWholeStrip(benchmark::State& state) {
    for (int b = 0; b < 32; ++b)
        for (int p = 0; p < 16; ++p) {
            QByteArray block(QRN_program::BlockSize, '\0');
            block.replace(QRN_program::NameOffset, QRN_program::NameLength,
                          QByteArray("Strip ").append(QByteArray::number(b * 16 + p)).leftJustified(20, ' '));
            block[QRN_program::CategoryOffset] = char((b + p) % 26);
            block[218] = char(p & 1);
            auto prog = std::make_shared<QRN_program>();
            prog->SetData(block);
            Declaration_Module::TX5_PROG[size_t(b)][size_t(p)] = prog;
        }
    const int mode = int(state.range(0));
    const int rowHeight = mode == 0 ? 48 : mode == 1 ? 20 : 32;
    Preferences_Module::ED_Bank_Mode = 1;
    BankLista_cont strip;
    // Tall enough for 16 rows in each grid of both rows.
    const int gridHeight = 16 * rowHeight + 4;
    strip.resize(16 * 240, (gridHeight + 20) * 2 + 24);
    strip.Event_Open();
    strip.setGridMode(1);
    for (int i = 0; i < 32; ++i) strip.changeGridView(i, mode);
    strip.setGridListIndex(5, 3);
    strip.setAttribute(Qt::WA_DontShowOnScreen);
    strip.show();
    QImage target(strip.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        strip.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_RepaintWholeStrip)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
