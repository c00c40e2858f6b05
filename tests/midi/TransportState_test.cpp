// The transport's state is one object: whatever a case leaves half done in
// it (an NRPN half assembled, a SysEx half gathered, a port chosen, a request
// pending, an update under way, a timer running) is put back by the resets
// the test main runs before each case, so no case can see another's
// leftovers. The same holds for the other modules' state objects.

#include "TransportFixture.h"

#include "app/AppLifecycle.h"
#include "banks/BankReceive.h"
#include "base/StateReset.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MIDI_PC_Module.h"
#include "midi/MidiSetup.h"
#include "midi/Program_Module.h"
#include "midi/ZZZZZ.h"

#include <functional>
#include <memory>

namespace {
// One piece of the transport state: how to change it, and a predicate that reports whether it
// still differs from its start value. The parts are checked one after another by the reset test
// below.
struct Part {
    const char* name;
    std::function<void()> change;                            // through the road that changes it where there is one
    std::function<bool(const MidiTransport::State&)> moved;  // true while the part differs from the start
};

// Feeds a packet, given as hex, through the receive path of SysexFilter, so the state changes the
// way live input would change it.
void feed(const char* packet) { MIDI_Module::SysexFilter(hex(packet)); }

// An update goes only to an output that reaches something.
void sendUpdateToAnOutput() {
    // Installs a recording output before the update is sent, so the update has somewhere to go.
    MidiPorts::setOutput(std::make_shared<TransportRecordingOutput>());
    MIDI_Module::Send_sysex_os(QByteArray(500, '\x11'));
}

// The parts are taken one at a time by EveryResetPutsEachPartBackAsAtStart. An entry whose change
// never reaches the state stops the test through an ASSERT.
const Part kParts[] = {
    {"half-received NRPN",
     [] {
         // The number high byte, then the low byte, moves PAR_MSB and PAR_LSB off their start
         // value of 255.
         feed("B06301");
         feed("B06205");
     },
     [](const auto& t) { return t.PAR_MSB != 255 || t.PAR_LSB != 255; }},
    {"NRPN value half", [] { feed("B00603"); }, [](const auto& t) { return t.VAL_MSB != 0; }},
    {"queued NRPN", [] { MidiTransport::state().PRMC.Add(4, 5); }, [](const auto& t) { return t.PRMC.Count != 0; }},
    {"queued volume", [] { feed("B00764"); }, [](const auto& t) { return t.CC_MESS.Count != 0; }},
    {"SysEx half gathered", [] { feed("F0013502"); },
     [](const auto& t) { return t.sMIDIGathering || !t.sMIDIMes.isEmpty(); }},
    {"running status and a data byte", [] { feed("B063"); },
     [](const auto& t) { return t.runningStatus != 0 || t.dataHave != 0; }},
    {"chosen output",
     [] {
         // Both the port number and its name are set, because the predicate counts either one as
         // moved.
         MidiTransport::state().MIDI_OUT_NUMBER = 2;
         MidiTransport::state().MIDI_OUT_STRING = QStringLiteral("Synth:Synth In");
     },
     [](const auto& t) { return t.MIDI_OUT_NUMBER != -1 || !t.MIDI_OUT_STRING.isEmpty(); }},
    {"listed ports", [] { MidiTransport::state().MIDIPORT_IN_NAME[1] = QStringLiteral("Pads"); },
     [](const auto& t) { return !t.MIDIPORT_IN_NAME[1].isEmpty(); }},
    {"controller input", [] { MidiTransport::state().MIDI_KBD_STRING = QStringLiteral("Keys"); },
     [](const auto& t) { return !t.MIDI_KBD_STRING.isEmpty(); }},
    {"long-message road", [] { MidiTransport::state().MACX = false; }, [](const auto& t) { return !t.MACX; }},
    {"global channel", [] { MIDI_Module::set_MIDI_cH(9); }, [](const auto& t) { return t.MIDI_CH != 0; }},
    {"clock option", [] { MidiTransport::state().ClockOn = true; }, [](const auto& t) { return t.ClockOn; }},
    {"pending edit-buffer request", [] { KLR_MIDI_Module::req_DUMP_toLIB(); },
     [](const auto& t) { return t.WRITE_ADD_toLIB; }},
    {"requested slot", [] { KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestProgram, 3, 4); },
     [](const auto& t) { return t.RequestedBank != -1 || t.RequestedProgram != -1; }},
    {"on-line flag", [] { MidiTransport::state().ON_LINE = true; }, [](const auto& t) { return t.ON_LINE; }},
    {"bank receive kind", [] { MidiTransport::state().Receive_TYPE = 33; },
     [](const auto& t) { return t.Receive_TYPE != -1; }},
    {"operating-system update under way", [] { sendUpdateToAnOutput(); },
     [](const auto& t) { return !t.osUpdateChunks.empty(); }},
    {"messages waiting for the dispatcher",
     [] {
         // With dispatching already set, the incoming SysEx message waits in the queue instead of
         // being handled.
         MidiTransport::state().dispatching = true;
         KLR_MIDI_Module::MIDIExclRec(hex("F0013503F7"));
     },
     [](const auto& t) { return t.dispatching || !t.waiting.empty(); }},
    {"failed settings write", [] { MidiTransport::state().lastSettingsWriteOk = false; },
     [](const auto& t) { return !t.lastSettingsWriteOk; }},
    {"received volume waiting", [] { feed("B00764"); },
     [](const auto& t) { return t.volumeTimer && t.volumeTimer->isActive(); }},
    {"edit-buffer request waiting", [] { MIDI_Module::EditBufferRequestTimer().start(); },
     [](const auto& t) { return t.editBufferRequestTimer && t.editBufferRequestTimer->isActive(); }},
    {"port layer reopening", [] { MidiSetup::reset(); },
     [](const auto& t) { return t.reopenTimer && t.reopenTimer->isActive(); }},
    {"operating-system update paced", [] { sendUpdateToAnOutput(); },
     [](const auto& t) { return t.osUpdateTimer && t.osUpdateTimer->isActive(); }},
};

// Like Part, but for the state objects of other modules. The predicate reads those objects
// directly.
struct ModulePart {
    const char* name;
    std::function<void()> change;
    std::function<bool()> moved;
};

// A receive run kept past the reset, as its window would keep it.
std::unique_ptr<ReceiveRun> g_run;
// The view the receive run is built with. Both live at namespace scope so the run outlives each
// reset, and g_run is released at the end of the module test.
ReceiveView g_runView;

// Taken one at a time by EveryResetPutsEachModuleBackAsAtStart. The check of the receive run reads
// BankReceive's current pointer rather than g_run.
const ModulePart kModuleParts[] = {
    {"short dumps not shown", [] { Program_Module::state().ShortDumpsNotShown = 3; },
     [] { return Program_Module::state().ShortDumpsNotShown != 0; }},
    {"bank receive under way", [] { Program_Module::state().Receive_ON = true; },
     [] { return Program_Module::state().Receive_ON; }},
    {"unanswered reply to drop", [] { Program_Module::state().DropUnansweredReply = true; },
     [] { return Program_Module::state().DropUnansweredReply; }},
    {"current receive run", [] { g_run = std::make_unique<ReceiveRun>(g_runView); },
     [] { return BankReceive::state().current != nullptr; }},
    {"collected bank dumps", [] { KLR_Format::Format_Program_Bank(0, true); },
     [] { return !KLR_Format::state().Q_BANK_Q.empty(); }},
    {"failed open step", [] { App::state().FailedOpenSteps << QStringLiteral("catalogue"); },
     [] { return !App::state().FailedOpenSteps.isEmpty(); }},
    {"MIDI step run", [] { App::state().midiOpened = true; }, [] { return App::state().midiOpened; }},
    {"packet road client", [] { MIDI_OSX_Module::state().client = MidiPorts::makeClient(); },
     [] { return MIDI_OSX_Module::state().client != nullptr; }},
    {"long-message road client", [] { MIDI_PC_Module::GetDeviceNamesPC(); },
     [] { return MIDI_PC_Module::state().MIDI_PC_CLIENT != nullptr; }},
};
}  // namespace

// Each part runs through the same order: reset, confirm the start value, change, confirm the
// change took, reset, then expect the start value again. The first reset keeps one part from
// inheriting another's change.
TEST(TransportState, EveryResetPutsEachPartBackAsAtStart) {
    for (const Part& part : kParts) {
        SCOPED_TRACE(part.name);
        StateReset::resetAll();
        ASSERT_FALSE(part.moved(MidiTransport::state())) << "not as at start before the change";
        part.change();
        ASSERT_TRUE(part.moved(MidiTransport::state())) << "the change did not reach the state";
        StateReset::resetAll();
        EXPECT_FALSE(part.moved(MidiTransport::state()));
    }
}

// Repeats the same reset, change, reset order for the modules' state objects.
TEST(ModuleState, EveryResetPutsEachModuleBackAsAtStart) {
    for (const ModulePart& part : kModuleParts) {
        SCOPED_TRACE(part.name);
        StateReset::resetAll();
        ASSERT_FALSE(part.moved()) << "not as at start before the change";
        part.change();
        ASSERT_TRUE(part.moved()) << "the change did not reach the state";
        StateReset::resetAll();
        EXPECT_FALSE(part.moved());
    }
    // Released here, after every part has been checked.
    g_run.reset();
}

// Calling init on live state must clear the half-received NRPN and the half-gathered SysEx while
// keeping the chosen output name. PAR_MSB is expected back at 255, and MACX is expected set.
TEST(TransportState, StartUpEmptiesTheQueuesAndKeepsThePortChoice) {
    MidiTransport::State& t = MidiTransport::state();
    feed("B06301");
    feed("F00135");
    t.MIDI_OUT_STRING = QStringLiteral("Synth:Synth In");
    t.init();
    EXPECT_EQ(t.PAR_MSB, 255);
    EXPECT_FALSE(t.sMIDIGathering);
    EXPECT_EQ(t.MIDI_OUT_STRING, "Synth:Synth In") << "the back end matches the saved choice after this";
    EXPECT_TRUE(t.MACX) << "the packet road unless the environment asks for the other";
}
