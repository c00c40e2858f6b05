// The mouse wheel on the GLOBALS page of the editor started as main starts
// it: the pointer moves over a setting as the window system moves it, and
// the wheel goes to whichever widget of the main window lies under the
// pointer, never to the panel directly.
#include "GlobalFixture.h"

#include "editor/ui/EditX.h"
#include "editor/ui/EditorFrame.h"
#include "globals/ui/Glob_Con.h"
#include "support/PointerGesture.h"
#include "support/StartedEditor.h"
#include "widgets/ui/CommandRegistry.h"

#include <gtest/gtest.h>
#include <QTest>

namespace {

class GlobalsPageWheel : public ::testing::Test {
protected:
    void SetUp() override {
        MidiPorts::setOutput(out);
        ed.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ed.window.get(), kHangGuardMs));
    }
    void showGlobals() {
        Commands::run(Command::Global);
        ASSERT_TRUE(panel()->isVisible());
        out->packets.clear();  // the request for the global dump
    }
    void TearDown() override { MidiPorts::setOutput(nullptr); }

    Glob_Con* panel() const { return ed.window->GlbC(); }

    // The middle of setting `index`, in the main window.
    QPoint middleOf(int index) const {
        const VirMainCont& c = *Global_Module::MprV[size_t(index)];
        return panel()->mapTo(ed.window.get(), QPoint(c.Left + c.Width / 2, c.Top + c.Height / 2));
    }
    // Moves the pointer onto the middle of setting `index`, then turns the
    // wheel by `angle` eighths of a degree (positive: away from the user).
    QWidget* wheelOver(int index, int angle) {
        QTest::mouseMove(ed.window.get(), middleOf(index));
        return wheelAt(middleOf(index), angle);
    }
    // The wheel at `at` in the main window goes to whatever lies there.
    QWidget* wheelAt(const QPoint& at, int angle) { return ::wheelAt(*ed.window, at, angle); }

    StartedEditor ed;
    std::shared_ptr<SentMidi> out = std::make_shared<SentMidi>();
};

}  // namespace

TEST_F(GlobalsPageWheel, TheWheelOverAKnobTurnsItByTheWheelStepAndSendsIt) {
    showGlobals();
    const VirMainCont& coarse = *Global_Module::MprV[0];
    Global_Module::Par_SetValue(0, 10);
    // With "Scroll Down to Increase values", a notch towards the user raises.
    ASSERT_TRUE(wheelOver(0, -120));
    EXPECT_EQ(coarse.xValue, 11);
    EXPECT_EQ(out->nrpns(), QStringList{QStringLiteral("b0 4096 11")});
    wheelOver(0, 120);
    EXPECT_EQ(coarse.xValue, 10);
    Preferences_Module::Pref_Control[0] = -1;  // "Scroll Up to Increase values"
    wheelOver(0, 120);
    Preferences_Module::Pref_Control[0] = 1;
    EXPECT_EQ(coarse.xValue, 11);
    EXPECT_EQ(out->nrpns().size(), 3);
}

// The page comes up under a pointer that rests where the knob appears: no
// move reaches the panel before the wheel does.
TEST_F(GlobalsPageWheel, TheWheelActsOnAPageShownUnderARestingPointer) {
    // Where the panel will show the knob, over the editor page for now.
    const VirMainCont& c = *Global_Module::MprV[0];
    const QPoint knob = ed.window->frame()->viewRect().topLeft() + QPoint(c.Left + c.Width / 2, c.Top + c.Height / 2);
    QTest::mouseMove(ed.window.get(), ed.window->surface()->mapTo(ed.window.get(), knob));
    showGlobals();
    Global_Module::Par_SetValue(0, 10);
    ASSERT_EQ(ed.window->surface()->mapTo(ed.window.get(), knob), middleOf(0));
    wheelAt(middleOf(0), -120);
    EXPECT_EQ(Global_Module::MprV[0]->xValue, 11);
    EXPECT_EQ(out->nrpns(), QStringList{QStringLiteral("b0 4096 11")});
}

TEST_F(GlobalsPageWheel, ALockedSettingRefusesTheWheelWithItsText) {
    showGlobals();
    const VirMainCont& sysex = *Global_Module::MprV[10];
    ASSERT_TRUE(sysex.DontChange);
    const int before = sysex.xValue;
    ASSERT_TRUE(wheelOver(10, -120));
    EXPECT_EQ(sysex.xValue, before);
    EXPECT_TRUE(out->packets.isEmpty());
    EXPECT_TRUE(panel()->Stat->isVisible());
    EXPECT_EQ(panel()->Stat->text(), Glob_Con::lockedText(QStringLiteral("MIDI SysEx Enable")));
}
