#pragma once
// Every wait the editor makes, in one place, so that a timing is changed
// once and read side by side with the others. The modules keep their own
// names for these (as aliases), so a call site says what it waits for.

namespace Timings {

// MIDI out: the pause a long SysEx takes at each chunk, on the packet road
// (after a chunk) and on the long-message road (before a chunk).
inline constexpr int kOsUpdatePauseAfterChunkMs = 1;
inline constexpr int kOsUpdatePauseBeforeChunkMs = 10;

// MIDI in: received volume changes are gathered this long, then the last
// one is applied, so a moving fader costs one send.
inline constexpr int kVolumeApplyDelayMs = 10;

// MIDI in: the longest the event loop spends on received packets before it
// lets timers and painting run.
inline constexpr int kInputSliceMs = 4;

// The on-line check: the instrument has this long to answer.
inline constexpr int kOnLineCheckMs = 500;

// MIDI in: the longest a message the editor sent takes to come back from a
// device that echoes what it gets (an instrument's MIDI thru, a merger): an
// edit-buffer dump crosses a 31,250-baud cable in about 1.5 s. Past it, a
// message alike is the instrument's own. The time a stalled output holds
// the message back does not count.
inline constexpr int kEchoLongestMs = 3000;

// The edit buffer is asked for this long after the editor comes to the
// front or the instrument stops recording.
inline constexpr int kEditBufferRequestDelayMs = 100;

// The top bar's activity lamps stay lit this long after the last message.
inline constexpr int kLampMs = 500;

// ALSA: the period of the empty sends that drain the sequencer's buffer
// after the last message.
inline constexpr int kAlsaDrainNudgeMs = 100;

// MIDI server: the longest the event loop waits for the server to list its
// ports, open or close one. A server that does not answer in this time is
// left to answer later: the window goes on with the last list it had, and
// asks nothing more of the server until that answer came. A busy server
// that is only slow (a loaded machine opening a port) answers well inside
// it; the stalls it guards against last tens of seconds.
inline constexpr int kMidiServerWaitMs = 8000;

// MIDI out: a message the platform keeps refusing for this long is dropped
// with what waits behind it. A server that runs takes it within a few of its
// cycles; one that does not for this long is stalled.
inline constexpr int kMidiSendGiveUpMs = 2000;
// MIDI out: how often a message handed to a platform whose buffer only its
// server empties (JACK's ring) is looked after until it has surely left it.
inline constexpr int kMidiDrainLookMs = 10;
// MIDI out: how often front-panel changes kept while the output reaches
// nothing look whether it reaches again.
inline constexpr int kHeldChangesLookMs = 50;

// MIDI server: how long the ports' closing may take when the editor lets go
// of a server it knows to be gone or stalled (at the quit, say): a server
// that runs closes them well inside it, and one that does not never will.
inline constexpr int kMidiLostServerCloseWaitMs = 500;
// MIDI server: how long the ports' closing may take when the editor lets go
// of a server not known to be gone (a Reset, the quit): a server that runs
// closes them well inside it, and one that has just stalled (seen stalled
// only after a second without a cycle) must not hold the quit. What is left
// closes on the server's line later, or ends with the program.
inline constexpr int kMidiServerCloseWaitMs = 1000;

// The MIDI spool's period (a setting): its range. Each window that paces
// with it puts its own value on one outside the range when it opens.
inline constexpr int kSpoolPeriodMinMs = 1;
inline constexpr int kSpoolPeriodMaxMs = 1000;

}  // namespace Timings
