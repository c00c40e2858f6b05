// Front-panel changes around a stalled MIDI server, in the editor started as
// main starts it, its port search joined through the in-memory server to the
// simulated instrument: knobs turned with the wheel while the server takes
// nothing, then it runs again and a knob turns once more. However the stall
// came, the instrument ends holding what the panel shows, each control's
// values arriving in the order they were made and none twice.
#include "../banks/WiredEditor.h"

#include "editor/ui/EditACon.h"
#include "editor/ui/Section_Class.h"
#include "editor/ui/VoicesCont.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiBytes.h"
#include "midi/Program_Module.h"
#include "model/Zud_2_Module.h"
#include "support/PointerGesture.h"

#include <gtest/gtest.h>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr int kVolumePanel = 5;
constexpr int kLfoPanel = 12;
constexpr int kLfo1Frequency = 63;
constexpr int kLfo1Slew = 77;
// The queue's patience where the case wants it to outlast the stall.
constexpr int kPatientMs = 600000;
// Where it wants the queue to give up.
constexpr int kImpatientMs = 100;

enum class Stall {
    Seen,              // the output says at once that it reaches nothing
    RefusedGivenUp,    // the server takes nothing while the output says it reaches it; the queue gives up
    FrozenWithOneOut,  // the server froze with the first message taken and on its way
};

// The instrument's ports are there when MIDI opens, and the window is on
// the screen before the port search joins them.
struct Rig : WiredInstrument, StartedEditor {
    explicit Rig(int giveUpMs)
        : StartedEditor([this, giveUpMs](const TempFolders&) {
              midi.budget.giveUpMs = giveUpMs;
              const QString instrument = QStringLiteral("ZERU 5:ZERU 5 MIDI 1");
              simIn = midi.addDestination(instrument, [this](const QByteArray& m) { sim.receive(m); });
              simOut = midi.addSource(instrument);
              sim.setReplySink([this](const QByteArray& m, int) { midi.sendFromSource(simOut, m); });
          }) {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(waitFor([] { return MidiTransport::outputReaches(); }, 5000));
        // The splash comes over the page once the window is open, and goes.
        EXPECT_TRUE(waitUncovered(*window, *panel(kLfoPanel), {middleOf(kLfo1Slew)}, 30000));
        // Then the editor asks for the instrument's edit buffer: its answer is
        // shown before a case changes anything, never over the change.
        EXPECT_TRUE(waitFor(
            [this] {
                const auto& edit = Declaration_Module::EVL_EDIT;
                return askedForEditBuffer() && edit && edit->Data == sim.editBuffer();
            },
            20000));
    }
    bool askedForEditBuffer() const {
        for (const QByteArray& m : sim.receivedSysex())
            if (m.size() > 3 && m[3] == KLR_MIDI_Module::kRequestEdit) return true;
        return false;
    }

    Section_Class* panel(int n) const { return window->VOC()->EdP()->ParSection(n); }
    QPoint middleOf(int panelNo, const QrNOtherCont& c) const {
        return panel(panelNo)->mapTo(window.get(), QPoint(c.Left + c.Width / 2, c.Top + c.Height / 2));
    }
    QPoint middleOf(int index) const {
        const QrNVirCont& c = Zud_2_Module::ParV[size_t(index)];
        return panel(kLfoPanel)->mapTo(window.get(), QPoint(c.Left() + c.Width() / 2, c.Top() + c.Height() / 2));
    }

    // One wheel step on the control; what the panel then shows is noted as
    // that control's latest change.
    void turnParameter(int index, int angle) {
        ASSERT_EQ(wheelAt(*window, middleOf(index), angle), panel(kLfoPanel));
        made[Zud_2_Module::ParV[size_t(index)].NRPN()].push_back(Zud_2_Module::face(index).xValue);
    }
    void turnVolume(int angle) {
        ASSERT_EQ(wheelAt(*window, middleOf(kVolumePanel, *Zud_2_Module::VolCntr), angle), panel(kVolumePanel));
        made[kVolumeKey].push_back(Zud_2_Module::VolCntr->xValue);
    }

    // What reached the instrument for each control, in order: its NRPNs by
    // number, control change 7 under kVolumeKey.
    std::map<int, std::vector<int>> arrived() const {
        std::map<int, std::vector<int>> got;
        for (const ZeruSim::Nrpn& n : sim.nrpns()) got[n.number].push_back(n.value);
        for (const QByteArray& m : sim.received())
            if (m.size() == 3 && (quint8(m[0]) & 0xF0) == Midi::kControlChange && m[1] == Midi::kCcVolume)
                got[kVolumeKey].push_back(m[2]);
        return got;
    }
    // The value each control last showed.
    std::map<int, int> shown() const {
        std::map<int, int> last;
        for (const auto& [key, values] : made) last[key] = values.back();
        return last;
    }
    std::map<int, int> lastArrived() const {
        std::map<int, int> last;
        for (const auto& [key, values] : arrived())
            if (made.contains(key)) last[key] = values.back();
        return last;
    }

    static constexpr int kVolumeKey = -7;
    std::map<int, std::vector<int>> made;
};

}  // namespace

class FrontPanelStall : public ::testing::TestWithParam<Stall> {};

TEST_P(FrontPanelStall, TheInstrumentEndsHoldingWhatThePanelShows) {
    const Stall stall = GetParam();
    Rig rig(stall == Stall::RefusedGivenUp ? kImpatientMs : kPatientMs);
    ASSERT_TRUE(rig.panel(kLfoPanel)->QWidget::isVisible() && rig.panel(kVolumePanel)->QWidget::isVisible());
    rig.sim.clearLog();

    const quint64 mark = MidiTransport::sendMark();
    switch (stall) {
        case Stall::Seen:
            rig.midi.setStalled(rig.simIn, true);
            break;
        case Stall::RefusedGivenUp:
            rig.midi.setTaking(rig.simIn, false);
            break;
        case Stall::FrozenWithOneOut:
            rig.midi.onTaken(rig.simIn, [&rig, once = true](const QByteArray&) mutable {
                if (std::exchange(once, false)) rig.midi.setStalled(rig.simIn, true);
            });
            break;
    }
    rig.turnParameter(kLfo1Slew, -120);
    rig.turnParameter(kLfo1Slew, -120);
    rig.turnVolume(-120);
    rig.turnParameter(kLfo1Frequency, -120);
    rig.turnParameter(kLfo1Slew, -120);
    rig.turnVolume(-120);
    if (stall == Stall::RefusedGivenUp) {
        bool told = false;
        MidiTransport::whenLeft(mark, [&told](SendFate fate) {
            EXPECT_EQ(fate, SendFate::NotLeft);
            told = true;
        });
        ASSERT_TRUE(waitFor([&] { return told; }, 20000)) << "the queue never gave up";
    }

    // It runs again, and a knob turns at once.
    if (stall == Stall::RefusedGivenUp)
        rig.midi.setTaking(rig.simIn, true);
    else
        rig.midi.setStalled(rig.simIn, false);
    rig.turnParameter(kLfo1Frequency, -120);

    waitFor([&] { return rig.lastArrived() == rig.shown(); }, 20000);
    EXPECT_EQ(rig.lastArrived(), rig.shown()) << "the last value of each control that reached the instrument";
    for (const auto& [key, values] : rig.arrived()) {
        if (!rig.made.contains(key)) continue;
        SCOPED_TRACE(key);
        // Each value that arrived was made, after those that arrived before it.
        const std::vector<int>& made = rig.made.at(key);
        auto from = made.begin();
        for (int v : values) {
            from = std::find(from, made.end(), v);
            ASSERT_NE(from, made.end()) << "a value arrived twice or out of order: " << v;
            ++from;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stalls, FrontPanelStall,
                         ::testing::Values(Stall::Seen, Stall::RefusedGivenUp, Stall::FrozenWithOneOut),
                         [](const ::testing::TestParamInfo<Stall>& info) {
                             switch (info.param) {
                                 case Stall::Seen:
                                     return "TheOutputSaysItReachesNothing";
                                 case Stall::RefusedGivenUp:
                                     return "TheServerTakesNothingAndTheQueueGivesUp";
                                 case Stall::FrozenWithOneOut:
                                     return "TheServerFrozeWithAMessageOnItsWay";
                             }
                             return "";
                         });

// The run switch pressed, a program selected and then edited, all while the
// output reaches nothing: once it reaches again the sequencer runs, the
// instrument holds the program selected with the edit made after it, and
// the selection's late message does not load the stored program into the
// edit buffer over that edit.
TEST(FrontPanelStallSwitches, TheRunSwitchAndTheSelectionGoWhenTheOutputReachesAgain) {
    Rig rig(kPatientMs);
    rig.sim.clearLog();
    rig.midi.setStalled(rig.simIn, true);
    Zud_2_Module::SeqPlayCntr->MouseDown(17, 5);
    ASSERT_EQ(Zud_2_Module::SeqPlayCntr->xValue, 1);
    constexpr int kFifth = 4;
    Zud_2_Module::ProgCntr[kFifth]->MouseDown(10, 10);
    ASSERT_EQ(Program_Module::Cur_SPr, kFifth);
    rig.turnParameter(kLfo1Slew, -120);
    const int slew = Zud_2_Module::face(kLfo1Slew).xValue;

    rig.midi.setStalled(rig.simIn, false);
    const int slewNrpn = Zud_2_Module::ParV[kLfo1Slew].NRPN();
    const auto sent = [&rig](int number) {
        int last = -1;
        for (const ZeruSim::Nrpn& n : rig.sim.nrpns())
            if (n.number == number) last = n.value;
        return last;
    };
    EXPECT_TRUE(waitFor([&] { return sent(MIDI_Module::kSeqPlayNrpn) == 1 && sent(slewNrpn) == slew; }, 20000));
    EXPECT_EQ(rig.sim.currentProgram(), kFifth);
    EXPECT_EQ(quint8(rig.sim.editBuffer().at(kLfo1Slew)), slew) << "the edit went after the selection";
    EXPECT_EQ(Zud_2_Module::face(kLfo1Slew).xValue, slew);
    for (const QByteArray& m : rig.sim.receivedSysex())
        EXPECT_FALSE(m.size() > 3 && m[3] == KLR_MIDI_Module::kRequestProgram)
            << "a program request, whose reply would be shown over the edit";
}
