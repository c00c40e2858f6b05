#pragma once
// The simulated instrument as a JACK server sees a USB instrument through the
// ALSA bridge: one client "a2j" holding both of the device's ports,
// "ZERU 5 [<n>] (capture): ZERU 5 MIDI 1" (what the instrument says) and
// "ZERU 5 [<n>] (playback): ZERU 5 MIDI 1" (what it listens to). RtMidi
// makes one client per port, so this one talks to JACK itself.

#include <QByteArray>

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

struct _jack_client;
struct _jack_port;

class BridgePorts {
public:
    // received runs on JACK's thread with each message that arrived.
    explicit BridgePorts(std::function<void(const QByteArray&)> received);
    ~BridgePorts();
    BridgePorts(const BridgePorts&) = delete;
    BridgePorts& operator=(const BridgePorts&) = delete;

    // False (with the reason) when no server, client or port could be had.
    bool open(int deviceNumber, QByteArray* why);
    // Queued; leaves in the next cycles, one whole message per event.
    void send(const QByteArray& message);
    // What leaves in a run of cycles of its own, each a list of events,
    // queued at once: in each cycle every event is written, in order, and an
    // empty one is an event the answering port's buffer has no room for (a
    // reservation of kLostEventBytes, which JACK refuses and counts lost).
    // The next cycle begins where a cycle's list ends.
    static constexpr std::size_t kLostEventBytes = 100000;
    void sendCycles(const std::vector<std::vector<QByteArray>>& cycles);
    // The device's playback port (where it listens) goes away; the other stays.
    void unplugListen();

private:
    static int process(unsigned frames, void* self);

    std::function<void(const QByteArray&)> received_;
    _jack_client* client_ = nullptr;
    _jack_port* listen_ = nullptr;
    _jack_port* answer_ = nullptr;
    // One entry of what leaves: a message, an event refused (empty), or
    // the end of what a cycle writes.
    struct Out {
        QByteArray message;
        bool cycleEnds = false;
    };
    std::mutex lock_;
    std::deque<Out> queue_;
    std::mutex listenLock_;  // listen_ while it is taken away
};
