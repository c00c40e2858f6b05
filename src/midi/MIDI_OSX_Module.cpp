#include "midi/MIDI_OSX_Module.h"

#include "base/Seams.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiTransport.h"
#include "midi/TransportPorts.h"

namespace MIDI_OSX_Module {
namespace {

QByteArray bytesOf(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values) b.append(char(v));
    return b;
}

void list(QStringList names, int& count, QStringList& slots, QStringList& endpoints) {
    // Positions 1-128 only; ports past the 128th are not offered.
    if (names.size() > MIDI_Module::kNameSlots - 1) names = names.mid(0, MIDI_Module::kNameSlots - 1);
    count = int(names.size());
    endpoints = names;
    for (int i = 0; i < count; ++i) slots[i + 1] = names[i];
}

// Last match wins, letter case ignored; an empty saved name never matches.
int match(const QString& saved, const QStringList& slots, int count) {
    int found = -1;
    for (int i = 0; i < count; ++i)
        if (!saved.isEmpty() && saved.compare(slots[i + 1], Qt::CaseInsensitive) == 0) found = i;
    return found;
}

void sendPacket(const QByteArray& bytes) {
    MidiPorts::output().send(bytes);
    MIDI_Module::lampsPort().triggerOut();
}
}  // namespace

void Initialize_MIDI_OSX() {
    using namespace MIDI_Module;
    MIDI_Module::settingsPort().readWriteMidiSettings(QStringLiteral("R"));
    MIDIOSXPortIN.reset();
    MIDIOSXPortKbd.reset();
    outport.reset();
    MidiPorts::setOutput(nullptr);
    client = MidiPorts::makeClient();
    if (!client->isOpen()) Seams::prompt().message(QStringLiteral("Couldn't create a MIDI Client..."));
    GetDeviceNamesOSX();
    MIDI_IN_NUMBER = -1;
    MIDI_OUT_NUMBER = -1;
    MIDI_KBD_NUMBER = -1;
    MIDI_IN_NUMBER = match(MIDI_IN_STRING, MIDIPORT_IN_NAME, MIDIPORT_IN_COUNT);
    MIDI_KBD_NUMBER = match(MIDI_KBD_STRING, MIDIPORT_IN_NAME, MIDIPORT_IN_COUNT);
    MIDI_OUT_NUMBER = match(MIDI_OUT_STRING, MIDIPORT_OUT_NAME, MIDIPORT_OUT_COUNT);
    if (MIDI_OUT_NUMBER >= 0) MIDI_OUT_OSX_ACTIVATE();
    if (MIDI_IN_NUMBER >= 0) MIDI_IN_OSX_ACTIVATE();
    if (MIDI_KBD_NUMBER >= 0) MIDI_KBD_OSX_ACTIVATE();
    MIDI_Module::setupWindowPort().startPortSearch();
}

void KillMIDI_OSX() {
    MidiTransport::lastSettingsWriteOk = MIDI_Module::settingsPort().readWriteMidiSettings(QStringLiteral("W"));
    MIDI_OUT_OSX_DEACTIVATE();
    MIDI_IN_OSX_DEACTIVATE();
    MIDI_KBD_OSX_DEACTIVATE();
    client.reset();
}

void GetDeviceNamesOSX() {
    MSBSetupDestinations();
    MSBSetupSources();
}

void MSBSetupDestinations() {
    list(client ? client->destinationNames() : QStringList{}, MIDI_Module::MIDIPORT_OUT_COUNT,
         MIDI_Module::MIDIPORT_OUT_NAME, realDestinations);
}

void MSBSetupSources() {
    list(client ? client->sourceNames() : QStringList{}, MIDI_Module::MIDIPORT_IN_COUNT, MIDI_Module::MIDIPORT_IN_NAME,
         realSources);
}

void MIDI_OUT_OSX_ACTIVATE() {
    using namespace MIDI_Module;
    MIDI_OUT_OSX_DEACTIVATE();
    const int n = MIDI_OUT_NUMBER;
    if (n < 0 || n >= realDestinations.size()) {
        currentDest.clear();
        if (n < 0) MIDI_OUT_STRING.clear();
        return;
    }
    currentDest = realDestinations[n];
    outport = client ? client->openDestination(currentDest) : nullptr;
    MidiPorts::setOutput(outport);
    MIDI_OUT_STRING = MIDIPORT_OUT_NAME[n + 1];
}

void MIDI_IN_OSX_ACTIVATE() {
    using namespace MIDI_Module;
    MIDI_IN_OSX_DEACTIVATE();
    const int n = MIDI_IN_NUMBER;
    if (n < 0 || n >= realSources.size()) {
        currentSource.clear();
        if (n < 0) MIDI_IN_STRING.clear();
        return;
    }
    currentSource = realSources[n];
    if (client)
        MIDIOSXPortIN =
            client->openSource(currentSource, [](const QByteArray& p) { MIDIInPortInClass::Event_Read({p}); });
    MIDI_IN_STRING = MIDIPORT_IN_NAME[n + 1];
}

void MIDI_KBD_OSX_ACTIVATE() {
    using namespace MIDI_Module;
    MIDI_KBD_OSX_DEACTIVATE();
    const int n = MIDI_KBD_NUMBER;
    if (n < 0 || n >= realSources.size()) {
        currentSourceKBD.clear();
        if (n < 0) MIDI_KBD_STRING.clear();
        return;
    }
    currentSourceKBD = realSources[n];
    if (client)
        MIDIOSXPortKbd =
            client->openSource(currentSourceKBD, [](const QByteArray& p) { MIDIInPortKbdClass::Event_Read({p}); });
    MIDI_KBD_STRING = MIDIPORT_IN_NAME[n + 1];
}

void MIDI_OUT_OSX_DEACTIVATE() {
    if (MidiPorts::hasOutput() && &MidiPorts::output() == outport.get()) MidiPorts::setOutput(nullptr);
    outport.reset();
}
void MIDI_IN_OSX_DEACTIVATE() { MIDIOSXPortIN.reset(); }
void MIDI_KBD_OSX_DEACTIVATE() { MIDIOSXPortKbd.reset(); }

void MSBMIDIActionOutSYX(const QByteArray& bytes) { sendPacket(bytes); }
void MSBMIDIActionOutCC(int status, int data1, int data2) { sendPacket(bytesOf({status, data1, data2})); }
void MSBMIDIActionOutPR(int status, int data) { sendPacket(bytesOf({status, data})); }

void MSBMIDIActionTHRU(const QList<QByteArray>& packets) {
    for (const QByteArray& p : packets) MidiPorts::output().send(p);
    MIDI_Module::lampsPort().triggerOut();
}
}  // namespace MIDI_OSX_Module

void MIDIInPortInClass::Event_Read(const QList<QByteArray>& packets) {
    for (const QByteArray& p : packets) MIDI_Module::SysexFilter(p);
}
