/*
 * Checks the global settings that ConstructMain builds for model 54 against a fixed table of
 * caption, place, size, range, kind, NRPN and group. The 27 members of group 77 take NRPNs 4096 to
 * 4122 in index order. Indexes 7, 15, 23 and 30 onward stay empty controls, and exactly four
 * captions are marked DontChange. Further cases show that InitializeMe ignores a set-up with no
 * width or a negative height, and that a rebuild replaces every control object.
 */
#include "globals/Global_Module.h"
#include "model/Declaration_Module.h"
#include "model/ZERU_5_Module.h"
#include "model/Zud_2_Module.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// One expected row. kind is compared with CntType and dontChange with DontChange.
struct ExpectedGlobal {
    int index;
    const char* label;
    int left, top, width, height, min, max, kind, nrpn, group;
    bool dontChange;
};

// clang-format off
constexpr ExpectedGlobal kExpectedGlobals[] = {
    {0, "Coarse", 30, 28, 64, 65, 0, 24, 3, 4096, 77, false},
    {1, "Fine", 100, 28, 64, 65, 0, 100, 3, 4097, 77, false},
    {2, "MIDI Channel:", 330, 18, 100, 22, 0, 16, 0, 4098, 77, false},
    {3, "MIDI Clock Mode", 120, 120, 100, 28, 0, 5, 0, 4099, 77, false},
    {4, "Clock Cable In", 120, 152, 100, 28, 0, 1, 0, 4100, 77, false},
    {5, "Clock Cable Out", 120, 184, 100, 28, 0, 4, 0, 4101, 77, false},
    {6, "MIDI Param Send", 120, 216, 100, 28, 0, 2, 0, 4102, 77, false},
    {8, "MIDI Param Recv", 120, 248, 100, 28, 0, 2, 0, 4103, 77, true},
    {9, "MIDI Controller Enable", 250, 211, 170, 24, 0, 1, 1, 4104, 77, true},
    {10, "MIDI SysEx Enable", 250, 115, 170, 28, 0, 1, 1, 4105, 77, true},
    {11, "MIDI SysEx Cable", 350, 152, 100, 28, 0, 1, 0, 4106, 77, true},
    {12, "MIDI Out Select", 350, 184, 100, 28, 0, 5, 0, 4107, 77, false},
    {13, "MIDI Program Send", 250, 243, 150, 24, 0, 1, 1, 4108, 77, false},
    {14, "MIDI Program Receive", 410, 243, 170, 24, 0, 1, 1, 4109, 77, false},
    {16, "MIDI Arp Notes", 710, 115, 170, 24, 0, 1, 1, 4110, 77, false},
    {17, "Local Control", 330, 46, 100, 20, 0, 2, 0, 4111, 77, false},
    {18, "Mono/Stereo", 580, 46, 100, 28, 0, 1, 0, 4112, 77, false},
    {19, "Pot Mode:", 330, 78, 100, 32, 0, 2, 0, 4113, 77, false},
    {20, "Pedal Function:", 580, 216, 100, 28, 0, 5, 0, 4114, 77, false},
    {21, "Pedal Polarity", 580, 184, 100, 28, 0, 1, 0, 4115, 77, false},
    {22, "Foot Sw. Function:", 580, 152, 100, 28, 0, 3, 0, 4116, 77, false},
    {24, "Alt. Tunings", 580, 18, 140, 28, 0, 64, 0, 4117, 77, false},
    {25, "Aftertouch Enable", 710, 179, 170, 24, 0, 1, 1, 4118, 77, false},
    {26, "Aftertouch Curve", 810, 216, 100, 28, 0, 3, 0, 4119, 77, false},
    {27, "Velocity Curve", 810, 248, 100, 28, 0, 7, 0, 4120, 77, false},
    {28, "ScreenSaver", 480, 73, 170, 24, 0, 1, 1, 4121, 77, false},
    {29, "Arp Beat Sync:", 810, 152, 100, 28, 0, 1, 0, 4122, 77, false},
};
// clang-format on

class GlobalCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        // The model id must be set before the parameter load and the build that read it.
        ModelSelect::MODEL_ID = 54;
        Zud_2_Module::Load_D12_Parameters();
        Global_Module::ConstructMain();
    }
};

}  // namespace

TEST_F(GlobalCatalogue, EntriesMatchTheGlobalList) {
    for (const auto& x : kExpectedGlobals) {
        SCOPED_TRACE(testing::Message() << "global " << x.index);
        const auto& c = Global_Module::MprV[x.index];
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->xIndex, x.index);
        EXPECT_EQ(c->Caption, QString::fromLatin1(x.label));
        EXPECT_EQ(c->Left, x.left);
        EXPECT_EQ(c->Top, x.top) << "the global panel keeps the top as given";
        EXPECT_EQ(c->Width, x.width);
        EXPECT_EQ(c->Height, x.height);
        EXPECT_EQ(c->Min, x.min);
        EXPECT_EQ(c->Max, x.max);
        EXPECT_EQ(c->CntType, x.kind);
        EXPECT_EQ(c->NRPN, x.nrpn);
        EXPECT_EQ(c->Group, x.group);
        EXPECT_EQ(c->DontChange, x.dontChange);
        EXPECT_TRUE(c->Visible);
    }
}

TEST_F(GlobalCatalogue, NrpnsRunWithoutAGapInIndexOrder) {
    int expected = 4096;
    std::set<int> members;
    // NRPNs are counted only over group 77 in index order, so a skipped index takes no number.
    // Index 8 gets 4103 because 7 is empty, and the 27th member ends on 4122.
    for (int i = 0; i < Global_Module::GlobalSlots; ++i) {
        const auto& c = Global_Module::MprV[i];
        ASSERT_NE(c, nullptr) << i;
        if (c->Group != 77) continue;
        members.insert(i);
        EXPECT_EQ(c->NRPN, expected++) << "global " << i;
    }
    EXPECT_EQ(expected, 4123);
    EXPECT_EQ(members.size(), 27u);
    EXPECT_EQ(Global_Module::MprV[8]->NRPN, 4103);
    EXPECT_EQ(Global_Module::MprV[16]->NRPN, 4110);
    EXPECT_EQ(Global_Module::MprV[24]->NRPN, 4117);
    EXPECT_EQ(Global_Module::MprV[28]->NRPN, 4121);
}

TEST_F(GlobalCatalogue, IndicesWithoutASettingStayEmpty) {
    std::vector<int> empty = {7, 15, 23};
    // Every index from 30 up to GlobalSlots is expected to be empty.
    for (int i = 30; i < Global_Module::GlobalSlots; ++i) empty.push_back(i);
    for (int i : empty) {
        const auto& c = Global_Module::MprV[i];
        ASSERT_NE(c, nullptr) << i;
        EXPECT_TRUE(c->Group == 0 && c->NRPN == 0 && c->Width == 0 && c->Height == 0 && !c->Visible &&
                    c->Caption.isEmpty())
            << "global " << i;
    }
}

TEST_F(GlobalCatalogue, FourSettingsAreShownButNotChanged) {
    std::set<QString> locked;
    // All slots are scanned, empty ones included, and the captions of DontChange entries are
    // collected into a set.
    for (const auto& c : Global_Module::MprV)
        if (c->DontChange) locked.insert(c->Caption);
    EXPECT_EQ(locked, (std::set<QString>{"MIDI Param Recv", "MIDI Controller Enable", "MIDI SysEx Enable",
                                         "MIDI SysEx Cable"}));
}

TEST(VirMainCont, ASetUpWithoutSizeLeavesTheControlAlone) {
    VirMainCont c;
    // The arguments are index, group, caption, left, top, width, height, min, max, kind and NRPN.
    // A width of 0 here and a height of -1 in the next call each leave the control untouched.
    c.InitializeMe(3, 77, QStringLiteral("X"), 10, 10, 0, 20, 0, 5, 0, 4099);
    c.InitializeMe(3, 77, QStringLiteral("X"), 10, 10, 20, -1, 0, 5, 0, 4099);
    EXPECT_EQ(c.Group, 0);
    EXPECT_EQ(c.NRPN, 0);
    EXPECT_TRUE(c.Caption.isEmpty());
    EXPECT_FALSE(c.Visible);
    c.InitializeMe(0, 77, QStringLiteral("Coarse"), 30, 28, 64, 65, 0, 24, 3, 4096);
    // For Coarse, with kind 3 and a range of 0 to 24, the turn range becomes 24.
    EXPECT_EQ(c.gesture.turnRange, 24);
    EXPECT_TRUE(c.Visible);
}

TEST(GlobalCatalogueBuild, ABuildReplacesEveryControl) {
    ModelSelect::MODEL_ID = 54;
    Zud_2_Module::Load_D12_Parameters();
    Global_Module::ConstructMain();
    const auto old = Global_Module::MprV[0];
    // Changes to the old objects must not show after a rebuild. A new control starts at xValue 0,
    // and slot 50 goes back to group 0.
    old->xValue = 12;
    Global_Module::MprV[50]->Group = 77;
    Global_Module::ConstructMain();
    EXPECT_NE(Global_Module::MprV[0], old);
    EXPECT_EQ(Global_Module::MprV[0]->xValue, 0);
    EXPECT_EQ(Global_Module::MprV[50]->Group, 0);
}
