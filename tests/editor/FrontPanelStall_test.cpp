// Front-panel changes around a stalled MIDI server, in the editor started as
// main starts it, its port search joined through the in-memory server to the
// simulated instrument: knobs turned with the wheel while the server takes
// nothing, then it runs again and a knob turns once more. However the stall
// came, the instrument ends holding what the panel shows, each control's
// values arriving in the order they were made and none twice.
#include "../banks/WiredEditor.h"

#include "banks/ui/BankLista_cont.h"
#include "banks/ui/PRBK_cont.h"
#include "banks/ui/P_BANK.h"
#include "base/Declarations.h"
#include "editor/ui/EditACon.h"
#include "editor/ui/Section_Class.h"
#include "editor/ui/VoicesCont.h"
#include "library/ui/ListBox_Prog_Class.h"
#include "library/ui/ProgSearch.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiBytes.h"
#include "midi/ProgramSelection.h"
#include "midi/Program_Module.h"
#include "midi/ui/MIDI_IO.h"
#include "midi/ui/OnLineClass.h"
#include "midi/ui/SetupControls.h"
#include "model/Zud_2_Module.h"
#include "support/HangGuard.h"
#include "support/PointerGesture.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kVolumePanel = 5;
constexpr int kLfoPanel = 12;
constexpr int kLfo1Frequency = 63;
constexpr int kLfo1Slew = 77;
// The queue's patience where the case wants it to outlast the stall.
constexpr int kPatientMs = 600000;
// Where it wants the queue to give up: set where the case stops the port.
constexpr int kImpatientMs = 100;

// Where the musician chooses a program.
enum class ChosenIn { ProgrammerRow, BankBrowser, BankManager };

std::string nameOf(const ::testing::TestParamInfo<ChosenIn>& info) {
    switch (info.param) {
        case ChosenIn::ProgrammerRow:
            return "ProgrammerRow";
        case ChosenIn::BankBrowser:
            return "BankBrowser";
        case ChosenIn::BankManager:
            return "BankManager";
    }
    return "";
}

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
              otherIn = midi.addDestination(kOtherPort, [this](const QByteArray& m) { otherSim.receive(m); });
              sim.setReplySink([this](const QByteArray& m, int) {
                  if (holding)
                      held.push_back(m);
                  else
                      midi.sendFromSource(simOut, m);
              });
          }) {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(waitFor([] { return MidiTransport::outputReaches(); }, kHangGuardMs));
        // The splash comes over the page once the window is open, and goes.
        EXPECT_TRUE(waitUncovered(*window, *panel(kLfoPanel), {middleOf(kLfo1Slew)}, kHangGuardMs));
        // Then the editor asks for the instrument's edit buffer: its answer is
        // shown before a case changes anything, never over the change.
        EXPECT_TRUE(waitFor(
            [this] {
                const auto& edit = Declaration_Module::EVL_EDIT;
                return askedForEditBuffer() && edit && edit->Data == sim.editBuffer();
            },
            kHangGuardMs));
    }
    // The instrument's replies wait while holding, until released in the
    // order it made them, as a slow cable delivers them.
    bool holding = false;
    std::vector<QByteArray> held;
    void releaseReplies() {
        holding = false;
        for (const QByteArray& m : std::exchange(held, {})) midi.sendFromSource(simOut, m);
    }

    // Once the held edit-buffer dumps came, the panel shows the knob as last
    // turned and everything else as the instrument holds it.
    void releaseRepliesAndExpectTheKnob(int index) {
        releaseReplies();
        EXPECT_TRUE(waitFor([] { return Program_Module::state().editAsked.empty(); }, kHangGuardMs))
            << "a dump never came";
        EXPECT_EQ(Zud_2_Module::face(index).xValue, shown().at(Zud_2_Module::ParV[size_t(index)].NRPN()));
        EXPECT_EQ(seen(Declaration_Module::EVL_EDIT->Data), seen(sim.editBuffer()))
            << "the panel does not show what the instrument holds";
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

    // Another instrument's port, which MIDI Setup may choose instead.
    static inline const QString kOtherPort = QStringLiteral("Other Synth:In");
    ZeruSim otherSim;
    int otherIn = 0;

    // The musician clicks program `program` of bank `bank` (the current bank
    // for the programmer row).
    void choose(ChosenIn where, int bank, int program) {
        switch (where) {
            case ChosenIn::ProgrammerRow:
                ASSERT_EQ(bank, Program_Module::Cur_SBn);
                Zud_2_Module::ProgCntr[size_t(program)]->MouseDown(10, 10);
                return;
            case ChosenIn::BankBrowser: {
                StartedEditor::choose(*window, QStringLiteral("FileProgramBanks"));
                BankLista_PgGrid& grid = window->VOC()->PRX()->BankHolder()->PgGrid(bank);
                ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.window()));
                const QPoint row = grid.visualRect(grid.model()->index(program, 0)).center();
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, row);
                // Back to the editor page, whose knobs the case turns next.
                StartedEditor::choose(*window, QStringLiteral("FileProgramBanks"));
                ASSERT_TRUE(panel(kLfoPanel)->QWidget::isVisible());
                return;
            }
            case ChosenIn::BankManager: {
                StartedEditor::choose(*window, QStringLiteral("FileZeru5BankManagerLibrarian"));
                P_BANK* manager = P_BANK::existing();
                ASSERT_TRUE(manager);
                ASSERT_TRUE(QTest::qWaitForWindowActive(manager));
                Program_Module::Cur_SBn = bank;
                ListBox_Prog_Class& list = *manager->PrgGrid;
                const QPoint row =
                    list.viewport()->mapTo(manager, list.visualRect(list.model()->index(program, 0)).center());
                QTest::mouseClick(manager->windowHandle(), Qt::LeftButton, Qt::NoModifier, row);
                return;
            }
        }
    }

    // The instrument keeps another program in the slot than the editor's
    // mirror, so that the stored program its request brings is told from
    // the mirror's: another name, and both LFO knobs far from the mirror's.
    void storeOtherProgram(int bank, int program) {
        QRN_program stored;
        stored.CopyFrom(*Declaration_Module::TX5_PROG[size_t(bank)][size_t(program)]);
        stored.SetNameA(kStoredName);
        for (int index : {kLfo1Slew, kLfo1Frequency}) stored.setByte(index, stored.byteAt(index) > 40 ? 0 : 100);
        sim.setProgram(bank, program, stored.Data);
    }
    static inline const QString kStoredName = QStringLiteral("Glass Piano");

    // The server freezes with the next program request taken and on its way
    // (it arrives once the server runs again); frozen says it did.
    void freezeWithTheNextRequestOnItsWay();
    bool frozen = false;

    // How often the selection reached the instrument: its bank selects,
    // program changes and requests of the slot.
    struct Arrivals {
        int bankSelects = 0, programChanges = 0, requests = 0;
        bool operator==(const Arrivals&) const = default;
    };
    Arrivals arrivals(int bank, int program) const {
        Arrivals got;
        for (const QByteArray& m : sim.received()) {
            const int kind = quint8(m[0]) & 0xF0;
            if (m.size() == 3 && kind == Midi::kControlChange && m[1] == Midi::kCcBankSelect) ++got.bankSelects;
            if (m.size() == 2 && kind == Midi::kProgramChange) ++got.programChanges;
        }
        for (const QByteArray& m : sim.receivedSysex())
            if (m.size() == 7 && m[3] == KLR_MIDI_Module::kRequestProgram && m[4] == bank && m[5] == program)
                ++got.requests;
        return got;
    }
};

bool isProgramRequest(const QByteArray& m) { return m.size() == 7 && m[3] == KLR_MIDI_Module::kRequestProgram; }

void Rig::freezeWithTheNextRequestOnItsWay() {
    midi.onTaken(simIn, [this](const QByteArray& m) {
        if (frozen || !isProgramRequest(m)) return;
        frozen = true;
        midi.setTaking(simIn, false);
    });
}

void PrintTo(const Rig::Arrivals& a, std::ostream* os) {
    *os << a.bankSelects << " bank selects, " << a.programChanges << " program changes, " << a.requests << " requests";
}

}  // namespace

class FrontPanelStall : public ::testing::TestWithParam<Stall> {};

TEST_P(FrontPanelStall, TheInstrumentEndsHoldingWhatThePanelShows) {
    const Stall stall = GetParam();
    Rig rig(kPatientMs);
    ASSERT_TRUE(rig.panel(kLfoPanel)->QWidget::isVisible() && rig.panel(kVolumePanel)->QWidget::isVisible());
    rig.sim.clearLog();

    const quint64 mark = MidiTransport::sendMark();
    switch (stall) {
        case Stall::Seen:
            rig.midi.setStalled(rig.simIn, true);
            break;
        case Stall::RefusedGivenUp:
            rig.midi.setGiveUpMs(rig.simIn, kImpatientMs);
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
        ASSERT_TRUE(waitFor([&] { return told; }, kHangGuardMs)) << "the queue never gave up";
    }

    // It runs again, and a knob turns at once.
    if (stall == Stall::RefusedGivenUp)
        rig.midi.setTaking(rig.simIn, true);
    else
        rig.midi.setStalled(rig.simIn, false);
    rig.turnParameter(kLfo1Frequency, -120);

    waitFor([&] { return rig.lastArrived() == rig.shown(); }, kHangGuardMs);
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
// output reaches nothing, the instrument keeping another program in the slot
// than the mirror: once it reaches again the sequencer runs, the selection
// goes with its request, and the stored program it brings is shown under the
// edit made after the selection, as the instrument holds it.
TEST(FrontPanelStallSwitches, TheRunSwitchAndTheSelectionGoWhenTheOutputReachesAgain) {
    Rig rig(kPatientMs);
    const int bank = Program_Module::Cur_SBn;
    constexpr int kFifth = 4;
    rig.storeOtherProgram(bank, kFifth);
    rig.sim.clearLog();
    rig.midi.setStalled(rig.simIn, true);
    Zud_2_Module::SeqPlayCntr->MouseDown(17, 5);
    ASSERT_EQ(Zud_2_Module::SeqPlayCntr->xValue, 1);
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
    EXPECT_TRUE(waitFor(
        [&] {
            return sent(MIDI_Module::kSeqPlayNrpn) == 1 && sent(slewNrpn) == slew &&
                   Declaration_Module::EVL_EDIT->trimName() == Rig::kStoredName;
        },
        kHangGuardMs));
    EXPECT_EQ(rig.sim.currentProgram(), kFifth);
    EXPECT_EQ(quint8(rig.sim.editBuffer().at(kLfo1Slew)), slew) << "the edit went after the selection";
    EXPECT_EQ(Zud_2_Module::face(kLfo1Slew).xValue, slew);
    EXPECT_EQ(rig.arrivals(bank, kFifth), (Rig::Arrivals{1, 1, 1}));
    EXPECT_EQ(seen(Declaration_Module::EVL_EDIT->Data), seen(rig.sim.editBuffer()))
        << "the panel does not show what the instrument holds";
}

// Programs chosen faster than the instrument answers (a fast hand, a slow
// cable), its replies held and then delivered in the order it made them,
// the instrument keeping other programs in the slots than the mirror: each
// reply answers one request, only the last choice's is shown, with the edit
// made after it, and the panel ends as the instrument on the slot last chosen.
enum class Quick {
    AgainAfterAnother,   // A, B, A on the programmer row
    AgainAroundAFreeze,  // A as the server froze, then B, A while it reaches nothing
    SixteenInARow,       // every program of the bank, one after the other
    TypedIntoTheSearch,  // the search selects as the name is typed
    LostThenAgain,       // A, whose reply never comes (the instrument was off), then A again
    EchoedBack,          // A, an edit, then the instrument echoes the bank select and program change
};

class QuickChoices : public ::testing::TestWithParam<Quick> {};

TEST_P(QuickChoices, ThePanelEndsAsTheInstrumentOnTheLastChoice) {
    Rig rig(kPatientMs);
    const int bank = Program_Module::Cur_SBn;
    for (int program = 0; program < 16; ++program) rig.storeOtherProgram(bank, program);
    rig.sim.clearLog();
    rig.holding = true;
    const auto row = [&rig, bank](int program) { rig.choose(ChosenIn::ProgrammerRow, bank, program); };
    int last = 0;
    // Requests no reply answers, left waiting at the end.
    std::size_t unanswered = 0;
    switch (GetParam()) {
        case Quick::AgainAfterAnother:
            row(6), row(7), row(6);
            last = 6;
            break;
        case Quick::AgainAroundAFreeze:
            rig.freezeWithTheNextRequestOnItsWay();
            row(6);
            ASSERT_TRUE(waitFor([&] { return rig.frozen; }, kHangGuardMs));
            rig.midi.setStalled(rig.simIn, true);
            row(7), row(6);
            last = 6;
            break;
        case Quick::SixteenInARow:
            for (int program = 0; program < 16; ++program) row(program);
            last = 15;
            break;
        case Quick::TypedIntoTheSearch: {
            // A name that is the start of another: each key selects the
            // shorter one again before the longer one is whole.
            Declaration_Module::mirrorSlot(bank, 0)->SetNameA(QStringLiteral("Qz 1"));
            Declaration_Module::mirrorSlot(bank, 10)->SetNameA(QStringLiteral("Qz 11"));
            ProgSearch search;
            search.show();
            search.SearchBox_prg->setFocus();
            QTest::keyClicks(search.SearchBox_prg->lineEdit(), "Qz 11");
            last = 10;
            break;
        }
        case Quick::LostThenAgain:
            row(6);
            ASSERT_TRUE(waitFor([&] { return rig.held.size() == 1; }, kHangGuardMs));
            rig.held.clear();
            row(6);
            last = 6;
            unanswered = 1;
            break;
        case Quick::EchoedBack: {
            row(6);
            rig.turnParameter(kLfo1Frequency, -120);
            ASSERT_TRUE(waitFor([&] { return rig.sim.currentProgram() == 6 && rig.lastArrived() == rig.shown(); },
                                kHangGuardMs));
            for (const QByteArray& m : rig.sim.received()) {
                const int kind = quint8(m[0]) & 0xF0;
                if ((m.size() == 3 && kind == Midi::kControlChange && (m[1] == 0 || m[1] == 32)) ||
                    (m.size() == 2 && kind == Midi::kProgramChange))
                    rig.midi.sendFromSource(rig.simOut, m);
            }
            last = 6;
            break;
        }
    }
    ASSERT_EQ(Program_Module::Cur_SPr, last);
    rig.midi.setStalled(rig.simIn, false);
    rig.turnParameter(kLfo1Slew, -120);
    // Every request has reached the instrument, and the edit after them.
    ASSERT_TRUE(
        waitFor([&] { return rig.sim.currentProgram() == last && rig.lastArrived() == rig.shown(); }, kHangGuardMs));

    rig.releaseReplies();
    EXPECT_TRUE(waitFor([&] { return ProgramSelection::state().asked.size() == unanswered; }, kHangGuardMs))
        << "a reply found no request of its own";
    EXPECT_EQ(Program_Module::Cur_SBn, bank);
    EXPECT_EQ(Program_Module::Cur_SPr, last) << "the panel shows another slot than the one chosen last";
    EXPECT_EQ(seen(Declaration_Module::EVL_EDIT->Data), seen(rig.sim.editBuffer()))
        << "the panel does not show what the instrument holds";
}

INSTANTIATE_TEST_SUITE_P(Replies, QuickChoices,
                         ::testing::Values(Quick::AgainAfterAnother, Quick::AgainAroundAFreeze, Quick::SixteenInARow,
                                           Quick::TypedIntoTheSearch, Quick::LostThenAgain, Quick::EchoedBack),
                         [](const ::testing::TestParamInfo<Quick>& info) {
                             switch (info.param) {
                                 case Quick::AgainAfterAnother:
                                     return "AgainAfterAnother";
                                 case Quick::AgainAroundAFreeze:
                                     return "AgainAroundAFreeze";
                                 case Quick::SixteenInARow:
                                     return "SixteenInARow";
                                 case Quick::TypedIntoTheSearch:
                                     return "TypedIntoTheSearch";
                                 case Quick::LostThenAgain:
                                     return "LostThenAgain";
                                 case Quick::EchoedBack:
                                     return "EchoedBack";
                             }
                             return "";
                         });

// The edit buffer asked for (as the main window does when it comes to the
// front) and a knob turned before the dump comes: the instrument got the
// knob after it answered, so the dump is shown with the knob as turned.
TEST(FrontPanelStallReplies, TheEditBufferAnEditOvertookIsShownWithTheEdit) {
    Rig rig(kPatientMs);
    rig.holding = true;
    KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestEdit, 0, 0);
    rig.turnParameter(kLfo1Slew, -120);
    ASSERT_TRUE(waitFor([&] { return rig.lastArrived() == rig.shown(); }, kHangGuardMs));
    rig.releaseRepliesAndExpectTheKnob(kLfo1Slew);
}

// The edit buffer asked for twice (the main window brought to the front
// twice within a dump's time) with a knob turned between the requests: the
// instrument answers the first before it got the knob, the second after,
// and the panel ends with the knob as turned.
TEST(FrontPanelStallReplies, TwoEditBufferRequestsWithAKnobBetweenEndWithTheKnob) {
    Rig rig(kPatientMs);
    rig.sim.clearLog();
    rig.holding = true;
    const auto editRequests = [&rig] {
        int n = 0;
        for (const QByteArray& m : rig.sim.receivedSysex()) n += m.size() > 3 && m[3] == KLR_MIDI_Module::kRequestEdit;
        return n;
    };
    KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestEdit, 0, 0);
    ASSERT_TRUE(waitFor([&] { return editRequests() == 1; }, kHangGuardMs));
    rig.turnParameter(kLfo1Slew, -120);
    ASSERT_TRUE(waitFor([&] { return rig.lastArrived() == rig.shown(); }, kHangGuardMs));
    KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestEdit, 0, 0);
    ASSERT_TRUE(waitFor([&] { return editRequests() == 2 && rig.held.size() == 2; }, kHangGuardMs));
    rig.releaseRepliesAndExpectTheKnob(kLfo1Slew);
}

// The edit buffer asked for while the instrument was off (its reply never
// comes), then a program chosen, and the instrument's own panel changes a
// knob without telling: the reply of the selection's request tells that the
// lost one was lost, so the next edit-buffer dump answers the request that
// went after the selection and is shown as the instrument holds it.
TEST(FrontPanelStallReplies, ARequestTheInstrumentNeverAnsweredIsForgotten) {
    Rig rig(kPatientMs);
    const int bank = Program_Module::Cur_SBn;
    rig.storeOtherProgram(bank, 6);
    rig.holding = true;
    KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestEdit, 0, 0);
    ASSERT_TRUE(waitFor([&] { return rig.held.size() == 1; }, kHangGuardMs));
    rig.held.clear();
    rig.holding = false;
    rig.choose(ChosenIn::ProgrammerRow, bank, 6);
    ASSERT_TRUE(waitFor([] { return Declaration_Module::EVL_EDIT->trimName() == Rig::kStoredName; }, kHangGuardMs));

    QByteArray turnedThere = rig.sim.editBuffer();
    turnedThere[kLfo1Slew] = char(quint8(turnedThere[kLfo1Slew]) ^ 0x11);
    rig.sim.setEditBuffer(turnedThere);
    KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestEdit, 0, 0);
    EXPECT_TRUE(waitFor([] { return Program_Module::state().editAsked.empty(); }, kHangGuardMs))
        << "the dump never came";
    EXPECT_EQ(seen(Declaration_Module::EVL_EDIT->Data), seen(rig.sim.editBuffer()))
        << "the panel does not show what the instrument holds";
}

// The main window brought to the front while the output reaches nothing
// asks for the edit buffer, which the on-line check waits on; the stalled
// output refuses it. It goes once the output reaches again, and the lamp
// reads ON-LINE once the instrument answers, with nothing more done.
TEST(FrontPanelStallOnLine, TheLampReadsOnLineAfterAStallInWhichTheMainWindowCameToTheFront) {
    Rig rig(kPatientMs);
    ASSERT_TRUE(waitFor([] { return OnLineClass::word() == QStringLiteral("ON-LINE"); }, kHangGuardMs));
    StartedEditor::choose(*rig.window, QStringLiteral("FileZeru5BankManagerLibrarian"));
    P_BANK* manager = P_BANK::existing();
    ASSERT_TRUE(manager);
    ASSERT_TRUE(QTest::qWaitForWindowActive(manager));

    rig.midi.setStalled(rig.simIn, true);
    Declaration_Module::MIDIOutXBuffer.clear();
    rig.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(rig.window.get()));
    const QByteArray editRequest = Declarations::QHEAD + char(KLR_MIDI_Module::kRequestEdit) + char(Midi::kSysexEnd);
    ASSERT_TRUE(waitFor([] { return !Declaration_Module::MIDIOutXBuffer.isEmpty(); }, kHangGuardMs))
        << "the main window did not ask for the edit buffer";
    ASSERT_EQ(Declaration_Module::MIDIOutXBuffer, editRequest);
    ASSERT_EQ(OnLineClass::word(), QStringLiteral("OFF-LINE"));

    rig.midi.setStalled(rig.simIn, false);
    EXPECT_TRUE(waitFor([] { return OnLineClass::word() == QStringLiteral("ON-LINE"); }, kHangGuardMs))
        << "the lamp stayed OFF-LINE after the stall";
}

class StallSelection : public ::testing::TestWithParam<ChosenIn> {};

// A program chosen while the output reaches nothing, wherever it was
// clicked, is shown at once and goes once the output reaches again: the
// instrument then holds it, and the panel shows what the instrument keeps
// in the slot.
TEST_P(StallSelection, AProgramChosenDuringAStallGoesOnceWhenTheOutputReachesAgain) {
    Rig rig(kPatientMs);
    const int bank = Program_Module::Cur_SBn;
    constexpr int program = 6;
    rig.storeOtherProgram(bank, program);
    rig.sim.clearLog();
    rig.midi.setStalled(rig.simIn, true);
    rig.choose(GetParam(), bank, program);
    EXPECT_EQ(Program_Module::Cur_SPr, program);
    EXPECT_EQ(Declaration_Module::EVL_EDIT->trimName(),
              Declaration_Module::TX5_PROG[size_t(bank)][size_t(program)]->trimName())
        << "the mirror's program is shown at once";

    rig.midi.setStalled(rig.simIn, false);
    EXPECT_TRUE(waitFor(
        [&] {
            return rig.sim.currentProgram() == program && Declaration_Module::EVL_EDIT->trimName() == Rig::kStoredName;
        },
        kHangGuardMs))
        << "the selection never reached the instrument, or its stored program was never shown";
    // A knob turned after it: whatever of the selection was still to come
    // arrives before it.
    rig.turnParameter(kLfo1Slew, -120);
    EXPECT_TRUE(waitFor([&] { return rig.lastArrived() == rig.shown(); }, kHangGuardMs));
    EXPECT_EQ(rig.arrivals(bank, program), (Rig::Arrivals{1, 1, 1}));
    EXPECT_EQ(seen(Declaration_Module::EVL_EDIT->Data), seen(rig.sim.editBuffer()));
}

// A program chosen as the server froze, before the editor could tell: its
// request waits in the frozen server's buffer and is answered once the edits
// made after it have gone. The panel shows the stored program with those
// edits, as the instrument holds it.
TEST_P(StallSelection, TheReplyToARequestLaterEditsOvertookLeavesThemOnThePanel) {
    Rig rig(kPatientMs);
    const int bank = Program_Module::Cur_SBn;
    constexpr int program = 6;
    rig.storeOtherProgram(bank, program);
    rig.sim.clearLog();
    rig.freezeWithTheNextRequestOnItsWay();
    rig.choose(GetParam(), bank, program);
    ASSERT_TRUE(waitFor([&] { return rig.frozen; }, kHangGuardMs));
    rig.turnParameter(kLfo1Slew, -120);  // waits behind the request
    rig.midi.setStalled(rig.simIn, true);
    rig.turnParameter(kLfo1Frequency, -120);  // kept
    rig.turnParameter(kLfo1Slew, -120);

    rig.midi.setStalled(rig.simIn, false);
    EXPECT_TRUE(waitFor(
        [&] {
            return Declaration_Module::EVL_EDIT->trimName() == Rig::kStoredName && rig.lastArrived() == rig.shown();
        },
        kHangGuardMs));
    EXPECT_EQ(rig.sim.currentProgram(), program);
    EXPECT_EQ(seen(Declaration_Module::EVL_EDIT->Data), seen(rig.sim.editBuffer()))
        << "the panel does not show what the instrument holds";
    EXPECT_EQ(Zud_2_Module::face(kLfo1Slew).xValue, rig.shown().at(Zud_2_Module::ParV[kLfo1Slew].NRPN()));
    EXPECT_EQ(rig.arrivals(bank, program), (Rig::Arrivals{1, 1, 1}));
}

// A program chosen as the server froze, its request caught in the buffer,
// then another chosen and edited once the editor saw the stall: the first
// one's late reply fills the mirror and is not shown over the second, which
// the instrument holds.
TEST(StallSelections, TheLateReplyOfAReplacedChoiceIsNotShown) {
    Rig rig(kPatientMs);
    const int bank = Program_Module::Cur_SBn;
    constexpr int first = 6, second = 7;
    rig.storeOtherProgram(bank, first);
    // The second goes without its request, an edit following it: the panel
    // keeps the mirror's program, which the instrument holds too.
    rig.sim.setProgram(bank, second, Declaration_Module::mirrorSlot(bank, second)->Data);
    rig.sim.clearLog();
    rig.freezeWithTheNextRequestOnItsWay();
    rig.choose(ChosenIn::BankBrowser, bank, first);
    ASSERT_TRUE(waitFor([&] { return rig.frozen; }, kHangGuardMs));
    rig.midi.setStalled(rig.simIn, true);
    rig.choose(ChosenIn::BankBrowser, bank, second);
    rig.turnParameter(kLfo1Slew, -120);

    rig.midi.setStalled(rig.simIn, false);
    EXPECT_TRUE(waitFor(
        [&] {
            return Declaration_Module::mirrorSlot(bank, first)->trimName() == Rig::kStoredName &&
                   rig.sim.currentProgram() == second && rig.lastArrived() == rig.shown();
        },
        kHangGuardMs))
        << "the first one's reply never came, or the second never reached the instrument";
    EXPECT_EQ(Program_Module::Cur_SPr, second);
    EXPECT_EQ(seen(Declaration_Module::EVL_EDIT->Data), seen(rig.sim.editBuffer()))
        << "the panel does not show what the instrument holds";
}

INSTANTIATE_TEST_SUITE_P(Chosen, StallSelection,
                         ::testing::Values(ChosenIn::ProgrammerRow, ChosenIn::BankBrowser, ChosenIn::BankManager),
                         nameOf);

// What the server froze with on its way.
enum class Caught { Knob, Volume, Selection };

class FrozenWithAChange : public ::testing::TestWithParam<Caught> {};

// The server froze with a change's last message taken and on its way; the
// editor, told after a while that it may have left, waits: once the server
// runs again that message arrives, and the change does not go a second time.
TEST_P(FrozenWithAChange, TheChangeArrivesOnceWhenTheServerRunsAgain) {
    const Caught caught = GetParam();
    Rig rig(kPatientMs);
    const int bank = Program_Module::Cur_SBn;
    constexpr int program = 6;
    rig.sim.clearLog();
    const auto isLast = [caught](const QByteArray& m) {
        switch (caught) {
            case Caught::Knob:
                return m.size() == 3 && m[1] == Midi::kCcDataEntryLow;
            case Caught::Volume:
                return m.size() == 3 && m[1] == Midi::kCcVolume;
            case Caught::Selection:
                return isProgramRequest(m);
        }
        return false;
    };
    rig.midi.onTaken(rig.simIn, [&rig, isLast, once = true](const QByteArray& m) mutable {
        if (!once || !isLast(m)) return;
        once = false;
        rig.midi.setGiveUpMs(rig.simIn, kImpatientMs);
        rig.midi.setStalled(rig.simIn, true);
    });
    const quint64 mark = MidiTransport::sendMark();
    if (caught == Caught::Knob) rig.turnParameter(kLfo1Slew, -120);
    if (caught == Caught::Volume) rig.turnVolume(-120);
    if (caught == Caught::Selection) rig.choose(ChosenIn::ProgrammerRow, bank, program);
    const std::optional<SendFate> fate = fateFrom(mark, kHangGuardMs);
    ASSERT_TRUE(fate.has_value());
    ASSERT_EQ(fate, SendFate::MayHaveLeft);

    rig.midi.setStalled(rig.simIn, false);
    // A knob turned after it: whatever was to go again goes before it.
    rig.turnParameter(kLfo1Frequency, -120);
    EXPECT_TRUE(waitFor([&] { return rig.lastArrived() == rig.shown(); }, kHangGuardMs));
    const auto arrived = rig.arrived();
    if (caught == Caught::Knob) EXPECT_EQ(arrived.at(Zud_2_Module::ParV[kLfo1Slew].NRPN()).size(), 1u);
    if (caught == Caught::Volume) EXPECT_EQ(arrived.at(Rig::kVolumeKey).size(), 1u);
    if (caught == Caught::Selection) EXPECT_EQ(rig.arrivals(bank, program), (Rig::Arrivals{1, 1, 1}));
}

INSTANTIATE_TEST_SUITE_P(Caught, FrozenWithAChange, ::testing::Values(Caught::Knob, Caught::Volume, Caught::Selection),
                         [](const ::testing::TestParamInfo<Caught>& info) {
                             switch (info.param) {
                                 case Caught::Knob:
                                     return "AKnob";
                                 case Caught::Volume:
                                     return "TheVolume";
                                 case Caught::Selection:
                                     return "ASelection";
                             }
                             return "";
                         });

// How a change waited for the instrument's port when another was chosen.
enum class Waiting { KeptWhileStalled, QueuedInTheOldPort };

class PortChangedAroundAStall : public ::testing::TestWithParam<Waiting> {};

// A knob turned and a program chosen while the instrument's port takes
// nothing, then MIDI Setup chooses another port: what waited for the
// instrument never goes to the other device, whether it was kept or still
// queued in the old port, whose late fates decide nothing.
TEST_P(PortChangedAroundAStall, WhatWaitedForTheOldPortNeverGoesToTheNewOne) {
    Rig rig(kPatientMs);
    if (GetParam() == Waiting::KeptWhileStalled)
        rig.midi.setStalled(rig.simIn, true);
    else
        rig.midi.setTaking(rig.simIn, false);
    rig.turnParameter(kLfo1Slew, -120);
    rig.choose(ChosenIn::ProgrammerRow, Program_Module::Cur_SBn, 6);

    MIDI_IO* setup = MIDI_IO::instance();
    setup->ActivateMe();
    int row = -1;
    for (int r = 0; r < setup->CB_OUT->ListCount(); ++r)
        if (setup->CB_OUT->portName(r) == Rig::kOtherPort) row = r;
    ASSERT_GE(row, 0) << "MIDI Setup does not list the other port";
    setup->CB_OUT->setListIndex(row);
    ASSERT_EQ(MidiTransport::state().MIDI_OUT_STRING, Rig::kOtherPort);
    const QByteArray inquiry = QByteArray::fromHex("F07E7F0601F7");
    ASSERT_TRUE(waitFor(
        [&] { return std::ranges::count(rig.otherSim.received(), inquiry) > 0 && MidiTransport::outputReaches(); },
        kHangGuardMs));

    // A knob turned on the new port: whatever was to go goes before it.
    rig.turnParameter(kLfo1Frequency, -120);
    const int frequency = Zud_2_Module::ParV[kLfo1Frequency].NRPN();
    ASSERT_TRUE(waitFor(
        [&] {
            return std::ranges::any_of(rig.otherSim.nrpns(),
                                       [frequency](const ZeruSim::Nrpn& n) { return n.number == frequency; });
        },
        kHangGuardMs));
    for (const ZeruSim::Nrpn& n : rig.otherSim.nrpns())
        EXPECT_EQ(n.number, frequency) << "NRPN " << n.number << " went to the other port";
    for (const QByteArray& m : rig.otherSim.received())
        EXPECT_FALSE(m.size() == 2 && (quint8(m[0]) & 0xF0) == Midi::kProgramChange)
            << "the program change went to the other port";
    EXPECT_TRUE(std::ranges::none_of(rig.otherSim.receivedSysex(), isProgramRequest));
}

INSTANTIATE_TEST_SUITE_P(Waiting, PortChangedAroundAStall,
                         ::testing::Values(Waiting::KeptWhileStalled, Waiting::QueuedInTheOldPort),
                         [](const ::testing::TestParamInfo<Waiting>& info) {
                             return info.param == Waiting::KeptWhileStalled ? "KeptWhileStalled" : "QueuedInTheOldPort";
                         });
