// The whole bank browser strip, 32 grids of 16 programs in two rows with
// every row visible, repainted as the window system would: target under
// 16 ms, one frame, in each of the three row views.
#include "SideBySide.h"
#include "banks/ui/BankLista_cont.h"
#include "base/Preferences_Module.h"
#include "model/Declaration_Module.h"
#include "model/ui/RowPainter.h"

#include <benchmark/benchmark.h>
#include <QImage>
#include <QPainter>

namespace {

void fillMirror() {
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
}

// The strip shown in one row view (0 expanded, 1 names, 2 names and
// categories), painted once: the first paint polishes the lists.
struct Strip {
    explicit Strip(int mode) {
        fillMirror();
        const int rowHeight = mode == 0 ? 48 : mode == 1 ? 20 : 32;
        Preferences_Module::ED_Bank_Mode = 1;
        // Tall enough for 16 rows in each grid of both rows.
        const int gridHeight = 16 * rowHeight + 4;
        widget.resize(16 * 240, (gridHeight + 20) * 2 + 24);
        widget.Event_Open();
        widget.setGridMode(1);
        for (int i = 0; i < 32; ++i) widget.changeGridView(i, mode);
        widget.setGridListIndex(5, 3);
        widget.setAttribute(Qt::WA_DontShowOnScreen);
        widget.show();
        target = QImage(widget.size(), QImage::Format_ARGB32_Premultiplied);
        repaint();
    }
    void repaint() {
        widget.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    BankLista_cont widget;
    QImage target;
};

}  // namespace

static void BM_RepaintWholeStrip(benchmark::State& state) {
    Strip strip(int(state.range(0)));
    for (auto _ : state) strip.repaint();
}
BENCHMARK(BM_RepaintWholeStrip)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same after every program has changed (a whole set received or
// loaded): no row looks as it did at the last paint.
static void BM_RepaintWholeStripAllChanged(benchmark::State& state) {
    Strip strip(int(state.range(0)));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        int n = 0;
        for (auto& bank : Declaration_Module::TX5_PROG)
            for (auto& prog : bank)
                if (prog) prog->SetNameA(QStringLiteral("Set %1 No %2").arg(round).arg(n++));
        state.ResumeTiming();
        strip.repaint();
    }
}
BENCHMARK(BM_RepaintWholeStripAllChanged)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The names view's repaint beside the least a repaint of its 512 names can
// cost: the same 512 names drawn with drawText, in the names' font and ink,
// where the rows put them, into a picture of the strip's size. Taken in
// turns in each iteration, so both see the same load of the machine, and
// timed in CPU time; the repaint is to take at most twice the plain
// drawing's time.
static void BM_RepaintNamesBesideDrawText(benchmark::State& state) {
    Strip strip(1);
    QImage plain(strip.target.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<std::pair<QPoint, QString>> names;
    for (int b = 0; b < 32; ++b) {
        const QRect grid = strip.widget.gridPlace(b);
        for (int p = 0; p < 16; ++p)
            names.emplace_back(grid.topLeft() + QPoint(50, p * 20 + 13),
                               Declaration_Module::TX5_PROG[size_t(b)][size_t(p)]->Name());
    }
    QFont font = ProgramRowInk::RowPainter::baseFont();
    font.setPixelSize(ProgramRowInk::kName.size);
    plain.fill(Qt::black);
    const auto drawNames = [&] {
        QPainter g(&plain);
        g.setFont(font);
        g.setPen(QColor(ProgramRowInk::kName.plain));
        for (const auto& [at, name] : names) g.drawText(at, name);
    };
    drawNames();
    SideBySide pair;
    for (auto _ : state)
        pair.iterate(
            state,
            [&] {
                drawNames();
                benchmark::DoNotOptimize(plain.constBits());
            },
            [&] { strip.repaint(); });
    pair.report(state, "drawText", "repaint");
}
BENCHMARK(BM_RepaintNamesBesideDrawText)->Unit(benchmark::kMillisecond)->UseManualTime();
