/*
 * Pins the arithmetic behind the controls: the drag step chosen from a maximum, the animation
 * frame shown for a value, the value read from a pointer's position around a knob's centre, drag
 * deltas turned into values, and wheel deltas gathered into whole notches. Only WheelSteps keeps
 * state between calls.
 */
#include "model/ControlMath.h"

#include <gtest/gtest.h>

using namespace ControlMath;

TEST(ControlMath, DragStepByMaxAlone) {
    // Each threshold is pinned from both sides: up to 14 the step is 15, 15 to 129 gives 1, 130 to
    // 299 gives 0.7, 300 to 1000 gives 1 again, and above 1000 it is 0.2.
    struct Case {
        int max;
        float step;
    } cases[] = {{4, 15}, {14, 15}, {15, 1}, {129, 1}, {130, 0.7f}, {299, 0.7f}, {300, 1}, {1000, 1}, {1001, 0.2f}};
    for (const auto& c : cases) EXPECT_EQ(dragStep(c.max), c.step) << c.max;
}

TEST(ControlMath, FrameOfAValueReachesTheLastFrameEarly) {
    // The last frame, 60, is reached before the top of each range: at 120 on 0..127, at 240 on
    // 0..255 and at 962 on 0..1023.
    for (int v = 120; v <= 127; ++v) EXPECT_EQ(knobFrame(v, 0, 127), 60) << v;
    EXPECT_EQ(knobFrame(119, 0, 127), 59);
    EXPECT_EQ(knobFrame(0, 0, 127), 0);
    EXPECT_EQ(knobFrame(1, 0, 127), 0);
    EXPECT_EQ(knobFrame(2, 0, 127), 1);
    EXPECT_EQ(knobFrame(239, 0, 255), 59);
    EXPECT_EQ(knobFrame(240, 0, 255), 60);
    EXPECT_EQ(knobFrame(961, 0, 1023), 59);
    EXPECT_EQ(knobFrame(962, 0, 1023), 60);
    const int five[] = {0, 12, 25, 38, 51, 60};
    for (int v = 0; v <= 5; ++v) EXPECT_EQ(knobFrame(v, 0, 5), five[v]) << v;
    const int seven[] = {0, 9, 18, 27, 36, 45, 54, 60};
    for (int v = 0; v <= 7; ++v) EXPECT_EQ(knobFrame(v, 0, 7), seven[v]) << v;
    EXPECT_EQ(knobFrame(25, 20, 10), 31) << "counted from Min";
}

TEST(ControlMath, AnEmptyRangeShowsTheFirstFrame) {
    EXPECT_EQ(knobFrame(5, 5, 0), 0);
    EXPECT_EQ(knobFrame(-100, 5, 0), 0);
}

TEST(ControlMath, KnobAngleAroundTheCentre) {
    // centre (40, 40) on a 0..127 knob
    struct Case {
        // On this 0..127 knob, points just either side of straight down give 0 and 127, so the two
        // ends sit next to each other.
        int x, y, offset;
    } cases[] = {
        {30, 40, 24},  {40, 30, 63},  {50, 40, 102},  // left, above, right
        {39, 50, 0},   {41, 50, 127}, {40, 50, 0},    // the dead zone around straight down
        {30, 30, 43},  {50, 30, 83},  {30, 50, 4},    // the diagonals
        {50, 50, 122}, {40, 40, 63},                  // the centre reads as straight up
    };
    for (const auto& c : cases) EXPECT_EQ(knobTurn(c.x, c.y, 40, 0, 127), c.offset) << c.x << "," << c.y;
    EXPECT_EQ(knobTurn(50, 40, 40, 20, 30), 8) << "an offset from Min";
    for (int range : {127, 220, 254, 1023, 1400}) EXPECT_EQ(knobTurn(41, 50, 40, 0, range), range) << range;
}

TEST(ControlMath, DragsTruncateTowardZeroAfterTheFloatQuotient) {
    // The expected values follow value minus delta over step, truncated: 120 plus 1/0.7 is about
    // 121.43 and gives 121, and 120 minus 1/0.7 is about 118.57 and gives 118.
    EXPECT_EQ(verticalDrag(120, -1, 0.7f), 121);
    EXPECT_EQ(verticalDrag(120, 1, 0.7f), 118);
    EXPECT_EQ(verticalDrag(120, -7, 0.7f), 130);
    EXPECT_EQ(verticalDrag(500, -1, 0.2f), 505);
    EXPECT_EQ(verticalDrag(0, 1, 1.0f), -1) << "clamping is the control's";
    // Equal vertical and horizontal deltas of -10 cancel and leave 64, and a zero horizontal delta
    // gives the same 118 as the vertical drag alone.
    EXPECT_EQ(verticalHorizontalDrag(64, -10, -10, 1.0f), 64);
    EXPECT_EQ(verticalHorizontalDrag(120, 1, 0, 0.7f), 118);
}

TEST(ControlMath, WheelStepsAddUpToWholeNotchesInTheControlsSense) {
    WheelSteps w;
    // One notch is 120 units with the sign turned round, and -240 yields two steps at once.
    EXPECT_EQ(w.feed(120), -1) << "the desktop's away-from-user is the controls' up";
    EXPECT_EQ(w.feed(-120), 1);
    EXPECT_EQ(w.feed(-240), 2);
    int steps = 0;
    // Seven feeds of -15 leave 105 pending and no step; the eighth reaches 120 and yields one.
    for (int i = 0; i < 7; ++i) steps += w.feed(-15);  // a touchpad flick, 105 units
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(w.feed(-15), 1);
    EXPECT_EQ(w.feed(-60), 0);
    // The turn back discards the old direction's -60 but keeps its own 60, so the next 60
    // completes a notch.
    EXPECT_EQ(w.feed(60), 0) << "a turn back drops what was pending";
    EXPECT_EQ(w.feed(60), -1);
}
