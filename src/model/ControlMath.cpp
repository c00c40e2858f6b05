#include "model/ControlMath.h"

#include <cmath>

namespace ControlMath {
namespace {
constexpr double kDegreesPerRadian = 57.295828;  // the editor's factor, not 180 / pi
constexpr double kDeadZoneHalf = 35;             // degrees each side of straight down
constexpr double kSweep = 290;                   // degrees from minimum to maximum
constexpr double kFrameScale = 300;              // the frame formula's notional sweep
constexpr double kFrameDivisor = 4.7;
constexpr int kLastFrame = 60;
constexpr int kNotch = 120;
}  // namespace

float dragStep(int max) {
    if (max < 15) return 15.0f;
    if (max < 130) return 1.0f;
    if (max < 300) return 0.7f;
    if (max <= 1000) return 1.0f;
    return 0.2f;
}

int verticalDrag(int base, int dy, float step) {
    const float q = float(double(dy) / double(step));
    return trunc(double(base) - double(q));
}

int verticalHorizontalDrag(int base, int dy, int dx, float step) {
    const float qy = float(double(dy) / double(step));
    const float qx = float(double(dx) / double(step));
    const float sum = float(base) - qy + qx;
    return trunc(sum);
}

int knobTurn(int x, int y, int c, int min, int max) {
    double a = 180;  // straight above, and the undefined centre
    if (y != c) {
        const float t = float(std::atan(double(x - c) / double(y - c)) * kDegreesPerRadian);
        if (x > c)
            a = y < c ? 180 - double(t) : 360 - double(t);
        else if (x < c)
            a = y > c ? -double(t) : 180 - double(t);
        else
            a = y < c ? 180 : 0;
    } else if (x > c) {
        a = 270;
    } else if (x < c) {
        a = 90;
    }
    a -= kDeadZoneHalf;
    if (a < 0) a = 0;
    if (a > kSweep) a = kSweep;
    // Angle and factor are singles and so is their product: the end of the
    // sweep then lands on the range's end (127, not 126.99999...).
    const float perDegree = float(double(max - min) / kSweep);
    return trunc(perDegree * float(a));
}

int knobFrame(int value, int min, int range) {
    if (range == 0) return 0;  // a range emptied by changeMinMax: never divide by it
    const int d = value - min;
    const float s = float(kFrameScale / range);
    const float a = float(kFrameScale - double(range - d) * double(s));
    float f = float(double(a) / kFrameDivisor);
    if (f > kLastFrame) f = kLastFrame;
    if (f < 0) f = 0;
    return trunc(f);
}

int WheelSteps::feed(int desktopDelta) {
    const int delta = -desktopDelta;  // the desktop counts away from the user as positive
    if ((delta > 0 && pending_ < 0) || (delta < 0 && pending_ > 0)) pending_ = 0;
    pending_ += delta;
    const int steps = pending_ / kNotch;
    pending_ -= steps * kNotch;
    return steps;
}

}  // namespace ControlMath
