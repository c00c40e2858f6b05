#include "midi/ui/RtMidiClient.h"

#include "base/Timings.h"
#include "midi/MidiInputPump.h"
#include "midi/MidiOutQueue.h"

#include "midi/ui/RtMidiLink.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QRegularExpression>
#include <QTimer>

#include <optional>
#include <utility>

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

using RtMidiLink::Direction;
using RtMidiLink::Sent;

RtMidiLink::Api linkApi(Api api) {
    switch (api) {
        case Api::Alsa:
            return RtMidiLink::Api::Alsa;
        case Api::Jack:
            return RtMidiLink::Api::Jack;
        case Api::Platform:
            break;
    }
    return RtMidiLink::Api::Unspecified;
}

// The module is loaded once, at the first port made (MIDI opens after the
// first paint), and stays loaded.
struct Module {
    RtMidiLink::MakePort make = nullptr;
    QString problem;
};

const Module& module() {
    static const Module loaded = [] {
        const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                         : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
        QLibrary library(QDir(dir).filePath(QLatin1String(RtMidiLink::kModuleDir) + QLatin1Char('/') +
                                            QLatin1String(RtMidiLink::kModuleName)));
        Module m;
        m.make = reinterpret_cast<RtMidiLink::MakePort>(library.resolve(RtMidiLink::kMakePortSymbol));
        if (!m.make) {
            m.problem = library.errorString();
            qWarning().noquote() << "MIDI is not available:" << m.problem;
        }
        return m;
    }();
    return loaded;
}

std::unique_ptr<RtMidiLink::Port> makePort(Api api, Direction direction) {
    const RtMidiLink::MakePort make = module().make;
    if (!make) return nullptr;
    return std::unique_ptr<RtMidiLink::Port>(make(linkApi(api), direction, ownClientName().toStdString().c_str()));
}

bool isOwn(const QString& shown) {
    return shown.startsWith(ownClientName() + QLatin1Char(':')) || shown.startsWith(ownClientName() + QLatin1Char('-'));
}

QStringList listPorts(RtMidiLink::Port& port) {
    QStringList names;
    const unsigned count = port.count();
    for (unsigned i = 0; i < count; ++i) {
        const QString shown = stableName(port.name(i));
        if (!isOwn(shown)) names << shown;
    }
    return names;
}

// The platform's index of the last port with that shown name (-1: gone).
int indexOf(RtMidiLink::Port& port, const QString& shownName) {
    int found = -1;
    const unsigned count = port.count();
    for (unsigned i = 0; i < count; ++i)
        if (stableName(port.name(i)) == shownName) found = int(i);
    return found;
}

class RtOutput final : public MidiOutput {
public:
    RtOutput(std::unique_ptr<RtMidiLink::Port> port, Api api, QString shownName, MidiSendPacer::Budget budget)
        : name_(std::move(shownName)),
          alsa_(api == Api::Alsa),
          out_(std::move(port)),
          pacer_([this](const QByteArray& m) { return rawSend(m); }, budget) {
        nudge_.setInterval(kAlsaDrainNudgeMs);
        QObject::connect(&nudge_, &QTimer::timeout, [this] { drainNudge(); });
    }
    bool open() {
        const int index = indexOf(*out_, name_);
        return index >= 0 && out_->open(unsigned(index), "outport");
    }
    QString portName() const override { return name_; }
    bool send(const QByteArray& bytes) override {
        for (const QByteArray& whole : joiner_.feed(bytes)) pacer_.enqueue(whole);
        return true;
    }

private:
    bool rawSend(const QByteArray& message) {
        const Sent sent =
            out_->send(reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size()));
        if (sent == Sent::Refused) return false;
        if (sent == Sent::Ok && alsa_) {
            nudgesLeft_ = kAlsaDrainNudges;
            nudge_.start();
        }
        return true;  // a failure other than room would not mend by offering it again
    }

    void drainNudge() {
        if (--nudgesLeft_ <= 0) nudge_.stop();
        static const unsigned char nothing = 0;
        if (out_->send(&nothing, 0) == Sent::Failed) nudge_.stop();
    }

    QString name_;
    bool alsa_;
    QTimer nudge_;
    int nudgesLeft_ = 0;
    std::unique_ptr<RtMidiLink::Port> out_;
    SysexJoiner joiner_;
    MidiSendPacer pacer_;
};

class RtInput final : public MidiInput {
public:
    RtInput(std::unique_ptr<RtMidiLink::Port> port, QString shownName, MidiPacketSink sink)
        : name_(std::move(shownName)), pump_(std::make_unique<MidiInputPump>(std::move(sink))), in_(std::move(port)) {}
    bool open() {
        const int index = indexOf(*in_, name_);
        if (index < 0) return false;
        in_->listen(&RtInput::arrived, this);
        return in_->open(unsigned(index), "inport");
    }
    QString portName() const override { return name_; }

private:
    // RtMidi's thread: copy the message and queue it for the event loop.
    static void arrived(const unsigned char* bytes, std::size_t size, void* self) {
        auto* input = static_cast<RtInput*>(self);
        input->pump_->push(QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size)));
    }

    QString name_;
    std::unique_ptr<MidiInputPump> pump_;  // lives on the event loop; outlives in_
    std::unique_ptr<RtMidiLink::Port> in_;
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
        const auto probe = makePort(api, Direction::Out);
        if (!probe) return;
        probe->count();  // a client that cannot reach its server says so here
        open_ = !probe->failed();
        if (open_) firstDestinations_ = listPorts(*probe);
    }
    bool isOpen() const override { return open_; }
    QStringList destinationNames() override {
        if (firstDestinations_) return *std::exchange(firstDestinations_, std::nullopt);
        return listWith(Direction::Out);
    }
    QStringList sourceNames() override { return listWith(Direction::In); }
    std::shared_ptr<MidiOutput> openDestination(const QString& shownName) override {
        if (!isOpen()) return nullptr;
        auto port = makePort(api_, Direction::Out);
        if (!port) return nullptr;
        auto out = std::make_shared<RtOutput>(std::move(port), api_, shownName, budget());
        return out->open() ? out : nullptr;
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
        auto port = makePort(api_, Direction::In);
        if (!port) return nullptr;
        auto in = std::make_unique<RtInput>(std::move(port), shownName, std::move(sink));
        if (!in->open()) return nullptr;
        return in;
    }

private:
    QStringList listWith(Direction direction) {
        if (!isOpen()) return {};
        const auto port = makePort(api_, direction);
        return port ? listPorts(*port) : QStringList{};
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

QString moduleProblem() { return module().problem; }

std::unique_ptr<MidiClient> makeClient(Api api) { return std::make_unique<RtClient>(api); }

Registration install() {
    class Source final : public MidiPorts::ClientSource {
    public:
        std::unique_ptr<MidiClient> makeClient() override { return RtMidiPorts::makeClient(chosenApi()); }
    };
    return MidiPorts::clientSource.install(std::make_shared<Source>());
}

}  // namespace RtMidiPorts
