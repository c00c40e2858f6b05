// The frame on the editor's roads: envelope drags going out as NRPNs through
// the edit buffer to the simulated instrument, and the on-line label and
// lamps fed by the transport.

#include "model/EditBufferFixture.h"

#include "editor/ui/EnvClass.h"
#include "editor/ui/TopFrame.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/N_o_t_e_s.h"
#include "midi/TransportPorts.h"
#include "midi/ui/MIDIIndicator.h"
#include "midi/ui/OnLineClass.h"
#include "support/HangGuard.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace {

// Envelope 1 as the editor panel sets it up.
void setUpEnvelope1(EnvClass& g) {
    g.resize(274, 80);
    g.InitializePar(178, 89, 92, 95, 98);
    g.InitializeNR(41, 42, 43, 44, 45);
}

QPoint pointOnScreen(const EnvClass& g, int point) {
    return {g.XX[size_t(point)] + g.Eleft, g.YY[size_t(point)] + g.ETop};
}

template <typename Pred>
bool waitUntil(Pred done, int ms = kHangGuardMs) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

}  // namespace

class EnvelopeDrag : public EditBufferTest {};

TEST_F(EnvelopeDrag, SustainDraggedUpTenPixelsSendsNrpn44Equal70) {
    ed().setByte(95, 60);
    EnvClass g;
    setUpEnvelope1(g);
    g.set_eValue(3, 60);
    const QPoint at = pointOnScreen(g, 3);
    ASSERT_TRUE(g.Event_MouseDown(at.x(), at.y()));
    EXPECT_EQ(g.DownIndex, 3);
    // The first event of a drag settles the horizontal position first (the
    // time does not change, so it ends there); the next one lifts the level
    // by the whole distance from the press.
    g.Event_MouseDrag(at.x(), at.y() - 5);
    EXPECT_TRUE(sim.nrpns().empty());
    g.Event_MouseDrag(at.x(), at.y() - 10);
    ASSERT_EQ(sim.nrpns().size(), 1u);
    EXPECT_EQ(sim.nrpns().back().number, 44);
    EXPECT_EQ(sim.nrpns().back().value, 70);
    EXPECT_EQ(ed().byteAt(95), 70);
    EXPECT_EQ(view->count("env 0 3 70"), 1) << "the edit buffer hands the change back to the graph";
    EXPECT_EQ(g.YY[4], g.YY[3]) << "the stretch follows the sustain level";
}

TEST_F(EnvelopeDrag, DelayClampsAt127AndSendsItOnce) {
    EnvClass g;
    setUpEnvelope1(g);
    g.set_eValue(0, 20);
    const QPoint at = pointOnScreen(g, 1);
    ASSERT_TRUE(g.Event_MouseDown(at.x(), at.y()));
    g.Event_MouseDrag(at.x() + 30, at.y());
    EXPECT_EQ(ed().byteAt(178), 50);
    g.Event_MouseDrag(at.x() + 200, at.y());
    g.Event_MouseDrag(at.x() + 220, at.y() - 40);  // level of point 1 cannot move
    EXPECT_EQ(sim.nrpns().size(), 2u);
    EXPECT_EQ(sim.nrpns().back().number, 41);
    EXPECT_EQ(sim.nrpns().back().value, 127);
    EXPECT_EQ(g.ValueY[1], 0);
}

TEST_F(EnvelopeDrag, TimesKeepTheParameterScaleForBothEnvelopes) {
    // One pixel right on an attack of 127 held at its limit sends nothing;
    // one left sends 126, never a halved value.
    EnvClass g;
    setUpEnvelope1(g);
    g.set_eValue(1, 127);
    EXPECT_EQ(g.ValueX[2], 127);
    const QPoint at = pointOnScreen(g, 2);
    ASSERT_TRUE(g.Event_MouseDown(at.x(), at.y()));
    g.Event_MouseDrag(at.x() + 1, at.y());
    EXPECT_TRUE(sim.nrpns().empty());
    g.Event_MouseDrag(at.x() - 1, at.y());
    ASSERT_EQ(sim.nrpns().size(), 1u);
    EXPECT_EQ(sim.nrpns().back().value, 126);
}

TEST(EnvelopeGraph, StartsFlatWithThePeakAndStretchAndGrabsTheLowerPointFirst) {
    EnvClass g;
    EXPECT_EQ(g.XX[3], 0);
    EXPECT_EQ(g.YY[2], 2);
    EXPECT_EQ(g.XX[4], 40);
    EXPECT_EQ(g.XX[5], 40);
    EXPECT_EQ(g.YY[4], 55);
    g.set_eValue(3, 127);  // sustain at the peak: points 2 and 3 coincide
    ASSERT_TRUE(g.Event_MouseDown(g.Eleft + 4, g.ETop + 2 + 5));
    EXPECT_EQ(g.DownIndex, 2);
    EXPECT_EQ(g.YY[4], 2);
    EXPECT_FALSE(g.Event_MouseDown(g.Eleft + 40, g.ETop + 2)) << "the stretch point cannot be grabbed";
    g.Set_ValueY(3, 128);
    g.Set_ValueY(3, -1);
    EXPECT_EQ(g.ValueY[3], 127);
}

TEST(EnvelopeGraph, RendersOnlyOnValueChangeOrDragEnd) {
    EnvClass g;
    g.resize(274, 80);
    const int opened = g.renders;
    (void)g.grab();
    g.ScaleMe(1.25f);
    (void)g.grab();
    EXPECT_EQ(g.renders, opened) << "paints and zoom only copy the picture";
    g.set_eValue(2, 30);
    EXPECT_EQ(g.renders, opened + 1);
    ASSERT_TRUE(g.Event_MouseDown(int((g.XX[3] + g.Eleft) * 1.25), int((g.YY[3] + g.ETop) * 1.25)));
    g.Event_MouseDrag(400, 400);  // no one hands the change back here
    EXPECT_EQ(g.renders, opened + 1);
    g.Event_MouseUp(0, 0);
    EXPECT_EQ(g.renders, opened + 2);
    EXPECT_FALSE(g.Down);
}

namespace {
// The instrument behind the transport, its answers going through the SysEx
// receiver as the running editor's input does.
struct OnLineRig {
    ZeruSim sim;
    TopFrame top;
    Registration joined = top.joinTransport();
    OnLineRig() {
        MidiTransport::state().ON_LINE = false;
        Declaration_Module::EVL_EDIT = std::make_shared<QRN_program>();
        Declaration_Module::EVL_EDIT->SetData(ZeruSim::defaultProgram(0, 0));
        sim.setReplySink([](const QByteArray& m, int) { KLR_MIDI_Module::MIDIExclRec(m); });
        MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
    }
    ~OnLineRig() { MidiPorts::setOutput(nullptr); }
    // A request, then the label as the check's timer leaves it.
    QString check() {
        KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestEdit, 0, 0);
        EXPECT_TRUE(top.M_INDI()->M_OUT) << "the request lights the output lamp";
        EXPECT_TRUE(top.TimerONLINE().isActive());
        EXPECT_TRUE(waitUntil([&] { return !top.TimerONLINE().isActive(); }));
        return OnLineClass::word();
    }
};
}  // namespace

TEST(OnLineLabel, ReadsOnLineWhenTheInstrumentAnswersAndOffLineWhenSilent) {
    OnLineRig rig;
    EXPECT_EQ(OnLineClass::word(), "OFF-LINE");
    EXPECT_EQ(rig.top.TimerONLINE().interval(), 500);
    EXPECT_EQ(rig.check(), "ON-LINE");
    rig.sim.setBehaviour(ZeruSim::Behaviour::Silent);
    EXPECT_EQ(rig.check(), "OFF-LINE");
}

TEST(OnLineLabel, TheBarLeavesTheTransportWhenItGoes) {
    auto top = std::make_unique<TopFrame>();
    Registration joined = top->joinTransport();
    ASSERT_TRUE(N_o_t_e_s::onLineTimerPort.installed());
    ASSERT_TRUE(MIDI_Module::lampsPort.installed());
    joined.release();
    EXPECT_FALSE(N_o_t_e_s::onLineTimerPort.installed());
    EXPECT_FALSE(MIDI_Module::lampsPort.installed());
}
