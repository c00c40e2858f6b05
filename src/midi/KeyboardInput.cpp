// The controller keyboard: its messages go through to the instrument
// unchanged, its notes on the global channel light the on-screen piano, and
// nothing of it reaches the parser or the edit buffer.

#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MIDI_PC_Module.h"
#include "midi/MidiBytes.h"
#include "midi/TransportPorts.h"

namespace {

void showOnPiano(int status, int note, int velocity) {
    if (!MidiTransport::state().VPiano_Win || (status & Midi::kChannelBits) != MidiTransport::state().MIDI_CH) return;
    const int kind = status & Midi::kStatusKind;
    // A note on with velocity 0 is a note off: keys must not stick.
    if (kind == Midi::kNoteOff || (kind == Midi::kNoteOn && velocity == 0))
        MIDI_Module::pianoPort().pianoNoteOffR(note);
    else if (kind == Midi::kNoteOn)
        MIDI_Module::pianoPort().pianoNoteOnR(note);
}

// Each whole short message of one event of the keyboard's port, in order,
// with as many data bytes as its status has (the others zero). A port hands
// over whole events, so a data byte where a status belongs continues the
// channel message before it (running status), whose status is put back; an
// event that is SysEx, or SysEx from where it starts, is the keyboard's own
// and goes no further, as does a message cut short.
template <typename Each>
void forEachMessage(const QByteArray& packet, Each each) {
    const auto at = [&](qsizetype i) { return static_cast<unsigned char>(packet[i]); };
    int running = 0;
    for (qsizetype i = 0; i < packet.size();) {
        int status = at(i);
        if (status == Midi::kSysexStart) return;
        if (!Midi::isStatus(status)) {
            if (running == 0) return;
            status = running;
        } else {
            ++i;
            if (status == Midi::kSysexEnd) continue;
            if (status < Midi::kSysexStart)
                running = status;
            else if (status < Midi::kFirstRealTime)
                running = 0;  // a system common message ends running status
        }
        const int dataBytes = Midi::shortMessageLength(status) - 1;
        int data[2] = {0, 0};
        for (int d = 0; d < dataBytes; ++d, ++i) {
            if (i >= packet.size() || Midi::isStatus(at(i))) return;
            data[d] = at(i);
        }
        each(status, data[0], data[1]);
    }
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
            // Every note of the event: a note off after its note on must
            // release the key it lit.
            forEachMessage(p, showOnPiano);
            MIDI_Module::lampsPort().triggerKbd();
        } else if (MidiTransport::state().ClockOn) {
            MIDI_OSX_Module::MSBMIDIActionTHRU({p});
        }
    }
}

void MyWindowsMIDIKeyboardPX::Event_DevicePacket(const QByteArray& packet) {
    forEachMessage(packet, [](int status, int data1, int data2) { Event_DeviceData(status, data1, data2); });
}

void MyWindowsMIDIKeyboardPX::Event_DeviceData(int status, int data1, int data2) {
    if (status == Midi::kSysexStart || status == Midi::kSysexEnd) return;
    auto& out = MIDI_PC_Module::state().MIDI_PC_OUTPUT_OUT;
    if (status < Midi::kSysexStart) {
        if (out) {
            out->SendMessage(status, data1, data2);
            MIDI_Module::lampsPort().triggerOut();
        }
        showOnPiano(status, data1, data2);
        MIDI_Module::lampsPort().triggerKbd();
    } else if (MidiTransport::state().ClockOn && out) {
        out->SendMessage(status, data1, data2);
    }
}
