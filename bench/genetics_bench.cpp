// The genetics view's three costly paths: breeding 100 children (target
// under 2 ms), one repaint of a parent picker grid (under 2 ms) and filling
// the top offspring to its 20,001 programs (under 100 ms).
#include "banks/ui/QrnGridCont.h"
#include "generators/GeneratParClass.h"
#include "generators/ui/SndMutCont.h"
#include "model/Declaration_Module.h"

#include <benchmark/benchmark.h>
#include <QCheckBox>
#include <QImage>

namespace {

ProgramPtr program(const QByteArray& name, int seed) {
    QByteArray block(QRN_program::BlockSize, '\0');
    // Different bytes in the two parents, so every slot has a range to use.
    for (int i = 0; i < QRN_program::NameOffset; ++i) block[i] = char((i * 7 + seed) % 100);
    block.replace(QRN_program::NameOffset, QRN_program::NameLength, name.leftJustified(20, ' '));
    auto p = std::make_shared<QRN_program>();
    p->SetData(block);
    return p;
}

void fillFirstBank() {
    for (int p = 0; p < 16; ++p)
        Declaration_Module::TX5_PROG[0][size_t(p)] = program(QByteArray("Parent ").append(QByteArray::number(p)), p);
}

}  // namespace

static void BM_Breed100Children(benchmark::State& state) {
    const ProgramPtr first = program("Mother", 3), second = program("Father", 40);
    GeneratParClass gen;
    const int mode = int(state.range(0));
    std::uint64_t seed = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gen.breed(mode, *first, *second, GeneratorRandom::seeded(seed++)));
        benchmark::DoNotOptimize(Declaration_Module::MW_Kid[99].get());
    }
}
BENCHMARK(BM_Breed100Children)
    ->Arg(GeneratParClass::Mix)
    ->Arg(GeneratParClass::Morph)
    ->Arg(GeneratParClass::Mutate)
    ->Arg(GeneratParClass::Random)
    ->Unit(benchmark::kMillisecond);

// The mother's grid of the panel listing a bank, with a row chosen and the
// list scrolled, repainted as the window system would.
static void BM_RepaintPickerGrid(benchmark::State& state) {
    fillFirstBank();
    SndMutCont panel;
    panel.OpenMe();
    panel.AutoA->setChecked(false);
    QrnGridCont& grid = *panel.PrGM;
    grid.SetPosition(3);
    grid.Row = 5;
    panel.setAttribute(Qt::WA_DontShowOnScreen);
    panel.show();
    QImage target(grid.size(), QImage::Format_ARGB32_Premultiplied);
    grid.render(&target);
    for (auto _ : state) {
        grid.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_RepaintPickerGrid)->Unit(benchmark::kMillisecond);

// From empty to full: each program copied into the list and given its row.
static void BM_FillTopOffspring(benchmark::State& state) {
    SndMutCont panel;
    const ProgramPtr kid = program("Top Kid", 9);
    for (auto _ : state) {
        state.PauseTiming();
        panel.BUT_CT_Changed();
        state.ResumeTiming();
        for (int i = 0; i < Declaration_Module::TopKidsSlots; ++i) panel.AddToTopOf(*kid);
        benchmark::DoNotOptimize(Declaration_Module::TopKidsCount);
    }
    panel.BUT_CT_Changed();
}
BENCHMARK(BM_FillTopOffspring)->Unit(benchmark::kMillisecond);
