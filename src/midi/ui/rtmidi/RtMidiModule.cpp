// The MIDI module: RtMidi for the ALSA sequencer and the platforms' own
// APIs, our own client for JACK (JackClient.h). It is a library of its own so
// that the program does not load RtMidi, ALSA and JACK at its start (see
// midi/ui/RtMidiLink.h).
#include "midi/ui/RtMidiLink.h"

#include <rtmidi/RtMidi.h>

#if defined(ZERU5_RTMIDI_JACK)
#include "midi/ui/rtmidi/JackClient.h"
#endif

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

using RtMidiLink::Api;
using RtMidiLink::Direction;
using RtMidiLink::Sent;

// Maps the link's API choice to RtMidi's. Unspecified falls through to RtMidi::UNSPECIFIED, so
// RtMidi picks an API itself.
RtMidi::Api rtApi(Api api) {
    switch (api) {
        case Api::Alsa:
            return RtMidi::LINUX_ALSA;
        case Api::Jack:
            // When the module is built with JACK, zeru5_rtmidi_make_port hands Api::Jack to
            // JackClient before a Port is made, so only the other build reaches this case.
            return RtMidi::UNIX_JACK;  // where the module is built without JACK's own headers
        case Api::Unspecified:
            break;
    }
    return RtMidi::UNSPECIFIED;
}

// Wraps one RtMidiIn or one RtMidiOut. Every RtMidi exception is caught inside the methods and
// becomes failed_ or an empty result, so none leaves through the C functions below.
class Port final : public RtMidiLink::Port {
public:
    // The error callback is registered with this, so RtMidi complaints land in this object's
    // flags. A throwing constructor is caught by zeru5_rtmidi_make_port, which then returns null.
    Port(Api api, Direction direction, const char* clientName) {
        if (direction == Direction::In) {
            in_ = std::make_unique<RtMidiIn>(rtApi(api), clientName);
            in_->ignoreTypes(false, false, false);  // SysEx, clock and sensing all come through
            port_ = in_.get();
        } else {
            out_ = std::make_unique<RtMidiOut>(rtApi(api), clientName);
            port_ = out_.get();
        }
        port_->setErrorCallback(&Port::complaint, this);
    }
    // The input callback is cancelled before the port closes, so message() stops calling arrived_
    // while the object is going. Exceptions are swallowed because a destructor must not throw.
    ~Port() override {
        try {
            if (in_) in_->cancelCallback();
            port_->closePort();
        } catch (...) {
        }
    }

    bool failed() const override { return failed_; }
    unsigned count() override {
        try {
            return port_->getPortCount();
        } catch (...) {
            failed_ = true;
            return 0;
        }
    }
    std::string name(unsigned index) override {
        try {
            return port_->getPortName(index);
        } catch (...) {
            return {};
        }
    }
    // failed_ is sticky: once set by any earlier call or complaint, open reports false even if
    // openPort succeeded.
    bool open(unsigned index, const char* ownPortName) override {
        try {
            port_->openPort(index, ownPortName);
        } catch (...) {
            failed_ = true;
        }
        return !failed_ && port_->isPortOpen();
    }
    Sent send(const unsigned char* bytes, std::size_t size) override {
        if (!out_) return Sent::Failed;
        // Cleared before each send, so only an "error sending" warning raised during this
        // sendMessage turns the result into Refused.
        refused_ = false;
        try {
            out_->sendMessage(bytes, size);
        } catch (...) {
            return Sent::Failed;
        }
        return refused_ ? Sent::Refused : Sent::Ok;
    }
    void listen(Arrived arrived, void* self) override {
        if (!in_) return;
        // Stored before the callback is installed, so the first message already finds the target
        // set.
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
        // Warnings are sorted by their text. "error sending" marks only the current send refused,
        // "not running" fails the port, and other warnings are ignored. Any other error type fails
        // the port for good.
        if (type == RtMidiError::WARNING || type == RtMidiError::DEBUG_WARNING) {
            if (text.find("error sending") != std::string::npos) port->refused_ = true;
            if (text.find("not running") != std::string::npos) port->failed_ = true;
            return;
        }
        port->failed_ = true;
    }
    static void message(double, std::vector<unsigned char>* bytes, void* self) {
        auto* port = static_cast<Port*>(self);
        // The timestamp is ignored, and a null or empty message is dropped.
        if (bytes && !bytes->empty()) port->arrived_(bytes->data(), bytes->size(), port->self_);
    }

    std::unique_ptr<RtMidiIn> in_;
    std::unique_ptr<RtMidiOut> out_;
    RtMidi* port_ = nullptr;  // whichever of the two is made
    std::atomic<bool> failed_{false};
    std::atomic<bool> refused_{false};
    Arrived arrived_ = nullptr;
    void* self_ = nullptr;
};

}  // namespace

// Returns the address of one constant holding the interface id and version, the same on every
// call.
extern "C" __attribute__((visibility("default"))) const RtMidiLink::Interface* zeru5_rtmidi_interface() {
    static constexpr RtMidiLink::Interface kThis{RtMidiLink::kInterfaceId, RtMidiLink::kInterfaceVersion};
    return &kThis;
}

extern "C" __attribute__((visibility("default"))) RtMidiLink::Port* zeru5_rtmidi_make_port(Api api, Direction direction,
                                                                                           const char* clientName) {
    try {
#if defined(ZERU5_RTMIDI_JACK)
        if (api == Api::Jack) return JackClient::makePort(direction, clientName);
#endif
        // Everything other than JACK, and JACK in a build without it, goes through RtMidi. Any
        // exception becomes a null port.
        return new Port(api, direction, clientName);
    } catch (...) {
        return nullptr;
    }
}

extern "C" __attribute__((visibility("default"))) void zeru5_rtmidi_end() {
#if defined(ZERU5_RTMIDI_JACK)
    // Without JACK there is nothing to close here: RtMidi ports close in their own destructors.
    JackClient::end();
#endif
}

extern "C" __attribute__((visibility("default"))) const char* zeru5_rtmidi_inside() {
#if defined(ZERU5_RTMIDI_JACK)
    return JackClient::inside();
#else
    return nullptr;
#endif
}
