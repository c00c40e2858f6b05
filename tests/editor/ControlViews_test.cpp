// A parameter seen by more than one control: each keeps its own gesture,
// all of them show the one value, and nothing they do rewrites the
// catalogue's descriptions.

#include "ControlsFixture.h"
#include "editor/SectionPanels.h"
#include "model/ZERU_5_Module.h"

#include <memory>
#include <type_traits>

using Zud_2_Module::ParV;

// Readers get the descriptions read-only.
static_assert(std::is_const_v<std::remove_reference_t<decltype(Zud_2_Module::description(0))>>);
static_assert(std::is_const_v<std::remove_reference_t<decltype(Zud_2_Module::descriptions())>>);
static_assert(std::is_const_v<std::remove_reference_t<decltype(std::declval<QrNVirCont&>().desc())>>);

TEST_F(ControlsTest, TwoViewsOfOneParameterKeepTheirOwnGestures) {
    Preferences_Module::Pref_Control[1] = 1;  // vertical knob motion
    QrNVirCont& panel = shown(89, 64);
    QrNVirCont pad(89);  // another view of the same parameter

    ASSERT_TRUE(panel.MouseDown(40, 30));
    ASSERT_TRUE(pad.MouseDown(10, 100));
    pad.MouseDrag(10, 90);  // 10 up from the pad's own press
    EXPECT_EQ(panel.xValue(), 74) << "the value shown is the parameter's";
    EXPECT_EQ(panel.X_onMouseDown, 40);
    EXPECT_EQ(panel.Y_onMouseDown, 30);
    EXPECT_EQ(panel.bValue, 64);

    panel.MouseDrag(40, 25);  // 5 up from the panel's press, from the value it pressed on
    pad.MouseUp(10, 90);
    EXPECT_TRUE(panel.DragOn) << "a release on the pad ends only the pad's drag";
    panel.MouseUp(40, 25);
    EXPECT_EQ(panel.xValue(), 69);
    EXPECT_EQ(sent(), nrpnBytes(panel.NRPN(), 74) + nrpnBytes(panel.NRPN(), 69));
}

TEST_F(ControlsTest, NothingAfterTheBuildWritesTheDescriptions) {
    const auto built = std::make_unique<Zud_2_Module::Descriptions>(Zud_2_Module::descriptions());

    // Everything that changes what a parameter shows.
    SectionPanels::settleEffect(5);
    shown(107, 1);
    SectionPanels::settleEnvelopeRouting();
    SectionPanels::settleLfo(1, 1);
    ZERU_5_Module::Reset_Model(53);
    for (QrNVirCont& c : ParV) c.ScaleMe(1.25f);
    shown(46, 5);
    QrNVirCont& depth = ParV[47];
    ASSERT_TRUE(depth.MouseDown(40, 30));
    depth.MouseDrag(40, 0);
    depth.MouseUp(40, 0);

    ASSERT_EQ(ParV[48].Label(), "RATE") << "the faces did change";
    ASSERT_EQ(ParV[69].Label(), "CLK SYNC");
    ASSERT_EQ(ParV[47].ScaleP(), 1.25f);
    for (int i = 0; i < Zud_2_Module::TableSize; ++i)
        ASSERT_TRUE(Zud_2_Module::description(i) == (*built)[size_t(i)]) << "description " << i << " was written";
}
