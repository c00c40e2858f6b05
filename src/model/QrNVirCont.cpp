#include "model/QrNVirCont.h"
#include "base/StateReset.h"

#include "base/Preferences_Module.h"
#include "model/ControlMath.h"
#include "model/Declaration_Module.h"
#include "model/ValueTexts.h"
#include "model/Zud_2_Module.h"

#include <algorithm>

namespace {
constexpr int kTopOffset = 16;  // the panel's caption row above the controls
constexpr int kKnob = 3;
constexpr int kSlider = 4;
constexpr int kArpKnob = 33;
constexpr int kSliderThumb = 31;
constexpr int kSliderSteps = 61;

constexpr int kCallChange = 1;
constexpr int kCallMenu = 99;

// Hit zones, in control pixels (fixed, whatever the zoom, unless multiplied
// by ScaleP where used).
constexpr int kLabelStrip = 20;          // a value label's active strip
constexpr int kArpLedColumn = 28;        // the arpeggiator knob's LED column
constexpr int kLedPitch = 20;            // its three LEDs
constexpr int kRotaryArcBottom = 23;     // the LED arc above the selector knob
constexpr int kRotaryLeftEdge = 17;      // a press left of this selects 0
constexpr int kRotaryRightEdge = 65;     // right of this selects 4
constexpr double kStripLedPitch = 17;    // x ScaleP
constexpr double kRouteButtonTop = 140;  // x ScaleP
constexpr int kToggleZone = 20;          // the LED toggle's width that reacts

// Preferences_Module::Pref_Control elements.
constexpr int kWheelStep = 0;
constexpr int kKnobMotion = 1;
constexpr int kMotionCircular = 0;
constexpr int kMotionVertical = 1;
constexpr int kMotionBoth = 2;

// Max first, then Min: an entry whose range is upside down ends at Min.
int clampToRange(int v, int min, int max) { return std::max(std::min(v, max), min); }

// A press that arms a drag remembers the value shown at that moment.
void armDrag(ControlState& c, int shown) {
    c.DragOn = true;
    c.bValue = shown;
}

// The LED of a toggle reacts in the 20 pixels centred on the control, both
// bounds excluded, at any height.
template <class Control>
void pressLedToggle(Control& c, int x, int width, int shown) {
    const double h = (width - kToggleZone) / 2.0;
    if (!(h < x && x < h + kToggleZone)) return;
    c.chValue = shown == 0 ? 1 : 0;
    c.Send_Change();
}

// Circular motion: the value under the pointer, kept from jumping across the
// dead zone between the two ends. Answers whether chValue changed.
bool turnKnob(ControlState& c, int x, int y, int width, int min, int max) {
    const int centre = width / 2;
    if (x == centre && y == centre) return false;  // no angle at the very centre
    int v = ControlMath::knobTurn(x, y, centre, min, max) + min;
    v = clampToRange(v, min, max);
    if (v == c.chValue) return false;
    const double middle = (max + min) / 2.0;
    if (c.chValue == max && v < middle) return false;
    if (c.chValue == min && v > middle) return false;
    c.chValue = v;
    return true;
}

template <class Control>
void wheelStep(Control& c, int delta, int shown) {
    if (delta == 0) return;
    const int s = Preferences_Module::Pref_Control[kWheelStep];
    c.chValue = delta < 0 ? shown - s : shown + s;
    c.Send_Change();
}

// A control's rectangle at a zoom, from its place at zoom 1.
template <class Place>
void scaleControl(Place& c, float factor) {
    c.ScaleP = factor;
    c.Left = ControlMath::scaled(factor, c.mLeft);
    c.Top = ControlMath::scaled(factor, c.mTop);
    c.Width = ControlMath::scaled(factor, c.mWidth);
    c.Height = ControlMath::scaled(factor, c.mHeight);
}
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

void ParDesc::InitializeMe(int index, int section, const QString& label, int left, int top, int width, int height,
                           int min, int max, int kind, int display, int nrpn) {
    xIndex = index;
    Section = section;
    Label = label;
    mLeft = float(left);
    mTop = float(top - kTopOffset);
    mWidth = float(width);
    mHeight = float(height);
    Min = min;
    Max = max;
    CntType = kind;
    Visible = true;
    Param = display;
    NRPN = nrpn;
}

void ParDesc::Reserved(int index, int section, const QString& label, int min, int max) {
    xIndex = index;
    Label = label;
    Section = section;
    Min = min;
    Max = max;
    Visible = false;
}

void ParDesc::InitializeSeq(int index, int group, const QString& label, int min, int max, int nrpn) {
    xIndex = index;
    Group = group;
    Label = label;
    Min = min;
    Max = max;
    NRPN = nrpn;
    CntType = -1;
}

ParFace ParFace::of(const ParDesc& d) {
    ParFace f;
    f.Label = d.Label;
    f.Min = d.Min;
    f.Max = d.Max;
    f.Param = d.Param;
    f.Visible = d.Visible;
    f.mLeft = d.mLeft;
    f.mTop = d.mTop;
    f.mWidth = d.mWidth;
    f.mHeight = d.mHeight;
    f.Left = int(d.mLeft);
    f.Top = int(d.mTop);
    f.Width = int(d.mWidth);
    f.Height = int(d.mHeight);
    return f;
}

const ParDesc& QrNVirCont::desc() const { return Zud_2_Module::description(xIndex); }

ParFace& QrNVirCont::face() const { return Zud_2_Module::face(xIndex); }

void QrNVirCont::setValue(int value, bool send) {
    ParFace& f = face();
    f.xValue = clampToRange(value, f.Min, f.Max);
    if (send) route(kCallChange, f.xValue);
}

void QrNVirCont::route(int callType, int value) {
    const ParDesc& d = desc();
    if (d.NRPN >= 0) changePort().change(callType, xIndex, face().Param, d.NRPN, value, true);
}

void QrNVirCont::Send_Change() {
    chValue = clampToRange(chValue, Min(), Max());
    if (chValue == xValue()) return;
    CallType = kCallChange;
    route(kCallChange, chValue);
}

void QrNVirCont::ToggleValue() { setValue(xValue() == Min() ? Max() : Min(), true); }

void QrNVirCont::changeMinMax(int min, int max, int display) {
    ParFace& f = face();
    f.Min = min;
    f.Max = max;
    f.Param = display;
    if (f.xValue > max) f.xValue = max;
    setValue(f.xValue, false);
}

void QrNVirCont::ScaleMe(float factor) { scaleControl(face(), factor); }

// A knob turns over its whole range; other kinds have no film-strip frames.
int QrNVirCont::GetValueK(int value) const {
    const int kind = CntType();
    const int turnRange = kind == kKnob || kind == kArpKnob ? Max() - Min() : 0;
    return ControlMath::knobFrame(value, Min(), turnRange);
}

int QrNVirCont::KnobImg_Turn(int x, int y, int c) const { return ControlMath::knobTurn(x, y, c, Min(), Max()); }

bool QrNVirCont::MouseDown(int x, int y) {
    X_onMouseDown = x;
    Y_onMouseDown = y;
    switch (CntType()) {
        case kValueLabel:
            if (y >= kLabelStrip) return false;
            DownOn = true;
            return true;
        case kKnob:
            armDrag(*this, xValue());
            return true;
        case kArpKnob:
            if (x < kArpLedColumn)
                SwitchArpLedGesture(y);
            else
                stepArpKnobFace();
            return false;
        case kRotary:
            if (RotValue(x, y)) return false;
            armDrag(*this, xValue());
            return true;
        case kStripLed:
            SwitchStripLedGesture(y);
            return false;
        case kRoute:
            RouteAction(x, y);
            return false;
        case kLedToggle:
            pressLedToggle(*this, x, Width(), xValue());
            return false;
        default:
            return false;
    }
}

void QrNVirCont::stepArpKnobFace() {
    // From the value this control asked for last, not the value shown: a
    // program loaded meanwhile can make the first click request what is shown.
    const int top = Max() >= 3 ? 3 : 2;
    chValue = chValue >= 0 && chValue < top ? chValue + 1 : Min();
    Send_Change();
}

void QrNVirCont::SwitchArpLedGesture(int y) {
    int led = -1;  // 0 top, 1 middle, 2 bottom
    if (y < kLedPitch)
        led = 0;
    else if (y < 2 * kLedPitch)
        led = 1;
    else if (y < 3 * kLedPitch)
        led = 2;
    if (led < 0) return;
    // The octave knob's LEDs stand for 2, 1, 0; the repeat knob's, whose 0
    // lights none, for 3, 2, 1.
    const int value = (xIndex == kArpRepeat ? 3 : 2) - led;
    chValue = clampToRange(value, Min(), Max());
    Send_Change();
}

bool QrNVirCont::RotValue(int x, int y) {
    if (y < kRotaryArcBottom) {
        int v = 4;
        if (x < 10)
            v = 0;
        else if (x < 36)
            v = 1;
        else if (x < 52)
            v = 2;
        else if (x < 68)
            v = 3;
        chValue = v;
        Send_Change();
        return true;
    }
    if (x < kRotaryLeftEdge) {
        chValue = 0;
        Send_Change();
        return false;  // the press also arms a drag from the new value
    }
    if (x > kRotaryRightEdge) {
        chValue = 4;
        Send_Change();
        return true;
    }
    return false;
}

void QrNVirCont::SwitchStripLedGesture(int y) {
    float v = float(double(y) / (kStripLedPitch * double(ScaleP())));
    if (v > float(Max())) v = float(Max());
    if (v < float(Min())) v = float(Min());
    chValue = ControlMath::trunc(v);
    Send_Change();
}

void QrNVirCont::RouteAction(int /*x*/, int y) {
    if (double(y) <= kRouteButtonTop * double(ScaleP())) return;
    chValue = xValue() < Max() ? xValue() + 1 : 0;  // wraps to 0, not Min
    Send_Change();
}

void QrNVirCont::MouseDrag(int x, int y) {
    if (!DragOn) return;
    const float step = ControlMath::dragStep(Max());
    const int dy = y - Y_onMouseDown, dx = x - X_onMouseDown;
    const int kind = CntType();
    if (kind == kRotary) {
        chValue = ControlMath::verticalDrag(bValue, dy, step);
        Send_Change();
        return;
    }
    if (kind != kKnob) return;
    switch (Preferences_Module::Pref_Control[kKnobMotion]) {
        case kMotionVertical:
            chValue = ControlMath::verticalDrag(bValue, dy, step);
            Send_Change();
            return;
        case kMotionBoth:
            chValue = ControlMath::verticalHorizontalDrag(bValue, dy, dx, step);
            Send_Change();
            return;
        case kMotionCircular:
            if (turnKnob(*this, x, y, Width(), Min(), Max())) Send_Change();
            return;
        default:
            return;
    }
}

void QrNVirCont::MouseUp(int /*x*/, int y) {
    if (CntType() == kValueLabel && DownOn && y < kLabelStrip) {
        if (Min() == 0 && Max() == 1) {
            ToggleValue();
        } else {
            CallType = kCallMenu;
            route(kCallMenu, Max());  // the router opens the entry's value menu
        }
    }
    DragOn = false;
    DownOn = false;
}

bool QrNVirCont::MouseWheel(int delta) {
    wheelStep(*this, delta, xValue());
    return false;
}

void QrNOtherCont::InitializeMe(int indexCode, int group, const QString& label, int left, int top, int width,
                                int height, int min, int max, int kind, int display) {
    xIndex = indexCode;
    Group = group;
    Caption = label;
    setUpControl(*this, left, top - kTopOffset, width, height, min, max, kind);
    Param = display;
    KnobIndex = 0;
}

void QrNOtherCont::setValue(int value, bool /*send*/) {
    // Every caller shows a state set elsewhere; a front-panel control never
    // sends from here.
    xValue = clampToRange(value, Min, Max);
    if (CntType == kKnob) KnobIndex = GetValueK(xValue);
}

void QrNOtherCont::Send_Change() {
    chValue = clampToRange(chValue, Min, Max);
    if (chValue == xValue) return;
    FrontPanelActions& act = FrontPanel::actions();
    using namespace Program_Module;
    switch (xIndex) {
        case FrontPanel::kVolume:
            act.sendVolume(chValue);
            return;
        case FrontPanel::kPlay:
            act.seqStartStop(chValue);
            return;
        case FrontPanel::kRecord:
            act.seqRecord(chValue);
            return;
        case FrontPanel::kBank:
            Cur_SBn = FrontPanel::nextBank(Cur_SBn);
            act.selectBankProgram(Cur_SBn, Cur_SPr);
            return;
        case FrontPanel::kFactory:
            Cur_SBn = FrontPanel::otherHalf(Cur_SBn);
            act.selectBankProgram(Cur_SBn, Cur_SPr);
            return;
        default:
            break;
    }
    if (xIndex >= FrontPanel::kFirstProgram && xIndex < FrontPanel::kFirstProgram + 16) {
        Cur_SPr = xIndex - FrontPanel::kFirstProgram;
        act.selectBankProgram(Cur_SBn, Cur_SPr);
    }
    // HOLD does nothing.
}

void QrNOtherCont::Scale_Me(float factor) { scaleControl(*this, factor); }

int QrNOtherCont::GetValueK(int value) const { return ControlMath::knobFrame(value, Min, gesture.turnRange); }

int QrNOtherCont::KnobImg_Turn(int x, int y, int c) const { return ControlMath::knobTurn(x, y, c, Min, Max); }

bool QrNOtherCont::is_Me(int x, int y) const { return Left < x && x < Left + Width && Top < y && y < Top + Height; }

bool QrNOtherCont::MouseDown(int x, int y) {
    X_onMouseDown = x;
    Y_onMouseDown = y;
    if (CntType == kKnob) {
        armDrag(*this, xValue);
        return true;
    }
    if (CntType == QrNVirCont::kLedToggle) pressLedToggle(*this, x, Width, xValue);
    return false;
}

void QrNOtherCont::MouseDrag(int x, int y) {
    if (!DragOn || CntType != kKnob) return;
    // Whole-number steps: no 0.7 or 0.2 pixel steps on the volume knob.
    const int step = Max < 15 ? 15 : 1;
    const int dy = y - Y_onMouseDown, dx = x - X_onMouseDown;
    switch (Preferences_Module::Pref_Control[kKnobMotion]) {
        case kMotionVertical:
            chValue = bValue - dy / step;
            break;
        case kMotionBoth:
            chValue = bValue - (dy / step + -dx / step);
            break;
        case kMotionCircular:
            if (!turnKnob(*this, x, y, Width, Min, Max)) return;
            break;
        default:
            return;
    }
    Send_Change();
}

void QrNOtherCont::MouseUp(int, int) {
    DragOn = false;
    DownOn = false;
}

bool QrNOtherCont::MouseWheel(int delta) {
    wheelStep(*this, delta, xValue);
    return false;
}

namespace FrontPanel {
int nextBank(int bank) {
    if (bank < kUserBanks) return bank + 1 < kUserBanks ? bank + 1 : 0;
    return bank + 1 < 2 * kUserBanks ? bank + 1 : kUserBanks;
}
int otherHalf(int bank) { return bank < kUserBanks ? bank + kUserBanks : bank - kUserBanks; }
}  // namespace FrontPanel

QString QrNVirCont::get_Caption() const { return Zud_2_Module::SndValDes(Param(), xValue()); }
