/*
 * Exercises the parameter entries. It covers ParDesc defaults and its InitializeMe, Reserved and
 * InitializeSeq set-ups, and freshGesture's control state for each kind. It also covers
 * QrNVirCont::setValue, which clamps to the entry's range and, with sending on and an NRPN
 * present, reports the change through QrNVirCont::changePort. The EntryChanges fixture loads the
 * catalogue for model 54 into ParV. It installs a Router that records each change as a Sent tuple,
 * so tests can compare exactly what went out and in what order.
 */
#include "model/QrNVirCont.h"
#include "model/Declaration_Module.h"
#include "model/ValueTexts.h"
#include "model/Zud_2_Module.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using Zud_2_Module::ParV;

namespace {

using Sent = std::tuple<int, int, int, int, int, bool>;  // call type, index, display, NRPN, value, flag

// The ranges, display codes and NRPNs expected below are those ParV holds after loading with
// MODEL_ID 54.
class EntryChanges : public ::testing::Test {
protected:
    std::vector<Sent> sent;
    void SetUp() override {
        ModelSelect::MODEL_ID = 54;
        Zud_2_Module::Load_D12_Parameters();
        // The Registration returned by install is kept in joined for the whole test.
        joined = QrNVirCont::changePort.install(router);
    }
    // Records each call instead of passing it on. sent is declared before router, so the reference
    // binds to a vector that is already constructed.
    struct Router : ParameterChangePort {
        std::vector<Sent>& sent;
        explicit Router(std::vector<Sent>& s) : sent(s) {}
        void change(int type, int index, int display, int nrpn, int value, bool flag) override {
            sent.emplace_back(type, index, display, nrpn, value, flag);
        }
    } router{sent};
    Registration joined;
};

}  // namespace

TEST(QrNVirCont, ANewEntryHasNoControlNoNrpnAndNoRange) {
    const ParDesc e;
    const ParFace f;
    // -1 in CntType and NRPN marks an entry with no control and no NRPN, and ScaleP starts at 1.
    EXPECT_EQ(e.CntType, -1);
    EXPECT_EQ(e.NRPN, -1);
    EXPECT_EQ(e.Section, 0);
    EXPECT_EQ(e.Group, 0);
    EXPECT_EQ(e.Min, 0);
    EXPECT_EQ(e.Max, 0);
    EXPECT_FALSE(e.Visible);
    EXPECT_EQ(f.ScaleP, 1.0f);
    EXPECT_TRUE(e.get_Label().isEmpty());
}

TEST(QrNVirCont, InitializeMeKeepsLongNameAndGroupOfAnEarlierSetUp) {
    ParDesc e;
    e.InitializeMe(63, 12, QStringLiteral("FREQUENCY"), 53, 52, 72, 56, 0, 255, 3, 0, 61);
    e.altLabel = QStringLiteral("LFO 1 FREQUENCY");
    e.Group = 13;
    e.Visible = false;
    // A second InitializeMe replaces the label and placement but keeps the altLabel and Group set
    // since, and makes the entry visible again. get_Label then prefers the altLabel.
    e.InitializeMe(63, 12, QStringLiteral("FREQ"), 100, 60, 72, 56, 0, 15, 3, 10, 65);
    const ParFace f = ParFace::of(e);
    EXPECT_EQ(e.altLabel, "LFO 1 FREQUENCY");
    EXPECT_EQ(e.Group, 13);
    EXPECT_EQ(e.Label, "FREQ");
    EXPECT_EQ(f.Top, 44);
    EXPECT_EQ(f.xValue, 0);
    EXPECT_TRUE(e.Visible);
    EXPECT_EQ(e.get_Label(), "LFO 1 FREQUENCY");
}

TEST(QrNVirCont, GestureStateByKind) {
    const ControlGesture slider = freshGesture(4, 10, 255, 140);
    EXPECT_EQ(slider.thumbSize, 31);
    EXPECT_EQ(slider.zone, 140);
    // The step 4 is 245 (255 less 10) divided by 61 and truncated, and the thumb starts at 10.
    EXPECT_EQ(slider.step, 4);  // 245 / 61, truncated
    EXPECT_EQ(slider.thumbAt, 10);
    EXPECT_EQ(freshGesture(33, 0, 2, 62).turnRange, 2);
    // A toggle gets neither a turn range nor a thumb.
    const ControlGesture toggle = freshGesture(101, 0, 1, 21);
    EXPECT_EQ(toggle.turnRange, 0);
    EXPECT_EQ(toggle.thumbSize, 0);
}

TEST(QrNVirCont, ReservedAndInitializeSeqLeaveWhatTheyDoNotName) {
    ParDesc e;
    e.InitializeMe(5, 7, QStringLiteral("X"), 10, 30, 40, 50, 0, 9, 3, 21, 44);
    // Reserved sets the section and hides the entry but keeps the control type 3 and NRPN 44 set
    // earlier. InitializeSeq then clears the control type and sets the group, still keeping
    // section and mLeft.
    e.Reserved(5, 100, QStringLiteral("Name Char 1"), 32, 126);
    EXPECT_EQ(e.CntType, 3);
    EXPECT_EQ(e.NRPN, 44);
    EXPECT_FALSE(e.Visible);
    EXPECT_EQ(e.Section, 100);
    e.InitializeSeq(5, 22, QStringLiteral("S"), 0, 255, 180);
    EXPECT_EQ(e.CntType, -1);
    EXPECT_EQ(e.Section, 100);
    EXPECT_EQ(e.mLeft, 10);
    EXPECT_EQ(e.Group, 22);
}

TEST_F(EntryChanges, SetValueClampsToTheEntrysRange) {
    struct Case {
        int index, value, stored;
    } cases[] = {
        {2, 1400, 1400}, {2, 1401, 1400}, {27, 1023, 1023}, {27, 2000, 1023}, {29, 255, 255},
        {83, 255, 255},  {84, 200, 127},  {313, 300, 255},  {377, 200, 127},  {231, 0, 1},
        {173, 10, 30},   {173, 251, 250}, {0, -3, 0},       {13, 77, 0},
    };
    // Each case tests one end of an entry's range. For example, 2 tops out at 1400, 173 is held
    // between 30 and 250, 231 starts at 1, and 13 admits only 0.
    for (const auto& c : cases) {
        ParV[c.index].setValue(c.value, false);
        EXPECT_EQ(ParV[c.index].xValue(), c.stored) << c.index << " <- " << c.value;
    }
    EXPECT_TRUE(sent.empty()) << "nothing is sent with send off";
}

TEST_F(EntryChanges, ChangeWithSendingGoesToTheRouterWithTheClampedValue) {
    // 200 is clamped to 127 before it is reported. Each record carries call type 1, the index, the
    // display code, the NRPN and the value.
    ParV[377].setValue(200, true);
    ParV[173].setValue(120, true);  // the tempo goes out as NRPN 0
    ParV[229].setValue(60, true);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], Sent(1, 377, 0, 317, 127, true));
    EXPECT_EQ(sent[1], Sent(1, 173, 6, 0, 120, true));
    EXPECT_EQ(sent[2], Sent(1, 229, 13, 181, 60, true));
}

TEST_F(EntryChanges, EntriesWithoutNrpnAreNeverSent) {
    // These values are still stored, as the check on 232 shows, but they are never reported.
    for (int index : {232, 195, 215, 13, 4095}) ParV[index].setValue(1, true);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(ParV[232].xValue(), 1);
}

TEST(QrNVirCont, WithNoRouterInstalledASendOnlyStores) {
    // The composition root installs the router for the run; the interface's
    // own do-nothing answer stands where no router is.
    ParameterChangePort noRouter;
    const Registration quiet = QrNVirCont::changePort.install(noRouter);
    // Entry 1 gets the range 0 to 10 here, so 7 is stored as given.
    Zud_2_Module::buildCatalogue(
        [](Zud_2_Module::Descriptions& d) { d[1].InitializeMe(1, 1, QString(), 0, 0, 1, 1, 0, 10, 3, 0, 5); });
    QrNVirCont e(1);
    e.setValue(7, true);
    EXPECT_EQ(e.xValue(), 7);
}

TEST(QrNVirCont, CaptionReadsTheValueUnderItsDisplayCode) {
    ModelSelect::MODEL_ID = 54;
    Zud_2_Module::Load_D12_Parameters();
    QrNVirCont& tempo = Zud_2_Module::ParV[173];
    // The caption is whatever SndValDes returns for the entry's display code and value.
    tempo.face().xValue = 120;
    EXPECT_EQ(tempo.get_Caption(), Zud_2_Module::SndValDes(tempo.Param(), 120));
    // Under display code 12, the value 1 reads as ON.
    ParFace& f = Zud_2_Module::face(1);
    f.Param = 12;
    f.xValue = 1;
    EXPECT_EQ(QrNVirCont(1).get_Caption(), QStringLiteral("ON"));
}
