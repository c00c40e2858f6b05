#pragma once
// MIDI messages out, and the parsing of what comes in from the instrument.
//
// Road out (every sender completes before it returns, nothing is queued):
//   Send_NRPN -> four Send_CC -> MIDI_OSX_Module::MSBMIDIActionOutCC (packet road)
//                             or MIDI_PC_Module output SendMessage (long-message road)
//   Send_sysex -> whole below the road's limit, else cut into chunks -> the
//                 output port, which gathers the chunks into one message again.
// Road in (one call per packet, on the event loop):
//   back end -> SysexFilter -> NRPN assembly -> PRMC -> set_NRPNS -> FirePar
//                           -> CC 7 -> CC_MESS -> CCMIDITimer (10 ms) -> set_CC
//                           -> CC 32 / program change -> SelectBankProgram
//                           -> SysEx gathered to F7 -> MIDIExclRec

#include "base/Timings.h"
#include "midi/ColClass.h"
#include "midi/MidiBytes.h"
#include "midi/MidiTransport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QTimer;

namespace MIDI_Module {

// The transport's state (port choice, options, queues, assembly) is
// MidiTransport::state().
inline constexpr int kNameSlots = MidiTransport::kNameSlots;

// --- Output: chunking constants of the two roads.
inline constexpr int kPacketRoadLongestWhole = 49;
inline constexpr int kPacketRoadChunk = 3;
inline constexpr int kPacketRoadChunkPr = 12;
inline constexpr int kLongRoadLongestWhole = 256;
inline constexpr int kLongRoadChunk = 128;
inline constexpr int kOsUpdatePauseAfterChunkMs = Timings::kOsUpdatePauseAfterChunkMs;    // packet road
inline constexpr int kOsUpdatePauseBeforeChunkMs = Timings::kOsUpdatePauseBeforeChunkMs;  // long-message road
inline constexpr int kSeqPlayNrpn = 4198;
inline constexpr int kSeqRecordNrpn = 4199;

void Send_CC(int status, int data1, int data2);
void Send_PR(int status, int data);
void Send_NRPN(int number, int value);
void Send_sysex(const QByteArray& message);
// As Send_sysex with a pause at each chunk; the pauses are timer ticks on
// the event loop, so this returns at once and calls done after the last chunk.
// Before each chunk it asks whether the output still reaches something; when
// it does not, the rest is dropped and stopped is called in done's place.
void Send_sysex_os(const QByteArray& message, std::function<void()> done = {}, std::function<void()> stopped = {});
bool osUpdateRunning();
void Send_Volume(int channel, int value, bool send);
// A program selection on the instrument: bank select and program change on
// the global channel (Send_BankProgram), then the request for the program
// it then holds.
void Send_BankProgram(int bank, int program);
void Send_Selection(int bank, int program);
void Seq_Start_Stop(int state, bool send);
void Seq_Record(int state, bool send);
void Poll();
void set_MIDI_cH(int channel);
void Show_MIDI_Setup();

// The chunks Send_sysex cuts a message into on the current road (whole when short).
QList<QByteArray> sysexChunks(const QByteArray& message);

// --- Input.
inline constexpr int kMaxGatheredSysexBytes = Midi::kMaxGatheredSysexBytes;
inline constexpr int kVolumeApplyDelayMs = Timings::kVolumeApplyDelayMs;
inline constexpr int kEditBufferRequestDelayMs = Timings::kEditBufferRequestDelayMs;

void SysexFilter(const QByteArray& packet);
void SepMess(const QByteArray& packet);
void set_NRPNS();
void FirePar(int number, int value);
void set_CC();
// EditX.CCMIDITimer: 10 ms one-shot whose action runs set_CC.
QTimer& CCMIDITimer();
// EditX.Timer1: 100 ms one-shot whose action asks the instrument for its edit
// buffer (after recording stopped on the instrument, the program changed there).
QTimer& EditBufferRequestTimer();

// Start-up: fresh queues and assembly state (App.Event_Open and ConstructPar).
void resetInput();

}  // namespace MIDI_Module
