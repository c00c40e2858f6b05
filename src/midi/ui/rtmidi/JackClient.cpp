#include "midi/ui/rtmidi/JackClient.h"

#include "midi/ui/rtmidi/JackInput.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>
#include <pthread.h>
#include <semaphore.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace JackClient {
namespace {

using RtMidiLink::Direction;
using RtMidiLink::Sent;

// Each message in an output's ring goes behind its size.
using Size = std::uint32_t;
constexpr std::size_t kHeader = sizeof(Size);
// Each event in an input's ring goes behind its size and the events lost
// around it (JackInput::Gathering::Losses): those lost just before it, and
// those the server lost somewhere in its cycle, so the delivery thread knows
// which SysEx may have lost a part.
struct InHeader {
    Size size = 0;
    std::uint32_t lostBefore = 0;
    std::uint32_t lostInCycle = 0;
};
constexpr std::size_t kInHeader = sizeof(InHeader);
// An output's ring: what the pacer hands on within a slice, several times over.
constexpr std::size_t kOutRing = 16384;
// An input's ring: a burst of dumps while the delivery thread is held up.
constexpr std::size_t kInRing = 262144;
// Places of one direction a client can carry: the editor uses one output
// and two inputs at a time, and a place let go is used again.
constexpr int kPlaces = 16;
// How long a client whose server went waits for its notification thread to leave.
constexpr int kChannelEndWaitMs = 2000;

std::uint64_t nowUsecs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::uint64_t(ts.tv_sec) * 1000000u + std::uint64_t(ts.tv_nsec) / 1000u;
}

// The call of the library under way, for a line that does not come to rest.
std::atomic<const char*> insideNow{nullptr};
// The closer's thread (Closer::run). Its calls are not told by inside(): it
// closes only a client whose server went, which does not wait, and the quit
// joins it; told, they would make a quit that comes just then take the
// server line for held inside the library and close nothing, leaving the
// closer running as the process ends.
thread_local bool onCloser = false;

sigset_t brokenPipe() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    return set;
}

// A call of the library from one of our threads. JACK's library writes its
// requests to its server's socket with a plain write: to a server that has
// just gone (its socket closed, the client's notification thread not yet
// told) that raises SIGPIPE, whose default ends the process at once and
// without a word. The library blocks it on the thread that opens a client
// and on its own threads, but not on another thread of ours that calls it
// later: the server line's thread ends while no client holds it, and the
// quit's close runs on a fresh one. So during a call the calling thread
// blocks it (and the threads the call starts keep that mask), and a SIGPIPE
// the call raised is taken before the thread's mask is put back: the call
// fails as the library tells it.
class Inside {
public:
    explicit Inside(const char* call) : told_(!onCloser), before_(told_ ? insideNow.exchange(call) : nullptr) {
        const sigset_t pipe = brokenPipe();
        pthread_sigmask(SIG_BLOCK, &pipe, &mask_);
    }
    ~Inside() {
        if (!sigismember(&mask_, SIGPIPE)) {
            const sigset_t pipe = brokenPipe();
            const timespec none{};
            while (sigtimedwait(&pipe, nullptr, &none) == SIGPIPE) {
            }
            pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
        }
        if (told_) insideNow = before_;
    }
    Inside(const Inside&) = delete;
    Inside& operator=(const Inside&) = delete;

private:
    const bool told_;
    const char* before_;
    sigset_t mask_{};
};

// JACK's library prints its messages from its own threads too, and a close
// cancels those threads wherever they are: one cancelled inside stdio leaves
// the stream's lock taken for good, and the next write to it (at the latest
// the flush at exit) waits forever. So its messages go where its own printing
// sends them (errors to stderr, the rest to stdout) as one write of a buffer
// on the stack: no lock, no allocation.
void writeLine(int fd, const char* message) {
    char line[512];
    const std::size_t size = std::min(std::strlen(message), sizeof line - 1);
    std::memcpy(line, message, size);
    line[size] = '\n';
    [[maybe_unused]] const ssize_t written = ::write(fd, line, size + 1);
}

// How many clients' notification threads have found their server's socket
// closed: each says so, once, as it leaves for good (see Client::awaitChannelEnd).
std::atomic<unsigned> channelsEnded{0};

void jackError(const char* message) {
    if (std::strstr(message, "JackSocketClientChannel read fail")) ++channelsEnded;
    writeLine(STDERR_FILENO, message);
}
void jackInfo(const char* message) { writeLine(STDOUT_FILENO, message); }

// Before the first client opens. The library formats many of its errors
// with strerror on those same threads, at the moment a server goes away.
// Outside the C locale strerror looks for the message in a catalogue, and
// that look allocates: a thread cancelled there leaves the allocator's lock
// taken, and every allocation after it, on any thread, waits forever. In the
// C locale strerror answers from its own table. Only the C library's
// messages are concerned (ours and Qt's are not translated through it).
void hearJackMessages() {
    [[maybe_unused]] static const bool heard = [] {
        std::setlocale(LC_MESSAGES, "C");
        jack_set_error_function(&jackError);
        jack_set_info_function(&jackInfo);
        return true;
    }();
}

// One JACK port of the client, with its ring. Output: the event loop writes
// whole messages into the ring and the process callback moves them into the
// port's buffer; input: the callback copies each event into the ring and the
// delivery thread hands it on.
struct Place {
    Direction direction = Direction::Out;
    std::string name;  // the port's short name
    jack_port_t* port = nullptr;
    jack_ringbuffer_t* ring = nullptr;
    bool used = false;  // a port holds it; under the client's mutex

    // Output. Messages are numbered in the order written, from the place's making.
    std::atomic<std::uint64_t> written{0};  // by the event loop
    std::uint64_t done = 0;                 // the callback's own count of what it took out of the ring
    // What the callback had taken out of the ring when its last cycle began:
    // those went out in a cycle that has ended.
    std::atomic<std::uint64_t> left{0};
    // Messages numbered below it go nowhere: they were written for a port let go.
    std::atomic<std::uint64_t> dropBelow{0};
    // The largest event the port's buffer takes; 0 until a cycle told.
    std::atomic<std::size_t> largest{0};

    // Input: whom the delivery thread hands messages to, and a SysEx it is
    // still gathering.
    std::mutex listening;
    RtMidiLink::Port::Arrived arrived = nullptr;
    void* self = nullptr;
    JackInput::Gathering gathering;
    // Input, the callback's own: events lost since the last one it put into
    // the ring, and not told with one of their own cycle.
    std::uint32_t lost = 0;
};

class Client;

// The thread that closes the process's client once its server went. JACK's
// library tells it on the client's notification thread, which the close
// ends, so the close runs elsewhere; and never on a thread started from
// there: JACK tells it whenever the server goes, the process's end
// included, and a thread started then may begin after the end has unloaded
// the code it runs. So it is a thread of ours, started before the first
// client opens and joined by the quit's close (end), before the process
// ends; JACK's thread only wakes it.
class Closer {
public:
    Closer() { sem_init(&wake_, 0, 0); }
    Closer(const Closer&) = delete;
    Closer& operator=(const Closer&) = delete;

    void start() {
        const std::lock_guard lock(mutex_);
        if (thread_.joinable()) return;
        stopping_ = false;
        thread_ = std::thread([this] { run(); });
    }
    // From JACK's notification thread: no lock, no allocation, no wait.
    void wake() { sem_post(&wake_); }
    // Lets a close under way end, then joins the thread; what it left to
    // close the caller closes.
    void stop() {
        const std::lock_guard lock(mutex_);
        if (!thread_.joinable()) return;
        stopping_ = true;
        sem_post(&wake_);
        thread_.join();
        while (sem_trywait(&wake_) == 0) {
        }
    }

private:
    void run();

    std::mutex mutex_;  // its start and stop; the thread never takes it
    sem_t wake_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// The process's client, and those it had: a client is never destroyed, so
// nothing JACK's threads or a port may still touch goes away. Its mutex
// keeps one client's close from meeting another's open.
struct Clients {
    std::mutex mutex;
    std::shared_ptr<Client> now;
    std::vector<std::shared_ptr<Client>> before;
    Closer closer;
};

Clients& clients() {
    static auto* const all = new Clients;  // reachable, never freed: JACK's threads may wake its closer
    return *all;
}

class Client {
public:
    Client(jack_client_t* client, std::string name, std::string server)
        : client_(client), name_(std::move(name)), server_(std::move(server)) {
        sem_init(&wake_, 0, 0);
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Opens a client and starts its cycles; null when the server does not
    // answer. A client that opened but would not start its cycles is closed
    // and comes back over: the server may have gone meanwhile, and the
    // thread that closes such a client holds it, so it is kept like any other.
    static std::shared_ptr<Client> open(const std::string& name, const std::string& server) {
        hearJackMessages();
        jack_client_t* handle = nullptr;
        const unsigned channelsEndedBefore = channelsEnded;
        {
            const Inside in("jack_client_open");
            handle = jack_client_open(name.c_str(), JackNoStartServer, nullptr);
        }
        if (!handle) return nullptr;
        auto client = std::make_shared<Client>(handle, name, server);
        Client* self = client.get();
        self->channelsEndedBefore_ = channelsEndedBefore;
        jack_set_process_callback(handle, &Client::process, self);
        jack_on_info_shutdown(handle, &Client::serverGone, self);
        self->cycleAt_ = nowUsecs();
        self->delivery_ = std::thread([self] { self->deliver(); });
        int activated = -1;
        {
            const Inside in("jack_activate");
            activated = jack_activate(handle);
        }
        if (activated != 0) self->close();
        return client;
    }

    // The server went: once the client's notification thread has left, or
    // a while has passed. While the server goes, that thread hands on the
    // server's last notices (the other clients leaving) holding a lock of the
    // whole process, and a close cancels it wherever it is: cancelled there,
    // the lock stays taken and every later open and close waits forever. It
    // says when it leaves (its socket read fails), and takes the lock no more.
    // A client already closed waits for nothing: its close ended that thread.
    void awaitChannelEnd() const {
        for (int ms = 0; !closed_ && ms < kChannelEndWaitMs && channelsEnded == channelsEndedBefore_; ++ms)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    const std::string& name() const { return name_; }
    const std::string& server() const { return server_; }
    // The server went away, or the client closed: nothing more of it is used.
    bool over() const { return gone_ || closed_; }

    // Closes the client; what the callback may still read is kept. Runs on
    // the server line (or at the quit), never twice.
    void close() {
        const std::lock_guard library(library_);
        if (closed_) return;
        closed_ = true;
        {
            const Inside in("jack_client_close");
            jack_client_close(client_);  // deactivates, and ends the process thread
        }
        stopping_ = true;
        sem_post(&wake_);
        if (delivery_.joinable()) delivery_.join();
        // A callback that was inside a cycle when the close ended its thread
        // never came out: what it read stays.
        if (inside_) return;
        const std::lock_guard lock(mutex_);
        for (int i = 0; i < count_; ++i) {
            jack_ringbuffer_free(places_[std::size_t(i)]->ring);
            places_[std::size_t(i)]->ring = nullptr;
        }
    }

    // The full names of the other side's MIDI ports: inputs for an output,
    // outputs for an input.
    std::vector<std::string> list(Direction direction) {
        std::vector<std::string> names;
        const std::lock_guard library(library_);
        if (over()) return names;
        const Inside in("jack_get_ports");
        const char** ports = jack_get_ports(client_, nullptr, JACK_DEFAULT_MIDI_TYPE,
                                            direction == Direction::Out ? JackPortIsInput : JackPortIsOutput);
        if (!ports) return names;
        for (const char** p = ports; *p; ++p) names.emplace_back(*p);
        jack_free(ports);
        return names;
    }

    // A place of that direction for a port, named after ownPortName where
    // that name is free; null when none can be had.
    Place* take(Direction direction, const std::string& ownPortName) {
        const std::lock_guard library(library_);
        if (over()) return nullptr;
        const std::lock_guard lock(mutex_);
        Place* free = nullptr;
        int named = 0;
        for (int i = 0; i < count_; ++i) {
            Place& p = *places_[std::size_t(i)];
            if (p.name == ownPortName || p.name.starts_with(ownPortName + '-')) ++named;
            if (p.direction != direction || p.used) continue;
            if (!free || p.name == ownPortName) free = &p;
        }
        if (!free) free = add(direction, named ? ownPortName + '-' + std::to_string(named + 1) : ownPortName);
        if (free) free->used = true;
        return free;
    }

    // The place joined to the other side's port of that full name.
    bool connect(Place& place, const std::string& other) {
        const std::lock_guard library(library_);
        if (over()) return false;
        const Inside in("jack_connect");
        const char* own = jack_port_name(place.port);
        const int joined = place.direction == Direction::Out ? jack_connect(client_, own, other.c_str())
                                                             : jack_connect(client_, other.c_str(), own);
        return joined == 0 || joined == EEXIST;
    }

    void listen(Place& place, RtMidiLink::Port::Arrived arrived, void* self) {
        const std::lock_guard lock(place.listening);
        place.arrived = arrived;
        place.self = self;
        place.gathering.clear();
    }

    // A port lets go of its place: it hears nothing more, what it wrote and
    // the callback has not taken yet goes nowhere, and the place joins
    // nothing until the next port takes it.
    void giveBack(Place& place) {
        listen(place, nullptr, nullptr);
        place.dropBelow = place.written.load();
        const std::lock_guard library(library_);
        if (!over()) {
            const Inside in("jack_port_disconnect");
            jack_port_disconnect(client_, place.port);
        }
        const std::lock_guard lock(mutex_);
        place.used = false;
    }

    // Asked on the event loop: never waits for the library. While a close
    // holds it the answers are the last seen (lookFailed tells).
    bool reaches(const Place& place, bool& lookFailed) {
        lookFailed = false;
        // Told without the library: a server gone, or stalled. The cycle's
        // time is read before the clock (see JackInput::cycledRecently).
        const std::uint64_t cycleAt = cycleAt_.load();
        if (over() || !JackInput::cycledRecently(cycleAt, nowUsecs())) return false;
        const std::unique_lock library(library_, std::try_to_lock);
        lookFailed = !library.owns_lock();
        if (lookFailed || over()) return false;
        return jack_port_connected(place.port) > 0;
    }

    // Writes one whole message into the output's ring; asked on the event loop.
    Sent write(Place& place, const unsigned char* bytes, std::size_t size) {
        if (over()) return Sent::Failed;
        const std::unique_lock library(library_, std::try_to_lock);
        if (!library.owns_lock()) return Sent::Refused;
        if (over()) return Sent::Failed;
        if (size == 0) return Sent::Ok;
        if (jack_port_connected(place.port) <= 0) return Sent::Failed;
        const std::size_t largest = place.largest;
        if (kHeader + size >= kOutRing || (largest && size > largest)) return Sent::Failed;
        if (jack_ringbuffer_write_space(place.ring) < kHeader + size) return Sent::Refused;
        // One advance for the whole message: the callback never sees a part.
        jack_ringbuffer_data_t room[2];
        jack_ringbuffer_get_write_vector(place.ring, room);
        const Size header = Size(size);
        std::size_t at = 0;
        const auto put = [&](const void* from, std::size_t count) {
            const auto* source = static_cast<const char*>(from);
            for (std::size_t i = 0; i < count; ++i, ++at) {
                if (at < room[0].len)
                    room[0].buf[at] = source[i];
                else
                    room[1].buf[at - room[0].len] = source[i];
            }
        };
        put(&header, kHeader);
        put(bytes, size);
        jack_ringbuffer_write_advance(place.ring, kHeader + size);
        ++place.written;
        return Sent::Ok;
    }

private:
    Place* add(Direction direction, const std::string& name) {
        if (count_ >= kPlaces * 2) return nullptr;
        auto place = std::make_unique<Place>();
        place->direction = direction;
        place->name = name;
        {
            const Inside in("jack_port_register");
            place->port = jack_port_register(client_, name.c_str(), JACK_DEFAULT_MIDI_TYPE,
                                             direction == Direction::Out ? JackPortIsOutput : JackPortIsInput, 0);
        }
        if (!place->port) return nullptr;
        place->ring = jack_ringbuffer_create(direction == Direction::Out ? kOutRing : kInRing);
        if (!place->ring) return nullptr;  // the port stays, unused, with the client
        Place* made = place.get();
        places_[std::size_t(count_)] = std::move(place);
        count_.store(count_ + 1, std::memory_order_release);  // the callback sees it whole
        return made;
    }

    // The process callback: no lock, no allocation, no wait.
    static int process(jack_nframes_t frames, void* arg) {
        auto* self = static_cast<Client*>(arg);
        self->inside_ = true;
        self->cycleAt_ = nowUsecs();
        bool heard = false;
        const int count = self->count_.load(std::memory_order_acquire);
        for (int i = 0; i < count; ++i) {
            Place& place = *self->places_[std::size_t(i)];
            void* buffer = jack_port_get_buffer(place.port, frames);
            if (!buffer) continue;
            if (place.direction == Direction::Out)
                sendOut(place, buffer);
            else
                heard = takeIn(place, buffer) || heard;
        }
        if (heard) sem_post(&self->wake_);
        self->inside_ = false;
        return 0;
    }

    static void sendOut(Place& place, void* buffer) {
        jack_midi_clear_buffer(buffer);
        place.left.store(place.done, std::memory_order_release);  // handed on in cycles that have ended
        const std::size_t empty = jack_midi_max_event_size(buffer);
        if (!place.largest) place.largest = empty;
        for (;;) {
            if (jack_ringbuffer_read_space(place.ring) < kHeader) break;
            Size size = 0;
            if (jack_ringbuffer_peek(place.ring, reinterpret_cast<char*>(&size), kHeader) < kHeader) break;
            // A message no empty buffer takes would block the ring for good.
            const bool dropped = place.done < place.dropBelow.load(std::memory_order_acquire) || size > empty;
            if (!dropped) {
                if (jack_midi_max_event_size(buffer) < size) break;  // the next cycle takes it
                jack_midi_data_t* into = jack_midi_event_reserve(buffer, 0, size);
                if (!into) break;
                jack_ringbuffer_read_advance(place.ring, kHeader);
                jack_ringbuffer_read(place.ring, reinterpret_cast<char*>(into), size);
            } else {
                jack_ringbuffer_read_advance(place.ring, kHeader + size);
            }
            ++place.done;
        }
    }

    static bool takeIn(Place& place, void* buffer) {
        bool any = false;
        // What the server could not put into the port's buffer this cycle,
        // counted for the whole cycle: told with each of its events.
        const std::uint32_t lostInCycle = jack_midi_get_lost_event_count(buffer);
        const jack_nframes_t events = jack_midi_get_event_count(buffer);
        for (jack_nframes_t i = 0; i < events; ++i) {
            jack_midi_event_t event{};
            if (jack_midi_event_get(&event, buffer, i) != 0 || event.size == 0) continue;
            // No room: the message is lost, as on a full platform buffer, and
            // told with the next one taken.
            if (jack_ringbuffer_write_space(place.ring) < kInHeader + event.size) {
                ++place.lost;
                continue;
            }
            const InHeader header{Size(event.size), place.lost, lostInCycle};
            jack_ringbuffer_write(place.ring, reinterpret_cast<const char*>(&header), kInHeader);
            jack_ringbuffer_write(place.ring, reinterpret_cast<const char*>(event.buffer), event.size);
            place.lost = 0;
            any = true;
        }
        // A cycle that put no event into the ring tells its losses with the next one.
        if (!any) place.lost += lostInCycle;
        return any;
    }

    // The server went: the client closes at once, on the closer (not on
    // JACK's thread, which the close ends), so that nothing of the process is
    // left joined to a server that is no more, whose name a fresh server may
    // take. JACK's client of a server that went closes without waiting.
    static void serverGone(jack_status_t, const char*, void* arg) {
        static_cast<Client*>(arg)->gone_ = true;
        clients().closer.wake();
    }

    // The delivery thread: hands what the inputs took to their ports, off the
    // process callback's thread, until the client closes.
    void deliver() {
        std::vector<unsigned char> message;
        for (;;) {
            while (sem_wait(&wake_) != 0 && errno == EINTR) {
            }
            if (stopping_) return;
            const int count = count_.load(std::memory_order_acquire);
            for (int i = 0; i < count; ++i) {
                Place& place = *places_[std::size_t(i)];
                if (place.direction == Direction::In) handOn(place, message);
            }
        }
    }

    static void handOn(Place& place, std::vector<unsigned char>& message) {
        for (;;) {
            const std::size_t ready = jack_ringbuffer_read_space(place.ring);
            if (ready < kInHeader) return;
            InHeader header;
            jack_ringbuffer_data_t parts[2];
            jack_ringbuffer_get_read_vector(place.ring, parts);
            for (std::size_t b = 0; b < kInHeader; ++b)
                reinterpret_cast<char*>(&header)[b] =
                    b < parts[0].len ? parts[0].buf[b] : parts[1].buf[b - parts[0].len];
            if (ready < kInHeader + header.size) return;  // the rest is being written
            jack_ringbuffer_read_advance(place.ring, kInHeader);
            message.resize(header.size);
            jack_ringbuffer_read(place.ring, reinterpret_cast<char*>(message.data()), header.size);
            const std::lock_guard lock(place.listening);
            if (place.arrived)
                place.gathering.take(message.data(), message.size(), {header.lostBefore, header.lostInCycle},
                                     place.arrived, place.self);
        }
    }

    jack_client_t* const client_;
    unsigned channelsEndedBefore_ = 0;
    const std::string name_;
    const std::string server_;
    std::atomic<bool> gone_{false};
    std::atomic<bool> closed_{false};
    // The process callback is inside a cycle.
    std::atomic<bool> inside_{false};
    std::atomic<std::uint64_t> cycleAt_{0};  // when the last cycle began
    // Held while the client opens or closes, and while JACK's library is
    // asked for the client (listing, joining); the event loop only tries it.
    std::mutex library_;
    std::mutex mutex_;  // the places' use
    std::array<std::unique_ptr<Place>, kPlaces * 2> places_;
    std::atomic<int> count_{0};
    sem_t wake_;
    std::atomic<bool> stopping_{false};
    std::thread delivery_;
};

// Closes the process's client and keeps it with those it had; under the
// clients' mutex. One whose server went closes once its notification thread
// has left (see Client::awaitChannelEnd).
void retire(Clients& all) {
    if (all.now->over()) all.now->awaitChannelEnd();
    all.now->close();
    all.before.push_back(std::move(all.now));
}

// Closes the process's client when its server went. The wait for the
// notification thread is outside the clients' mutex: an open meanwhile finds
// the client over and closes it itself.
void Closer::run() {
    onCloser = true;
    for (;;) {
        while (sem_wait(&wake_) != 0 && errno == EINTR) {
        }
        if (stopping_) return;
        Clients& all = clients();
        std::shared_ptr<Client> gone;
        {
            const std::lock_guard lock(all.mutex);
            if (all.now && all.now->over()) gone = all.now;
        }
        if (!gone) continue;
        gone->awaitChannelEnd();
        const std::lock_guard lock(all.mutex);
        if (all.now == gone) retire(all);
    }
}

std::shared_ptr<Client> clientFor(const std::string& name) {
    const char* named = std::getenv("JACK_DEFAULT_SERVER");
    const std::string server = named ? named : "";
    Clients& all = clients();
    // Before the clients' mutex: the closer takes it.
    all.closer.start();
    const std::lock_guard lock(all.mutex);
    if (all.now && (all.now->over() || all.now->name() != name || all.now->server() != server)) retire(all);
    if (!all.now) {
        std::shared_ptr<Client> opened = Client::open(name, server);
        if (opened && opened->over()) {
            // Its server went as it opened: it closes here, so none of its
            // threads outlives it, and its ports report themselves failed;
            // it is kept, never destroyed.
            all.now = std::move(opened);
            std::shared_ptr<Client> failed = all.now;
            retire(all);
            return failed;
        }
        all.now = std::move(opened);
    }
    return all.now;
}

class Port final : public RtMidiLink::Port {
public:
    Port(Direction direction, std::shared_ptr<Client> client) : direction_(direction), client_(std::move(client)) {}
    ~Port() override {
        if (place_) client_->giveBack(*place_);
    }

    bool failed() const override { return !client_ || client_->over() || openFailed_; }
    unsigned count() override {
        names_ = client_ ? client_->list(direction_) : std::vector<std::string>{};
        return unsigned(names_.size());
    }
    std::string name(unsigned index) override { return index < names_.size() ? names_[index] : std::string(); }
    bool open(unsigned index, const char* ownPortName) override {
        if (!client_ || place_ || index >= names_.size()) return false;
        place_ = client_->take(direction_, ownPortName);
        if (!place_) {
            openFailed_ = true;
            return false;
        }
        base_ = place_->written;
        if (direction_ == Direction::In) client_->listen(*place_, arrived_, self_);
        if (!client_->connect(*place_, names_[index])) {
            openFailed_ = true;
            return false;
        }
        bool lookFailed = false;
        seenReaching_ = client_->reaches(*place_, lookFailed);
        return true;
    }
    bool connected() override {
        if (!place_) return false;
        bool lookFailed = false;
        const bool reaching = client_->reaches(*place_, lookFailed);
        if (!lookFailed) seenReaching_ = reaching;
        return seenReaching_;
    }
    std::uint64_t drainedUpTo() override {
        if (!place_) return 0;
        const std::uint64_t left = place_->left.load(std::memory_order_acquire);
        return left > base_ ? std::min(left - base_, took_) : 0;
    }
    Sent send(const unsigned char* bytes, std::size_t size) override {
        if (direction_ != Direction::Out || !place_) return Sent::Failed;
        const Sent sent = client_->write(*place_, bytes, size);
        if (sent == Sent::Ok && size > 0) ++took_;
        return sent;
    }
    void listen(Arrived arrived, void* self) override {
        arrived_ = arrived;
        self_ = self;
        if (place_) client_->listen(*place_, arrived, self);
    }

private:
    Direction direction_;
    std::shared_ptr<Client> client_;
    Place* place_ = nullptr;
    bool openFailed_ = false;
    std::vector<std::string> names_;  // as the last count listed them
    std::uint64_t base_ = 0;          // the place's count of messages when this port took it
    std::uint64_t took_ = 0;
    bool seenReaching_ = false;
    Arrived arrived_ = nullptr;
    void* self_ = nullptr;
};

}  // namespace

RtMidiLink::Port* makePort(Direction direction, const char* clientName) {
    return new Port(direction, clientFor(clientName ? clientName : ""));
}

void end() {
    Clients& all = clients();
    // The closer first, outside the clients' mutex, which it takes: no
    // thread of ours is left in the module once the process's client closed.
    all.closer.stop();
    const std::lock_guard lock(all.mutex);
    if (all.now) retire(all);
}

const char* inside() { return insideNow; }

}  // namespace JackClient
