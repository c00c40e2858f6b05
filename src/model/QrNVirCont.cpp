#include "model/QrNVirCont.h"

#include "model/ValueTexts.h"

#include <algorithm>

namespace {
constexpr int kTopOffset = 16;  // the panel's caption row above the controls
constexpr int kKnob = 3;
constexpr int kSlider = 4;
constexpr int kArpKnob = 33;
constexpr int kSliderThumb = 31;
constexpr int kSliderSteps = 61;
}  // namespace

ControlGesture freshGesture(int kind, int min, int max, int height) {
    ControlGesture g;
    if (kind == kKnob || kind == kArpKnob) g.turnRange = max - min;
    if (kind == kSlider) {
        g.thumbSize = kSliderThumb;
        g.zone = height;
        g.step = (max - min) / kSliderSteps;
        g.thumbAt = min;
    }
    return g;
}

void QrNVirCont::InitializeMe(int index, int section, const QString& label, int left, int top, int width, int height,
                              int min, int max, int kind, int display, int nrpn) {
    xIndex = index;
    Section = section;
    Label = label;
    setUpControl(*this, left, top - kTopOffset, width, height, min, max, kind);
    Param = display;
    NRPN = nrpn;
}

void QrNVirCont::Reserved(int index, int section, const QString& label, int min, int max) {
    xIndex = index;
    Label = label;
    Section = section;
    Min = min;
    Max = max;
    Visible = false;
    xValue = 0;
}

void QrNVirCont::InitializeSeq(int index, int group, const QString& label, int min, int max, int nrpn) {
    xIndex = index;
    Group = group;
    Label = label;
    Min = min;
    Max = max;
    NRPN = nrpn;
    CntType = -1;
    xValue = 0;
}

void QrNVirCont::setValue(int value, bool send) {
    // Max first, then Min: an entry whose range is upside down ends at Min.
    xValue = std::max(std::min(value, Max), Min);
    if (send && NRPN >= 0 && changeRouter) changeRouter(1, xIndex, Param, NRPN, xValue, true);
}

void QrNOtherCont::InitializeMe(int indexCode, int group, const QString& label, int left, int top, int width,
                                int height, int min, int max, int kind, int display) {
    xIndex = indexCode;
    Group = group;
    Caption = label;
    setUpControl(*this, left, top - kTopOffset, width, height, min, max, kind);
    Param = display;
}

QString QrNVirCont::get_Caption() const { return Zud_2_Module::SndValDes(Param, xValue); }
