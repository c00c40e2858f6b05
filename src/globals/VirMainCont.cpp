/*
 * Turns pointer and wheel gestures on one global control into a requested value (chValue).
 * Send_Change passes that value, clamped, to SendGlobalChange, which shows it through
 * Global_Module::Par_SetValue and then sends it as an NRPN. Preferences choose the wheel step and
 * the knob drag style. GetValueK and KnobImg_Turn convert between values, knob frames and pointer
 * angles.
 */
#include "globals/VirMainCont.h"

#include "base/Declarations.h"
#include "base/Preferences_Module.h"
#include "globals/Global_Module.h"
#include "midi/MIDI_Module.h"

#include <algorithm>
#include <cmath>

namespace {
// The knob's sweep in degrees, after a dead zone below it.
constexpr float kDeadZoneDeg = 35.0f;
// The dead zone plus the sweep covers 325 degrees, and angles beyond that hold the top value.
constexpr float kSweepDeg = 290.0f;
// The number of degrees in one radian, 180 over pi.
constexpr float kDegPerRadian = 57.295828f;
// Linear drags: a short range moves a step every 15 pixels, else every pixel.
constexpr int kShortRange = 15;
// The test is on Max alone. With Max 7, a drag moves one step per 15 pixels; with Max 100, one
// step per pixel.
constexpr int kShortRangePixels = 15;

// The values of Preferences_Module::Pref_Control[1], which chooses how a knob drag is read.
enum Motion { kCircular = 0, kVertical = 1, kVerticalHorizontal = 2 };
}  // namespace

void VirMainCont::InitializeMe(int index, int group, const QString& label, int left, int top, int width, int height,
                               int min, int max, int kind, int nrpn) {
    // A control with no size keeps Group 0, so the panel never shows it.
    if (width <= 0 || height <= 0) return;
    xIndex = index;
    Group = group;
    Caption = label;
    setUpControl(*this, left, top, width, height, min, max, kind);
    NRPN = nrpn;
    KnobIndex = 0;
    // Only knobs get a Range. Every other kind keeps 0, and GetValueK then returns frame 0.
    if (kind == kKnob) Range = max - min;
}

void VirMainCont::setValue(int v, bool send) {
    xValue = std::clamp(v, Min, Max);
    xCaption = Global_Module::MainValDes(xIndex, v);
    if (CntType == kKnob) KnobIndex = GetValueK(xValue);
    // SendGlobalChange calls Par_SetValue, which comes back here with send false, so the recursion
    // stops after one level.
    if (send) SendGlobalChange(1, xIndex, NRPN, v, true);
}

void VirMainCont::Send_Change() {
    chValue = std::clamp(chValue, Min, Max);
    // A gesture that asks for the value already shown sends nothing.
    if (chValue != xValue) SendGlobalChange(1, xIndex, NRPN, chValue, true);
}

void VirMainCont::SendGlobalChange(int callType, int index, int nrpn, int value, bool send) {
    // For a menu call, the value passed in is replaced by the user's choice. -1 means the menu was
    // dismissed, and then nothing is shown or sent.
    if (callType == kMenuCall) {
        value = Global_Module::Main_Menu_Parameter(index, 0, 0);
        if (value == -1) return;
    }
    // The panel shows the value even when sending is then skipped.
    Global_Module::Par_SetValue(index, value);
    if (Declarations::GONOT || DontChange || !send) return;
    MIDI_Module::Send_NRPN(nrpn, value);
    // The channel change itself left on the old channel.
    if (index == Global_Module::kChannelIndex) Global_Module::applyChannelRule(value);
}

bool VirMainCont::MouseDown(int x, int y) {
    X_onMouseDown = x;
    Y_onMouseDown = y;
    // The toggle goes from the shown value, so any value other than 0 turns into 0.
    const auto toggle = [this] {
        chValue = xValue == 0 ? 1 : 0;
        Send_Change();
    };
    switch (CntType) {
        case kLabel:
            if (y >= kMenuZone) return false;
            DownOn = true;
            return true;
        case kKnob:
            DragOn = true;
            bValue = xValue;
            // The end-to-end guard of the circular drag starts from what is shown,
            // not from whatever a gesture asked for before a dump changed it.
            chValue = xValue;
            return true;
        case kLed:
            if (x < kLedZone) toggle();
            return false;
        case kCentredLed:
            // With Width 100, only x strictly between 40 and 60 toggles.
            if ((Width - 20) / 2 < x && x < (Width - 20) / 2 + 20) toggle();
            return false;
        case kSwitch:
            toggle();
            return false;
        // The drag is armed, but MouseDrag acts on knobs only.
        case kSlider:
            DragOn = true;
            bValue = xValue;
            return false;
        default:
            return false;
    }
}

void VirMainCont::MouseDrag(int x, int y) {
    if (!DragOn || CntType != kKnob) return;
    const int pixels = Max < kShortRange ? kShortRangePixels : 1;
    switch (Preferences_Module::Pref_Control[1]) {
        case kCircular: {
            // The angle's offset plus Min gives the value.
            const int f = std::clamp(KnobImg_Turn(x, y, Width / 2) + Min, Min, Max);
            if (f == chValue) return;
            const double middle = (Max + Min) / 2.0;
            // While the knob is at an end, a reading in the far half is ignored, so the pointer
            // cannot jump from one end to the other across the dead zone. Example: with range
            // 0-24, at 24 a reading of 3 is dropped.
            if ((chValue == Max && f < middle) || (chValue == Min && f > middle)) return;
            chValue = f;
            Send_Change();
            return;
        }
        case kVertical:
            // An upward drag raises the value. The division truncates toward zero, so with 15
            // pixels per step, 14 pixels moves nothing.
            chValue = bValue - (y - Y_onMouseDown) / pixels;
            Send_Change();
            return;
        case kVerticalHorizontal:
            chValue = bValue - (y - Y_onMouseDown) / pixels + (x - X_onMouseDown) / pixels;
            Send_Change();
            return;
        default:
            return;
    }
}

void VirMainCont::MouseUp(int, int y) {
    // The menu opens only when both the press and the release lie in the menu zone. Max is only a
    // placeholder that the chosen value replaces.
    if (CntType == kLabel && DownOn && y < kMenuZone) SendGlobalChange(kMenuCall, xIndex, NRPN, Max, true);
    DragOn = false;
    DownOn = false;
}

bool VirMainCont::MouseWheel(int delta) {
    if (delta == 0) return false;
    const int step = Preferences_Module::Pref_Control[0];
    // A negative delta lowers the value by the preference step, and a positive one raises it.
    chValue = delta < 0 ? xValue - step : xValue + step;
    Send_Change();
    return false;
}

// frame = 300·(value - Min)/Range / 4.7, clamped to 0-60. Example: Range 24 and value - Min 12
// give 150 / 4.7 = 31.9, so frame 31. The top frame is reached at about 94% of the range.
int VirMainCont::GetValueK(int value) const {
    if (Range == 0) return 0;
    const float s = 300.0f / float(Range);
    const float t = 300.0f - float(Range - (value - Min)) * s;
    const float frame = std::clamp(t / 4.7f, 0.0f, float(kKnobFrames - 1));
    return int(frame);
}

int VirMainCont::KnobImg_Turn(int x, int y, int c) const {
    // The exact centre gives no angle: the value stays where it is.
    if (x == c && y == c) return std::clamp(chValue, Min, Max) - Min;
    // Where y equals c, the branches below set the angle without using a0.
    const float a0 = std::atan(float(x - c) / float(y - c)) * kDegPerRadian;
    float a = a0;
    if (x > c)
        a = y < c ? 180.0f - a0 : (y == c ? 270.0f : 360.0f - a0);
    else if (x == c)
        a = y < c ? 180.0f : 0.0f;
    else
        a = y > c ? -a0 : (y < c ? 180.0f - a0 : 90.0f);
    // The angle starts at 0 straight below the centre and grows through left (90), top (180) and
    // right (270). Example: a pointer straight above gives 180 - 35 = 145, half the sweep, so with
    // range 24 the offset is 12.
    a = std::clamp(a - kDeadZoneDeg, 0.0f, kSweepDeg);
    return int(float(Max - Min) / kSweepDeg * a);
}
