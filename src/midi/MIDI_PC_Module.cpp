/*
 * Runs the long-message road over the same port layer. It uses one client, whose source and
 * destination names fill the transport state's slots, plus an output wrapper and two inputs opened
 * by name from those slots. Initialize_MIDI_PC reads the saved settings, lists the ports, matches
 * the saved names back to indices and activates what it found; KillMIDI_PC writes the settings and
 * closes the ports but keeps the client. Incoming instrument data is split here into one long
 * message or a run of short ones, and each piece reaches MIDI_Module::SysexFilter through
 * MyWindowsMIDIInputPX.
 */
#include "midi/MIDI_PC_Module.h"

#include "base/Seams.h"
#include "base/StateReset.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiBytes.h"
#include "midi/MidiTransport.h"
#include "midi/TransportPorts.h"

namespace MIDI_PC_Module {
namespace {

// Last match wins, letter case ignored.
int match(const QString& saved, const QStringList& slots, int count) {
    // Returns the 0-based index, or -1 when nothing matches or the saved name is empty; slot d + 1
    // holds device d.
    int found = -1;
    for (int d = 0; d < count; ++d)
        if (!saved.isEmpty() && saved.compare(slots[d + 1], Qt::CaseInsensitive) == 0) found = d;
    return found;
}

// Names past kNameSlots - 1 are dropped. Slot 0 is left alone, and the slots list must already be
// long enough to be written by index.
void fill(QStringList names, int& count, QStringList& slots) {
    if (names.size() > MIDI_Module::kNameSlots - 1) names = names.mid(0, MIDI_Module::kNameSlots - 1);
    count = int(names.size());
    for (int d = 0; d < count; ++d) slots[d + 1] = names[d];
}

// What the platform delivers from the instrument: a long message whole, each
// short message as one event.
void deliverInstrument(const QByteArray& packet) {
    if (packet.isEmpty()) return;
    const int first = static_cast<unsigned char>(packet[0]);
    // A packet starting with F0, F7 or a data byte goes on whole as one long message.
    if (first == Midi::kSysexStart || !Midi::isStatus(first) || first == Midi::kSysexEnd) {
        MyWindowsMIDIInputPX::Event_DeviceLongData(packet);
        return;
    }
    // Otherwise the packet is cut at each message's length: 90 3C 64 80 3C 00 gives a note on,
    // then a note off, each as its own event.
    for (int at = 0; at < packet.size();) {
        const int status = static_cast<unsigned char>(packet[at]);
        // A stray end of SysEx stands alone.
        const int length = status == Midi::kSysexEnd ? 1 : Midi::shortMessageLength(status);
        // Bytes past the end read as 0, so a cut-short last message is padded instead of being
        // read beyond the packet.
        const auto b = [&](int i) { return at + i < packet.size() ? static_cast<unsigned char>(packet[at + i]) : 0; };
        MyWindowsMIDIInputPX::Event_DeviceData(status, length > 1 ? b(1) : 0, length > 2 ? b(2) : 0);
        at += length;
    }
}

}  // namespace

// B0 07 64 keeps all three bytes, while C0 05 00 becomes C0 05, since a program change has one
// data byte.
QByteArray shortMessage(int status, int data1, int data2) {
    const int length = Midi::shortMessageLength(status);
    QByteArray block(1, char(status));
    if (length > 1) block.append(char(data1));
    if (length > 2) block.append(char(data2));
    return block;
}

void MyWindowsMIDIOutputPX::SendMessage(int status, int data1, int data2) {
    // A closed output sends nothing and reports nothing.
    if (port_) port_->send(shortMessage(status, data1, data2));
}

void MyWindowsMIDIOutputPX::SendData(const QByteArray& block) {
    if (port_) port_->send(block);
}

void Initialize_MIDI_PC() {
    MidiTransport::State& t = MidiTransport::state();
    // The settings are read first, so the saved names exist for match below.
    MIDI_Module::settingsPort().readWriteMidiSettings(QStringLiteral("R"));
    // Listing also makes a new client, replacing any earlier one.
    GetDeviceNamesPC();
    t.MIDI_IN_NUMBER = match(t.MIDI_IN_STRING, t.MIDIPORT_IN_NAME, t.MIDIPORT_IN_COUNT);
    t.MIDI_KBD_NUMBER = match(t.MIDI_KBD_STRING, t.MIDIPORT_IN_NAME, t.MIDIPORT_IN_COUNT);
    t.MIDI_OUT_NUMBER = match(t.MIDI_OUT_STRING, t.MIDIPORT_OUT_NAME, t.MIDIPORT_OUT_COUNT);
    if (t.MIDI_OUT_NUMBER >= 0) MIDI_OUT_PC_ACTIVATE();
    if (t.MIDI_IN_NUMBER >= 0) MIDI_IN_PC_ACTIVATE();
    if (t.MIDI_KBD_NUMBER >= 0) MIDI_KBD_PC_ACTIVATE();
    // A server that lists the instrument's port and opens nothing is going
    // away (a restart under way): that joins nothing, as no server does.
    const bool outputOpened = state().MIDI_PC_OUTPUT_OUT && state().MIDI_PC_OUTPUT_OUT->port();
    if (!state().MIDI_PC_CLIENT->isOpen() || (t.MIDI_OUT_NUMBER >= 0 && !outputOpened))
        Seams::prompt().message(QStringLiteral("Couldn't create a MIDI Client..."));
    MIDI_Module::setupWindowPort().startPortSearch();
}

void GetDeviceNamesPC() {
    // Every call builds a fresh client; ports opened from an earlier client are not reopened here.
    state().MIDI_PC_CLIENT = MidiPorts::makeClient();
    fill(state().MIDI_PC_CLIENT->sourceNames(), MidiTransport::state().MIDIPORT_IN_COUNT,
         MidiTransport::state().MIDIPORT_IN_NAME);
    fill(state().MIDI_PC_CLIENT->destinationNames(), MidiTransport::state().MIDIPORT_OUT_COUNT,
         MidiTransport::state().MIDIPORT_OUT_NAME);
}

void MIDI_OUT_PC_ACTIVATE() {
    MidiTransport::State& t = MidiTransport::state();
    // Closing first leaves the previous wrapper in place with no port.
    MIDI_OUT_PC_DEACTIVATE();
    // The count rises on every call, even when no port opens.
    ++t.outputsOpened;
    const int n = t.MIDI_OUT_NUMBER;
    // An index out of range, or no client, returns before a new wrapper is made, so the previous,
    // closed one stays.
    if (n < 0 || n >= t.MIDIPORT_OUT_COUNT || !state().MIDI_PC_CLIENT) return;
    auto port = state().MIDI_PC_CLIENT->openDestination(t.MIDIPORT_OUT_NAME[n + 1]);
    state().MIDI_PC_OUTPUT_OUT = std::make_shared<MyWindowsMIDIOutputPX>(port);
    // Only an opened port's name becomes the saved choice.
    if (port) t.MIDI_OUT_STRING = t.MIDIPORT_OUT_NAME[n + 1];
}

void MIDI_IN_PC_ACTIVATE() {
    MidiTransport::State& t = MidiTransport::state();
    MIDI_IN_PC_DEACTIVATE();
    const int n = t.MIDI_IN_NUMBER;
    if (n < 0 || n >= t.MIDIPORT_IN_COUNT || !state().MIDI_PC_CLIENT) return;
    // deliverInstrument splits each delivery into long or short messages for the parser.
    state().MIDI_PC_INPUT_IN = state().MIDI_PC_CLIENT->openSource(t.MIDIPORT_IN_NAME[n + 1], deliverInstrument);
    if (state().MIDI_PC_INPUT_IN) t.MIDI_IN_STRING = t.MIDIPORT_IN_NAME[n + 1];
}

void MIDI_KBD_PC_ACTIVATE() {
    MidiTransport::State& t = MidiTransport::state();
    // The same device as the instrument input: the keyboard input stays as it is.
    if (t.MIDI_KBD_NUMBER < 0 || t.MIDI_KBD_NUMBER == t.MIDI_IN_NUMBER) return;
    MIDI_KBD_PC_DEACTIVATE();
    const int n = t.MIDI_KBD_NUMBER;
    if (n >= t.MIDIPORT_IN_COUNT || !state().MIDI_PC_CLIENT) return;
    state().MIDI_PC_INPUT_KBD =
        state().MIDI_PC_CLIENT->openSource(t.MIDIPORT_IN_NAME[n + 1], MyWindowsMIDIKeyboardPX::Event_DevicePacket);
    if (state().MIDI_PC_INPUT_KBD) t.MIDI_KBD_STRING = t.MIDIPORT_IN_NAME[n + 1];
}

void MIDI_OUT_PC_DEACTIVATE() {
    // Close drops the port but keeps the wrapper, so MIDI_PC_OUTPUT_OUT stays non-null after the
    // first activation.
    if (state().MIDI_PC_OUTPUT_OUT) state().MIDI_PC_OUTPUT_OUT->Close();
}
void MIDI_IN_PC_DEACTIVATE() { state().MIDI_PC_INPUT_IN.reset(); }
void MIDI_KBD_PC_DEACTIVATE() { state().MIDI_PC_INPUT_KBD.reset(); }

void KillMIDI_PC() {
    // The settings are written before any port closes; the client itself stays.
    MidiTransport::state().lastSettingsWriteOk = MIDI_Module::settingsPort().readWriteMidiSettings(QStringLiteral("W"));
    MIDI_IN_PC_DEACTIVATE();
    MIDI_OUT_PC_DEACTIVATE();
    MIDI_KBD_PC_DEACTIVATE();
}

// A function-local static, built on first use; the StateReset entry below returns it to a fresh
// State.
State& state() {
    static State connections;
    return connections;
}

namespace {
StateReset::Entry resetConnections{"MIDI_PC_Module", [] { state().reset(); }};
}  // namespace

}  // namespace MIDI_PC_Module

void MyWindowsMIDIInputPX::Event_DeviceData(int status, int data1, int data2) {
    // A short message arrives padded to three bytes; the padding must not
    // read as a second message in running status (C0 05 00: one program change).
    MIDI_Module::SysexFilter(MIDI_PC_Module::shortMessage(status, data1, data2));
}

// The long message goes on as it came; the parser keeps gathering a SysEx across calls until its
// F7.
void MyWindowsMIDIInputPX::Event_DeviceLongData(const QByteArray& message) { MIDI_Module::SysexFilter(message); }
