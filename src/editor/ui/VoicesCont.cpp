/*
 * Lays out three children: the editor page EdP_, the navigation bar Scroll_C_ and the bank browser
 * PRX_. set_Panels chooses the arrangement from V_Mode, and both set_VocBounds and ScaleVoice end
 * in it; Show_Bank and Show_Voice only set the mode and the browser's dimmer. ZoomIn and ZoomOut
 * move the editor scale one step along a grid of whole thousandths and hand the result to
 * ScaleVoice. ScaleVoice keeps the factor in mSC and Group_Module::ScaleEdit, rescales the page
 * and moves the zoom scale.
 */
#include "editor/ui/VoicesCont.h"

#include "banks/ui/PRBK_cont.h"
#include "base/Preferences_Module.h"
#include "editor/ui/EditACon.h"
#include "editor/ui/FrameLinks.h"
#include "editor/ui/Hor_ScrollClass.h"
#include "editor/ui/ScrollCont.h"

#include <cmath>

namespace {
constexpr qint64 kMilli = 1000;

// Rounds to whole thousandths so float error does not count, e.g. 0.05f → 50 and 1.25f → 1250.
qint64 thousandths(float v) { return std::llround(double(v) * kMilli); }
}  // namespace

VoicesCont::VoicesCont(QWidget* parent) : QWidget(parent) {
    resize(300, 300);
    EdP_ = new EditACon(this);
    Scroll_C_ = new ScrollCont(this);
    Scroll_C_->setGeometry(137, -22, 950, 16);
    PRX_ = new PRBK_cont(this);
    PRX_->setGeometry(-64, 265, 678, 628);
    PRX_->hide();
    // When the browser's curtain undims, the shared dimmer flag is cleared.
    PRX_->COURTAIN()->undim = [] { frameLinks().set_PRX_DIMMER(false); };
}

void VoicesCont::set_VocBounds(int left, int top, int w, int h) {
    if (x() != left || y() != top) move(left, top);
    if (width() != w || height() != h) resize(w, h);
    // set_Panels runs even when nothing moved.
    set_Panels();
}

void VoicesCont::Show_Bank() {
    // Only the mode and dimmer change here; the layout follows at the next set_Panels.
    V_Mode = 1;
    frameLinks().set_PRX_DIMMER(false);
}

void VoicesCont::Show_Voice() {
    V_Mode = 0;
    frameLinks().set_PRX_DIMMER(true);
}

void VoicesCont::set_Panels() {
    const int W = width(), H = height();
    if (V_Mode != 0) {
        Scroll_C_->hide();
        EdP_->hide();
        PRX_->set_PrxBounds(0, 0, W, H);
        PRX_->show();
        return;
    }
    // The page height at the current zoom, e.g. 520 × 0.75 = 390.
    const int E = int(std::trunc(float(kPageBottom) * Group_Module::ScaleEdit));
    Scroll_C_->setGeometry(0, H - Scroll_C_->height(), W, Scroll_C_->height());
    Scroll_C_->ResizeS();  // hidden widgets get no resize event
    Scroll_C_->show();
    EdP_->set_EdBounds(0, 0, W, E);
    // The arrangement that set_EdBounds may run can switch the main window's
    // view, which places this container again: that inner layout stands.
    if (size() != QSize(W, H)) return;
    // Uses the page's actual height, e.g. 700 - 390 - 16 = 294, which is above 100, so the browser
    // shows from y E.
    const int G = H - EdP_->height() - Scroll_C_->height();
    if (G > kBrowserGap) {
        PRX_->set_PrxBounds(0, E, width(), G);
        PRX_->show();
    } else {
        // Out of sight; a negative gap (page taller than the room) gets no height.
        PRX_->set_PrxBounds(0, -10000, width(), qMax(0, G));
        PRX_->hide();
    }
}

// E.g. 1.0 → 75, 0.25 → 0, 1.25 → 100.
int VoicesCont::scalePosition(float factor) { return int(std::lround(double(factor) * 100.0 - 25.0)); }

void VoicesCont::ScaleVoice(float factor) {
    // mSC starts at 0, so the first real factor always passes this check.
    if (factor == mSC) return;
    mSC = factor;
    Group_Module::ScaleEdit = factor;
    EdP_->hide();
    EdP_->ScaleSections(factor);
    EdP_->placeGraphs(factor);
    set_Panels();
    repaint();
    // E.g. 0.8 moves the scale to 55.
    Scroll_C_->HorScale()->SetPosition(scalePosition(factor), false);
}

void VoicesCont::ZoomIn(float step) {
    const qint64 s = thousandths(step);
    if (s <= 0) return;
    // n counts whole steps in the current scale, e.g. 1000 / 50 = 20 at 1.00 with step 0.05.
    const qint64 n = thousandths(Group_Module::ScaleEdit) / s;
    // From 1.20 it goes to 1.25; at 1.25 (1250 thousandths) it stops.
    if (n * s >= thousandths(kZoomHigh)) return;
    const float next = float(double((n + 1) * s) / kMilli);
    Group_Module::ScaleEdit = next;
    ScaleVoice(next);
}

void VoicesCont::ZoomOut(float step) {
    const qint64 s = thousandths(step);
    if (s <= 0) return;
    const qint64 n = thousandths(Group_Module::ScaleEdit) / s;
    // From 1.00 the result is 19 × 50 = 950, so 0.95; at 0.25 it stops.
    if (n * s <= thousandths(kZoomLow)) return;
    const float next = float(double((n - 1) * s) / kMilli);
    Group_Module::ScaleEdit = next;
    ScaleVoice(next);
}
