// Painting the virtual controls offscreen at zoom 1: every control of the
// editor page once (target under 4 ms) and a single knob (under 20 µs).
#include "editor/ui/ControlPainter.h"
#include "model/Declaration_Module.h"
#include "model/QrNVirCont.h"
#include "model/Zud_2_Module.h"
#include "widgets/ui/KnobPictures.h"
#include "widgets/ui/Pictures.h"

#include <benchmark/benchmark.h>
#include <QImage>
#include <QPainter>
#include <vector>

namespace {

struct Page {
    std::vector<QrNVirCont*> parameters;
    std::vector<QrNOtherCont*> frontPanel;
};

// The catalogue and the pictures as start-up leaves them; false when the
// generated pictures are missing (nothing would be drawn).
bool prepare() {
    static const bool ready = [] {
        ModelSelect::MODEL_ID = 54;
        Zud_2_Module::Load_D12_Parameters();
        return KnobPictures::Load_Knob_PH() && !Pictures::Ledpro3_on().isNull() && !Pictures::Label_LCD().isNull();
    }();
    return ready;
}

Page editorPage() {
    Page page;
    for (QrNVirCont& c : Zud_2_Module::ParV)
        if (c.isDrawn() && c.Section() >= 1 && c.Section() <= 20) page.parameters.push_back(&c);
    using namespace Zud_2_Module;
    for (const auto& c : {VolCntr, SeqPlayCntr, SeqRecCntr, HoldCntr, FactCntr, BankCntr})
        page.frontPanel.push_back(c.get());
    for (const auto& c : ProgCntr) page.frontPanel.push_back(c.get());
    return page;
}

}  // namespace

static void BM_PaintEveryControlOfTheEditorPage(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("the generated pictures are missing");
    const Page page = editorPage();
    // The page at zoom 1 is wider than any panel row; the controls' own
    // rectangles are in their panels' coordinates, so one panel-sized canvas
    // holds them all.
    QImage canvas(1500, 480, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&canvas);
        for (QrNVirCont* c : page.parameters) ControlPainter::get_Image(p, *c);
        for (QrNOtherCont* c : page.frontPanel) ControlPainter::GetImage(p, *c);
        p.end();
        benchmark::DoNotOptimize(canvas.constBits());
    }
    state.counters["controls"] = double(page.parameters.size() + page.frontPanel.size());
}
BENCHMARK(BM_PaintEveryControlOfTheEditorPage)->Unit(benchmark::kMillisecond);

static void BM_PaintOneKnob(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("the generated pictures are missing");
    QrNVirCont& depth = Zud_2_Module::ParV[47];
    QImage canvas(400, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&canvas);
    int value = 0;
    for (auto _ : state) {
        depth.face().xValue = value++ & 127;
        ControlPainter::get_Image(p, depth);
    }
    p.end();
    benchmark::DoNotOptimize(canvas.constBits());
}
BENCHMARK(BM_PaintOneKnob)->Unit(benchmark::kMicrosecond);
