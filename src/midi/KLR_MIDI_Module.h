#pragma once
// The editor's side of the instrument's SysEx conversation.
//
// Road of a received message (one whole SysEx, F0 through F7, handed over by
// the MIDI input's SysexFilter):
//   MIDIExclRec -> echo suppression on (EchoGuard) -> by byte 3:
//     06 with byte 1 = 7E  identity reply   -> DeviceInq
//     02 program dump                       -> Program_Module::Sound_Dump
//     03 edit-buffer dump (on-line first)   -> Program_Module::Panel_Dump
//     0F global dump (on-line first)        -> MIDI_Module::globalPanelPort
//     5C play-list dump                     -> PlyList_Dump
//   -> echo suppression off, whatever the handler did.
// Everything but the identity reply must carry the header F0 01 35.
//
// Requests leave through Dump_Request, built into MIDIOutXBuffer and sent
// with MIDI_Module::Send_sysex.

#include "midi/MidiTransport.h"

#include <QByteArray>
#include <QString>

namespace KLR_MIDI_Module {

// Request types of Dump_Request.
inline constexpr int kRequestProgram = 5;     // F0 01 35 05 bank prog F7
inline constexpr int kRequestEdit = 6;        // F0 01 35 06 F7
inline constexpr int kRequestGlobals = 14;    // F0 01 35 0E F7
inline constexpr int kRequestPlayLists = 93;  // F0 01 35 5D F7

// The pending deferred requests and the slot last asked for are members of
// MidiTransport::state().

void MIDIExclRec(const QByteArray& message);
// type 5 (a bank, b program), 6, 14 or 93; any other type sends nothing.
void Dump_Request(int type, int a, int b);
void DeviceInq(const QByteArray& message);
void PlyList_Dump(const QByteArray& message);
// Each byte as upper-case hex without leading zeros, separated by one blank.
QString Display_Excl(const QByteArray& message);

// Ask the instrument for its edit buffer and act on it when it arrives.
void req_DUMP_toLIB();
void req_DUMP_toPHAN();
void req_DUMP_toWRITE();
void req_DUMP_toCOPY();
void req_DUMP_toSAVE();

}  // namespace KLR_MIDI_Module
