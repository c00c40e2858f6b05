#pragma once
// The MIDI status bytes and controller numbers the editor and the simulated
// instrument write and read, named once so that no message is built from a
// bare number. A channel message's status is its kind (the high nibble) with
// the channel in the low nibble: Midi::kControlChange | channel.
// The SysEx command bytes of the instrument's own protocol are named with
// the protocol (KLR_MIDI_Module, ZZZZZ), not here.

namespace Midi {

// ---- status bytes ----
inline constexpr int kFirstStatus = 0x80;  // a byte at or above it is a status
inline constexpr int kStatusKind = 0xF0;   // the kind's nibble of a channel status
inline constexpr int kChannelBits = 0x0F;  // the channel's nibble
inline constexpr int kNoteOff = 0x80;
inline constexpr int kNoteOn = 0x90;
inline constexpr int kControlChange = 0xB0;
inline constexpr int kProgramChange = 0xC0;
inline constexpr int kChannelPressure = 0xD0;
inline constexpr int kPitchBend = 0xE0;
inline constexpr int kSysexStart = 0xF0;  // also the first system status
inline constexpr int kTimeCode = 0xF1;
inline constexpr int kSongPosition = 0xF2;
inline constexpr int kSongSelect = 0xF3;
inline constexpr int kTuneRequest = 0xF6;
inline constexpr int kSysexEnd = 0xF7;
// Real-time bytes may stand anywhere, even inside a SysEx.
inline constexpr int kFirstRealTime = 0xF8;
inline constexpr int kClock = 0xF8;
inline constexpr int kStart = 0xFA;
inline constexpr int kStop = 0xFC;

// A data byte's seven bits.
inline constexpr int kDataBits = 0x7F;

// ---- bounds ----
// A gathered SysEx longer than this is dropped: an F0 with no F7 must not
// make a buffer grow without end. A program dump is 4695 bytes. Every
// gathering of received bytes keeps to it, the MIDI module's too (which
// sees this header and nothing of Qt).
inline constexpr int kMaxGatheredSysexBytes = 16384;

// ---- controller numbers ----
inline constexpr int kCcModulation = 1;
inline constexpr int kCcDataEntry = 6;  // NRPN value, high seven bits
inline constexpr int kCcVolume = 7;
inline constexpr int kCcBankSelect = 32;    // the instrument selects banks with the low byte only
inline constexpr int kCcDataEntryLow = 38;  // NRPN value, low seven bits
inline constexpr int kCcNrpnLow = 98;       // NRPN number, low seven bits
inline constexpr int kCcNrpnHigh = 99;      // NRPN number, high seven bits
inline constexpr int kCcAllNotesOff = 123;

// True for a status byte (not a data byte).
constexpr bool isStatus(int byte) { return byte >= kFirstStatus; }

// The bytes of a short message starting with status, the status included,
// as the long-message road's platforms deliver them: one for real-time bytes
// and tune request, two for program change, channel pressure, time code and
// song select, three for the rest.
constexpr int shortMessageLength(int status) {
    const int kind = status & kStatusKind;
    if (status >= kFirstRealTime || status == kTuneRequest) return 1;
    if (kind == kProgramChange || kind == kChannelPressure || status == kTimeCode || status == kSongSelect) return 2;
    return 3;
}

}  // namespace Midi
