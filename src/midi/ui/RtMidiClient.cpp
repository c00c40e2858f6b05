#include "midi/ui/RtMidiClient.h"

#include "base/Timings.h"
#include "midi/MidiInputPump.h"
#include "midi/MidiOutQueue.h"

#include <rtmidi/RtMidi.h>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

#include <optional>
#include <utility>

#include <atomic>

namespace RtMidiPorts {
namespace {

// The platform's output buffers are small: JACK's ring (16 KB in RtMidi)
// drops a message that finds no room, without a word; the ALSA sequencer is
// opened non-blocking and refuses an event when its pool is full. A budget
// per slice keeps the buffer from filling; an ALSA refusal is offered again.
constexpr MidiSendPacer::Budget kJackBudget{4096, 50, 20};
constexpr MidiSendPacer::Budget kAlsaBudget{2048, 100, 20};
constexpr MidiSendPacer::Budget kPlatformBudget{8192, 20, 20};
// ALSA: an event that reached the sequencer's user-space buffer but found the
// kernel pool full stays in that buffer until the next drain, and RtMidi
// drains only when it sends. An empty send is a drain and nothing else, so a
// few of them after the last message let the tail of a dump leave.
constexpr int kAlsaDrainNudgeMs = Timings::kAlsaDrainNudgeMs;
constexpr int kAlsaDrainNudges = 20;

RtMidi::Api rtApi(Api api) {
    switch (api) {
        case Api::Alsa:
            return RtMidi::LINUX_ALSA;
        case Api::Jack:
            return RtMidi::UNIX_JACK;
        case Api::Platform:
            break;
    }
    return RtMidi::UNSPECIFIED;
}

// Collects RtMidi's complaints instead of letting it throw or print.
struct ErrorFlag {
    std::atomic<bool> failed{false};
    std::atomic<bool> refused{false};  // the platform had no room: offer again later
    static void callback(RtMidiError::Type type, const std::string& text, void* self) {
        auto* flag = static_cast<ErrorFlag*>(self);
        if (type == RtMidiError::WARNING || type == RtMidiError::DEBUG_WARNING) {
            if (text.find("error sending") != std::string::npos) flag->refused = true;
            if (text.find("not running") != std::string::npos) flag->failed = true;
            return;
        }
        flag->failed = true;
    }
};

bool isOwn(const QString& shown) {
    return shown.startsWith(ownClientName() + QLatin1Char(':')) || shown.startsWith(ownClientName() + QLatin1Char('-'));
}

template <typename Port>
QStringList listPorts(Port& port) {
    QStringList names;
    const unsigned count = port.getPortCount();
    for (unsigned i = 0; i < count; ++i) {
        const QString shown = stableName(port.getPortName(i));
        if (!isOwn(shown)) names << shown;
    }
    return names;
}

// The platform's index of the last port with that shown name (-1: gone).
template <typename Port>
int indexOf(Port& port, const QString& shownName) {
    int found = -1;
    const unsigned count = port.getPortCount();
    for (unsigned i = 0; i < count; ++i)
        if (stableName(port.getPortName(i)) == shownName) found = int(i);
    return found;
}

class RtOutput final : public MidiOutput {
public:
    RtOutput(RtMidi::Api api, QString shownName, MidiSendPacer::Budget budget)
        : name_(std::move(shownName)),
          alsa_(api == RtMidi::LINUX_ALSA),
          out_(api, ownClientName().toStdString()),
          pacer_([this](const QByteArray& m) { return rawSend(m); }, budget) {
        out_.setErrorCallback(&ErrorFlag::callback, &errors_);
        nudge_.setInterval(kAlsaDrainNudgeMs);
        QObject::connect(&nudge_, &QTimer::timeout, [this] { drainNudge(); });
    }
    ~RtOutput() override {
        try {
            out_.closePort();
        } catch (...) {
        }
    }
    bool open() {
        const int index = indexOf(out_, name_);
        if (index < 0) return false;
        out_.openPort(unsigned(index), "outport");
        return out_.isPortOpen() && !errors_.failed;
    }
    QString portName() const override { return name_; }
    bool send(const QByteArray& bytes) override {
        for (const QByteArray& whole : joiner_.feed(bytes)) pacer_.enqueue(whole);
        return true;
    }

private:
    bool rawSend(const QByteArray& message) {
        errors_.refused = false;
        try {
            out_.sendMessage(reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size()));
        } catch (const RtMidiError&) {
            return true;  // not a matter of room: offering it again would not help
        }
        if (errors_.refused) return false;
        if (alsa_) {
            nudgesLeft_ = kAlsaDrainNudges;
            nudge_.start();
        }
        return true;
    }

    void drainNudge() {
        if (--nudgesLeft_ <= 0) nudge_.stop();
        static const unsigned char nothing = 0;
        try {
            out_.sendMessage(&nothing, 0);
        } catch (const RtMidiError&) {
            nudge_.stop();
        }
    }

    QString name_;
    bool alsa_;
    QTimer nudge_;
    int nudgesLeft_ = 0;
    ErrorFlag errors_;
    RtMidiOut out_;
    SysexJoiner joiner_;
    MidiSendPacer pacer_;
};

class RtInput final : public MidiInput {
public:
    RtInput(RtMidi::Api api, QString shownName, MidiPacketSink sink)
        : name_(std::move(shownName)),
          pump_(std::make_unique<MidiInputPump>(std::move(sink))),
          in_(api, ownClientName().toStdString()) {
        in_.setErrorCallback(&ErrorFlag::callback, &errors_);
        in_.ignoreTypes(false, false, false);  // SysEx, clock and sensing all come through
    }
    ~RtInput() override {
        try {
            in_.cancelCallback();
            in_.closePort();
        } catch (...) {
        }
    }
    bool open() {
        const int index = indexOf(in_, name_);
        if (index < 0) return false;
        in_.setCallback(&RtInput::arrived, this);
        in_.openPort(unsigned(index), "inport");
        return in_.isPortOpen() && !errors_.failed;
    }
    QString portName() const override { return name_; }

private:
    // RtMidi's thread: copy the message and queue it for the event loop.
    static void arrived(double, std::vector<unsigned char>* message, void* self) {
        auto* input = static_cast<RtInput*>(self);
        if (!message || message->empty()) return;
        input->pump_->push(QByteArray(reinterpret_cast<const char*>(message->data()), qsizetype(message->size())));
    }

    QString name_;
    std::unique_ptr<MidiInputPump> pump_;  // lives on the event loop; outlives in_
    ErrorFlag errors_;
    RtMidiIn in_;
};

// On JACK every RtMidi object is a client of its own that the server wakes
// each cycle; a client that is late loses its MIDI for that cycle. So the
// listing objects live only while they list.
class RtClient final : public MidiClient {
public:
    // The client that proves the server reachable also lists the
    // destinations, which start-up asks for next: opening a client costs far
    // more than listing (on JACK about a tenth of a second each).
    explicit RtClient(Api api) : api_(api) {
        try {
            ErrorFlag probe;
            RtMidiOut out(rtApi(api), ownClientName().toStdString());
            out.setErrorCallback(&ErrorFlag::callback, &probe);
            out.getPortCount();  // a client that cannot reach its server says so here
            open_ = !probe.failed;
            if (open_) firstDestinations_ = listPorts(out);
        } catch (const RtMidiError&) {
            open_ = false;
        }
    }
    bool isOpen() const override { return open_; }
    QStringList destinationNames() override {
        if (firstDestinations_) return *std::exchange(firstDestinations_, std::nullopt);
        return listWith<RtMidiOut>();
    }
    QStringList sourceNames() override { return listWith<RtMidiIn>(); }
    std::shared_ptr<MidiOutput> openDestination(const QString& shownName) override {
        if (!isOpen()) return nullptr;
        try {
            auto out = std::make_shared<RtOutput>(rtApi(api_), shownName, budget());
            return out->open() ? out : nullptr;
        } catch (const RtMidiError&) {
            return nullptr;
        }
    }
    InstrumentNames instrumentNames() const override {
        // A JACK server meets a USB device through the ALSA bridge, whose
        // ports read "a2j:<device> (capture): <port>" once stableName has
        // taken out the device's run-time number.
        if (api_ == Api::Jack)
            return {QStringLiteral("a2j:zeru 5 (capture): zeru 5 midi 1"),
                    QStringLiteral("a2j:zeru 5 (playback): zeru 5 midi 1")};
        return MidiClient::instrumentNames();
    }
    std::unique_ptr<MidiInput> openSource(const QString& shownName, MidiPacketSink sink) override {
        if (!isOpen()) return nullptr;
        try {
            auto in = std::make_unique<RtInput>(rtApi(api_), shownName, std::move(sink));
            if (!in->open()) return nullptr;
            return in;
        } catch (const RtMidiError&) {
            return nullptr;
        }
    }

private:
    template <typename Port>
    QStringList listWith() {
        if (!isOpen()) return {};
        try {
            ErrorFlag errors;
            Port port(rtApi(api_), ownClientName().toStdString());
            port.setErrorCallback(&ErrorFlag::callback, &errors);
            return listPorts(port);
        } catch (const RtMidiError&) {
            return {};
        }
    }
    MidiSendPacer::Budget budget() const {
        return api_ == Api::Jack ? kJackBudget : api_ == Api::Alsa ? kAlsaBudget : kPlatformBudget;
    }

    Api api_;
    bool open_ = false;
    std::optional<QStringList> firstDestinations_;
};
}  // namespace

Api chosenApi() {
    const QByteArray wanted = qgetenv("ZERU5_MIDI_API").toLower();
    if (wanted == "jack") return Api::Jack;
    if (wanted == "alsa") return Api::Alsa;
#if defined(Q_OS_LINUX)
    QFile seq(QStringLiteral("/dev/snd/seq"));
    if (seq.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) return Api::Alsa;
    return Api::Jack;
#else
    return Api::Platform;
#endif
}

QString stableName(const std::string& platformName) {
    static const QRegularExpression numbers(QStringLiteral("\\s+\\d+:\\d+$"));
    // The JACK bridge's "a2j:Device [24] (capture): Port" carries the ALSA
    // client number of the device.
    static const QRegularExpression bridged(QStringLiteral("\\s+\\[\\d+\\](?= \\((capture|playback)\\):)"));
    QString name = QString::fromStdString(platformName).trimmed();
    name.remove(numbers);
    name.remove(bridged);
    if (!name.contains(QLatin1Char(':'))) name.prepend(QLatin1Char(':'));
    return name;
}

QString ownClientName() { return QStringLiteral("ZERU5 Editor"); }

std::unique_ptr<MidiClient> makeClient(Api api) { return std::make_unique<RtClient>(api); }

void install() {
    MidiPorts::setClientFactory([] { return makeClient(chosenApi()); });
}

}  // namespace RtMidiPorts
