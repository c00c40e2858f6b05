#pragma once
// The arithmetic every virtual control shares: how far a drag moves a value,
// the knob angle under the pointer, the film-strip frame of a value, the
// scaled rectangle, and the wheel steps of a high-resolution wheel. Pure
// functions, so each rule is tested on its own numbers.
//
// Numbers keep the instrument editor's precision: a "single" is a float,
// a quotient is taken to float before it is used, and a whole number is
// made by truncation toward zero.

namespace ControlMath {

// Truncation toward zero, the only way a fraction becomes a whole number.
inline int trunc(double v) { return static_cast<int>(v); }

// Pixels per value unit of a drag, by the control's Max alone: below 15
// (selectors) 15, up to 129 one, to 299 0.7, to 1000 one again, above 0.2.
float dragStep(int max);

// value − dy ÷ step: the quotient taken to float, then truncated.
int verticalDrag(int base, int dy, float step);
// value − dy ÷ step + dx ÷ step, both quotients and their sum in float.
int verticalHorizontalDrag(int base, int dy, int dx, float step);

// The offset from Min that the pointer (x, y) points at on a knob whose
// centre is (c, c): the angle clockwise from straight down, less 35 degrees,
// limited to 0..290, scaled to the range. The centre itself reads as
// straight up.
int knobTurn(int x, int y, int c, int min, int max);

// The frame 0..60 of the small film strip for a value on a 300-degree scale
// divided by 4.7 (the last frame comes at about 94 % of the range). A range
// of zero shows frame 0.
int knobFrame(int value, int min, int range);

// A scaled coordinate: the float product, truncated.
inline int scaled(float factor, float unscaled) { return trunc(float(factor * unscaled)); }

// Adds up wheel deltas as the desktop reports them (positive when the wheel
// turns away from the user, 120 per notch, smaller parts from touchpads and
// fine wheels) and gives whole steps in the controls' sense: positive when
// the user scrolls down. A change of direction drops what was pending.
class WheelSteps {
public:
    int feed(int desktopDelta);
    void reset() { pending_ = 0; }

private:
    int pending_ = 0;
};

}  // namespace ControlMath
