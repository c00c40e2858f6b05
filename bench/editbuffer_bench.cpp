#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "model/UndoClass.h"
#include "model/Zud_2_Module.h"
#include "model/ui/ProgramRows.h"

#include <benchmark/benchmark.h>
#include <QPainter>

// One recorded step with the undo stack held at its bound: the copy of the
// block plus, every tenth step, the cut of the ten oldest snapshots.
static void BM_UndoRecordAtBound(benchmark::State& state) {
    Declaration_Module::EVL_EDIT = std::make_shared<QRN_program>();
    Declaration_Module::EVL_EDIT->SetData(QByteArray(QRN_program::BlockSize, '\x11'));
    UndoClass undo;
    for (int i = 0; i < 101; ++i) undo.Add_Data(QStringLiteral("step"));
    for (auto _ : state) {
        undo.Add_Data(QStringLiteral("step"));
        benchmark::DoNotOptimize(undo.DATA_U.size());
    }
    state.counters["snapshots"] = undo.undoCount();
}
BENCHMARK(BM_UndoRecordAtBound);

// Showing a whole program: every control value from the block.
static void BM_DisplaySound(benchmark::State& state) {
    Zud_2_Module::Load_D12_Parameters();
    QRN_program p;
    p.SetData(QByteArray(QRN_program::BlockSize, '\x22'));
    for (auto _ : state) p.Display_Sound();
}
BENCHMARK(BM_DisplaySound);

// A screenful of expanded bank-grid rows.
static void BM_PaintExpandedRows(benchmark::State& state) {
    QRN_program p;
    p.SetData(QByteArray(QRN_program::BlockSize, '\0'));
    p.SetNameA(QStringLiteral("Bench Program"));
    p.setByte(218, 1);
    QImage img(230, 48 * 16, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter g(&img);
        for (int row = 0; row < 16; ++row)
            QRN_programRows::ROW_DRAW_exp(p, row == 3, 0, row, g, QRect(0, 48 * row, 230, 48), 24);
    }
}
BENCHMARK(BM_PaintExpandedRows);
