// Every kind of parameter control driven through press, drag, release and
// wheel on the road the editor uses, held to the value shown and the exact
// bytes that leave.

#include "ControlsFixture.h"

#include <cctype>
#include <string>
#include <vector>

using Zud_2_Module::ParV;

namespace {

// P press, D drag, U release, W wheel (x is the delta, the controls' sense).
struct Step {
    // op is one of P, D, U or W. For P, D and U, x and y are a position; for W, x is the delta and
    // y is unused.
    char op;
    int x, y;
};

// index picks the control from the catalogue. motion goes into Pref_Control[1]. shownAfter is both
// the displayed value and the value the edit buffer must hold at the end.
struct GestureCase {
    const char* name;
    int index;
    int start;   // the value shown before the gesture
    int motion;  // the knob-motion preference
    std::vector<Step> steps;
    int shownAfter;
    std::vector<int> valuesSent;  // NRPN values, in order
};

// This makes gtest print a failing case by its name rather than by its raw bytes.
void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }

// run replays a gesture as the editor would. A drag or a release only reaches a control whose last
// press was taken, and a wheel step always does.
void run(QrNVirCont& c, const std::vector<Step>& steps) {
    bool kept = false;
    for (const Step& s : steps) {
        switch (s.op) {
            case 'P':
                // MouseDown returns whether the control took the press. When it is false, the
                // following drags and the release are dropped.
                kept = c.MouseDown(s.x, s.y);
                break;
            case 'D':
                if (kept) c.MouseDrag(s.x, s.y);
                break;
            case 'U':
                if (kept) c.MouseUp(s.x, s.y);
                // After a release, drags are ignored until the next press is taken.
                kept = false;
                break;
            case 'W':
                c.MouseWheel(s.x);
                break;
        }
    }
    // The closing release uses the last step's position. "knob vertical pinned at Max", for
    // example, ends at (40, -90), and the test then checks that DragOn is false.
    if (kept) c.MouseUp(steps.back().x, steps.back().y);  // every kept press ends in a release
}

// The effect depth knob (47) is 80 wide: its centre is (40, 40).
const std::vector<GestureCase> kCases = {
    {"knob vertical 10 up", 89, 64, 1, {{'P', 40, 30}, {'D', 40, 20}, {'U', 40, 20}}, 74, {74}},
    {"knob vertical 10 down", 89, 64, 1, {{'P', 40, 30}, {'D', 40, 40}, {'U', 40, 40}}, 54, {54}},
    {"knob vertical pinned at Max", 89, 64, 1, {{'P', 40, 30}, {'D', 40, -70}, {'D', 40, -90}}, 127, {127}},
    {"tempo 1 up, 0.7 px a step", 173, 120, 1, {{'P', 5, 5}, {'D', 5, 4}}, 121, {121}},
    {"tempo 1 down steps sooner", 173, 120, 1, {{'P', 5, 5}, {'D', 5, 6}}, 118, {118}},
    {"tempo 7 up", 173, 120, 1, {{'P', 5, 5}, {'D', 5, -2}}, 130, {130}},
    {"cutoff 1 px is 5", 27, 500, 1, {{'P', 5, 5}, {'D', 5, 4}}, 505, {505}},
    {"unison voices 14 up stays", 36, 2, 1, {{'P', 5, 20}, {'D', 5, 6}}, 2, {}},
    {"unison voices 15 up", 36, 2, 1, {{'P', 5, 20}, {'D', 5, 5}}, 3, {3}},
    {"unison voices 1 down", 36, 2, 1, {{'P', 5, 20}, {'D', 5, 21}}, 1, {1}},
    {"vertical and horizontal cancel", 89, 64, 2, {{'P', 40, 30}, {'D', 30, 20}}, 64, {}},
    {"vertical and horizontal right", 89, 64, 2, {{'P', 40, 30}, {'D', 45, 30}}, 69, {69}},
    {"circular left, up, right",
     47,
     0,
     0,
     {{'P', 40, 40}, {'D', 30, 40}, {'D', 40, 30}, {'D', 50, 40}},
     102,
     {24, 63, 102}},
    {"circular end guard", 47, 127, 0, {{'P', 40, 40}, {'D', 39, 50}, {'D', 40, 30}, {'D', 50, 30}}, 83, {83}},
    {"circular from Min keeps off the top half", 47, 0, 0, {{'P', 40, 40}, {'D', 41, 50}, {'D', 30, 40}}, 24, {24}},
    {"circular ignores the centre", 47, 64, 0, {{'P', 40, 40}, {'D', 40, 40}}, 64, {}},
    {"motion preference unknown", 89, 64, 7, {{'P', 40, 30}, {'D', 40, 0}}, 64, {}},
    {"rotary arc left", 0, 2, 1, {{'P', 5, 10}, {'D', 5, 0}}, 0, {0}},
    {"rotary arc middle", 0, 0, 1, {{'P', 40, 10}}, 2, {2}},
    {"rotary right selects 4, no drag", 0, 0, 1, {{'P', 70, 30}, {'D', 70, 0}}, 4, {4}},
    {"rotary left selects 0 and drags", 0, 3, 1, {{'P', 10, 30}, {'D', 10, 15}, {'U', 10, 15}}, 1, {0, 1}},
    {"rotary face drags 15 px a step", 0, 2, 1, {{'P', 40, 40}, {'D', 40, 25}, {'U', 40, 25}}, 3, {3}},
    {"arp octave face cycles", 220, 0, 1, {{'P', 50, 20}, {'P', 50, 20}, {'P', 50, 20}}, 0, {1, 2, 0}},
    {"arp octave LEDs", 220, 1, 1, {{'P', 5, 45}, {'P', 5, 5}, {'P', 5, 25}, {'P', 5, 70}}, 1, {0, 2, 1}},
    {"arp repeat LEDs", 221, 0, 1, {{'P', 5, 45}, {'P', 5, 25}, {'P', 5, 5}}, 3, {1, 2, 3}},
    {"strip LED by row", 67, 0, 1, {{'P', 10, 39}, {'P', 10, 200}}, 4, {2, 4}},
    {"route cycles on its button",
     107,
     0,
     1,
     {{'P', 5, 150}, {'P', 5, 150}, {'P', 5, 150}, {'P', 5, 100}},
     0,
     {1, 2, 0}},
    {"LED toggle zone of a 40 wide", 45, 0, 1, {{'P', 10, 5}, {'P', 30, 5}, {'P', 11, 50}, {'P', 29, 5}}, 0, {1, 0}},
    {"value label 0..1 toggles", 52, 0, 1, {{'P', 10, 5}, {'U', 10, 5}}, 1, {1}},
    {"value label press below the strip", 52, 0, 1, {{'P', 10, 25}, {'U', 10, 5}}, 0, {}},
    {"value label released below the strip", 52, 0, 1, {{'P', 10, 5}, {'U', 10, 30}}, 0, {}},
    {"wheel down raises", 89, 64, 1, {{'W', 1, 0}, {'W', 1, 0}}, 66, {65, 66}},
    {"wheel up lowers", 173, 120, 1, {{'W', -1, 0}}, 119, {119}},
    {"wheel on a toggle switches by direction", 45, 0, 1, {{'W', 1, 0}, {'W', 1, 0}, {'W', -1, 0}}, 0, {1, 0}},
    {"wheel does not wrap a route", 107, 2, 1, {{'W', 1, 0}}, 2, {}},
    {"wheel on a rotary", 0, 4, 1, {{'W', -1, 0}}, 3, {3}},
};

// The fixture is ControlsTest, supplying shown(), sent(), nrpnBytes() and the scripted menus, and
// each run is fed one GestureCase.
class Gestures : public ControlsTest, public ::testing::WithParamInterface<GestureCase> {};

}  // namespace

TEST_P(Gestures, ShowAndSendExactly) {
    const GestureCase& c = GetParam();
    // Going by the case names, motion 0 is circular, 1 is vertical, and 2 is vertical and
    // horizontal. With 7, the drag moves nothing.
    Preferences_Module::Pref_Control[1] = c.motion;
    QrNVirCont& control = shown(c.index, c.start);
    // Send_Change sends only a value that differs from chValue, so this makes the start count as
    // already sent. A gesture that ends where it began therefore expects no bytes.
    control.chValue = c.start;  // as after this control's own last change
    run(control, c.steps);
    EXPECT_EQ(control.xValue(), c.shownAfter);
    QByteArray expected;
    // Each sent value is one complete NRPN message. An empty list expects no bytes at all.
    for (int v : c.valuesSent) expected += nrpnBytes(control.NRPN(), v);
    EXPECT_EQ(sent(), expected);
    const QRN_program& edit = *Declaration_Module::EVL_EDIT;
    // The cutoff goes past one byte (500 to 505), so it is read through get_CutOff. Every other
    // index is its own byte in the buffer.
    const int stored = c.index == QrNVirCont::kCutoff ? edit.get_CutOff() : edit.byteAt(c.index);
    EXPECT_EQ(stored, c.shownAfter) << "the edit buffer holds what is shown";
    EXPECT_FALSE(control.DragOn);
}

// Parameter names may only hold letters, digits and '_'. "tempo 1 up, 0.7 px a step" therefore
// becomes "tempo_1_up__0_7_px_a_step".
INSTANTIATE_TEST_SUITE_P(EveryKind, Gestures, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(ControlsTest, ArpKnobStepsFromTheValueItAskedForLast) {
    // A program set the octave to 2 while the control had asked for 1.
    QrNVirCont& octave = shown(220, 1);
    // chValue is 1, but the value shown is 2. The face click steps from chValue to 2, which is
    // already shown, so nothing is sent; the second click wraps 2 to 0.
    octave.chValue = 1;
    shown(220, 2);
    octave.MouseDown(50, 20);
    EXPECT_TRUE(sent().isEmpty()) << "the first click asks for what is shown";
    octave.MouseDown(50, 20);
    EXPECT_EQ(octave.xValue(), 0);
    EXPECT_EQ(sent(), nrpnBytes(octave.NRPN(), 0));
}

TEST_F(ControlsTest, WheelStepFollowsThePreference) {
    // With this preference at -1, a wheel delta of -1 raises 64 to 65, where "wheel up lowers" in
    // the case list lowers 120 to 119.
    Preferences_Module::Pref_Control[0] = -1;
    QrNVirCont& attack = shown(89, 64);
    // A false return leaves the wheel event unconsumed.
    EXPECT_FALSE(attack.MouseWheel(-1)) << "the views around see the wheel too";
    EXPECT_EQ(attack.xValue(), 65);
}

TEST_F(ControlsTest, ValueMenusOfferTheEntrysOwnRange) {
    // The split note runs to 127 and the label asks with its Max, but a call
    // passing any other value must not cut the list short either.
    QrNVirCont& split = shown(229, 60);
    // The answers are taken in order: 101 for the label click, then 5 for the direct menu call
    // below.
    menus->answers = {101, 5};
    ASSERT_TRUE(split.MouseDown(10, 5));
    split.MouseUp(10, 5);
    EXPECT_EQ(split.xValue(), 101);
    // CallType 99 is what a label click leaves behind, as it is after the click on the control
    // without an NRPN further down.
    EXPECT_EQ(split.CallType, 99);
    // The value 60 is passed here, yet the check below still expects the full list of 128 entries,
    // ending at tag 127.
    ModuleNew::SendParamChange(ModuleNew::kCallMenu, 229, split.Param(), split.NRPN(), 60);
    ASSERT_EQ(menus->shown.size(), 2u);
    for (const auto& menu : menus->shown) {
        ASSERT_EQ(menu.size(), 128u);
        EXPECT_EQ(menu.back().tag, 127);
    }
    EXPECT_EQ(split.xValue(), 5);
    EXPECT_EQ(sent(), nrpnBytes(split.NRPN(), 101) + nrpnBytes(split.NRPN(), 5));
}

// The first click takes the scripted answer 40. The second click finds the script empty, so the
// menu counts as dismissed and leaves the value and the bytes as they were.
TEST_F(ControlsTest, DestinationMenuChoiceIsStoredAndSentAndDismissalChangesNothing) {
    QrNVirCont& destination = shown(157, 3);
    menus->answers = {40};
    destination.MouseDown(10, 5);
    destination.MouseUp(10, 5);
    EXPECT_EQ(destination.xValue(), 40);
    EXPECT_EQ(sent(), nrpnBytes(destination.NRPN(), 40));
    destination.MouseDown(10, 5);
    destination.MouseUp(10, 5);  // dismissed: the script is empty
    EXPECT_EQ(destination.xValue(), 40);
    EXPECT_EQ(sent(), nrpnBytes(destination.NRPN(), 40));
}

TEST_F(ControlsTest, AReceivedNrpnMovesTheControlAndSendsNothingBack) {
    QrNVirCont& attack = shown(89, 10);
    const QByteArray message = nrpnBytes(attack.NRPN(), 0x50);
    // The message is fed in slices of 3 bytes, one controller message each, just as received input
    // arrives.
    for (int at = 0; at < message.size(); at += 3) MIDI_Module::SysexFilter(message.mid(at, 3));
    EXPECT_EQ(attack.xValue(), 0x50);
    EXPECT_TRUE(sent().isEmpty());
}

// Catalogue entry 900 exists only for this test, and the control is built from it.
TEST_F(ControlsTest, ControlWithoutNrpnOnlyRecordsTheRequest) {
    Zud_2_Module::buildCatalogue([](Zud_2_Module::Descriptions& d) {
        d[900].InitializeMe(900, 3, QStringLiteral("X"), 0, 16, 60, 20, 0, 9, 0, 0, -1);
    });
    QrNVirCont loose(900);
    loose.chValue = 3;
    // Send_Change on this control leaves the value at 0 and records only CallType 1.
    loose.Send_Change();
    EXPECT_EQ(loose.xValue(), 0);
    EXPECT_EQ(loose.CallType, 1);
    loose.MouseDown(5, 5);
    loose.MouseUp(5, 5);
    EXPECT_EQ(loose.CallType, 99);
    EXPECT_TRUE(menus->shown.empty()) << "no menu without an NRPN";
    EXPECT_TRUE(sent().isEmpty());
}

// CallType is set to 0 first. Sending an unchanged 64 must leave it at 0, which shows nothing was
// sent.
TEST_F(ControlsTest, SendChangeClampsAndSendsOnlyADifference) {
    QrNVirCont& attack = shown(89, 64);
    attack.CallType = 0;
    attack.chValue = 64;
    attack.Send_Change();
    EXPECT_EQ(attack.CallType, 0);
    // 140 clamps to 127 and -3 clamps to 0, and each is sent, because each differs from the last
    // value sent.
    attack.chValue = 140;
    attack.Send_Change();
    attack.chValue = -3;
    attack.Send_Change();
    EXPECT_EQ(sent(), nrpnBytes(attack.NRPN(), 127) + nrpnBytes(attack.NRPN(), 0));
    // setValue with sending skips the difference check, so 0 goes out a second time.
    attack.setValue(0, true);
    EXPECT_EQ(sent(), nrpnBytes(attack.NRPN(), 127) + nrpnBytes(attack.NRPN(), 0) + nrpnBytes(attack.NRPN(), 0))
        << "setValue with sending sends an unchanged value";
}

TEST_F(ControlsTest, ChangeMinMaxPullsTheValueInWithoutSending) {
    QrNVirCont& time = shown(48, 200);
    // The value starts at 200. The range 0..10 pulls it down to 10, the range 20..30 pulls it up
    // to 20, and 5..5 is a range of one value.
    time.changeMinMax(0, 10, 0);
    EXPECT_EQ(time.xValue(), 10);
    time.changeMinMax(20, 30, 0);
    EXPECT_EQ(time.xValue(), 20);
    time.changeMinMax(5, 5, 0);  // an empty range
    EXPECT_EQ(time.GetValueK(5), 0);
    EXPECT_TRUE(sent().isEmpty());
}

TEST(QrNVirContScale, ScaledRectangleIsTruncated) {
    // The entry is built with its own catalogue, so the scaled rectangle depends only on the
    // numbers given here.
    Zud_2_Module::buildCatalogue(
        [](Zud_2_Module::Descriptions& d) { d[1].InitializeMe(1, 1, QString(), 14, 16, 66, 56, 0, 127, 3, 0, 1); });
    QrNVirCont c(1);
    // At 0.75 the scaled sizes are truncated, not rounded: Left is 10 and Width is 49. ScaleP
    // reports the factor back.
    c.ScaleMe(0.75f);
    EXPECT_EQ(c.Left(), 10);
    EXPECT_EQ(c.Width(), 49);
    EXPECT_EQ(c.Top(), 0);
    EXPECT_EQ(c.Height(), 42);
    EXPECT_FLOAT_EQ(c.ScaleP(), 0.75f);
}
