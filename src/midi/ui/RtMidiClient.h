#pragma once
// The port layer on real MIDI ports: the ALSA sequencer on Linux (through
// RtMidi), JACK where there is no ALSA sequencer or when ZERU5_MIDI_API says
// "jack" (our own client, one for the whole process: JackClient.h), the
// platform's own API through RtMidi elsewhere.
//
// Shown names: "client:port" with the run-time numbers taken out (ALSA adds
// "24:0", the JACK bridge to ALSA "[24]"), so that a name saved in one run finds the same port in the next.
// Our own ports are not listed.
//
// Output: the SysEx chunks are gathered into whole messages (SysexJoiner)
// and paced into the platform's small output buffer (MidiSendPacer).
// Input: the module calls back on a thread of its own; each message is
// copied and posted to the event loop, where the sink runs, in arrival order.
//
// The MIDI libraries are in a module loaded at the first client made (RtMidiLink.h);
// without it, or with a module of another interface or version, no port
// opens and the client reports itself closed.
//
// A client lists through two lasting ports of its own (one per direction),
// never through ports made for one listing. Whatever talks to the server
// (making, opening, listing, closing) runs, in the order asked, on the one
// server line of the process, shared by every client: the server's library
// never has two threads in it for these, and a port let go has let go
// before the next one opens. The event loop waits for an answer at most
// Timings::kMidiServerWaitMs, so a
// stalled server never holds the window for longer, and while an answer is
// still owed the client answers at once with the last list it had.

#include "midi/MidiPort.h"
#include "midi/ui/RtMidiLink.h"

#include <QString>
#include <chrono>
#include <memory>
#include <string>

namespace RtMidiPorts {

enum class Api { Alsa, Jack, Platform };

// ZERU5_MIDI_API ("alsa", "jack") when set; on Linux the ALSA sequencer when
// its device can be opened, else JACK.
Api chosenApi();
// "Client Name:Port Name 24:0" -> "Client Name:Port Name"; a name without a
// colon gets one, so that no shown name is empty or colon-less.
QString stableName(const std::string& platformName);
// The client name of our own ports; ports of clients that begin with it are
// not listed.
QString ownClientName();

std::unique_ptr<MidiClient> makeClient(Api api);
// A client on the ports `make` gives (a test's own), waiting at most
// serverWaitMs for each answer of the server.
std::unique_ptr<MidiClient> makeClient(Api api, RtMidiLink::MakePort make, int serverWaitMs);
// Why the RtMidi module could not be loaded or was refused (loading it if
// need be); empty when it is loaded.
QString moduleProblem();
// Why a module that describes itself so is refused; empty when its interface
// id and version are this editor's.
QString interfaceProblem(const RtMidiLink::Interface* described);
// True once the process's server line is at rest (no client holds it, no
// job waits or runs on it) within patience: nothing of ours is inside the
// MIDI library, nor will be. See ProcessEnd.
bool lineAtRest(std::chrono::milliseconds patience);
// The call of the MIDI library the module is inside now (on JACK,
// "jack_client_close" say); empty when none or the module is not loaded.
QString lineInside();
// The quit: closes, on the server line, what the module keeps open with its
// server for the whole process (on JACK the process's client), waiting for
// that at most patience; true once it closed (or the module was never
// loaded: nothing to close). A line that is inside the MIDI library now is
// held by its server: the close is not queued behind it, and the answer is
// false at once.
bool endServerClients(std::chrono::milliseconds patience);
// Makes the real ports the port layer's client source (start-up of the
// editor), for as long as the registration is kept.
[[nodiscard]] Registration install();

}  // namespace RtMidiPorts
