// The value texts and menus of the global settings, the global channel rule,
// and single global parameters received as NRPNs.

#include "GlobalFixture.h"

#include "base/Declarations.h"
#include "globals/Global_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiPort.h"
#include "model/Declaration_Module.h"
#include "model/ZERU_5_Module.h"
#include "model/Zud_2_Module.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace {

// code is the setting's place. The texts run from value 0, and the value just past them must read
// empty.
struct ValueTexts {
    int code;
    std::vector<const char*> texts;  // value 0 upward; the next value has none
};

// Every value label's texts; the value just past the list reads empty.
// clang-format off
const ValueTexts kLabelTexts[] = {
    {2, {"All Channels", "Channel 1", "Channel 2", "Channel 3", "Channel 4", "Channel 5", "Channel 6", "Channel 7",
         "Channel 8", "Channel 9", "Channel 10", "Channel 11", "Channel 12", "Channel 13", "Channel 14", "Channel 15",
         "Channel 16"}},
    {3, {"OFF", "Out", "Out No S/S", "Slave", "Slave Thru", "Slave No S/S"}},
    {4, {"MIDI port", "USB"}},
    {5, {"MIDI 1 port", "MIDI 2 port", "USB", "MIDI ALL", "ALL"}},
    {6, {"OFF", "CC", "NRPN"}},
    {8, {"OFF", "CC", "NRPN"}},
    {11, {"MIDI", "USB"}},
    {12, {"OFF", "MIDI 1", "MIDI 2", "USB", "MIDI ALL", "ALL"}},
    {17, {"All Off", "Key/Wh Off", "ON"}},
    {18, {"Stereo", "Mono"}},
    {19, {"Relative", "PassThru", "Jump"}},
    {20, {"Breath CC2", "Foot CC4", "Exp CC11", "Volume", "LPF Full", "LPF Half"}},
    {21, {"Normal", "Reversed"}},
    {22, {"Sustain", "Arp Hold", "Arp Hold Mom", "Gate+Trigger"}},
    {26, {"Curve 1", "Curve 2", "Curve 3", "Curve 4"}},
    {27, {"Curve 1", "Curve 2", "Curve 3", "Curve 4", "Curve 5", "Curve 6", "Curve 7", "Curve 8"}},
    {29, {"Off", "Quantize"}},
};

// One value of a setting whose texts are computed or empty, checked singly rather than as a full
// list.
struct Single { int code, value; const char* text; };
const Single kOtherTexts[] = {
    {0, 0, "-12"}, {0, 12, "0"}, {0, 24, "12"}, {0, 30, "18"},
    {1, 0, "-50"}, {1, 100, "50"}, {1, 49, "-1"},
    {24, 0, "1. Equal Temperam."}, {24, 4, "5. 1/4 Tone Equal Temp."}, {24, 19, "20. Rilay Albion C#"},
    {24, 42, "43. Euler MOnochord"}, {24, 64, "65. Young-T WellTmp"}, {24, 65, "66. "},
    // The LED buttons and the places without a setting have no text.
    {9, 0, ""}, {13, 1, ""}, {7, 0, ""}, {15, 1, ""}, {23, 0, ""}, {30, 0, ""},
};
// clang-format on

class GlobalValues : public ::testing::Test {
protected:
    // No output is installed, because these tests read only stored values, controls, texts and
    // menus.
    void SetUp() override {
        freshGlobals();
        MidiPorts::setOutput(nullptr);
        MidiTransport::state().MIDI_CH = 0;
        menus = ScriptedMenus::install();
    }
    std::shared_ptr<ScriptedMenus> menus;
};

}  // namespace

// Coarse reads value - 12 and Fine reads value - 50, so 49 is "-1". The tuning reads value + 1
// followed by its name, and 65, past the last name, reads "66. ".
TEST(GlobalTexts, EveryValueLabelHasATextForEachValueAndNoneBeyond) {
    for (const auto& row : kLabelTexts) {
        for (size_t v = 0; v < row.texts.size(); ++v)
            EXPECT_EQ(Global_Module::MainValDes(row.code, int(v)), QString::fromLatin1(row.texts[v]))
                << "code " << row.code << " value " << v;
        EXPECT_TRUE(Global_Module::MainValDes(row.code, int(row.texts.size())).isEmpty()) << "code " << row.code;
    }
    for (const auto& s : kOtherTexts)
        EXPECT_EQ(Global_Module::MainValDes(s.code, s.value), QString::fromLatin1(s.text))
            << "code " << s.code << " value " << s.value;
}

// Each shown label except tuning (place 24, checked singly) must have a row with exactly Max + 1
// texts. A Max above the list would leave values without text.
TEST(GlobalTexts, TheLabelTableCoversEveryValueLabelOfThePanel) {
    ModelSelect::MODEL_ID = 54;
    Zud_2_Module::Load_D12_Parameters();
    Global_Module::ConstructMain();
    for (int index : Global_Module::shownControls()) {
        const auto& c = *Global_Module::MprV[size_t(index)];
        if (c.CntType != VirMainCont::kLabel || index == 24) continue;
        const auto row = std::find_if(std::begin(kLabelTexts), std::end(kLabelTexts),
                                      [&](const ValueTexts& r) { return r.code == index; });
        ASSERT_NE(row, std::end(kLabelTexts)) << c.Caption.toStdString();
        EXPECT_EQ(int(row->texts.size()), c.Max + 1) << c.Caption.toStdString();
    }
}

// Tuning names exist only for 0 to 64; -1 and 65 read empty.
TEST(GlobalTexts, TuningNamesEndAtBothEdges) {
    EXPECT_EQ(Global_Module::MasterScale(0), "Equal Temperam.");
    EXPECT_EQ(Global_Module::MasterScale(64), "Young-T WellTmp");
    EXPECT_TRUE(Global_Module::MasterScale(-1).isEmpty());
    EXPECT_TRUE(Global_Module::MasterScale(65).isEmpty());
}

// Every menu returns the scripted answer 3. The items stop at the first empty text, and the last
// item's tag is its index: for example, 17 items end at tag 16. Once the answers run out the menu
// is dismissed and returns -1.
TEST_F(GlobalValues, ValueMenusListTheTextsUpToTheFirstWithout) {
    struct Case {
        int code;
        size_t items;
        const char* last;
    };
    const Case cases[] = {
        {2, 17, "Channel 16"}, {24, 65, "65. Young-T WellTmp"}, {20, 6, "LPF Half"}, {27, 8, "Curve 8"}};
    for (const auto& c : cases) {
        menus->answers.push_back(3);
        EXPECT_EQ(Global_Module::Main_Menu_Parameter(c.code, 0, 0), 3);
        ASSERT_EQ(menus->shown.back().size(), c.items) << c.code;
        EXPECT_EQ(menus->shown.back().back().text, c.last);
        EXPECT_EQ(menus->shown.back().back().tag, int(c.items) - 1);
    }
    EXPECT_EQ(Global_Module::Main_Menu_Parameter(3, 0, 0), -1) << "a dismissed menu";
}

// The channel is set to 9 before each value, so every case must overwrite it. 0 and 1 give 0, 2 to
// 16 give value - 1, and 17 gives 0. MAIN_PAR keeps the raw value.
TEST_F(GlobalValues, ReceivedChannelFollowsTheChannelRule) {
    // value received -> transmit channel (0-based)
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {5, 4}, {16, 15}, {17, 0}};
    for (auto [value, channel] : cases) {
        MidiTransport::state().MIDI_CH = 9;
        Global_Module::MAIN_Parameter(Global_Module::kChannelNrpn, value);
        EXPECT_EQ(MidiTransport::state().MIDI_CH, channel) << value;
        EXPECT_EQ(Global_Module::MAIN_PAR[2], value);
    }
}

// 4103 is 4096 + 7, yet it lands at place 8, leaving place 7 at 0. 4095 and 4123 match no setting
// and change nothing.
TEST_F(GlobalValues, AReceivedNrpnReachesItsSettingByNrpnNotByPlace) {
    Global_Module::MAIN_Parameter(4103, 2);  // the eighth setting sits at place 8
    EXPECT_EQ(Global_Module::MAIN_PAR[8], 2);
    EXPECT_EQ(Global_Module::MprV[8]->xValue, 2);
    EXPECT_EQ(Global_Module::MprV[8]->xCaption, "NRPN");
    EXPECT_EQ(Global_Module::MAIN_PAR[7], 0);

    const auto before = Global_Module::MAIN_PAR;
    Global_Module::MAIN_Parameter(4095, 1);
    Global_Module::MAIN_Parameter(4123, 1);
    EXPECT_EQ(Global_Module::MAIN_PAR, before);
}

// 20 is stored as received. The control shows the clamped 16, and its text is that of 20, which
// has none.
TEST_F(GlobalValues, AValueOutsideTheRangeIsStoredAsReceivedAndShownClamped) {
    Global_Module::MAIN_Parameter(4098, 20);
    EXPECT_EQ(Global_Module::MAIN_PAR[2], 20);
    EXPECT_EQ(Global_Module::MprV[2]->xValue, 16);
    EXPECT_TRUE(Global_Module::MprV[2]->xCaption.isEmpty()) << "the text is that of the value received";
}
