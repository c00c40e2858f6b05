#pragma once
// The editor's MIDI on JACK: our own code on JACK's library, one client per
// server for the whole process, carrying every JACK port of the editor.
//
// JACK's library cannot be trusted to close clients one after another: its
// close cancels the client's notification thread, asynchronously, and that
// thread holds a lock of the whole process while it handles another
// client's arrival or leaving. Cancelled there, the lock stays taken, and
// every later open and close of the process waits forever. The leaving the
// server reports to the other clients of the process comes just before its
// answer to the closing one, so the close most exposed is one that follows
// another close. So the process has one client: it opens at the first port
// made and closes only at the quit (end), or when its server went (before
// the client for the server there now opens). A port is a place on it:
// choosing a port connects that place, letting go disconnects it, and the
// place is kept for the next port of its direction.
//
// Nothing the process callback reads is freed while it may be inside a
// cycle: the places and their rings live as long as the client, and the
// callback says when it is out, so what it may still read when the client
// closes is kept rather than freed.

#include "midi/ui/RtMidiLink.h"

namespace JackClient {

// A port of the process's client on the server JACK_DEFAULT_SERVER names,
// under clientName: the client open now, or a fresh one when there is none,
// its server went, or another server or name is wanted. A port whose client
// would not open reports itself failed and lists nothing.
RtMidiLink::Port* makePort(RtMidiLink::Direction direction, const char* clientName);

// Closes the process's client (the quit). What its process callback may
// still be reading is kept, never freed.
void end();

// The call of JACK's library the module is inside now on any thread but the
// process callback's (a server line that does not come to rest is told by
// it); null when none.
const char* inside();

}  // namespace JackClient
