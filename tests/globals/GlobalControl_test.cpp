// The global-panel control: knob frames and angles, the gestures of each
// kind, and what is sent (never for a locked setting or received data).

#include "GlobalFixture.h"

#include "base/Declarations.h"
#include "base/Preferences_Module.h"
#include "globals/Global_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiDeclarations.h"
#include "midi/MidiPort.h"
#include "model/Declaration_Module.h"
#include "model/Zud_2_Module.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>

namespace {
// Every test starts from freshly built controls on channel 0 with a wheel step of 1.
// Pref_Control[1] is set to 0, the mode the angle and dump tests drag in. A SentMidi output
// records each packet sent, so nrpns() can read the packets back.
class GlobalControl : public ::testing::Test {
protected:
    void SetUp() override {
        freshGlobals();
        MidiTransport::state().MACX = true;
        MidiTransport::state().MIDI_CH = 0;
        Preferences_Module::Pref_Control[0] = 1;
        Preferences_Module::Pref_Control[1] = 0;
        out = std::make_shared<SentMidi>();
        // The recorder must be installed before any gesture, because the expected NRPN lists count
        // every packet from the start of the test; TearDown clears it again.
        MidiPorts::setOutput(out);
        menus = ScriptedMenus::install();
    }
    void TearDown() override { MidiPorts::setOutput(nullptr); }
    // MprV is indexed by the setting's place, so at(28) is the control at place 28, whatever its
    // panel order.
    VirMainCont& at(int index) { return *Global_Module::MprV[size_t(index)]; }

    std::shared_ptr<SentMidi> out;
    std::shared_ptr<ScriptedMenus> menus;
};
}  // namespace

// Frames run 0 to 60. On Coarse, value 12 is frame 31, and both 23 and 24 show frame 60. On Fine,
// 50 is frame 31, and 94 and 100 both show 60, while 1 still shows 0.
TEST_F(GlobalControl, KnobFramesCoverTheRangeAndTheTopValuesShowTheLastFrame) {
    const std::tuple<int, int, int> cases[] = {// index, value, frame
                                               {0, 0, 0},   {0, 1, 2},   {0, 12, 31}, {0, 22, 58},
                                               {0, 23, 60}, {0, 24, 60}, {1, 0, 0},   {1, 1, 0},
                                               {1, 50, 31}, {1, 93, 59}, {1, 94, 60}, {1, 100, 60}};
    for (auto [index, value, frame] : cases) EXPECT_EQ(at(index).GetValueK(value), frame) << index << " " << value;
}

// With the centre at 32, the two points at or just left of the bottom give 0 on both knobs. Just
// right of the bottom gives each knob's maximum (24 or 100). Left, top and right land at 4/18,
// 12/50 and 19/81.
TEST_F(GlobalControl, KnobAngleMapsThePointerAroundTheCentre) {
    const std::tuple<int, int, int, int> cases[] = {// x, y, Coarse offset, Fine offset
                                                    {32, 64, 0, 0},  {31, 60, 0, 0},  {33, 60, 24, 100},
                                                    {0, 32, 4, 18},  {32, 0, 12, 50}, {64, 32, 19, 81},
                                                    {54, 54, 23, 96}};
    for (auto [x, y, coarse, fine] : cases) {
        EXPECT_EQ(at(0).KnobImg_Turn(x, y, 32), coarse) << x << "," << y;
        EXPECT_EQ(at(1).KnobImg_Turn(x, y, 32), fine) << x << "," << y;
    }
}

// The press at the centre is claimed, and the drag to (64, 32) takes the angle value 81 from the
// table above. One NRPN 4097 goes out with status b0 for channel 0.
TEST_F(GlobalControl, AKnobShownFromADumpTurnsFromItsShownValue) {
    Global_Module::MAIN_Parameter(4097, 50);  // "Fine" at 0 cents, never touched
    auto& fine = at(1);
    ASSERT_TRUE(fine.MouseDown(32, 32));
    fine.MouseDrag(64, 32);  // to the right: 81
    EXPECT_EQ(fine.xValue, 81);
    EXPECT_EQ(out->nrpns(), QStringList{"b0 4097 81"});
    fine.MouseUp(64, 32);
}

// At 24, the pointer just left of the bottom maps to 0, but the value holds and nothing is sent. A
// point near the top end (23) is still accepted.
TEST_F(GlobalControl, AKnobAtAnEndDoesNotJumpAcrossTheDeadZone) {
    auto& coarse = at(0);
    Global_Module::Par_SetValue(0, 24);
    ASSERT_TRUE(coarse.MouseDown(32, 32));
    coarse.MouseDrag(31, 60);  // just left of the bottom: the minimum
    EXPECT_EQ(coarse.xValue, 24);
    EXPECT_TRUE(out->packets.isEmpty());
    coarse.MouseDrag(54, 54);
    EXPECT_EQ(coarse.xValue, 23);
}

// In mode 1, only the vertical move from the press point counts: 10 pixels up gives 60, and 10
// down gives 40. Mode 2 adds the horizontal move, so from (10, 30) to (15, 20) is 5 + 10, which
// gives 65.
TEST_F(GlobalControl, LinearDragsMoveByPixels) {
    auto& fine = at(1);
    Global_Module::Par_SetValue(1, 50);
    Preferences_Module::Pref_Control[1] = 1;
    fine.MouseDown(10, 30);
    fine.MouseDrag(10, 20);
    EXPECT_EQ(fine.xValue, 60);
    fine.MouseDrag(10, 40);
    EXPECT_EQ(fine.xValue, 40);
    Preferences_Module::Pref_Control[1] = 2;
    fine.MouseDrag(15, 20);
    EXPECT_EQ(fine.xValue, 65);
}

// MouseDown returns false both when the press misses (x = 25) and when it toggles the lamp (x =
// 24). Only the toggle sends NRPN 4121.
TEST_F(GlobalControl, AnLedButtonTogglesOnlyOnItsLamp) {
    auto& screenSaver = at(28);
    EXPECT_FALSE(screenSaver.MouseDown(25, 10));
    EXPECT_TRUE(out->packets.isEmpty());
    EXPECT_FALSE(screenSaver.MouseDown(24, 10));
    EXPECT_EQ(screenSaver.xValue, 1);
    EXPECT_EQ(out->nrpns(), QStringList{"b0 4121 1"});
}

// Presses at y 18 or lower in the label are not claimed, and a release at y 25 cancels the menu.
// Only a press and release both inside the strip shows it; answer 4 selects "Slave Thru" and sends
// it once.
TEST_F(GlobalControl, AValueLabelOpensItsMenuOnlyFromItsTopStrip) {
    auto& clock = at(3);
    menus->answers = {4, 4, 4};
    EXPECT_FALSE(clock.MouseDown(50, 18));
    clock.MouseUp(50, 18);
    EXPECT_TRUE(menus->shown.empty());
    EXPECT_TRUE(clock.MouseDown(50, 17));
    clock.MouseUp(50, 25);
    EXPECT_TRUE(menus->shown.empty()) << "released below the strip";
    clock.MouseDown(50, 17);
    clock.MouseUp(50, 17);
    ASSERT_EQ(menus->shown.size(), 1u);
    EXPECT_EQ(clock.xCaption, "Slave Thru");
    EXPECT_EQ(out->nrpns(), QStringList{"b0 4099 4"});
}

// With no scripted answer the menu is dismissed, so the value stays 0.
TEST_F(GlobalControl, ADismissedMenuChangesAndSendsNothing) {
    auto& clock = at(3);
    clock.MouseDown(50, 5);
    clock.MouseUp(50, 5);
    EXPECT_EQ(clock.xValue, 0);
    EXPECT_TRUE(out->packets.isEmpty());
}

// A zero delta returns false. So does a step past the bottom, and it sends nothing.
// Pref_Control[0] = -1 reverses the direction, so the same +120 notch lowers 1 back to 0.
TEST_F(GlobalControl, TheWheelStepsByThePreferenceAndStopsAtTheEnds) {
    auto& velocity = at(27);
    EXPECT_FALSE(velocity.MouseWheel(0));
    EXPECT_FALSE(velocity.MouseWheel(-120));  // scroll up at the bottom: nothing
    EXPECT_TRUE(out->packets.isEmpty());
    velocity.MouseWheel(120);
    EXPECT_EQ(velocity.xValue, 1);
    Preferences_Module::Pref_Control[0] = -1;
    velocity.MouseWheel(120);
    EXPECT_EQ(velocity.xValue, 0);
}

// A received value 3 sets channel 2 under the channel rule. Choosing "All Channels" sends with
// status b2, the old channel, and only then switches to channel 0.
TEST_F(GlobalControl, ChangingTheChannelSendsOnTheOldChannelThenFollowsIt) {
    Global_Module::MAIN_Parameter(4098, 3);
    ASSERT_EQ(MidiTransport::state().MIDI_CH, 2);
    menus->answers = {0};
    auto& channel = at(2);
    channel.MouseDown(50, 5);
    channel.MouseUp(50, 5);
    EXPECT_EQ(out->nrpns(), QStringList{"b2 4098 0"});
    EXPECT_EQ(MidiTransport::state().MIDI_CH, 0);
}

// A locked setting such as place 10 updates its own display but sends nothing. While an EchoGuard
// lives (up to the closing brace), changes are also kept from being sent.
TEST_F(GlobalControl, LockedSettingsAndReceivedDataAreNeverSent) {
    at(10).SendGlobalChange(1, 10, 4105, 1, true);
    EXPECT_EQ(at(10).xValue, 1) << "the panel still shows it";
    {
        Declarations::EchoGuard quiet;
        at(13).SendGlobalChange(1, 13, 4108, 1, true);
    }
    EXPECT_EQ(at(13).xValue, 1);
    EXPECT_TRUE(out->packets.isEmpty());
}
