#pragma once
// The seam between the port layer and RtMidi. RtMidi, and the libraries it
// brings (ALSA, JACK and theirs), live in a module of their own
// (zeru5-rtmidi, built from midi/ui/rtmidi/) that is loaded when MIDI first
// opens, after the window is on the screen, instead of with the program.
//
// Plain types only cross the seam, and no exception does: the module turns
// RtMidi's errors and warnings into results and flags.

#include <cstddef>
#include <cstdint>
#include <string>

namespace RtMidiLink {

enum class Api { Unspecified, Alsa, Jack };
enum class Direction { In, Out };
enum class Sent {
    Ok,
    Refused,  // the platform had no room: offer it again later
    Failed,   // not a matter of room: offering it again would not help
};

// One port object: on JACK a place on the process's one client (JackClient.h),
// elsewhere an RtMidi object.
class Port {
public:
    using Arrived = void (*)(const unsigned char* bytes, std::size_t size, void* self);

    virtual ~Port() = default;
    // An error since the port was made: the server is unreachable or went
    // away, the port would not open.
    virtual bool failed() const = 0;
    virtual unsigned count() = 0;
    virtual std::string name(unsigned index) = 0;
    // Connects to the platform's port index; true when it is open.
    virtual bool open(unsigned index, const char* ownPortName) = 0;
    // Output: one whole message; an empty one only drains the platform's
    // buffer. Called on the event loop, so it never waits: a message the
    // platform has no room for now is Refused, and one that cannot go at all
    // (the server is gone, the port reaches nothing) has Failed.
    virtual Sent send(const unsigned char* bytes, std::size_t size) = 0;
    // Input: every message (SysEx, clock and sensing too) goes to arrived on
    // a thread of the module's, from open until the port is destroyed.
    virtual void listen(Arrived arrived, void* self) = 0;
    // Output: false once the open port has lost its last connection or its
    // server, or while the server is stalled. Asked on the event loop, so it
    // must not wait for the server. A platform that gives no way to tell
    // answers true; a port whose way to tell would not open answers false.
    virtual bool connected() { return true; }
    // Output: how many of the messages send answered Ok for (counted from
    // the port's making; empty ones are not counted) have surely left the
    // platform's buffer (on JACK: the process callback handed each to the
    // server in a cycle that has ended). A reading covers only messages sent
    // before it. Asked on the event loop, never waits. A platform that gives
    // no way to tell answers the largest number.
    virtual std::uint64_t drainedUpTo() { return UINT64_MAX; }
};

// The module's entry point; null when RtMidi refuses to make the port.
using MakePort = Port* (*)(Api api, Direction direction, const char* clientName);
inline constexpr char kMakePortSymbol[] = "zeru5_rtmidi_make_port";

// What a module says it is, asked before anything else is called: a library
// in the module's place that was built for another interface (a stale
// install, a foreign file of that name) is refused instead of being called
// through a Port it does not have. This struct and its symbol never change;
// kInterfaceVersion goes up with every change to Port, MakePort or the enums.
struct Interface {
    const char* id;
    int version;
};
inline constexpr char kInterfaceId[] = "zeru5.midi.RtMidiLink";
inline constexpr int kInterfaceVersion = 6;
using Describe = const Interface* (*)();
inline constexpr char kDescribeSymbol[] = "zeru5_rtmidi_interface";
// The quit: closes what the module keeps open with its server for the whole
// process (on JACK the process's client). Called on the server line.
using End = void (*)();
inline constexpr char kEndSymbol[] = "zeru5_rtmidi_end";
// The call of the MIDI library the module is inside now, for a server line
// that does not come to rest; null when none.
using Inside = const char* (*)();
inline constexpr char kInsideSymbol[] = "zeru5_rtmidi_inside";
// The module's place, from the program's folder: the same in the build tree
// and where it is installed.
inline constexpr char kModuleDir[] = "../lib/zeru5-editor";
inline constexpr char kModuleName[] = "zeru5-rtmidi";

}  // namespace RtMidiLink
