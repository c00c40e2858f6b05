// The activity lamps, the on-line indicator and the monitor window.

#include "TransportFixture.h"

#include "midi/N_o_t_e_s.h"
#include "midi/ui/DebugWin.h"
#include "midi/ui/MIDIIndicator.h"
#include "midi/ui/OnLineClass.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>

TEST(MidiLampsTest, BurstLightsOnceAndGoesDarkAfterTheLastTrigger) {
    MIDIIndicator lamps;
    const Registration joined = lamps.installAsMidiLamps();
    MidiPorts::setOutput(std::make_shared<TransportRecordingOutput>());
    // 4695 bytes cut into 3-byte chunks give the 1565 chunks noted below, so the output lamp is
    // triggered 1565 times in a row.
    QByteArray dump(4695, '\x01');
    dump[0] = char(0xF0);
    dump[4694] = char(0xF7);
    MIDI_Module::Send_sysex(dump);  // 1565 chunks, one trigger each
    EXPECT_TRUE(lamps.M_OUT);
    EXPECT_FALSE(lamps.M_IN);
    EXPECT_FALSE(lamps.M_KBD);
    // Only one repaint to the lit state, however many triggers arrive while the lamp is already
    // on.
    EXPECT_EQ(lamps.repaintsOut, 1);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(waitFor([&] { return !lamps.M_OUT; }));
    // The lamp stays lit for kLampMs after the last trigger; 50 ms is allowed for timer jitter.
    EXPECT_GE(clock.elapsed(), MIDIIndicator::kLampMs - 50);
    // The second repaint is the one that turns the lamp dark; the input lamp was never repainted.
    EXPECT_EQ(lamps.repaintsOut, 2);
    EXPECT_EQ(lamps.repaintsIn, 0);
    MidiPorts::setOutput(nullptr);
}

TEST(MidiLampsTest, InputAndKeyboardShareTheirColourTheOutputHasItsOwn) {
    EXPECT_EQ(MIDIIndicator::inLitColour(), QColor(0xD9, 0xAD, 0x48));
    EXPECT_EQ(MIDIIndicator::outLitColour(), QColor(0xBA, 0xDC, 0x45));
    MIDIIndicator lamps;
    EXPECT_EQ(lamps.C_IN->toolTip(), "MIDI In");
    // The lamps are 7 by 7 squares in one row: keyboard at x 16, output at x 32.
    EXPECT_EQ(lamps.C_KBD->geometry(), QRect(16, 2, 7, 7));
    EXPECT_EQ(lamps.C_OUT->geometry(), QRect(32, 2, 7, 7));
}

TEST(OnLineIndicatorTest, ShowsTheAnswerWhenTheCheckTimerFires) {
    // Cleared before the indicator is built, so the first check starts unanswered.
    MidiTransport::state().ON_LINE = false;
    OnLineClass indicator;
    const Registration joined = indicator.installAsOnLineCheck();
    EXPECT_EQ(OnLineClass::word(), "OFF-LINE");
    N_o_t_e_s::OnLine_test();
    EXPECT_TRUE(indicator.TimerONLINE.isActive());
    // OnLine_test starts a 500 ms check timer; the answer is read only when it fires, after which
    // the timer stops.
    EXPECT_EQ(indicator.TimerONLINE.interval(), 500);
    MidiTransport::state().ON_LINE = true;  // the instrument answered
    ASSERT_TRUE(waitFor([&] { return !indicator.TimerONLINE.isActive(); }));
    EXPECT_EQ(OnLineClass::word(), "ON-LINE");
    // The word drops to OFF-LINE as soon as a new request goes out, before its timer fires.
    N_o_t_e_s::OnLine_test();  // no answer this time
    EXPECT_EQ(OnLineClass::word(), "OFF-LINE");
}

// Between checks the indicator watches the output: a lost one shows
// "OFF-LINE" without waiting for the next request, and the same output
// reaching again (its server resumed) shows "ON-LINE" again, unless a check
// went unanswered meanwhile.
TEST(OnLineIndicatorTest, ShowsALostOutputAtOnceAndItsReturn) {
    // An output whose connected() follows a flag the test can flip to cut and restore it.
    struct Output final : TransportRecordingOutput {
        bool reaches = true;
        bool connected() const override { return reaches; }
    };
    auto output = std::make_shared<Output>();
    MidiPorts::setOutput(output);
    MidiTransport::state().ON_LINE = true;
    OnLineClass indicator;
    EXPECT_TRUE(indicator.outputWatch.isActive());
    // Output_check returns false when the reachability it sees has not changed the indicator.
    EXPECT_FALSE(N_o_t_e_s::Output_check()) << "an output that reaches the instrument changes nothing";
    EXPECT_EQ(OnLineClass::word(), "ON-LINE");
    output->reaches = false;
    ASSERT_TRUE(waitFor([] { return OnLineClass::word() == "OFF-LINE"; }));
    output->reaches = true;
    ASSERT_TRUE(waitFor([] { return OnLineClass::word() == "ON-LINE"; })) << "the stall ended";

    output->reaches = false;
    ASSERT_TRUE(waitFor([] { return OnLineClass::word() == "OFF-LINE"; }));
    N_o_t_e_s::OnLine_test();  // a request the instrument never answers
    output->reaches = true;
    // A request that went unanswered keeps OFF-LINE even after the output reaches again.
    EXPECT_FALSE(N_o_t_e_s::Output_check()) << "only an answer ends an unanswered check";
    EXPECT_EQ(OnLineClass::word(), "OFF-LINE");
    MidiPorts::setOutput(nullptr);
}

TEST(DebugWinTest, SysexLinesReplaceTheAreaAndOnlyThemAreCopied) {
    DebugWin* w = DebugWin::instance();
    EXPECT_TRUE(Deb_Module::DebugWin_ON);
    EXPECT_EQ(w->windowTitle(), "Debug");
    w->PrintS("x");
    w->PrintXR(QByteArray::fromHex("F0013506F7"));
    // A received SysEx is shown as REC, its length and hex bytes without leading zeros, so 0x01
    // shows as 1.
    EXPECT_EQ(w->DebStr, "REC (5) F0 1 35 6 F7 \r\n");
    // The SysEx line replaces the text area, so the earlier "x" is gone.
    EXPECT_FALSE(w->Text1->toPlainText().startsWith("x"));
    w->PrintXS(QByteArray());
    EXPECT_TRUE(w->DebStr.endsWith("TRN (0) \r\n"));
    // 176 and 100 are shown in hex as B0 and 64; these lines go to the text area but not into
    // DebStr.
    w->PrintC(176, 7, 100);
    w->PrintS("A");
    w->PrintIL(7);
    EXPECT_TRUE(w->Text1->toPlainText().endsWith("B0 7 64\nA\n 7"));
    w->BevelButton1_Action();
    // The copy button copies DebStr alone, which holds only the SysEx lines.
    EXPECT_EQ(QApplication::clipboard()->text(), w->DebStr);
    w->BevelButton2_Action();
    EXPECT_TRUE(w->DebStr.isEmpty());
    EXPECT_TRUE(w->Text1->toPlainText().isEmpty());
    w->PrintI(12);
    // PrintI writes its number into the window title.
    EXPECT_EQ(w->windowTitle(), "12");
    w->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Deb_Module::DebugWin_ON);
    // Closing clears DebugWin_ON and destroys the single window; instance() then builds a new one
    // with the default title.
    EXPECT_FALSE(DebugWin::exists());
    EXPECT_EQ(DebugWin::instance()->windowTitle(), "Debug");  // a fresh window
}
