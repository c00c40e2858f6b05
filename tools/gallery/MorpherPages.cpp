// The morpher panel as its first showing sets it up, with some exclusions
// and the slider further on, and the exclusion filter panel at the
// genetics panel's size with stored exclusions shown.
#include "Gallery.h"

#include "generators/ui/GenFilters_cont.h"
#include "generators/ui/MorpherCont.h"
#include "widgets/ui/LscrollClass.h"

#include <QTimer>

namespace {

std::unique_ptr<QWidget> morpher(bool excluded) {
    Gallery::prepareEditor();
    auto w = std::make_unique<MorpherCont>();
    w->setBounds(0, 0, MorpherPanel::kWidth, MorpherPanel::kHeight);
    w->OpenMe();
    if (excluded) {
        for (int lamp : {4, 8, GenFilters::kNameLamp}) {
            w->GFT.lamp(lamp)->SetValue(true);
            w->GFT.EXCLF_Clicked(*w->GFT.lamp(lamp));
        }
        w->SCR()->SetPosition(70);
    }
    // No step is sent: the pages after this one show the edit buffer.
    w->TimerMF()->stop();
    return w;
}

std::unique_ptr<QWidget> filters() {
    Gallery::prepareEditor();
    auto w = std::make_unique<GenFilters_cont>();
    GeneratParClass& gen = w->GEN_OBJ;
    for (int slot : {0, 2, 5, 9}) gen.set_ParFilter(slot, true);
    gen.setGroupFilter(11, GenFilters::groupOfLamp(11), true);
    w->LoadPref();
    w->ResizeMe(556);
    w->resize(381, 556);
    w->PPGrid()->setCurrentRow(2);
    return w;
}

static Gallery::Page openedPage{"morpher-panel", [] { return morpher(false); }};
static Gallery::Page excludedPage{"morpher-panel-excluded", [] { return morpher(true); }};
static Gallery::Page filterPage{"filter-panel", [] { return filters(); }};

}  // namespace
