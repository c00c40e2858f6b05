// The shipped pictures keep the sizes and layouts their painters rely on.
#include "base/StateReset.h"
#include "editor/Group_Module.h"
#include "widgets/ui/Pictures.h"

#include <gtest/gtest.h>

namespace {
// One row of the table below: the getter for a picture, plus the bounds its painters need. Each
// row becomes its own case through the instantiation further down.
struct Contract {
    // The row's label. The name generator below turns it into the case's name, so it must be a
    // plain identifier and must differ from every other row's.
    const char* name;
    // The getter is called inside the test body rather than when the table is built, so the
    // picture is only loaded when its case runs.
    const QImage& (*picture)();
    // Both minimums are always checked. Where a painter cuts fixed pieces from the picture, they
    // are equal to the matching maximums.
    int minW, minH;
    // Each maximum is tested on its own, so one side can be fixed while the other stays open. For
    // example, LabelPro2 must be exactly 20 high but may be any width from 204 up.
    int maxW, maxH;  // 0: no upper limit
};

// Exact where a painter places or cuts the picture by fixed numbers; a
// minimum where it only takes an area from the top-left corner.
const Contract kContracts[] = {
    {"appSplash", &Pictures::appSplash, 600, 420, 0, 0},
    {"z5_01_osc", &Pictures::z5_01_osc, 505, 300, 0, 0},
    {"z5_02_mix", &Pictures::z5_02_mix, 249, 300, 0, 0},
    {"z5_03_filter", &Pictures::z5_03_filter, 330, 300, 0, 0},
    {"z5_04_env", &Pictures::z5_04_env, 1212, 300, 0, 0},
    {"z5_05_lfo_212", &Pictures::z5_05_lfo_212, 788, 250, 0, 0},
    {"z5_05_lfo_m212", &Pictures::z5_05_lfo_m212, 788, 250, 0, 0},
    {"z5_06_vo", &Pictures::z5_06_vo, 120, 550, 0, 0},
    {"z5_07_mod", &Pictures::z5_07_mod, 168, 250, 0, 0},
    {"z5_08_misc", &Pictures::z5_08_misc, 365, 250, 0, 0},
    {"z5_09_clock", &Pictures::z5_09_clock, 214, 250, 0, 0},
    {"z5_10_arp", &Pictures::z5_10_arp, 218, 250, 0, 0},
    {"z5_11_fx", &Pictures::z5_11_fx, 773, 125, 0, 0},
    {"z5_11_rev", &Pictures::z5_11_rev, 773, 125, 0, 0},
    {"z5_12_glide", &Pictures::z5_12_glide, 238, 300, 0, 0},
    {"z5_13_seq", &Pictures::z5_13_seq, 107, 250, 0, 0},
    {"z5_14_unison", &Pictures::z5_14_unison, 238, 300, 0, 0},
    {"z5_15_misc", &Pictures::z5_15_misc, 308, 250, 0, 0},
    {"zirodero", &Pictures::zirodero, 1, 1, 0, 0},
    {"border1", &Pictures::border1, 1, 1, 0, 0},
    {"Knob_Indic_plain_dark", &Pictures::Knob_Indic_plain_dark, 1, 1, 0, 0},
    {"LED7LED", &Pictures::LED7LED, 24, 35 * 16 + 1 + 33, 0, 0},
    {"IledR01", &Pictures::IledR01, 1, 1, 0, 0},
    {"IledR11", &Pictures::IledR11, 1, 1, 0, 0},
    {"IledR21", &Pictures::IledR21, 1, 1, 0, 0},
    {"Ledpro3_off", &Pictures::Ledpro3_off, 21, 19, 0, 0},
    {"Ledpro3_on", &Pictures::Ledpro3_on, 21, 19, 0, 0},
    {"LED_Rect0", &Pictures::LED_Rect0, 20, 12, 0, 0},
    {"LED_Rect1", &Pictures::LED_Rect1, 20, 12, 0, 0},
    {"octaveLed", &Pictures::octaveLed, 24, 24, 24, 24},
    {"Label_LCD", &Pictures::Label_LCD, 240, 40, 240, 40},
    {"LabelPro2", &Pictures::LabelPro2, 204, 20, 0, 20},
    {"kn_mask", &Pictures::kn_mask, 52, 52, 70, 52},
    {"kn_lg_mask", &Pictures::kn_lg_mask, 120, 120, 120, 120},
    {"Shadow_sm", &Pictures::Shadow_sm, 56, 56, 0, 0},
    {"shadow_sm_mask", &Pictures::shadow_sm_mask, 56, 56, 0, 0},
    {"ButtSlvL", &Pictures::ButtSlvL, 300, 15, 0, 15},
    {"ButtSlvR", &Pictures::ButtSlvR, 10, 15, 10, 15},
    {"ButtSlvL18", &Pictures::ButtSlvL18, 300, 18, 0, 18},
    {"ButtSlvR18", &Pictures::ButtSlvR18, 10, 18, 10, 18},
    {"msButtSlvL", &Pictures::msButtSlvL, 198, 16, 0, 16},
    {"msButtSlvR", &Pictures::msButtSlvR, 10, 16, 10, 16},
    {"msButtSlvL18", &Pictures::msButtSlvL18, 198, 18, 0, 18},
    {"msButtSlvR18", &Pictures::msButtSlvR18, 10, 18, 10, 18},
    {"LED_Ch1", &Pictures::LED_Ch1, 8, 8, 13, 13},
    {"LED_Ch0", &Pictures::LED_Ch0, 8, 8, 13, 13},
    {"Arrowleft", &Pictures::Arrowleft, 28, 31, 28, 31},
    {"Arrowright", &Pictures::Arrowright, 28, 31, 28, 31},
    {"lockBut", &Pictures::lockBut, 24, 12, 24, 12},
    {"SendPh_up", &Pictures::SendPh_up, 1, 1, 80, 15},
    {"Thumb_Hor", &Pictures::Thumb_Hor, 42, 16, 42, 16},
    {"Thumb_Ver", &Pictures::Thumb_Ver, 16, 42, 16, 42},
    {"Thumb_Hor_60", &Pictures::Thumb_Hor_60, 60, 18, 60, 18},
    {"ButtSver", &Pictures::ButtSver, 1, 1, 16, 0},
    {"Top_Ver", &Pictures::Top_Ver, 16, 16, 16, 16},
    {"Bottom_Ver", &Pictures::Bottom_Ver, 16, 16, 16, 16},
    {"Left_Hor", &Pictures::Left_Hor, 16, 16, 16, 16},
    {"right_Hor", &Pictures::right_Hor, 16, 16, 16, 16},
    {"ButtSver_T", &Pictures::ButtSver_T, 1, 16, 16, 16},
    {"ButtSver_B", &Pictures::ButtSver_B, 1, 16, 16, 16},
    {"Scroll_Slv_HL", &Pictures::Scroll_Slv_HL, 36, 18, 0, 18},
    {"Scroll_Slv_HR", &Pictures::Scroll_Slv_HR, 36, 18, 0, 18},
    {"Scroll_Slv_VT", &Pictures::Scroll_Slv_VT, 36, 18, 0, 18},
    {"Scroll_Slv_VB", &Pictures::Scroll_Slv_VB, 36, 18, 0, 18},
    {"MoLCD", &Pictures::MoLCD, 240, 62, 0, 0},
    {"MoLCD_sm", &Pictures::MoLCD_sm, 240, 22, 0, 0},
    {"Plistrow", &Pictures::Plistrow, 208, 45, 0, 0},
    {"ParGBack", &Pictures::ParGBack, 960, 630, 0, 0},
    {"m_wood_L", &Pictures::m_wood_L, 22, 740, 0, 0},
    {"m_wood_R", &Pictures::m_wood_R, 22, 740, 0, 0},
    {"EnvBkNew", &Pictures::EnvBkNew, 256, 58, 0, 0},
    {"SeqKeyImg", &Pictures::SeqKeyImg, 1, 120, 27, 120},
    {"morphpic", &Pictures::morphpic, 607, 170, 0, 0},
    {"key_Cd", &Pictures::key_Cd, 18, 63, 18, 0},
    {"key_Dd", &Pictures::key_Dd, 18, 63, 18, 0},
    {"key_Ed", &Pictures::key_Ed, 18, 63, 18, 0},
    {"key_Fd", &Pictures::key_Fd, 18, 63, 18, 0},
    {"key_Gd", &Pictures::key_Gd, 18, 63, 18, 0},
    {"key_Ad", &Pictures::key_Ad, 18, 63, 18, 0},
    {"key_Bd", &Pictures::key_Bd, 18, 63, 18, 0},
    {"key_Cu", &Pictures::key_Cu, 18, 63, 18, 0},
    {"key_Du", &Pictures::key_Du, 18, 63, 18, 0},
    {"key_Eu", &Pictures::key_Eu, 18, 63, 18, 0},
    {"key_Fu", &Pictures::key_Fu, 18, 63, 18, 0},
    {"key_Gu", &Pictures::key_Gu, 18, 63, 18, 0},
    {"key_Au", &Pictures::key_Au, 18, 63, 18, 0},
    {"key_Bu", &Pictures::key_Bu, 18, 63, 18, 0},
    {"key_Sd", &Pictures::key_Sd, 10, 1, 11, 63},
    {"key_Su", &Pictures::key_Su, 10, 1, 11, 63},
    {"SliderVBlue", &Pictures::SliderVBlue, 18, 90, 19, 90},
    {"ThumbBlue", &Pictures::ThumbBlue, 1, 1, 15, 89},
};

// gtest finds this overload by argument-dependent lookup in the same namespace. A failing case
// therefore prints the picture's name instead of the struct's raw bytes.
void PrintTo(const Contract& c, std::ostream* os) { *os << c.name; }

// The fixture has no state of its own; it exists only so GetParam() can hand each case its
// Contract.
class EachPicture : public ::testing::TestWithParam<Contract> {};
}  // namespace

TEST_P(EachPicture, LoadsWithTheSizeItsPaintersUse) {
    const Contract& c = GetParam();
    const QImage& img = c.picture();
    // ASSERT ends the case here, so a missing picture reports one clear line instead of failing
    // every size check below it.
    ASSERT_FALSE(img.isNull()) << c.name << " did not load";
    // For octaveLed (24, 24, 24, 24), the four checks together allow exactly 24 by 24 and nothing
    // else.
    EXPECT_GE(img.width(), c.minW) << c.name;
    EXPECT_GE(img.height(), c.minH) << c.name;
    // A zero maximum skips this check. For key_Cd (18, 63, 18, 0), the width must be exactly 18
    // while the height only needs to reach 63.
    if (c.maxW) {
        EXPECT_LE(img.width(), c.maxW) << c.name;
    }
    if (c.maxH) {
        EXPECT_LE(img.height(), c.maxH) << c.name;
    }
}

// ValuesIn builds one case per table row. The lambda names each case after the row, so a failure
// reads as "ShippedPictures/EachPicture.LoadsWithTheSizeItsPaintersUse/kn_mask".
INSTANTIATE_TEST_SUITE_P(ShippedPictures, EachPicture, ::testing::ValuesIn(kContracts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShippedPictures, TheShadowMaskFitsTheShadow) {
    // QSize equality compares both width and height, so the mask must match the shadow exactly,
    // not just cover it.
    EXPECT_EQ(Pictures::shadow_sm_mask().size(), Pictures::Shadow_sm().size());
}

TEST(ShippedPictures, WhiteKeysLeaveRoomForTheBlackKeysBesideThem) {
    // Keys are painted one by one in key order, so a white key drawn after a
    // black key must be clear where that black key lies.
    EXPECT_EQ(qAlpha(Pictures::key_Du().pixel(1, 10)), 0);   // C sharp reaches into D
    EXPECT_EQ(qAlpha(Pictures::key_Eu().pixel(5, 10)), 0);   // D sharp into E
    EXPECT_EQ(qAlpha(Pictures::key_Cu().pixel(14, 10)), 0);  // C sharp over C's right side
    // An opaque pixel in C's own body shows the transparent checks above are not passing on a
    // blank or fully clear picture.
    EXPECT_EQ(qAlpha(Pictures::key_Cu().pixel(5, 10)), 255);
    // At the same column as the cut-out above, the key is opaque further down, so the clear area
    // covers only the black key's length. The picture must therefore be more than 80 rows high,
    // which is stricter than the table's minimum of 63.
    EXPECT_EQ(qAlpha(Pictures::key_Cu().pixel(14, 80)), 255);
}

TEST(ShippedPictures, EachPanelPictureShipsReadyAtTheLaunchSize) {
    // What the panels draw at zoom 1 and one device pixel per point: the
    // shipped copy must be the very pixels scaling the picture gives.
    StateReset::resetAll();
    // Every name the panels draw is checked, from the state StateReset left, which is the same for
    // each name.
    for (const QString& name : Pictures::panelArtworkNames()) {
        // The launch size is what the panel code computes from the picture's stored size at zoom
        // 1.0. toSize() rounds it to whole pixels.
        const QSize launch = Group_Module::artworkSize(Pictures::size(name), 1.0).toSize();
        const QImage copy = Pictures::scaled(name, launch, 1.0);
        // Checked right after scaled() and before get() below asks for the full picture. Null here
        // means the scaled copy came without the full picture being held.
        EXPECT_TRUE(Pictures::held(name) == nullptr) << qPrintable(name) << ": the shipped copy serves";
        const QImage& picture = Pictures::get(name);
        // ASSERT stops this case here, before the comparison below can run against a null picture.
        ASSERT_FALSE(picture.isNull()) << qPrintable(name);
        // QImage equality compares size, format and every pixel. A shipped copy made with another
        // filter or format fails, even when it looks the same.
        EXPECT_EQ(copy, picture.scaled(launch, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)) << qPrintable(name);
    }
}
