// The program editor page offscreen: a full repaint of its twenty panels at
// zoom 1 (target under 8 ms) and a zoom step, rescale and repaint (under
// 16 ms).
#include "base/Preferences_Module.h"
#include "editor/Group_Module.h"
#include "editor/ui/EditACon.h"
#include "editor/ui/Section_Class.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "model/Zud_2_Module.h"
#include "widgets/ui/KnobPictures.h"

#include <benchmark/benchmark.h>
#include <QImage>
#include <QPainter>
#include <memory>

namespace {

struct Page {
    std::unique_ptr<EditACon> page;
    QImage canvas;
};

// Built once, on the first call, and shared by both benchmarks: the model id, catalogue, knob
// pictures, group places, zoom 1 and a freshly initialized edit buffer are all set before the page
// is made, scaled to 1 and arranged.
Page& page() {
    static Page p = [] {
        ModelSelect::MODEL_ID = 54;
        Zud_2_Module::Load_D12_Parameters();
        KnobPictures::Load_Knob_PH();
        Group_Module::set_Group_LTWH();
        Group_Module::ScaleEdit = 1.0f;
        Declaration_Module::EVL_EDIT = std::make_shared<QRN_program>();
        Declaration_Module::EVL_EDIT->INITIALIZE();
        Page r;
        r.page = std::make_unique<EditACon>();
        r.page->resize(1400, 520);
        r.page->ScaleSections(1.0f);
        r.page->arrange(0);
        // One canvas, smaller than the page, takes every section's painting.
        r.canvas = QImage(1100, 440, QImage::Format_ARGB32_Premultiplied);
        return r;
    }();
    return p;
}

// Sections are numbered 1 to 20; each gets its own painter on the shared canvas, which is never
// cleared between paints.
void paintAll(Page& p) {
    for (int n = 1; n <= 20; ++n) {
        Section_Class* s = p.page->ParSection(n);
        QPainter g(&p.canvas);
        s->Paint_Me(g);
    }
}

void BM_PageRepaint(benchmark::State& state) {
    Page& p = page();
    // Zoom is set back to 1 here because the page is shared, so the repaint measures zoom 1
    // whatever ran before.
    Group_Module::ScaleEdit = 1.0f;
    p.page->ScaleSections(1.0f);
    for (auto _ : state) paintAll(p);
}
BENCHMARK(BM_PageRepaint)->Unit(benchmark::kMillisecond);

void BM_ZoomStep(benchmark::State& state) {
    Page& p = page();
    bool up = false;
    for (auto _ : state) {
        // The zoom alternates 1.01, 1.0, 1.01, and so on, so every iteration changes the scale and
        // rescales all sections.
        const float z = up ? 1.0f : 1.01f;
        up = !up;
        Group_Module::ScaleEdit = z;
        p.page->ScaleSections(z);
        paintAll(p);
    }
    // Leaves the shared page at zoom 1 for whatever runs next.
    Group_Module::ScaleEdit = 1.0f;
    p.page->ScaleSections(1.0f);
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond);

}  // namespace
