// The bank browser paints every row of its 32 grids (512 rows) through the
// grid panel's own cell painter, in each of the three views: target under
// 16 ms, one frame.
#include "banks/ui/BankLista_cont.h"
#include "model/Declaration_Module.h"

#include <benchmark/benchmark.h>
#include <QPainter>

namespace {
// Fills all 32 banks of 16 with zeroed blocks named "Program N", N being b * 16 + p (bank 2,
// program 5 gives "Program 37"), padded to 20 characters; the category is p % 26, so each bank
// uses categories 0 to 15.
void fillMirror() {
    for (int b = 0; b < 32; ++b)
        for (int p = 0; p < 16; ++p) {
            QByteArray block(QRN_program::BlockSize, '\0');
            block.replace(QRN_program::NameOffset, QRN_program::NameLength,
                          QByteArray("Program ").append(QByteArray::number(b * 16 + p)).leftJustified(20, ' '));
            block[QRN_program::CategoryOffset] = char(p % 26);
            // Byte 218 follows the parity of p, so neighbouring rows differ in it.
            block[218] = char(p & 1);
            auto prog = std::make_shared<QRN_program>();
            prog->SetData(block);
            Declaration_Module::TX5_PROG[size_t(b)][size_t(p)] = prog;
        }
}
}  // namespace

static void BM_Paint512Rows(benchmark::State& state) {
    fillMirror();
    BankLista_cont panel;
    panel.Event_Open();
    const int mode = int(state.range(0));
    // Row height of each view: 0 gives 48, 1 gives 20, 2 gives 32; the canvas holds exactly 16
    // such rows.
    const int height = mode == 0 ? 48 : mode == 1 ? 20 : 32;
    for (int i = 0; i < 32; ++i) panel.PgGrid(i).Change_View(mode);
    QImage target(230, height * 16, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // All 32 grids paint over the same 230-wide canvas, one painter per grid, and only row 3
        // gets the last flag true.
        for (int i = 0; i < 32; ++i) {
            QPainter g(&target);
            for (int r = 0; r < 16; ++r)
                panel.PgGrid_CellPaint(panel.PgGrid(i), g, QRect(0, r * height, 230, height), r, r == 3);
        }
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_Paint512Rows)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
