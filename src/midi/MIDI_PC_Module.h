#pragma once
// The long-message road back end (chosen when MidiTransport::state().MACX is false):
// device lists, one output and two inputs opened by number and remembered by
// name, short messages handed over as three-byte blocks (status and two data
// bytes, the unused ones zero) and long messages whole; each short message
// leaves with its own length. It runs over the same port layer as the packet
// road.

#include "midi/MidiPort.h"

#include <QByteArray>
#include <memory>

namespace MIDI_PC_Module {

// The output device object. Closing keeps the object: a send to a closed
// output reaches no device.
class MyWindowsMIDIOutputPX {
public:
    explicit MyWindowsMIDIOutputPX(std::shared_ptr<MidiOutput> port) : port_(std::move(port)) {}
    bool isOpen() const { return bool(port_); }
    bool connected() const { return port_ && port_->connected(); }
    void Close() { port_.reset(); }
    // The message with as many data bytes as its status has (1, 2 or 3 bytes
    // in all): C5 07 leaves as C5 07, F8 as F8.
    void SendMessage(int status, int data1, int data2);
    void SendData(const QByteArray& block);
    QString portName() const { return port_ ? port_->portName() : QString(); }
    // The port the sends go to; null once closed (MidiTransport::whenLeft asks it).
    MidiOutput* port() const { return port_.get(); }

private:
    std::shared_ptr<MidiOutput> port_;
};

// The back end's open connections.
struct State {
    std::unique_ptr<MidiClient> MIDI_PC_CLIENT;
    std::shared_ptr<MyWindowsMIDIOutputPX> MIDI_PC_OUTPUT_OUT;  // null until the first activation
    std::unique_ptr<MidiInput> MIDI_PC_INPUT_IN;
    std::unique_ptr<MidiInput> MIDI_PC_INPUT_KBD;

    // Start-up opens nothing here: Initialize_MIDI_PC makes the client.
    void init() {}
    // Every connection closed, as at start.
    void reset() { *this = State{}; }
};

// The back end's one object.
State& state();

void Initialize_MIDI_PC();
void GetDeviceNamesPC();
void MIDI_OUT_PC_ACTIVATE();
void MIDI_IN_PC_ACTIVATE();
void MIDI_KBD_PC_ACTIVATE();
void MIDI_OUT_PC_DEACTIVATE();
void MIDI_IN_PC_DEACTIVATE();
void MIDI_KBD_PC_DEACTIVATE();
void KillMIDI_PC();

// The short message of a three-byte block: the status and as many data bytes
// as it has.
QByteArray shortMessage(int status, int data1, int data2);

}  // namespace MIDI_PC_Module

// The instrument input's events: a short message as a three-byte block, a
// long message whole, each to the parser.
struct MyWindowsMIDIInputPX {
    static void Event_DeviceData(int status, int data1, int data2);
    static void Event_DeviceLongData(const QByteArray& message);
};

// The controller keyboard's short messages.
struct MyWindowsMIDIKeyboardPX {
    // One event of the keyboard's port: each message in it in turn (a note
    // on and its note off may come as one event), SysEx dropped.
    static void Event_DevicePacket(const QByteArray& packet);
    static void Event_DeviceData(int status, int data1, int data2);
};
