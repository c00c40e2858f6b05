// The mouse wheel on a section panel of the editor page, in the editor
// started as main starts it: the wheel goes to whichever widget of the main
// window lies under the pointer, as the window system sends it, and turns
// the control at the wheel's own place, whatever the pointer's last move on
// the panel was.
#include "editor/ui/EditACon.h"
#include "editor/ui/Section_Class.h"
#include "editor/ui/VoicesCont.h"
#include "midi/MidiPort.h"
#include "model/Zud_2_Module.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "support/PointerGesture.h"
#include "support/StartedEditor.h"

#include <gtest/gtest.h>
#include <QTest>
#include <utility>
#include <vector>

namespace {

constexpr int kLfoPanel = 12;
constexpr int kLfo1Frequency = 63;
constexpr int kLfo1Slew = 77;

class EditorPageWheel : public ::testing::Test {
protected:
    void SetUp() override {
        MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
        ed.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ed.window.get(), kHangGuardMs));
        ASSERT_TRUE(panel() && panel()->QWidget::isVisible());
        sim.clearLog();
    }
    void TearDown() override { MidiPorts::setOutput(nullptr); }

    Section_Class* panel() const { return ed.window->VOC()->EdP()->ParSection(kLfoPanel); }
    // The middle of parameter `index`'s control, in the main window.
    QPoint middleOf(int index) const {
        const QrNVirCont& c = Zud_2_Module::ParV[size_t(index)];
        return panel()->mapTo(ed.window.get(), QPoint(c.Left() + c.Width() / 2, c.Top() + c.Height() / 2));
    }
    static int value(int index) { return Zud_2_Module::face(index).xValue; }

    StartedEditor ed;
    ZeruSim sim;
};

}  // namespace

// The wheel turns the control under it and sends that control's NRPN, when
// the pointer never moved on the panel before and when its last move there
// was over another control.
TEST_F(EditorPageWheel, TheWheelTurnsTheControlUnderItNotTheOneAtTheLastMove) {
    const struct {
        const char* what;
        bool movedOverFrequency;
    } cases[] = {{"no move on the panel before the wheel", false}, {"the last move over LFO 1 FREQUENCY", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The start's splash lies over the page for its first seconds: the
        // case acts once the panel lies under both places, in the same turn
        // of the event loop, so nothing comes over it in between.
        ASSERT_TRUE(waitUncovered(*ed.window, *panel(), {middleOf(kLfo1Frequency), middleOf(kLfo1Slew)}));
        if (c.movedOverFrequency) {
            ASSERT_EQ(moveAt(*ed.window, middleOf(kLfo1Frequency)), panel());
            ASSERT_EQ(panel()->FindControl(panel()->msX, panel()->msY), kLfo1Frequency);
        }
        const int frequency = value(kLfo1Frequency), slew = value(kLfo1Slew);
        sim.clearLog();
        // The pointer rests over SLEW: the wheel comes with its place.
        EXPECT_EQ(wheelAt(*ed.window, middleOf(kLfo1Slew), -120), panel());
        EXPECT_NE(value(kLfo1Slew), slew);
        EXPECT_EQ(value(kLfo1Frequency), frequency);
        std::vector<std::pair<int, int>> sent;
        for (const ZeruSim::Nrpn& n : sim.nrpns()) sent.emplace_back(n.number, n.value);
        const std::vector<std::pair<int, int>> slewSent{{Zud_2_Module::ParV[kLfo1Slew].NRPN(), value(kLfo1Slew)}};
        EXPECT_EQ(sent, slewSent);
    }
}
