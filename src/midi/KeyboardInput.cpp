// The controller keyboard: its messages go through to the instrument
// unchanged, its notes on the global channel light the on-screen piano, and
// nothing of it reaches the parser or the edit buffer.

#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MIDI_PC_Module.h"
#include "midi/MidiBytes.h"
#include "midi/TransportPorts.h"

namespace {

void showOnPiano(int status, int note, int velocity, bool hasVelocity) {
    if (!MidiTransport::state().VPiano_Win || (status & Midi::kChannelBits) != MidiTransport::state().MIDI_CH) return;
    const int kind = status & Midi::kStatusKind;
    // A note on with velocity 0 is a note off: keys must not stick.
    if (kind == Midi::kNoteOff || (kind == Midi::kNoteOn && hasVelocity && velocity == 0))
        MIDI_Module::pianoPort().pianoNoteOffR(note);
    else if (kind == Midi::kNoteOn)
        MIDI_Module::pianoPort().pianoNoteOnR(note);
}
}  // namespace

void MIDIInPortKbdClass::Event_Read(const QList<QByteArray>& packets) {
    for (const QByteArray& p : packets) {
        if (p.isEmpty()) continue;
        const int status = static_cast<unsigned char>(p[0]);
        if (status == Midi::kSysexStart || status == Midi::kSysexEnd)
            continue;  // SysEx from the keyboard never goes on
        if (status < Midi::kSysexStart) {
            MIDI_OSX_Module::MSBMIDIActionTHRU({p});
            const int note = p.size() > 1 ? static_cast<unsigned char>(p[1]) : 0;
            const int velocity = p.size() > 2 ? static_cast<unsigned char>(p[2]) : 0;
            showOnPiano(status, note, velocity, p.size() > 2);
            MIDI_Module::lampsPort().triggerKbd();
        } else if (MidiTransport::state().ClockOn) {
            MIDI_OSX_Module::MSBMIDIActionTHRU({p});
        }
    }
}

void MyWindowsMIDIKeyboardPX::Event_DeviceData(int status, int data1, int data2) {
    if (status == Midi::kSysexStart || status == Midi::kSysexEnd) return;
    auto& out = MIDI_PC_Module::state().MIDI_PC_OUTPUT_OUT;
    if (status < Midi::kSysexStart) {
        if (out) {
            out->SendMessage(status, data1, data2);
            MIDI_Module::lampsPort().triggerOut();
        }
        showOnPiano(status, data1, data2, true);
        MIDI_Module::lampsPort().triggerKbd();
    } else if (MidiTransport::state().ClockOn && out) {
        out->SendMessage(status, data1, data2);
    }
}
