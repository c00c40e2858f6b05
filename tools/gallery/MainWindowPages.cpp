// The main window at each of its views, at the wide window size.

#include "Gallery.h"

#include "base/Preferences_Module.h"
#include "base/Seams.h"
#include "editor/ui/EditX.h"
#include "editor/ui/TopFrame.h"
#include "generators/ui/MorpherCont.h"
#include "midi/N_o_t_e_s.h"
#include "midi/ui/MIDIIndicator.h"
#include "midi/ui/OnLineClass.h"
#include "splash/ui/CreditClass.h"
#include "splash/ui/IntroCon.h"

#include <QTimer>

namespace {

class WideScreen : public Seams::Screen {
public:
    QRect availableGeometry() override { return {0, 0, 1920, 1080}; }
};

std::unique_ptr<QWidget> mainAt(int view, int arrangement = 3) {
    Gallery::prepareEditor();
    static const Registration wide = Seams::install(std::make_shared<WideScreen>());
    Preferences_Module::ED_WIN_W = 1254;
    Preferences_Module::ED_WIN_H = 670;
    auto w = std::make_unique<EditX>();
    w->TimerIntr()->stop();
    w->ArrangeEdit(arrangement);
    if (view != 2) P3_FunctionsModule::OrganizeEdit(view);
    // The morpher's first step is not sent: the pages after show the edit buffer.
    w->Morpher()->TimerMF()->stop();
    // Where the splash leaves the on-line label and the lamps when it closes.
    w->DSPL()->STAT_OnLine()->move(260, 5);
    w->DSPL()->M_INDI()->move(w->DSPL()->M_INDI()->x(), 6);
    MidiTransport::state().ON_LINE = true;
    w->DSPL()->TimerONLINE_Action();
    return w;
}

static Gallery::Page editor{"main-2-editor", [] { return mainAt(2); }};
static Gallery::Page banks{"main-1-banks", [] { return mainAt(1); }};
static Gallery::Page morpher{"main-3-morpher", [] { return mainAt(3); }};
static Gallery::Page genetics{"main-4-genetics", [] { return mainAt(4); }};
static Gallery::Page globals{"main-6-globals", [] { return mainAt(6); }};

// The splash a second into the start, and the about box, over the editor;
// their timers are stopped so the page is the same at every run.
std::unique_ptr<QWidget> withPanel(bool about) {
    auto w = mainAt(2);
    auto* editor = static_cast<EditX*>(w.get());
    IntroCon& panel = *editor->IntroPanel();
    if (about) {
        editor->showAbout();
    } else {
        editor->TimerIntr_Action();
    }
    panel.TimerStart->stop();
    panel.TimerCredit->stop();
    for (int step = 0; step < 12; ++step) panel.Credlab->FireImg();
    return w;
}
static Gallery::Page splash{"main-splash", [] { return withPanel(false); }};
static Gallery::Page about{"main-about", [] { return withPanel(true); }};

}  // namespace
