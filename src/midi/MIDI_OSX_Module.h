#pragma once
// The packet-road back end (the road start-up takes on every platform): one
// client with one output and two inputs (instrument, controller keyboard)
// over the port layer of MidiPort.h, the listing of the ports under their
// shown names, the saved choice found again by name, and the senders that
// put one packet on the output per call.

#include "midi/MidiPort.h"
#include "midi/MidiTransport.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <memory>

namespace MIDI_OSX_Module {
// The back end's open connections. The chosen endpoints and the latest
// listing are members of MidiTransport::state().
struct State {
    std::unique_ptr<MidiClient> client;
    std::shared_ptr<MidiOutput> outport;        // joined to currentDest
    std::unique_ptr<MidiInput> MIDIOSXPortIN;   // joined to currentSource
    std::unique_ptr<MidiInput> MIDIOSXPortKbd;  // joined to currentSourceKBD

    // Start-up opens nothing here: Initialize_MIDI_OSX makes the client.
    void init() {}
    // Every connection closed, as at start.
    void reset() { *this = State{}; }
};

// The back end's one object.
State& state();

void Initialize_MIDI_OSX();
void KillMIDI_OSX();
void GetDeviceNamesOSX();
void MSBSetupDestinations();
void MSBSetupSources();
void MIDI_OUT_OSX_ACTIVATE();
void MIDI_IN_OSX_ACTIVATE();
void MIDI_KBD_OSX_ACTIVATE();
void MIDI_OUT_OSX_DEACTIVATE();
void MIDI_IN_OSX_DEACTIVATE();
void MIDI_KBD_OSX_DEACTIVATE();

// Senders: exactly the given bytes leave as one packet, then the Out lamp flashes.
void MSBMIDIActionOutSYX(const QByteArray& bytes);
void MSBMIDIActionOutCC(int status, int data1, int data2);
void MSBMIDIActionOutPR(int status, int data);
// The controller keyboard's packets, passed on unchanged; one Out flash.
void MSBMIDIActionTHRU(const QList<QByteArray>& packets);
}  // namespace MIDI_OSX_Module

// The instrument input: every packet of a received list goes to the parser.
struct MIDIInPortInClass {
    static void Event_Read(const QList<QByteArray>& packets);
};

// The controller-keyboard input: passed through to the instrument, notes on
// the global channel shown on the piano, never parsed into the edit buffer.
struct MIDIInPortKbdClass {
    static void Event_Read(const QList<QByteArray>& packets);
};
