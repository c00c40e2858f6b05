// The global panel's hit-testing and gesture routing, and the reminder shown
// when the user leaves it.

#include "GlobalFixture.h"

#include "base/Declarations.h"
#include "globals/Global_Module.h"
#include "globals/ui/GlbWarning.h"
#include "globals/ui/Glob_Con.h"
#include "globals/ui/GlobalView.h"
#include "midi/MidiPort.h"
#include "model/Declaration_Module.h"
#include "model/Zud_2_Module.h"
#include "support/PortRecorders.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>

namespace {
// The panel is a child of a 1200x700 host standing in for the main window, and Qt deletes it with
// the host. GlbNoShow is reset so the leave reminder is enabled again for each test.
class GlobalPanel : public ::testing::Test {
protected:
    void SetUp() override {
        freshGlobals();
        out = std::make_shared<SentMidi>();
        MidiPorts::setOutput(out);
        GlobalView::GlbNoShow = 0;
        host.resize(1200, 700);
        panel = new Glob_Con(&host);
        panel->resize(960, 320);
    }
    void TearDown() override { MidiPorts::setOutput(nullptr); }

    std::shared_ptr<SentMidi> out;
    QWidget host;  // the main window's place for the panel
    Glob_Con* panel = nullptr;
};
}  // namespace

// Place 12 is hit from x 351 to 449 only. At y 211, where places 9 and 12 overlap, 12 is returned,
// and at 212 place 9 is returned. Index 0 is hit at (31, 29), and the corner (5, 5) hits nothing.
TEST_F(GlobalPanel, ShowsTheTwentySevenSettingsAndHitsInsideTheirBordersOnly) {
    EXPECT_EQ(panel->CntNo.size(), 27u);
    EXPECT_EQ(panel->ParEnd, 26);
    // "MIDI Out Select" ends at 212, "MIDI Controller Enable" begins at 211.
    const std::tuple<int, int, int> cases[] = {{350, 190, -1}, {351, 190, 12}, {449, 190, 12},
                                               {450, 190, -1}, {351, 184, -1}, {351, 212, 9},
                                               {351, 211, 12}, {31, 29, 0},    {5, 5, -1}};
    for (auto [x, y, index] : cases) EXPECT_EQ(panel->FindControl(x, y), index) << x << "," << y;
}

// The press on the locked setting is refused, and the reason shows in Stat on a 1500 ms timer. A
// wheel after a move onto it is refused too, so no packet is sent.
TEST_F(GlobalPanel, ALockedSettingSaysWhyAndChangesNothing) {
    auto& sysex = *Global_Module::MprV[10];
    EXPECT_FALSE(panel->Event_MouseDown(sysex.Left + 5, sysex.Top + 10));
    EXPECT_EQ(sysex.xValue, 0);
    EXPECT_TRUE(panel->Stat->isVisibleTo(panel));
    EXPECT_EQ(panel->Stat->text(),
              "Changing MIDI SysEx Enable may affect operation of the editor. Change this "
              "settting manually.");
    EXPECT_TRUE(panel->TimerStat.isActive());
    EXPECT_EQ(panel->TimerStat.interval(), 1500);
    panel->Event_MouseMove(sysex.Left + 5, sysex.Top + 10);
    EXPECT_FALSE(panel->Event_MouseWheel(120));
    EXPECT_TRUE(out->packets.isEmpty());
}

// Only Event_MouseMove sets the wheel's target. The drag to (5, 5) leaves it on place 26, so the
// notch raises the curve to 1 and sends 4119.
TEST_F(GlobalPanel, TheWheelActsWhereThePointerLastMoved) {
    const auto& curve = *Global_Module::MprV[26];
    EXPECT_FALSE(panel->Event_MouseWheel(120)) << "nothing under the first position";
    panel->Event_MouseMove(curve.Left + 10, curve.Top + 10);
    panel->Event_MouseDrag(5, 5);  // a drag does not move the wheel's place
    panel->Event_MouseWheel(120);
    EXPECT_EQ(curve.xValue, 1);
    EXPECT_EQ(out->nrpns(), QStringList{"b0 4119 1"});
}

// A press on the background is not claimed, so the following drag is ignored. The claimed press
// drags to the angle value 81, and the release ends the drag.
TEST_F(GlobalPanel, OnlyAClaimedPressGetsItsDragAndRelease) {
    const auto& fine = *Global_Module::MprV[1];
    Global_Module::Par_SetValue(1, 50);
    panel->Event_MouseDown(5, 5);  // background
    panel->Event_MouseDrag(fine.Left + 63, fine.Top + 32);
    EXPECT_EQ(fine.xValue, 50);
    ASSERT_TRUE(panel->Event_MouseDown(fine.Left + 32, fine.Top + 20));
    panel->Event_MouseDrag(fine.Left + 64, fine.Top + 32);
    EXPECT_EQ(fine.xValue, 81);
    panel->Event_MouseUp(fine.Left + 64, fine.Top + 32);
    EXPECT_FALSE(fine.DragOn);
}

// grab() renders the hidden panel, so the change from the second received value must reach the LED
// even while hidden.
TEST_F(GlobalPanel, ADumpWhileHiddenIsShownWhenThePanelComesBack) {
    panel->hide();
    Global_Module::MAIN_Parameter(4121, 1);
    const QImage before = panel->grab().toImage();
    EXPECT_EQ(Global_Module::MprV[28]->xValue, 1);
    Global_Module::MAIN_Parameter(4121, 0);
    EXPECT_NE(panel->grab().toImage(), before) << "the LED is drawn from the new value";
}

// Ticking sets GlbNoShow to 1 and unticking leaves it set. A new window still starts unticked.
TEST(GlbWarningWindow, TickingTheBoxTurnsTheReminderOffForTheRun) {
    GlbWarning w;
    EXPECT_EQ(w.windowTitle(), "Global Settings");
    EXPECT_EQ(w.size(), QSize(362, 115));
    EXPECT_EQ(w.CheckBox1->text(), "Don't show this again ");
    EXPECT_EQ(w.StaticText1->text(),
              "Please use GLOBAL button  on the unit to apply the changes by entering and "
              "exiting the Global mode.");
    EXPECT_TRUE(w.PushButton1->isDefault());
    EXPECT_FALSE(w.CheckBox1->isChecked());
    w.CheckBox1->setChecked(true);
    w.CheckBox1->setChecked(false);
    EXPECT_EQ(GlobalView::GlbNoShow, 1) << "clearing it again does not bring it back";
    GlbWarning next;
    EXPECT_FALSE(next.CheckBox1->isChecked());
}

// Hiding a panel that was never shown gives no reminder. On each of three show-hide cycles the
// panel is moved to y -12100 and the dump is requested. The second reminder ticks its box, so only
// two reminders appear.
TEST_F(GlobalPanel, LeavingTheShownPanelRemindsUntilTheReminderIsTurnedOff) {
    int shown = 0;
    WarningRecorder warnings([&] {
        ++shown;
        GlbWarning w;
        if (shown == 2) w.CheckBox1->setChecked(true);
        w.PushButton1_Action();
    });
    GlobalView::hideGlobal(*panel);  // never shown: no reminder
    EXPECT_EQ(shown, 0);
    for (int leave = 0; leave < 3; ++leave) {
        GlobalView::showGlobal(*panel, QRect(120, 22, 900, 600));
        EXPECT_TRUE(panel->isVisibleTo(&host));
        EXPECT_EQ(panel->geometry(), QRect(120, 22, 900, 600));
        GlobalView::hideGlobal(*panel);
        EXPECT_FALSE(panel->isVisibleTo(&host));
        EXPECT_EQ(panel->y(), -12100);
    }
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(out->packets.count(QByteArray::fromHex("F001350EF7")), 3) << "each showing asks for the settings";
}
