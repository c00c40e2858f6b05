/*
 * Acts as the instrument's side of the ALSA bridge on one JACK client named "a2j". open registers
 * a listening and an answering MIDI port and installs process, which JACK calls on its own thread
 * every cycle. Incoming events go straight to the received callback. Outgoing messages wait in
 * queue_, where send and sendCycles add them under lock_ and process drains them. process only
 * ever tries its two locks, so a busy lock costs it that cycle's work rather than a wait. open
 * must succeed before anything moves.
 */
#include "BridgePorts.h"

#include <jack/jack.h>
#include <jack/midiport.h>

BridgePorts::BridgePorts(std::function<void(const QByteArray&)> received) : received_(std::move(received)) {}

// Deactivating before closing stops process from running during teardown. Nothing is done when
// open never got a client.
BridgePorts::~BridgePorts() {
    if (!client_) return;
    jack_deactivate(client_);
    jack_client_close(client_);
}

bool BridgePorts::open(int deviceNumber, QByteArray* why) {
    jack_status_t status{};
    // JackNoStartServer makes this fail instead of starting a server, and JackUseExactName makes
    // it fail instead of taking another name.
    client_ = jack_client_open("a2j", jack_options_t(JackNoStartServer | JackUseExactName), &status);
    if (!client_) {
        *why = "no JACK client \"a2j\" (no server, or the name is taken)";
        return false;
    }
    // For example, device number 2 gives "ZERU 5 [2] (playback): ZERU 5 MIDI 1" for the listening
    // port.
    const QByteArray device = "ZERU 5 [" + QByteArray::number(deviceNumber) + "]";
    listen_ = jack_port_register(client_, (device + " (playback): ZERU 5 MIDI 1").constData(), JACK_DEFAULT_MIDI_TYPE,
                                 JackPortIsInput, 0);
    answer_ = jack_port_register(client_, (device + " (capture): ZERU 5 MIDI 1").constData(), JACK_DEFAULT_MIDI_TYPE,
                                 JackPortIsOutput, 0);
    // On these failures client_ stays open, and the destructor deactivates and closes it.
    if (!listen_ || !answer_) {
        *why = "the bridge's ports could not be made";
        return false;
    }
    jack_set_process_callback(client_, &BridgePorts::process, this);
    if (jack_activate(client_) != 0) {
        *why = "the bridge's client could not be activated";
        return false;
    }
    return true;
}

void BridgePorts::send(const QByteArray& message) {
    // An empty message is ignored, because an empty entry in the queue means a refused event.
    if (message.isEmpty()) return;
    std::lock_guard<std::mutex> hold(lock_);
    queue_.push_back({message});
}

void BridgePorts::sendCycles(const std::vector<std::vector<QByteArray>>& cycles) {
    std::lock_guard<std::mutex> hold(lock_);
    // What was queued before leaves in cycles before these.
    if (!queue_.empty()) queue_.push_back({{}, true});
    for (const std::vector<QByteArray>& cycle : cycles) {
        for (const QByteArray& event : cycle) queue_.push_back({event});
        // Every cycle ends with a marker. For example, cycles {a, b} and {c} on an empty queue
        // give a, b, end, c, end.
        queue_.push_back({{}, true});
    }
}

void BridgePorts::unplugListen() {
    std::lock_guard<std::mutex> hold(listenLock_);
    if (!listen_) return;
    jack_port_unregister(client_, listen_);
    listen_ = nullptr;
}

int BridgePorts::process(unsigned frames, void* self) {
    auto* me = static_cast<BridgePorts*>(self);
    // The process thread never waits: while the port is being taken away
    // this cycle hears nothing.
    std::unique_lock<std::mutex> listening(me->listenLock_, std::try_to_lock);
    // A failed try means this cycle's incoming events are not read.
    if (listening.owns_lock() && me->listen_) {
        void* in = jack_port_get_buffer(me->listen_, frames);
        const jack_nframes_t count = jack_midi_get_event_count(in);
        for (jack_nframes_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, in, i) == 0 && event.size > 0)
                me->received_(QByteArray(reinterpret_cast<const char*>(event.buffer), qsizetype(event.size)));
        }
    }
    if (listening.owns_lock()) listening.unlock();
    void* out = jack_port_get_buffer(me->answer_, frames);
    jack_midi_clear_buffer(out);
    // The process thread never waits: what finds the queue busy leaves next cycle.
    std::unique_lock<std::mutex> hold(me->lock_, std::try_to_lock);
    // The output buffer was already cleared, so a cycle that finds the queue busy sends nothing.
    if (!hold.owns_lock()) return 0;
    while (!me->queue_.empty()) {
        const Out& next = me->queue_.front();
        if (next.cycleEnds) {
            me->queue_.pop_front();
            break;
        }
        if (next.message.isEmpty()) {
            // JACK refuses what its buffer has no room for, and counts it lost
            // (its MIDI buffers are far smaller). A buffer that had room would
            // take nothing, and no loss is made.
            if (jack_midi_max_event_size(out) < kLostEventBytes) jack_midi_event_reserve(out, 0, kLostEventBytes);
            me->queue_.pop_front();
            continue;
        }
        const QByteArray& message = next.message;
        // A message larger than the room left stays at the front for the next cycle, so the order
        // of messages is kept.
        if (jack_midi_max_event_size(out) < size_t(message.size())) break;
        if (jack_midi_event_write(out, 0, reinterpret_cast<const jack_midi_data_t*>(message.constData()),
                                  size_t(message.size())) != 0)
            break;
        // Only a message JACK accepted is removed.
        me->queue_.pop_front();
    }
    return 0;
}
