#pragma once
// How the process ends, decided in one place: after main's event loop has
// ended (the quit's files written, its MIDI clients let go, each wait on the
// MIDI server bounded) and after a test program's last case. The process's
// JACK client closes here first, on the MIDI server line, for a bounded
// while: it is kept open through Resets. A line that its server holds inside
// the MIDI library (a let-go on a frozen server) is asked for no close.
//
// The MIDI server line (midi/ui/RtMidiClient.cpp) is a thread of its own
// that the quit waits for only a bounded while: on a server that stalled it
// may still be inside the MIDI library, closing a client. The usual end
// (main's objects, then exit(): static destructors and the libraries'
// finalizers, JACK's and RtMidi's among them) must not run under it. So a
// process whose line is not at rest ends at once with its status: standard
// output and error are flushed without taking their locks (a thread that a
// library cancelled inside stdio may hold one for good), then _exit.

namespace ProcessEnd {

// Returns status when the process may end as usual; otherwise it ends here.
int leave(int status);

}  // namespace ProcessEnd
