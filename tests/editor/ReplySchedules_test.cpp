// The reply road explored: schedules made from a seed, each a run of what a
// musician does in the editor (choose a slot from the programmer row or a
// list, turn a knob, Ctrl+R, bring the window to the front, write the panel
// to a slot, send a whole program to the edit buffer, Initialize, Undo)
// woven with what the instrument and the cable do (answer at once or late by
// any delay, lose replies, echo the selections or everything through a MIDI
// thru, select a program or turn a knob on the instrument's own panel,
// change its edit buffer or refuse a write without a word, stall the output,
// the input or both). The editor is the one main starts, on the in-memory
// server, joined to the simulated instrument, which is the truth.
//
// The property, once nothing is under way (every reply has come or can no
// longer come, nothing waits in a stalled server): the panel's edit buffer
// and slot are the instrument's, except for values the instrument changed
// without saying so and that no reply told since.
//
// The clock of the echoes is the schedule's own, so a wait of any length
// costs nothing. One editor serves every schedule; the reply road's state
// is put back as at start between them. A failure prints the seed and the
// schedule, shrunk to the fewest steps that still fail.
//
// ZERU5_SCHEDULES=N runs N schedules from ZERU5_SCHEDULE_SEED (a fresh seed
// when unset); scripts/explore-replies.sh runs them for as long as asked.
#include "../banks/WiredEditor.h"

#include "banks/WriteProgram.h"
#include "base/StateReset.h"
#include "base/Timings.h"
#include "editor/ui/EditX.h"
#include "editor/ui/MenuEdit.h"
#include "library/ListPorts.h"
#include "library/NewLibrary_Module.h"
#include "midi/FrontPanelSends.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MidiBytes.h"
#include "midi/N_o_t_e_s.h"
#include "midi/OwnEchoes.h"
#include "midi/ProgramSelection.h"
#include "midi/Program_Module.h"
#include "midi/ZZZZZ.h"
#include "midi/ui/OnLineClass.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "model/QrNVirCont.h"
#include "model/UndoClass.h"
#include "model/Zud_2_Module.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCoreApplication>
#include <QRandomGenerator64>
#include <deque>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The knobs the musician turns, on the panel or on the instrument: LFO 1
// FREQUENCY and LFO 1 SLEW.
constexpr int kKnobs[] = {63, 77};
constexpr int kOwnKnobs[] = {63, 77};
constexpr int kBanksUsed = 2;
constexpr int kProgramsUsed = 3;
constexpr qint64 kEchoMs = Timings::kEchoLongestMs;

struct Step {
    enum Kind {
        ChooseOnRow,      // the programmer row, in the current bank: b = program
        ChooseInList,     // the bank browser's grid, the category list, the search: a = bank, b = program
        ChooseInManager,  // the bank manager's list: a = bank, b = program
        Knob,             // a = which knob, b = steps (+/-)
        AskEditBuffer,    // Ctrl+R
        ToFront,          // the main window brought to the front: the on-line check asks
        Write,            // the panel written to a = bank, b = program
        SendWhole,        // the edit buffer sent whole (Transmit)
        LoadProgram,      // a library program of slot (a, b) sent to the edit buffer
        Initialize,
        Undo,
        Wait,      // a = milliseconds pass
        Hold,      // the instrument answers late from now on
        Release,   // everything it held comes, in order
        CableOut,  // what the instrument sends is lost from now on
        CableIn,
        OwnSelect,    // selected on the instrument's panel: a = bank, b = program
        OwnKnob,      // a knob turned on the instrument: a = which, b = value
        SilentEdit,   // its edit buffer changed without a word: a = byte
        Protect,      // its memory protected: writes are refused without a word
        StallOutput,  // a = 1 stalled, 0 runs again
        StallInput,   // a = 1 held, 0 runs again
    };
    Kind kind;
    int a = 0;
    int b = 0;
    // Then the output watch looks, as its timer does every half second.
    bool look = false;
};

enum class Echo { None, Selections, Everything };

struct Schedule {
    quint64 seed = 0;
    Echo echo = Echo::None;
    std::vector<Step> steps;
};

std::string describe(const Step& s) {
    std::ostringstream o;
    switch (s.kind) {
        case Step::ChooseOnRow:
            o << "choose program " << s.b << " on the programmer row";
            break;
        case Step::ChooseInList:
            o << "choose " << s.a << "/" << s.b << " in the bank browser";
            break;
        case Step::ChooseInManager:
            o << "choose " << s.a << "/" << s.b << " in the bank manager";
            break;
        case Step::Knob:
            o << "turn knob " << kKnobs[s.a] << " by " << s.b;
            break;
        case Step::AskEditBuffer:
            o << "Ctrl+R";
            break;
        case Step::ToFront:
            o << "main window to the front";
            break;
        case Step::Write:
            o << "write the panel to " << s.a << "/" << s.b;
            break;
        case Step::SendWhole:
            o << "transmit the edit buffer";
            break;
        case Step::LoadProgram:
            o << "load the program of " << s.a << "/" << s.b << " into the edit buffer";
            break;
        case Step::Initialize:
            o << "Initialize";
            break;
        case Step::Undo:
            o << "Undo";
            break;
        case Step::Wait:
            o << "wait " << s.a << " ms";
            break;
        case Step::Hold:
            o << "instrument answers late";
            break;
        case Step::Release:
            o << "late answers come";
            break;
        case Step::CableOut:
            o << "instrument's cable out";
            break;
        case Step::CableIn:
            o << "instrument's cable in";
            break;
        case Step::OwnSelect:
            o << "instrument selects " << s.a << "/" << s.b << " itself";
            break;
        case Step::OwnKnob:
            o << "instrument turns knob " << kOwnKnobs[s.a] << " to " << s.b;
            break;
        case Step::SilentEdit:
            o << "instrument changes byte " << s.a << " without a word";
            break;
        case Step::Protect:
            o << "instrument's memory protected";
            break;
        case Step::StallOutput:
            o << (s.a ? "output stalls" : "output runs again");
            break;
        case Step::StallInput:
            o << (s.a ? "input held" : "input runs again");
            break;
    }
    return o.str();
}

std::string describe(const Schedule& s) {
    std::ostringstream o;
    o << "seed " << s.seed << ", echo "
      << (s.echo == Echo::None         ? "none"
          : s.echo == Echo::Selections ? "selections"
                                       : "everything")
      << ":\n";
    for (size_t i = 0; i < s.steps.size(); ++i)
        o << "  " << i + 1 << ". " << describe(s.steps[i]) << (s.steps[i].look ? ", then the output watch looks" : "")
          << "\n";
    return o.str();
}

// A schedule from a seed: between 4 and 24 steps, the musician's and the
// instrument's mixed, waits short and long on both sides of an echo's time.
Schedule generate(quint64 seed) {
    QRandomGenerator64 r(seed);
    auto pick = [&r](int n) { return int(r.bounded(quint64(n))); };
    Schedule s;
    s.seed = seed;
    s.echo = Echo(pick(3));
    const int n = 4 + pick(21);
    bool outputStalled = false, inputHeld = false;
    int cableInAfter = 0;
    for (int i = 0; i < n; ++i) {
        Step step{Step::Wait};
        switch (pick(24)) {
            case 0:
            case 1:
                step = {Step::ChooseOnRow, 0, pick(kProgramsUsed)};
                break;
            case 2:
                step = {Step::ChooseInList, pick(kBanksUsed), pick(kProgramsUsed)};
                break;
            case 3:
                step = {Step::ChooseInManager, pick(kBanksUsed), pick(kProgramsUsed)};
                break;
            case 4:
            case 5:
            case 6:
                step = {Step::Knob, pick(2), pick(2) ? 1 + pick(3) : -1 - pick(3)};
                break;
            case 7:
                step = {Step::AskEditBuffer};
                break;
            case 8:
                step = {Step::ToFront};
                break;
            case 9:
                step = {Step::Write, pick(kBanksUsed), pick(kProgramsUsed)};
                break;
            case 10:
                step = {Step::SendWhole};
                break;
            case 11:
                step = {Step::LoadProgram, pick(kBanksUsed), pick(kProgramsUsed)};
                break;
            case 12:
                step = {Step::Initialize};
                break;
            case 13:
                step = {Step::Undo};
                break;
            case 14:
                step = {Step::Wait, pick(2) ? pick(int(kEchoMs)) : int(kEchoMs) + pick(20000)};
                break;
            case 15:
                step = {Step::Hold};
                break;
            case 16:
                step = {Step::Release};
                break;
            case 17:
                // Out for the next one to three steps.
                step = {Step::CableOut};
                cableInAfter = 1 + pick(3);
                break;
            case 18:
                step = {Step::OwnSelect, pick(kBanksUsed), pick(kProgramsUsed)};
                break;
            case 19:
                step = {Step::OwnKnob, pick(2), pick(128)};
                break;
            case 20:
                step = {Step::SilentEdit, kOwnKnobs[pick(2)] + pick(2) * 2};
                break;
            case 21:
                step = {Step::Protect};
                break;
            case 22:
                step = {Step::StallOutput, (outputStalled = !outputStalled) ? 1 : 0};
                break;
            case 23:
                step = {Step::StallInput, (inputHeld = !inputHeld) ? 1 : 0};
                break;
        }
        s.steps.push_back(step);
        if (cableInAfter > 0 && --cableInAfter == 0) s.steps.push_back({Step::CableIn});
    }
    // Drawn apart, so that a seed's steps stay what they were.
    QRandomGenerator64 watch(seed ^ 0x9E3779B97F4A7C15ULL);
    for (Step& step : s.steps) step.look = watch.bounded(quint64(4)) == 0;
    return s;
}

// One editor, started as main starts it, joined to the simulated instrument
// through the in-memory server; the instrument's replies and reports, and
// the echoes of a MIDI thru, are held here and let through as a schedule
// says.
class Explorer : public WiredInstrument, public StartedEditor {
public:
    Explorer()
        : StartedEditor([this](const TempFolders& folders) {
              provideBasicProgram(folders);
              // Each received message handled on a turn of its own: where the
              // input's slices end does not hang on the machine's speed.
              midi.inputSliceMs = 0;
              // The output asks again whether a message arrived on the next
              // turn, not after a millisecond of the machine's clock: what it
              // says then (a write done, the written slot shown) comes
              // before or after the input as the turns go, whatever the load.
              midi.budget.lookMs = 0;
              const QString instrument = QStringLiteral("ZERU 5:ZERU 5 MIDI 1");
              simIn = midi.addDestination(instrument, [this](const QByteArray& m) { instrumentGets(m); });
              simOut = midi.addSource(instrument);
              sim.setReplySink([this](const QByteArray& m, int) { emitted(m); });
          }) {
        EXPECT_TRUE(waitFor(portSearchOver));
        // The output watch looks when a schedule says, not when the
        // machine's clock does.
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* lamp = dynamic_cast<OnLineClass*>(widget)) lamp->outputWatch.stop();
        for (int b = 0; b < ZeruSim::Banks; ++b)
            for (int p = 0; p < ZeruSim::Programs; ++p) mirrorAtStart_.push_back(mirror(b, p));
    }

    // Runs one schedule; empty when the property held, else what differs.
    std::string run(const Schedule& schedule) {
        begin(schedule.echo);
        for (const Step& step : schedule.steps) {
            perform(step);
            settle();
            if (step.look) {
                N_o_t_e_s::Output_check();
                settle();
            }
        }
        return finish();
    }

private:
    struct Emitted {
        QByteArray message;
        quint64 order = 0;
        bool lost = false;
    };
    // Kinds of a byte the instrument changed without a word.
    enum class Unsaid { No, Edit, Slot };
    struct ByteNote {
        quint64 since = 0;
        Unsaid kind = Unsaid::No;
    };

    // Every schedule starts from the same mirror, which the instrument
    // holds too: what a schedule does then depends on its seed alone.
    std::vector<QByteArray> mirrorAtStart_;
    Echo echo_ = Echo::None;
    std::deque<Emitted> fromInstrument_;
    std::deque<Emitted> thru_;
    quint64 order_ = 0;
    qint64 now_ = 0;
    qint64 heldFor_ = 0;
    bool holding_ = false;
    bool cableOut_ = false;
    bool inputHeld_ = false;
    bool outputStalled_ = false;
    bool protect_ = false;
    bool wroteSinceSelection_ = false;
    // The instrument selected a slot itself and its report was lost.
    bool slotUntold_ = false;
    int pendingBank_ = -1;
    // The edit buffer's bytes the instrument changed without a word, and
    // those of each slot's stored program (a refused write).
    std::vector<ByteNote> unsaid_;
    std::map<int, std::vector<ByteNote>> slotUnsaid_;
    int loadedSlot_ = -1;
    std::vector<quint64> editRepliesTold_;
    std::vector<std::pair<int, quint64>> programRepliesTold_;
    std::vector<quint64> lost_;

    static int slotKey(int bank, int program) { return bank * 16 + program; }

    void begin(Echo echo) {
        echo_ = echo;
        fromInstrument_.clear();
        thru_.clear();
        order_ = 0;
        now_ = 0;
        holding_ = cableOut_ = inputHeld_ = outputStalled_ = protect_ = wroteSinceSelection_ = slotUntold_ = false;
        pendingBank_ = -1;
        slotUnsaid_.clear();
        editRepliesTold_.clear();
        programRepliesTold_.clear();
        lost_.clear();
        unsaid_.assign(QRN_program::BlockSize, ByteNote{});
        // The reply road and what feeds it as at start; the instrument
        // holds what the editor's mirror says, on the slot on the panel.
        FrontPanelSends::state().reset();
        ProgramSelection::state().reset();
        OwnEchoes::state().reset();
        OwnEchoes::state().clock = [this] { return now_; };
        Program_Module::state().reset();
        newUpdateModule::UNDO_PARAM = std::make_shared<UndoClass>();
        // Undo and Redo are enabled as the new history says.
        MenuEdit::showUndoSteps(*window);
        for (int b = 0, i = 0; b < ZeruSim::Banks; ++b)
            for (int p = 0; p < ZeruSim::Programs; ++p, ++i) {
                const QByteArray& atStart = mirrorAtStart_[size_t(i)];
                if (mirror(b, p) != atStart) Declaration_Module::TX5_PROG[size_t(b)][size_t(p)]->SetData(atStart);
                if (sim.program(b, p) != atStart) sim.setProgram(b, p, atStart);
            }
        Program_Module::Cur_SBn = 0;
        Program_Module::Cur_SPr = 0;
        NewLibrary_Module::SelectBankProgram(0, 0, false);
        ProgramSelection::selectedOnTheInstrument(0, 0);
        const char ch = char(MidiTransport::state().MIDI_CH);
        sim.receive(QByteArray() + char(Midi::kControlChange | ch) + char(Midi::kCcBankSelect) + char(0));
        sim.receive(QByteArray() + char(Midi::kProgramChange | ch) + char(0));
        sim.setEditBuffer(Declaration_Module::EVL_EDIT->Data);
        loadedSlot_ = 0;
        sim.clearLog();
    }

    static QByteArray mirror(int bank, int program) {
        return Declaration_Module::TX5_PROG[size_t(bank)][size_t(program)]->Data;
    }

    // What the instrument sends: a reply, or a report of its own panel.
    void emitted(const QByteArray& m) {
        Emitted e{m, ++order_, cableOut_};
        if (e.lost) lost_.push_back(e.order);
        fromInstrument_.push_back(e);
    }

    static bool isSelectionPart(const QByteArray& m) {
        const int kind = quint8(m[0]) & 0xF0;
        return (m.size() == 3 && kind == Midi::kControlChange && quint8(m[1]) == Midi::kCcBankSelect) ||
               (m.size() == 2 && kind == Midi::kProgramChange);
    }

    // The instrument's port got a whole message from the editor.
    void instrumentGets(const QByteArray& m) {
        if (m.isEmpty()) return;
        if (echo_ == Echo::Everything || (echo_ == Echo::Selections && isSelectionPart(m)))
            thru_.push_back(Emitted{m, ++order_, cableOut_});
        const int kind = quint8(m[0]) & 0xF0;
        if (m.size() == 3 && kind == Midi::kControlChange && quint8(m[1]) == Midi::kCcBankSelect) pendingBank_ = m[2];
        if (m.size() == 2 && kind == Midi::kProgramChange) loaded(pendingBank_ >= 0 ? pendingBank_ : 0, m[1]);
        if (quint8(m[0]) == 0xF0 && m.size() > 5 && m[3] == 0x02) {
            const int bank = m[4], program = m[5];
            if (protect_) {
                // Refused without a word: the slot keeps what it had.
                QRN_program written;
                written.setSysexDat(m);
                const QByteArray kept = sim.program(bank, program);
                std::vector<ByteNote>& notes = slotUnsaid_[slotKey(bank, program)];
                notes.assign(QRN_program::BlockSize, ByteNote{});
                for (int i = 0; i < QRN_program::BlockSize; ++i)
                    if (written.Data[i] != kept[i]) notes[size_t(i)] = ByteNote{++order_, Unsaid::Slot};
                return;
            }
            slotUnsaid_.erase(slotKey(bank, program));
        }
        if (quint8(m[0]) == 0xF0 && m.size() > 4 && m[3] == 0x03) unsaid_.assign(QRN_program::BlockSize, ByteNote{});
        sim.receive(m);
        if (m.size() == 3 && kind == Midi::kControlChange && m[1] == Midi::kCcDataEntryLow) nrpnTold();
    }

    // The instrument loaded a slot into its edit buffer.
    void loaded(int bank, int program) {
        loadedSlot_ = slotKey(bank, program);
        slotUntold_ = false;
        const auto notes = slotUnsaid_.find(loadedSlot_);
        unsaid_ = notes != slotUnsaid_.end() ? notes->second : std::vector<ByteNote>(QRN_program::BlockSize);
        // What the slot holds unsaid is in the edit buffer from now on: only
        // a reply made since can tell it.
        const quint64 now = ++order_;
        for (ByteNote& note : unsaid_)
            if (note.kind == Unsaid::Slot) note.since = now;
    }

    // The editor's NRPN set a byte: the instrument holds what the editor said.
    void nrpnTold() {
        const std::vector<ZeruSim::Nrpn>& n = sim.nrpns();
        if (n.empty()) return;
        for (int index : kKnobs)
            if (Zud_2_Module::ParV[size_t(index)].NRPN() == n.back().number) unsaid_[size_t(index)] = {};
    }

    // An echo tells nothing of what the instrument holds; a reply does.
    void deliver(const Emitted& e, bool echo) {
        if (e.lost) return;
        const quint8 command = e.message.size() > 4 && quint8(e.message[0]) == 0xF0 ? quint8(e.message[3]) : 0;
        if (!echo && command == 0x03) editRepliesTold_.push_back(e.order);
        if (!echo && command == 0x02) programRepliesTold_.emplace_back(slotKey(e.message[4], e.message[5]), e.order);
        midi.sendFromSource(simOut, e.message);
    }

    // Lets through what the input may carry now: echoes at once, the
    // instrument's own messages unless it answers late, each after the
    // echoes that went before it.
    bool deliverInput() {
        if (inputHeld_) return false;
        bool did = false;
        while (!thru_.empty() || (!holding_ && !fromInstrument_.empty())) {
            const bool echoFirst = !thru_.empty() && (holding_ || fromInstrument_.empty() ||
                                                      thru_.front().order < fromInstrument_.front().order);
            std::deque<Emitted>& from = echoFirst ? thru_ : fromInstrument_;
            const Emitted e = from.front();
            from.pop_front();
            deliver(e, echoFirst);
            did = true;
        }
        return did;
    }

    // One turn of the event loop: everything posted before it has run.
    static void turn() {
        bool ran = false;
        QMetaObject::invokeMethod(
            qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
        while (!ran) QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    struct Seen {
        size_t received, fromInstrument, thru, kept;
        quint64 order;
        bool operator==(const Seen&) const = default;
    };
    Seen seen() const {
        return {sim.received().size(), fromInstrument_.size(), thru_.size(), FrontPanelSends::state().kept.size(),
                order_};
    }

    // Until nothing moves: the event loop's turns, the input let through
    // and handled to its end (the editor takes it in slices of time, so on
    // a busy machine some waits for later turns: a step taken meanwhile
    // would hold it back longer than the schedule says, past an echo's
    // time), the front panel's kept changes looked at as their timer would, and
    // everything handed to the output so far has arrived (its pacer retries
    // on timers of a millisecond): a fresh mark asks for all of it.
    void settle() {
        for (;;) {
            int still = 0;
            for (int rounds = 0; rounds < 100000 && still < 3; ++rounds) {
                const Seen before = seen();
                turn();
                const bool delivered = deliverInput();
                if (!FrontPanelSends::state().kept.empty() && FrontPanelSends::state().look)
                    QMetaObject::invokeMethod(FrontPanelSends::state().look.data(), "timeout", Qt::DirectConnection);
                still = (!delivered && seen() == before && midi.heardAll(simOut)) ? still + 1 : 0;
            }
            if (outputStalled_) return;
            const Seen before = seen();
            auto answered = std::make_shared<bool>(false);
            MidiTransport::whenLeft(MidiTransport::sendMark(), [answered](SendFate) { *answered = true; });
            if (!waitFor([answered] { return *answered; })) return;
            if (seen() == before && !deliverInput()) return;
        }
    }

    // The musician's hand on the instrument's panel: while nothing is on its
    // way either way, and longer after the editor's last message than an
    // echo takes. A report of the instrument's crossing a program the
    // editor sends could have been made before it arrived or after, and
    // nothing on the wire tells which.
    bool handOnTheInstrument() {
        if (outputStalled_ || inputHeld_ || holding_ || !FrontPanelSends::state().kept.empty() ||
            !fromInstrument_.empty())
            return false;
        now_ += kEchoMs + 1;
        return true;
    }

    void turnKnob(int index, int steps) {
        QrNVirCont& knob = Zud_2_Module::ParV[size_t(index)];
        knob.setValue(knob.xValue() + steps, true);
    }

    void perform(const Step& s) {
        switch (s.kind) {
            case Step::ChooseOnRow:
                Zud_2_Module::ProgCntr[size_t(s.b)]->MouseDown(10, 10);
                wroteSinceSelection_ = false;
                break;
            case Step::ChooseInList:
                listSelection().SelectBankProgram(s.a, s.b, true);
                wroteSinceSelection_ = false;
                break;
            case Step::ChooseInManager:
                listSelection().SelectBankProgram_B(s.a, s.b, true);
                wroteSinceSelection_ = false;
                break;
            case Step::Knob:
                turnKnob(kKnobs[s.a], s.b);
                break;
            case Step::AskEditBuffer:
                StartedEditor::choose(*window, QStringLiteral("MIDIReceiveCurrentProgram"));
                break;
            case Step::ToFront:
                window->Event_Activate();
                if (window->Timer1()->isActive()) {
                    window->Timer1()->stop();
                    QMetaObject::invokeMethod(window->Timer1(), "timeout", Qt::DirectConnection);
                }
                break;
            case Step::Write: {
                QRN_program& edit = *Declaration_Module::EVL_EDIT;
                if (WriteProgram::toInstrument(edit.trimName(), edit.Cat(), s.a, s.b, nullptr))
                    wroteSinceSelection_ = true;
                break;
            }
            case Step::SendWhole:
                StartedEditor::choose(*window, QStringLiteral("MIDITransmitCurrentProgram"));
                break;
            case Step::LoadProgram:
                ZZZZZ::Send_Edit_Program(*Declaration_Module::TX5_PROG[size_t(s.a)][size_t(s.b)], true);
                break;
            case Step::Initialize:
                StartedEditor::choose(*window, QStringLiteral("EditInitializeProgram"));
                break;
            case Step::Undo:
                StartedEditor::choose(*window, QStringLiteral("EditUndo"));
                break;
            case Step::Wait:
                // An input held back longer than an echo takes would make a
                // late echo the instrument's word: the waits while it is
                // held stay under that.
                if (inputHeld_) {
                    const qint64 wait = std::min<qint64>(s.a, std::max<qint64>(0, kEchoMs / 2 - heldFor_));
                    heldFor_ += wait;
                    now_ += wait;
                } else {
                    now_ += s.a;
                }
                break;
            case Step::Hold:
                holding_ = true;
                break;
            case Step::Release:
                holding_ = false;
                break;
            case Step::CableOut:
                cableOut_ = true;
                break;
            case Step::CableIn:
                cableOut_ = false;
                break;
            case Step::OwnSelect: {
                if (!handOnTheInstrument()) break;
                const char ch = char(MidiTransport::state().MIDI_CH);
                const QByteArray select = QByteArray() + char(Midi::kControlChange | ch) + char(Midi::kCcBankSelect) +
                                          char(s.a) + char(Midi::kProgramChange | ch) + char(s.b);
                sim.receive(select);
                loaded(s.a, s.b);
                wroteSinceSelection_ = false;
                emitted(select);
                // Its report lost, the instrument changed all of it without a word.
                if (cableOut_) {
                    slotUnsaid_.erase(loadedSlot_);
                    for (ByteNote& note : unsaid_) note = ByteNote{order_, Unsaid::Edit};
                    slotUntold_ = true;
                }
                break;
            }
            case Step::OwnKnob: {
                if (!handOnTheInstrument()) break;
                const int index = kOwnKnobs[s.a];
                const QrNVirCont& knob = Zud_2_Module::ParV[size_t(index)];
                const int value = knob.Min() + s.b % (knob.Max() - knob.Min() + 1);
                QByteArray edit = sim.editBuffer();
                edit[index] = char(value);
                sim.setEditBuffer(edit);
                unsaid_[size_t(index)] = cableOut_ ? ByteNote{++order_, Unsaid::Edit} : ByteNote{};
                sim.turnKnob(knob.NRPN(), value);
                break;
            }
            case Step::SilentEdit: {
                QByteArray edit = sim.editBuffer();
                edit[s.a] = char(quint8(edit[s.a]) ^ 0x11);
                sim.setEditBuffer(edit);
                unsaid_[size_t(s.a)] = ByteNote{++order_, Unsaid::Edit};
                break;
            }
            case Step::Protect:
                protect_ = true;
                break;
            case Step::StallOutput:
                outputStalled_ = s.a;
                midi.setStalled(simIn, outputStalled_);
                break;
            case Step::StallInput:
                inputHeld_ = s.a;
                heldFor_ = 0;
                break;
        }
    }

    // Whether a reply made after `since` and not lost told byte i.
    bool toldSince(const ByteNote& note) const {
        for (const quint64 lost : lost_)
            if (lost > note.since) return false;
        for (const quint64 told : editRepliesTold_)
            if (told > note.since) return true;
        if (note.kind == Unsaid::Slot)
            for (const auto& [slot, told] : programRepliesTold_)
                if (slot == loadedSlot_ && told > note.since) return true;
        return false;
    }

    std::string finish() {
        // Nothing under way: the stalls end, the cable is in for what comes
        // now, and everything held comes.
        holding_ = inputHeld_ = false;
        if (outputStalled_) midi.setStalled(simIn, outputStalled_ = false);
        cableOut_ = false;
        settle();
        std::ostringstream why;
        const QByteArray& panel = Declaration_Module::EVL_EDIT->Data;
        const QByteArray& instrument = sim.editBuffer();
        for (int i = 0; i < QRN_program::BlockSize; ++i) {
            if (panel[i] == instrument[i]) continue;
            const ByteNote& note = unsaid_[size_t(i)];
            if (note.kind != Unsaid::No && !toldSince(note)) continue;
            why << "byte " << i << ": the panel holds " << int(quint8(panel[i])) << ", the instrument "
                << int(quint8(instrument[i])) << "\n";
        }
        if (!wroteSinceSelection_ && !slotUntold_ &&
            (Program_Module::Cur_SBn != sim.currentBank() || Program_Module::Cur_SPr != sim.currentProgram()))
            why << "the panel shows slot " << Program_Module::Cur_SBn << "/" << Program_Module::Cur_SPr
                << ", the instrument " << sim.currentBank() << "/" << sim.currentProgram() << "\n";
        return why.str();
    }
};

// The fewest steps of a failing schedule that still fail: steps taken out
// one at a time while it fails without them.
Schedule shrink(Explorer& explorer, Schedule failing) {
    for (size_t i = failing.steps.size(); i-- > 0;) {
        Schedule fewer = failing;
        fewer.steps.erase(fewer.steps.begin() + long(i));
        if (!explorer.run(fewer).empty()) failing = std::move(fewer);
    }
    return failing;
}

quint64 envNumber(const char* name, quint64 otherwise) {
    bool ok = false;
    const quint64 n = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? n : otherwise;
}

TEST(ReplySchedules, ThePanelEndsAsTheInstrumentWhateverTheSchedule) {
    Explorer explorer;
    const quint64 count = envNumber("ZERU5_SCHEDULES", 1000);
    const quint64 first =
        envNumber("ZERU5_SCHEDULE_SEED",
                  qEnvironmentVariableIsSet("ZERU5_SCHEDULES") ? QRandomGenerator::global()->generate64() >> 1 : 1);
    std::cout << "schedules " << first << " to " << first + count - 1 << std::endl;
    // Fresh seeds found these failing once; every run keeps them.
    std::vector<quint64> seeds = {470618364969179818ULL, 678179852090928659ULL, 688933146687587008ULL, 66666201692ULL,
                                  1057169616001709603ULL};
    for (quint64 seed = first; seed < first + count; ++seed) seeds.push_back(seed);
    int failures = 0;
    for (const quint64 seed : seeds) {
        if (failures >= 3) break;
        const Schedule schedule = generate(seed);
        const std::string why = explorer.run(schedule);
        if (why.empty()) continue;
        ++failures;
        const Schedule smallest = shrink(explorer, schedule);
        const std::string again = explorer.run(smallest);
        ADD_FAILURE() << "the panel ends unlike the instrument:\n"
                      << why << describe(schedule) << "shrunk to " << describe(smallest) << "which ends: "
                      << (again.empty() ? std::string("as the instrument when run again: the failure hangs on "
                                                      "when the event loop's timers fired\n")
                                        : again);
    }
}

}  // namespace
