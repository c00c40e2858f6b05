// The template windows: the sequencer templates as a scrolled list of twenty
// with one selected, and the filter templates with three and no selection.
#include "Gallery.h"

#include "model/Declaration_Module.h"
#include "sequencer/ui/TemplateGrid.h"
#include "sequencer/ui/TemplateLibWin.h"
#include "widgets/ui/Fonts.h"

namespace {

std::unique_ptr<QWidget> templates(const LibTraits& traits, int count, int selected, int top) {
    Gallery::prepareEditor();
    // The editor has its metric fonts from its start; so has this page when
    // it is drawn alone, since the window's texts are measured with them.
    Fonts::installSubstitutes();
    auto w = std::make_unique<TemplateLibWin>(traits);
    TemplateGrid& grid = *w->grid();
    // The page's own list: whatever an earlier page or a list file left goes.
    grid.list().clear();
    for (int i = 0; i < count; ++i)
        grid.TempAdd(Declaration_Module::TX5_PROG[size_t(16 + i / 16)][size_t(i % 16)]->Data);
    w->show();
    w->resize(TemplateLibWin::kWidth, TemplateLibWin::kHeight);
    w->ResizeMe();
    grid.Row = selected;
    grid.SetMax();
    grid.SetPosition(top);
    return w;
}

static Gallery::Page sequencerPage{"templates-sequencer",
                                   [] { return templates(TemplateLibWin::Sequencer, 20, 3, 2); }};
static Gallery::Page filterPage{"templates-filter", [] { return templates(TemplateLibWin::Filter, 3, -1, 0); }};

}  // namespace
