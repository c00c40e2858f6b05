/*
 * Runs the packet road: it builds one client, lists that client's destinations and sources into
 * the shared transport state, finds the saved port names again, opens one output and two inputs,
 * and puts each send on the output as one packet. Initialize_MIDI_OSX reads the saved settings
 * before it lists and matches, so the names are there to match; KillMIDI_OSX writes them back
 * before it closes anything. The open connections live in this file's State, which StateReset
 * returns to empty, while the choices and listings live in MidiTransport::state(). Instrument
 * packets reach MIDI_Module::SysexFilter through MIDIInPortInClass::Event_Read.
 */
#include "midi/MIDI_OSX_Module.h"

#include "base/Seams.h"
#include "base/StateReset.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiTransport.h"
#include "midi/TransportPorts.h"

namespace MIDI_OSX_Module {
namespace {

// Each int is cut to one char, so only its low byte leaves; status and data bytes fit whole.
QByteArray bytesOf(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values) b.append(char(v));
    return b;
}

// Slot 0 is left as it is: slot n + 1 shows the port at index n, the index that match returns and
// the ACTIVATE functions use in endpoints. The slots list must already be long enough to be
// written by index.
void list(QStringList names, int& count, QStringList& slots, QStringList& endpoints) {
    // Positions 1-128 only; ports past the 128th are not offered.
    if (names.size() > MIDI_Module::kNameSlots - 1) names = names.mid(0, MIDI_Module::kNameSlots - 1);
    count = int(names.size());
    endpoints = names;
    for (int i = 0; i < count; ++i) slots[i + 1] = names[i];
}

// Last match wins, letter case ignored; an empty saved name never matches.
int match(const QString& saved, const QStringList& slots, int count) {
    // Returns the 0-based index, or -1 when nothing matches. With saved "synth" and slots 1 and 2
    // holding "Synth" and "SYNTH", the result is 1.
    int found = -1;
    for (int i = 0; i < count; ++i)
        if (!saved.isEmpty() && saved.compare(slots[i + 1], Qt::CaseInsensitive) == 0) found = i;
    return found;
}

// Every sender passes through here, so each packet flashes the Out lamp once, after the send.
void sendPacket(const QByteArray& bytes) {
    MidiPorts::output().send(bytes);
    MIDI_Module::lampsPort().triggerOut();
}
}  // namespace

// A function-local static, built on first use; the StateReset entry below returns it to a fresh
// State.
State& state() {
    static State connections;
    return connections;
}

namespace {
StateReset::Entry resetConnections{"MIDI_OSX_Module", [] { state().reset(); }};
}  // namespace

void Initialize_MIDI_OSX() {
    MidiTransport::State& t = MidiTransport::state();
    // The settings are read first, because the saved port names filled in here are what match
    // looks for below.
    MIDI_Module::settingsPort().readWriteMidiSettings(QStringLiteral("R"));
    // Any port from an earlier start is closed and the global output cleared before the new client
    // replaces the old one.
    state().MIDIOSXPortIN.reset();
    state().MIDIOSXPortKbd.reset();
    state().outport.reset();
    MidiPorts::setOutput(nullptr);
    state().client = MidiPorts::makeClient();
    GetDeviceNamesOSX();
    t.MIDI_IN_NUMBER = -1;
    t.MIDI_OUT_NUMBER = -1;
    t.MIDI_KBD_NUMBER = -1;
    // The instrument and keyboard inputs are matched against the same source listing; each stays
    // -1 when its saved name is empty or not listed.
    t.MIDI_IN_NUMBER = match(t.MIDI_IN_STRING, t.MIDIPORT_IN_NAME, t.MIDIPORT_IN_COUNT);
    t.MIDI_KBD_NUMBER = match(t.MIDI_KBD_STRING, t.MIDIPORT_IN_NAME, t.MIDIPORT_IN_COUNT);
    t.MIDI_OUT_NUMBER = match(t.MIDI_OUT_STRING, t.MIDIPORT_OUT_NAME, t.MIDIPORT_OUT_COUNT);
    // Each ACTIVATE runs only for a port found by name, so an unmatched choice leaves that port
    // closed.
    if (t.MIDI_OUT_NUMBER >= 0) MIDI_OUT_OSX_ACTIVATE();
    if (t.MIDI_IN_NUMBER >= 0) MIDI_IN_OSX_ACTIVATE();
    if (t.MIDI_KBD_NUMBER >= 0) MIDI_KBD_OSX_ACTIVATE();
    // A server that lists the instrument's port and opens nothing is going
    // away (a restart under way): that joins nothing, as no server does.
    if (!state().client->isOpen() || (t.MIDI_OUT_NUMBER >= 0 && !state().outport))
        Seams::prompt().message(QStringLiteral("Couldn't create a MIDI Client..."));
    MIDI_Module::setupWindowPort().startPortSearch();
}

void KillMIDI_OSX() {
    // The settings are written while the port names still hold the current choices; the result is
    // kept in lastSettingsWriteOk.
    MidiTransport::state().lastSettingsWriteOk = MIDI_Module::settingsPort().readWriteMidiSettings(QStringLiteral("W"));
    MIDI_OUT_OSX_DEACTIVATE();
    MIDI_IN_OSX_DEACTIVATE();
    MIDI_KBD_OSX_DEACTIVATE();
    // The client goes last, after every port that came from it is closed.
    state().client.reset();
}

void GetDeviceNamesOSX() {
    MSBSetupDestinations();
    MSBSetupSources();
}

// With no client, both listings become empty and their counts zero.
void MSBSetupDestinations() {
    list(state().client ? state().client->destinationNames() : QStringList{}, MidiTransport::state().MIDIPORT_OUT_COUNT,
         MidiTransport::state().MIDIPORT_OUT_NAME, MidiTransport::state().realDestinations);
}

void MSBSetupSources() {
    list(state().client ? state().client->sourceNames() : QStringList{}, MidiTransport::state().MIDIPORT_IN_COUNT,
         MidiTransport::state().MIDIPORT_IN_NAME, MidiTransport::state().realSources);
}

void MIDI_OUT_OSX_ACTIVATE() {
    MidiTransport::State& t = MidiTransport::state();
    // Deactivating first drops the previous port and clears offLineForOutput, so every activation
    // starts from a closed output.
    MIDI_OUT_OSX_DEACTIVATE();
    // The count rises on every call, even when no port opens.
    ++t.outputsOpened;
    const int n = t.MIDI_OUT_NUMBER;
    // An index past the listing keeps the saved name; only -1 clears it.
    if (n < 0 || n >= t.realDestinations.size()) {
        t.currentDest.clear();
        if (n < 0) t.MIDI_OUT_STRING.clear();
        return;
    }
    t.currentDest = t.realDestinations[n];
    state().outport = state().client ? state().client->openDestination(t.currentDest) : nullptr;
    // A failed open leaves outport null, and the global output with it.
    MidiPorts::setOutput(state().outport);
    t.MIDI_OUT_STRING = t.MIDIPORT_OUT_NAME[n + 1];
}

void MIDI_IN_OSX_ACTIVATE() {
    MidiTransport::State& t = MidiTransport::state();
    MIDI_IN_OSX_DEACTIVATE();
    const int n = t.MIDI_IN_NUMBER;
    if (n < 0 || n >= t.realSources.size()) {
        t.currentSource.clear();
        if (n < 0) t.MIDI_IN_STRING.clear();
        return;
    }
    t.currentSource = t.realSources[n];
    // The callback wraps each packet in a one-element list for Event_Read, which hands it to
    // SysexFilter.
    if (state().client)
        state().MIDIOSXPortIN = state().client->openSource(
            t.currentSource, [](const QByteArray& p) { MIDIInPortInClass::Event_Read({p}); });
    t.MIDI_IN_STRING = t.MIDIPORT_IN_NAME[n + 1];
}

void MIDI_KBD_OSX_ACTIVATE() {
    MidiTransport::State& t = MidiTransport::state();
    MIDI_KBD_OSX_DEACTIVATE();
    const int n = t.MIDI_KBD_NUMBER;
    if (n < 0 || n >= t.realSources.size()) {
        t.currentSourceKBD.clear();
        if (n < 0) t.MIDI_KBD_STRING.clear();
        return;
    }
    t.currentSourceKBD = t.realSources[n];
    // Keyboard packets go to MIDIInPortKbdClass::Event_Read, not to the parser.
    if (state().client)
        state().MIDIOSXPortKbd = state().client->openSource(
            t.currentSourceKBD, [](const QByteArray& p) { MIDIInPortKbdClass::Event_Read({p}); });
    t.MIDI_KBD_STRING = t.MIDIPORT_IN_NAME[n + 1];
}

void MIDI_OUT_OSX_DEACTIVATE() {
    // What the instrument answered through this port says nothing of the next.
    MidiTransport::state().offLineForOutput = false;
    // The global output is cleared only when it is this back end's port; hasOutput is asked first,
    // so output() is never called with none set.
    if (MidiPorts::hasOutput() && &MidiPorts::output() == state().outport.get()) MidiPorts::setOutput(nullptr);
    state().outport.reset();
}
void MIDI_IN_OSX_DEACTIVATE() { state().MIDIOSXPortIN.reset(); }
void MIDI_KBD_OSX_DEACTIVATE() { state().MIDIOSXPortKbd.reset(); }

void MSBMIDIActionOutSYX(const QByteArray& bytes) { sendPacket(bytes); }
void MSBMIDIActionOutCC(int status, int data1, int data2) { sendPacket(bytesOf({status, data1, data2})); }
void MSBMIDIActionOutPR(int status, int data) { sendPacket(bytesOf({status, data})); }

// Every packet is sent before the lamp flashes, once for the whole list.
void MSBMIDIActionTHRU(const QList<QByteArray>& packets) {
    for (const QByteArray& p : packets) MidiPorts::output().send(p);
    MIDI_Module::lampsPort().triggerOut();
}
}  // namespace MIDI_OSX_Module

void MIDIInPortInClass::Event_Read(const QList<QByteArray>& packets) {
    for (const QByteArray& p : packets) MIDI_Module::SysexFilter(p);
}
