// The RtMidi module: the only code that includes RtMidi. It is a library of
// its own so that the program does not load RtMidi, ALSA and JACK at its
// start (see midi/ui/RtMidiLink.h).
#include "midi/ui/RtMidiLink.h"

#include <rtmidi/RtMidi.h>

#if defined(ZERU5_RTMIDI_JACK)
#include <jack/jack.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace {

using RtMidiLink::Api;
using RtMidiLink::Direction;
using RtMidiLink::Sent;

RtMidi::Api rtApi(Api api) {
    switch (api) {
        case Api::Alsa:
            return RtMidi::LINUX_ALSA;
        case Api::Jack:
            return RtMidi::UNIX_JACK;
        case Api::Unspecified:
            break;
    }
    return RtMidi::UNSPECIFIED;
}

// The lock on JACK's opens. An open after a server restart frees every
// client left of the old server, so the event loop's freed() check and its
// use of the client must not have such an open between them. What may open
// a client (making a port, and RtMidi's listing and connecting, which open
// the port's client if it is not open yet) runs on the server line and holds
// the lock for it; closing does not, so a close that waits for a stalled
// server holds nothing. The event loop's own calls (connected, drainedUpTo,
// send) only try the lock, and while an open holds it they answer without
// the library: connected as last seen, not drained, refused for now.
std::mutex jackLibrary;

std::unique_lock<std::mutex> lineHold(Api api) {
    return api == Api::Jack ? std::unique_lock(jackLibrary) : std::unique_lock<std::mutex>();
}
// True when the event loop may call into the library now (held in `hold`).
bool loopMay(Api api, std::unique_lock<std::mutex>& hold) {
    if (api != Api::Jack) return true;
    hold = std::unique_lock(jackLibrary, std::try_to_lock);
    return hold.owns_lock();
}

#if defined(ZERU5_RTMIDI_JACK)
// Once its server has gone, JACK's library frees every client of the process
// that is still open when the next client opens ("clients are still
// allocated, cleanup"): a client made before then must never be touched
// again, not even to be closed. The library tells it only through its error
// callback, within that open, on the opening thread (the server line).
std::atomic<unsigned> jackCleanups{0};
// Servers our watches saw go away: a port made before may list a server that
// is no more (RtMidi's own clients are told nothing).
std::atomic<unsigned> jackServersGone{0};

// JACK's library prints its messages from its own threads too, and
// jack_client_close cancels those threads wherever they are: one cancelled
// inside stdio leaves the stream's lock taken for good, and the next write
// to it (at the latest the flush at exit) waits forever. So its messages go
// where its own printing sends them (errors to stderr, the rest to stdout)
// as one write of a buffer on the stack: no lock, no allocation.
void writeLine(int fd, const char* message) {
    char line[512];
    const std::size_t size = std::min(std::strlen(message), sizeof line - 1);
    std::memcpy(line, message, size);
    line[size] = '\n';
    [[maybe_unused]] const ssize_t written = ::write(fd, line, size + 1);
}

void jackError(const char* message) {
    if (std::strstr(message, "clients are still allocated")) ++jackCleanups;
    writeLine(STDERR_FILENO, message);
}

void jackInfo(const char* message) { writeLine(STDOUT_FILENO, message); }

// Before the first client opens: every RtMidi object may open one.
//
// The library formats many of its errors with strerror, on those same
// threads, at the moment a server goes away, which is when a close comes to
// cancel them. Outside the C locale strerror looks for the message in a
// catalogue, and that look allocates: a thread cancelled there leaves the
// allocator's lock taken, and every allocation after it, on any thread,
// waits forever. In the C locale strerror answers from its own table. Only
// the C library's messages are concerned (ours and Qt's are not translated
// through it), and only their language changes.
void hearJackMessages() {
    [[maybe_unused]] static const bool heard = [] {
        std::setlocale(LC_MESSAGES, "C");
        jack_set_error_function(&jackError);
        jack_set_info_function(&jackInfo);
        return true;
    }();
}

// What a client freed by JACK's library still holds is kept, never
// destroyed: its destruction would close the freed client.
template <typename T>
void keepForever(std::unique_ptr<T> object) {
    if (!object) return;
    static auto* const kept = new std::deque<std::unique_ptr<T>>;  // reachable, never freed
    kept->push_back(std::move(object));
}

// Our JACK output's state as far as the server goes, read without asking the
// server: RtMidi keeps its JACK client to itself, so the watch is a client of
// its own. It is never activated, so the server's cycles do not wait for it,
// and the port graph and the cycle times it looks at are in the server's
// shared memory: the event loop may look at any time.
//
// RtMidi's JACK send waits, spinning, until its ring (16 KB) has room for
// the message, and only RtMidi's process callback, once a cycle, empties the
// ring. With the server gone or stalled that wait never ends. So the watch
// keeps a ledger of what was handed to the ring and when, and a message goes
// only when the ring surely has room for it: what was written before a cycle
// that has surely ended since is gone from the ring, as each cycle empties
// it whole.
class JackWatch {
public:
    explicit JackWatch(const std::string& clientName)
        : client_(jack_client_open(clientName.c_str(), JackNoStartServer, nullptr)), era_(jackCleanups) {
        if (client_) jack_on_info_shutdown(client_, &JackWatch::serverGone, this);
    }
    ~JackWatch() {
        if (client_ && !freed()) jack_client_close(client_);
    }
    JackWatch(const JackWatch&) = delete;
    JackWatch& operator=(const JackWatch&) = delete;

    // RtMidi's ring, and what each message takes in it (its size goes first).
    static constexpr std::size_t kRingRoom = 16384 - 1;
    static constexpr std::size_t kPerMessage = sizeof(int);
    // A server that began no cycle for this long is stalled.
    static constexpr jack_time_t kStalledUsecs = 1000 * 1000;
    // Cycles begun after a write before its bytes surely left the ring: the
    // one under way may have read the ring already, the next one reads it,
    // and one more covers a late client.
    static constexpr jack_nframes_t kCyclesToEmpty = 3;

    // The MIDI outputs named ownPortName of clients of our name (JACK numbers
    // a name already taken: "ZERU5 Editor-01").
    std::set<std::string> ownOutputs(const std::string& clientName, const std::string& ownPortName) const {
        std::set<std::string> found;
        if (!client_ || gone_ || freed()) return found;
        const char** ports = jack_get_ports(client_, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput);
        if (!ports) return found;
        const std::string tail = ':' + ownPortName;
        for (const char** p = ports; *p; ++p) {
            const std::string name = *p;
            if (name.starts_with(clientName) && name.ends_with(tail)) found.insert(name);
        }
        jack_free(ports);
        return found;
    }
    void watch(const std::string& fullPortName) { port_ = fullPortName; }

    // A watch whose client would not open cannot tell: it shows the output
    // lost, so that nothing is sent into a port nobody can vouch for.
    bool connected() { return reachable() && !stalled(); }
    // JACK's library freed the client (see jackCleanups).
    bool freed() const { return era_ != jackCleanups; }

    // Whether a message of that size can be handed to RtMidi now without
    // waiting. Failed when it never can (no server, no connection, larger
    // than the ring); Refused while the ring may still hold too much.
    Sent mayTake(std::size_t size) {
        if (!client_ || !reachable()) return Sent::Failed;
        if (size + kPerMessage > kRingRoom) return Sent::Failed;
        release();
        if (held_ + size + kPerMessage > kRingRoom) return Sent::Refused;
        return Sent::Ok;
    }
    // How many of the messages handed to RtMidi (took) surely left its ring:
    // a server that is gone or stalled runs no cycle, so what it holds stays
    // uncertain. `look`: the server may still be asked.
    std::uint64_t drainedUpTo(bool look) {
        if (look && client_ && !gone_ && !freed()) release();
        return took_ - ledger_.size();
    }
    // A message of that size was handed to RtMidi.
    void took(std::size_t size) {
        Cycle now;
        const jack_nframes_t at = cycle(now) ? now.frames : lastFrames_;
        ledger_.push_back({at, size + kPerMessage});
        held_ += size + kPerMessage;
        ++took_;
    }
    // The watch's own client opened: it can read the server's cycles.
    bool opened() const { return client_ != nullptr; }
    // The server went away (its client heard it shut down).
    bool went() const { return gone_; }
    // True once the server has begun `count` cycles after the one under way
    // now, within the time those cycles take and half a second more; false
    // at once when there is no server to read. It waits (on the server line,
    // never on the event loop), looking at the cycle times every millisecond.
    bool cyclesBegin(jack_nframes_t count) const {
        Cycle start;
        if (!client_ || gone_ || freed() || !cycle(start)) return false;
        const jack_nframes_t period = jack_get_buffer_size(client_);
        const jack_nframes_t rate = jack_get_sample_rate(client_);
        if (period == 0 || rate == 0) return false;
        const jack_time_t until = jack_get_time() + jack_time_t(count) * period * 1000000 / rate + 500 * 1000;
        for (Cycle now; !gone_ && cycle(now);) {
            if (jack_nframes_t(now.frames - start.frames) >= count * period) return true;
            if (jack_get_time() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

private:
    struct Cycle {
        jack_nframes_t frames = 0;
        jack_time_t usecs = 0;
    };
    struct Written {
        jack_nframes_t cycle;  // the cycle under way when it was written
        std::size_t bytes;
    };

    static void serverGone(jack_status_t, const char*, void* self) {
        static_cast<JackWatch*>(self)->gone_ = true;
        ++jackServersGone;
    }

    // The server is there and our port still joins something.
    bool reachable() const {
        if (!client_ || gone_ || freed()) return false;
        if (port_.empty()) return true;  // nothing to tell by
        jack_port_t* port = jack_port_by_name(client_, port_.c_str());
        return port && jack_port_connected(port) > 0;
    }
    bool cycle(Cycle& now) const {
        if (!client_) return false;
        jack_time_t next = 0;
        float period = 0;
        return jack_get_cycle_times(client_, &now.frames, &now.usecs, &next, &period) == 0;
    }
    // The cycle times give when the cycle under way began as the server's
    // clock filter predicts it, not as it happened: after a stall the filter
    // trails the clock by the length of the stall and closes the gap over a
    // second or more, while the cycles run from the first moment. So a frame
    // count seen to move between two looks less than a second apart tells a
    // running server, whatever the times say.
    bool stalled() {
        Cycle now;
        if (!cycle(now)) return false;  // no cycle yet: nothing to tell by
        const jack_time_t clock = jack_get_time();
        if (now.frames != lookedFrames_ && looked_ && clock - lookedAt_ < kStalledUsecs) ranAt_ = clock;
        lookedFrames_ = now.frames;
        lookedAt_ = clock;
        looked_ = true;
        if (ranAt_ && clock - ranAt_ < kStalledUsecs) return false;
        return clock > now.usecs && clock - now.usecs > kStalledUsecs;
    }
    // Forgets what surely left the ring.
    void release() {
        Cycle now;
        if (!cycle(now)) return;
        lastFrames_ = now.frames;
        const jack_nframes_t period = jack_get_buffer_size(client_);
        if (period == 0) return;
        while (!ledger_.empty() && jack_nframes_t(now.frames - ledger_.front().cycle) >= kCyclesToEmpty * period) {
            held_ -= ledger_.front().bytes;
            ledger_.pop_front();
        }
    }

    jack_client_t* client_;
    unsigned era_;
    std::atomic<bool> gone_{false};
    std::string port_;
    std::deque<Written> ledger_;
    std::uint64_t took_ = 0;
    std::size_t held_ = 0;
    jack_nframes_t lastFrames_ = 0;
    // The stall look's own readings: the frame count at the last look and
    // when, and when the count was last seen to move between close looks.
    jack_nframes_t lookedFrames_ = 0;
    jack_time_t lookedAt_ = 0;
    bool looked_ = false;
    jack_time_t ranAt_ = 0;
};
#endif

class Port final : public RtMidiLink::Port {
public:
    Port(Api api, Direction direction, const char* clientName) : api_(api), clientName_(clientName) {
#if defined(ZERU5_RTMIDI_JACK)
        hearJackMessages();
#endif
        const auto hold = lineHold(api);
        if (direction == Direction::In) {
            in_ = std::make_unique<RtMidiIn>(rtApi(api), clientName);
            in_->ignoreTypes(false, false, false);  // SysEx, clock and sensing all come through
            port_ = in_.get();
        } else {
            out_ = std::make_unique<RtMidiOut>(rtApi(api), clientName);
            port_ = out_.get();
        }
        port_->setErrorCallback(&Port::complaint, this);
#if defined(ZERU5_RTMIDI_JACK)
        era_ = jackCleanups;  // after RtMidi's open: an open frees only earlier clients
        serversGone_ = jackServersGone;
#endif
    }
    ~Port() override {
#if defined(ZERU5_RTMIDI_JACK)
        if (freed()) {
            keepForever(std::move(in_));
            keepForever(std::move(out_));
            if (watch_ && watch_->freed()) keepForever(std::move(watch_));
            return;
        }
#endif
        try {
            if (in_) in_->cancelCallback();
#if defined(ZERU5_RTMIDI_JACK)
            if (out_ && watch_) {
                closeJackOutput();
                return;
            }
#endif
            port_->closePort();
        } catch (...) {
        }
    }

    bool failed() const override { return failed_ || freed() || serverGone(); }
    unsigned count() override {
        const auto hold = lineHold(api_);
        if (freed()) return 0;
        try {
            return port_->getPortCount();
        } catch (...) {
            failed_ = true;
            return 0;
        }
    }
    std::string name(unsigned index) override {
        const auto hold = lineHold(api_);
        if (freed()) return {};
        try {
            return port_->getPortName(index);
        } catch (...) {
            return {};
        }
    }
    bool open(unsigned index, const char* ownPortName) override {
        const auto hold = lineHold(api_);
        if (freed()) return false;
#if defined(ZERU5_RTMIDI_JACK)
        // Our port is the one of our name that is new after the open.
        std::set<std::string> before;
        if (out_ && api_ == Api::Jack) {
            watch_ = std::make_unique<JackWatch>(clientName_);
            before = watch_->ownOutputs(clientName_, ownPortName);
        }
#endif
        try {
            port_->openPort(index, ownPortName);
        } catch (...) {
            failed_ = true;
        }
        const bool opened = !failed_ && !freed() && port_->isPortOpen();
#if defined(ZERU5_RTMIDI_JACK)
        if (opened && watch_)
            for (const std::string& name : watch_->ownOutputs(clientName_, ownPortName))
                if (!before.contains(name)) watch_->watch(name);
        if (watch_) seenConnected_ = opened && watch_->connected();
#endif
        return opened;
    }
    bool connected() override {
        std::unique_lock<std::mutex> hold;
        if (!loopMay(api_, hold)) return seenConnected_;
        if (freed()) return false;
#if defined(ZERU5_RTMIDI_JACK)
        if (watch_) return seenConnected_ = watch_->connected();
#endif
        return true;
    }
    std::uint64_t drainedUpTo() override {
#if defined(ZERU5_RTMIDI_JACK)
        // Without the library's lock nothing is looked at: the last count stands.
        std::unique_lock<std::mutex> hold;
        if (watch_) return watch_->drainedUpTo(loopMay(api_, hold) && !freed());
#endif
        return UINT64_MAX;
    }
    Sent send(const unsigned char* bytes, std::size_t size) override {
        std::unique_lock<std::mutex> hold;
        if (!loopMay(api_, hold)) return out_ ? Sent::Refused : Sent::Failed;
        if (!out_ || freed()) return Sent::Failed;
#if defined(ZERU5_RTMIDI_JACK)
        // RtMidi's JACK send would wait for room without end: it is asked
        // only when the room is surely there.
        if (api_ == Api::Jack) {
            if (!watch_) return Sent::Failed;
            if (size == 0) return Sent::Ok;
            const Sent room = watch_->mayTake(size);
            if (room != Sent::Ok) return room;
        }
#endif
        refused_ = false;
        try {
            out_->sendMessage(bytes, size);
        } catch (...) {
            return Sent::Failed;
        }
        if (refused_) return Sent::Refused;
#if defined(ZERU5_RTMIDI_JACK)
        if (watch_) watch_->took(size);  // numbered as drainedUpTo counts: the Ok answers
#endif
        return Sent::Ok;
    }
    void listen(Arrived arrived, void* self) override {
        if (!in_ || freed()) return;
        arrived_ = arrived;
        self_ = self;
        try {
            in_->setCallback(&Port::message, this);
        } catch (...) {
            failed_ = true;
        }
    }

private:
    // RtMidi's complaints are collected instead of thrown or printed.
    static void complaint(RtMidiError::Type type, const std::string& text, void* self) {
        auto* port = static_cast<Port*>(self);
        if (type == RtMidiError::WARNING || type == RtMidiError::DEBUG_WARNING) {
            if (text.find("error sending") != std::string::npos) port->refused_ = true;
            if (text.find("not running") != std::string::npos) port->failed_ = true;
            return;
        }
        port->failed_ = true;
    }
    static void message(double, std::vector<unsigned char>* bytes, void* self) {
        auto* port = static_cast<Port*>(self);
        if (bytes && !bytes->empty()) port->arrived_(bytes->data(), bytes->size(), port->self_);
    }

#if defined(ZERU5_RTMIDI_JACK)
    // RtMidi's JACK output, once its port is closed, frees its ring and only
    // then closes its client, while its process callback looks at the port
    // once, at the start of a cycle, and then reads the ring: a cycle begun
    // before the port closed may still be reading the ring as it is freed.
    // RtMidi's close asks the callback to tell it when a cycle ends and waits
    // a second at most for that, then goes on regardless. So the object goes
    // only when no such cycle can be under way:
    // - the callback told (the close took well under that second) and the
    //   server has since begun two more cycles: a server that waits for its
    //   clients begins a cycle only once they have ended the one before, and
    //   on one that does not, a callback begun before the port went has long
    //   ended by then;
    // - the server went: it begins no cycle, and the one under way as it went
    //   has had RtMidi's second to end;
    // - the callback told and the watch, which would not open, cannot read
    //   the cycles: RtMidi's own wait is all there is to go by.
    // Otherwise (a stalled or frozen server) the object is kept, as one whose
    // client JACK freed is.
    void closeJackOutput() {
        // A close the callback told ends within a cycle or so, well inside
        // RtMidi's second.
        static constexpr auto kToldWithin = std::chrono::milliseconds(900);
        const auto asked = std::chrono::steady_clock::now();
        out_->closePort();
        const bool told = std::chrono::steady_clock::now() - asked < kToldWithin;
        const bool over = told && watch_->cyclesBegin(2);
        if (!over && !watch_->went() && (!told || watch_->opened())) keepForever(std::move(out_));
    }

    // JACK's library freed this port's client: nothing may touch it.
    bool freed() const { return since(era_, jackCleanups); }
    // A server went away since this port was made (a watch saw it).
    bool serverGone() const { return since(serversGone_, jackServersGone); }
    bool since(unsigned seen, const std::atomic<unsigned>& count) const { return api_ == Api::Jack && seen != count; }
#else
    bool freed() const { return false; }
    bool serverGone() const { return false; }
#endif

    Api api_;
    std::string clientName_;
#if defined(ZERU5_RTMIDI_JACK)
    unsigned era_ = 0;
    unsigned serversGone_ = 0;
    std::unique_ptr<JackWatch> watch_;
#endif
    bool seenConnected_ = false;  // the watch's last answer, for while an open holds the library
    std::unique_ptr<RtMidiIn> in_;
    std::unique_ptr<RtMidiOut> out_;
    RtMidi* port_ = nullptr;  // whichever of the two is made
    std::atomic<bool> failed_{false};
    std::atomic<bool> refused_{false};
    Arrived arrived_ = nullptr;
    void* self_ = nullptr;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const RtMidiLink::Interface* zeru5_rtmidi_interface() {
    static constexpr RtMidiLink::Interface kThis{RtMidiLink::kInterfaceId, RtMidiLink::kInterfaceVersion};
    return &kThis;
}

extern "C" __attribute__((visibility("default"))) RtMidiLink::Port* zeru5_rtmidi_make_port(Api api, Direction direction,
                                                                                           const char* clientName) {
    try {
        return new Port(api, direction, clientName);
    } catch (...) {
        return nullptr;
    }
}
