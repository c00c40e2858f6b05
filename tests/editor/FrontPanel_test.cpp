// The front-panel controls: what a click, drag or wheel step on each sends
// or selects.

#include "ControlsFixture.h"

using Program_Module::Cur_SBn;
using Program_Module::Cur_SPr;

namespace {
// Expected bytes for controller 7 on the first MIDI channel: status B0, controller 07, then the
// value as a single byte.
QByteArray cc7(int value) { return QByteArray::fromHex("B007") + QByteArray(1, char(value)); }
}  // namespace

// A drag from y 30 to y 20 is 10 pixels upward, which raises 100 to 110. The test expects 110 sent
// as controller 7, kept in xValue, and the knob frame recomputed through GetValueK for the new
// value.
TEST_F(ControlsTest, VolumeKnobDragSendsControlChange7AndShowsItOnTheWayBack) {
    QrNOtherCont& volume = *Zud_2_Module::VolCntr;
    volume.setValue(100);
    EXPECT_EQ(volume.KnobIndex, volume.GetValueK(100));
    ASSERT_TRUE(volume.MouseDown(30, 30));
    volume.MouseDrag(30, 20);
    volume.MouseUp(30, 20);
    EXPECT_EQ(sent(), cc7(110));
    EXPECT_EQ(volume.xValue, 110);
    EXPECT_EQ(volume.KnobIndex, volume.GetValueK(110));
}

TEST_F(ControlsTest, VolumeOnAnotherGlobalChannelAndWithWholeNumberSteps) {
    // The expected status is B3, so MIDI_CH goes straight into the low nibble of the status byte.
    MidiTransport::state().MIDI_CH = 3;
    Preferences_Module::Pref_Control[1] = 2;
    QrNOtherCont& volume = *Zud_2_Module::VolCntr;
    volume.setValue(50);
    volume.MouseDown(30, 30);
    volume.MouseDrag(35, 27);  // 3 up, 5 right
    // 0x3A is 58. That is 50 plus the 3 pixels up plus the 5 to the right, so under this
    // preference both axes of the drag count.
    EXPECT_EQ(sent(), QByteArray::fromHex("B3073A"));
    EXPECT_EQ(volume.xValue, 58);
}

// A press at x 16 is outside the LED zone, so it returns false and sends nothing. The presses at
// 17 and 35 are inside it. Two presses on record toggle it to 1 and then back to 0.
TEST_F(ControlsTest, PlayAndRecordToggleTheirNrpnsInTheirLedZone) {
    QrNOtherCont& play = *Zud_2_Module::SeqPlayCntr;
    QrNOtherCont& record = *Zud_2_Module::SeqRecCntr;
    EXPECT_FALSE(play.MouseDown(16, 5)) << "52 wide: the zone is 16 < x < 36";
    EXPECT_TRUE(sent().isEmpty());
    play.MouseDown(17, 5);
    EXPECT_EQ(play.xValue, 1);
    record.MouseDown(35, 5);
    record.MouseDown(35, 5);
    EXPECT_EQ(record.xValue, 0);
    // The NRPNs leave in press order: play (4198) on, then record (4199) on and off.
    EXPECT_EQ(sent(), nrpnBytes(4198, 1) + nrpnBytes(4199, 1) + nrpnBytes(4199, 0));
}

// Bank steps within its half and wraps: 15 goes to 0, 31 to 16, 7 to 8. Factory swaps halves: 3
// goes to 19, 19 to 3. A program button keeps the bank and picks its own index. Every button
// leaves the sending to the program selection.
TEST_F(ControlsTest, BankFactoryAndProgramButtonsSelectThroughTheProgramSelection) {
    struct Case {
        QrNOtherCont* button;
        int bank, program;
        const char* selected;
    } cases[] = {
        {Zud_2_Module::BankCntr.get(), 15, 4, "0 4 send"},   {Zud_2_Module::BankCntr.get(), 31, 4, "16 4 send"},
        {Zud_2_Module::BankCntr.get(), 7, 0, "8 0 send"},    {Zud_2_Module::FactCntr.get(), 3, 2, "19 2 send"},
        {Zud_2_Module::FactCntr.get(), 19, 2, "3 2 send"},   {Zud_2_Module::ProgCntr[15].get(), 20, 3, "20 15 send"},
        {Zud_2_Module::ProgCntr[0].get(), 5, 9, "5 0 send"},
    };
    for (const auto& c : cases) {
        selections.clear();
        Cur_SBn = c.bank;
        Cur_SPr = c.program;
        // These buttons return false from MouseDown even though the press selects.
        EXPECT_FALSE(c.button->MouseDown(10, 10)) << c.button->xIndex;  // 21 wide: 0.5 < x < 20.5
        EXPECT_EQ(selections, QStringList{c.selected}) << c.button->xIndex << " from " << c.bank;
        EXPECT_EQ(QString("%1 %2 send").arg(Cur_SBn).arg(Cur_SPr), c.selected);
    }
    EXPECT_TRUE(sent().isEmpty()) << "the selection sends, not the button";
}

TEST_F(ControlsTest, WheelOnButtonsRequestsLitOrUnlit) {
    QrNOtherCont& program3 = *Zud_2_Module::ProgCntr[2];
    Cur_SBn = 1;
    // On an unlit program button, a wheel step of -1 selects nothing.
    program3.MouseWheel(-1);
    EXPECT_TRUE(selections.isEmpty()) << "up on an unlit button asks for what is shown";
    program3.MouseWheel(1);
    EXPECT_EQ(selections, QStringList{"1 2 send"});
    // Once the button is lit, the -1 step that did nothing before now reselects bank 1, program 2.
    program3.setValue(1);  // lit as the current program
    program3.MouseWheel(-1);
    EXPECT_EQ(selections, (QStringList{"1 2 send", "1 2 send"}));
    // A wheel step on the bank button adds no selection.
    Zud_2_Module::BankCntr->MouseWheel(-1);
    EXPECT_EQ(selections.size(), 2);
}

TEST_F(ControlsTest, HoldDoesNothing) {
    Zud_2_Module::HoldCntr->MouseDown(10, 10);
    Zud_2_Module::HoldCntr->MouseWheel(1);
    EXPECT_TRUE(selections.isEmpty());
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(Zud_2_Module::HoldCntr->xValue, 0);
}

// Each case sits one pixel inside or outside an edge. In x, 571 and 590 hit while 570 and 591
// miss. In y, 5 and 22 hit while 4 and 23 miss.
TEST(FrontPanelControls, HitTestIsStrictOnAllFourSides) {
    QrNOtherCont bank;
    bank.InitializeMe(9999, 20, QStringLiteral("BANK"), 570, 20, 21, 19, 0, 1, 101, 12);
    struct Case {
        int x, y;
        bool hit;
    } cases[] = {{571, 5, true}, {570, 5, false}, {591, 5, false}, {590, 22, true}, {590, 23, false}, {571, 4, false}};
    for (const auto& c : cases) EXPECT_EQ(bank.is_Me(c.x, c.y), c.hit) << c.x << "," << c.y;
    // At half scale, Left 570 becomes 285 and Width 21 becomes 10, so the half pixel is dropped.
    bank.Scale_Me(0.5f);
    EXPECT_EQ(bank.Left, 285);
    EXPECT_EQ(bank.Width, 10);
    EXPECT_TRUE(bank.is_Me(286, 3));
}

// nextBank wraps inside 0–15 and inside 16–31 and never crosses between them. otherHalf adds or
// subtracts 16.
TEST(FrontPanelControls, BanksStayInTheirHalf) {
    EXPECT_EQ(FrontPanel::nextBank(0), 1);
    EXPECT_EQ(FrontPanel::nextBank(15), 0);
    EXPECT_EQ(FrontPanel::nextBank(16), 17);
    EXPECT_EQ(FrontPanel::nextBank(31), 16);
    EXPECT_EQ(FrontPanel::otherHalf(3), 19);
    EXPECT_EQ(FrontPanel::otherHalf(19), 3);
}
