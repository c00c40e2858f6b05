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

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace RtMidiPorts {
namespace {

// The platform's output buffers are small: our JACK client's ring (16 KB)
// refuses a message that finds no room, and the port's buffer takes what a
// cycle carries; the ALSA sequencer is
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

// The module is loaded once, at the first client made (MIDI opens after the
// first paint), and stays loaded. A module that is missing and one that is
// refused leave the same state: no ports, and the reason told once.
struct Module {
    RtMidiLink::MakePort make = nullptr;
    RtMidiLink::End end = nullptr;
    RtMidiLink::Inside inside = nullptr;
    QString problem;
};

// Set once the module was looked for: the quit does not load it to close nothing.
std::atomic<bool> moduleLookedFor{false};

const Module& module() {
    static const Module loaded = [] {
        moduleLookedFor = true;
        const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                         : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
        QLibrary library(QDir(dir).filePath(QLatin1String(RtMidiLink::kModuleDir) + QLatin1Char('/') +
                                            QLatin1String(RtMidiLink::kModuleName)));
        // Never unmapped, not even by the library store, which unloads what
        // is still loaded among the static destructors at the process's end:
        // JACK's threads run the module's code (our callbacks) until their
        // client closes, and a thread still at work then must find its code.
        library.setLoadHints(QLibrary::PreventUnloadHint);
        Module m;
        const auto describe = reinterpret_cast<RtMidiLink::Describe>(library.resolve(RtMidiLink::kDescribeSymbol));
        if (!describe)
            m.problem = library.errorString();
        else
            m.problem = interfaceProblem(describe());
        if (m.problem.isEmpty()) {
            m.make = reinterpret_cast<RtMidiLink::MakePort>(library.resolve(RtMidiLink::kMakePortSymbol));
            m.end = reinterpret_cast<RtMidiLink::End>(library.resolve(RtMidiLink::kEndSymbol));
            m.inside = reinterpret_cast<RtMidiLink::Inside>(library.resolve(RtMidiLink::kInsideSymbol));
            if (!m.make || !m.end || !m.inside) {
                m.make = nullptr;
                m.problem = library.errorString();
            }
        }
        if (!m.make) {
            if (library.isLoaded()) library.unload();
            qWarning().noquote() << "MIDI is not available:" << m.problem;
        }
        return m;
    }();
    return loaded;
}

// The one thread on which every client and port of the process talks to the
// MIDI server: making, joining and letting go of a port, listing, and the
// quit's close of the process's JACK client. So a port let go before a new
// one is made has let go before the new one joins, and a JACK client whose
// server went closes before the one for the server there now opens. A
// server that stalls (each of these waits for the server's answer) then
// holds this thread, never the event loop, which waits for an answer a
// bounded time and goes on without it.
//
// The thread runs while a client or a port of one still needs it. The Line
// itself is never destroyed: a thread the server still holds when the
// program ends is let go with the program and must find it in place, and
// a program whose line has not come to rest by its end ends at once
// (ProcessEnd), so that no static destructor or library finalizer runs
// while the line may be inside the MIDI library.
class Line {
public:
    static Line& process() {
        static Line* const line = new Line;  // outlives a thread let go at the end
        return *line;
    }

    // A client takes the line for its life.
    void take() {
        const std::lock_guard lock(mutex_);
        ++users_;
        if (running_) return;
        running_ = true;
        std::thread([this] { run(); }).detach();
    }
    void leave() {
        const std::lock_guard lock(mutex_);
        --users_;
        wake_.notify_all();
    }

    void post(std::function<void()> job) {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        wake_.notify_all();
    }
    // True once every job posted before this call has run, within patience.
    bool drained(std::chrono::milliseconds patience) {
        auto done = std::make_shared<std::atomic<bool>>(false);
        post([this, done] {
            const std::lock_guard lock(mutex_);
            *done = true;
            wake_.notify_all();
        });
        std::unique_lock lock(mutex_);
        return wake_.wait_for(lock, patience, [&] { return done->load(); });
    }

    // A job runs now.
    bool working() {
        const std::lock_guard lock(mutex_);
        return working_;
    }

    // True once no client holds the line and no job waits or runs, within patience.
    bool atRest(std::chrono::milliseconds patience) {
        std::unique_lock lock(mutex_);
        return wake_.wait_for(lock, patience, [&] { return users_ == 0 && jobs_.empty() && !working_; });
    }

    // An answer still owed by the server: nothing more is asked until it came.
    std::atomic<int> unanswered{0};

private:
    Line() = default;

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return users_ == 0 || !jobs_.empty(); });
            if (jobs_.empty()) break;
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            working_ = true;
            lock.unlock();
            job();
            job = nullptr;  // what it holds is closed here too
            lock.lock();
            working_ = false;
            wake_.notify_all();
        }
        running_ = false;  // a client taking the line from now on starts a new thread
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    int users_ = 0;
    bool running_ = false;
    bool working_ = false;  // a job runs
};

// A client's hold on the process's line, shared with the client's ports:
// how long the event loop waits for the server, and what letting go waits for.
class ServerLine {
public:
    explicit ServerLine(int waitMs) : waitMs_(waitMs), line_(Line::process()) { line_.take(); }
    ~ServerLine() {
        // What was queued (closing the ports) is done first, for a short
        // while only: a server known to be gone or stalled closes them at
        // once or never, and one that seems to run but has just stalled
        // (it is not seen stalled before it ran no cycle for a while) must
        // not hold the quit either. What is left closes on the line, or the
        // program ends without waiting for it (ProcessEnd).
        const int patienceMs = lost_ ? Timings::kMidiLostServerCloseWaitMs : Timings::kMidiServerCloseWaitMs;
        line_.drained(std::chrono::milliseconds(patienceMs));
        line_.leave();
    }
    ServerLine(const ServerLine&) = delete;
    ServerLine& operator=(const ServerLine&) = delete;

    // An output found its server gone or stalled, or nothing to reach.
    void lost() { lost_ = true; }

    void post(std::function<void()> job) { line_.post(std::move(job)); }

    // The job's result when the server answered in time. Otherwise nothing:
    // the result is dropped on the line when it comes (a port made late is
    // closed there), and until then nothing more is asked or waited for.
    template <typename T>
    std::optional<T> ask(std::function<T()> job) {
        if (line_.unanswered > 0) return std::nullopt;
        auto answer = std::make_shared<Answer<T>>();
        post([answer, job = std::move(job), &line = line_] {
            T value = job();
            {
                const std::lock_guard lock(answer->mutex);
                if (!answer->abandoned) {
                    answer->value.emplace(std::move(value));
                    answer->came.notify_all();
                    return;
                }
            }
            { [[maybe_unused]] const T dropped = std::move(value); }
            --line.unanswered;
        });
        std::unique_lock lock(answer->mutex);
        if (answer->came.wait_for(lock, std::chrono::milliseconds(waitMs_), [&] { return answer->value.has_value(); }))
            return std::move(answer->value);
        answer->abandoned = true;
        ++line_.unanswered;
        return std::nullopt;
    }

private:
    template <typename T>
    struct Answer {
        std::mutex mutex;
        std::condition_variable came;
        std::optional<T> value;
        bool abandoned = false;
    };

    int waitMs_;
    bool lost_ = false;  // touched on the event loop only
    Line& line_;
};

// Closes a port on the server's line, not on the event loop.
void closeOnLine(ServerLine& line, std::unique_ptr<RtMidiLink::Port> port) {
    if (port) line.post([closing = std::shared_ptr<RtMidiLink::Port>(std::move(port))]() mutable { closing.reset(); });
}

std::unique_ptr<RtMidiLink::Port> makePort(RtMidiLink::MakePort make, Api api, Direction direction) {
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

// Connects the port to the platform's last port with that shown name.
bool openAt(RtMidiLink::Port& port, const QString& shownName, const char* ownPortName) {
    int found = -1;
    const unsigned count = port.count();
    for (unsigned i = 0; i < count; ++i)
        if (stableName(port.name(i)) == shownName) found = int(i);
    return found >= 0 && port.open(unsigned(found), ownPortName);
}

class RtOutput final : public MidiOutput {
public:
    RtOutput(std::unique_ptr<RtMidiLink::Port> port, std::shared_ptr<ServerLine> line, Api api, QString shownName,
             MidiSendPacer::Budget budget)
        : name_(std::move(shownName)),
          alsa_(api == Api::Alsa),
          line_(std::move(line)),
          out_(std::move(port)),
          // A message has left when our queue handed it to the platform and
          // the platform's buffer has surely been emptied since: on JACK a
          // message in the output's ring when the server freezes may be lost in
          // the stall, or come out when it runs again, so it never counts as
          // gone until the server has run the cycles that send it. The port
          // numbers what it took as the queue counts what was taken.
          ledger_([this](const QByteArray& m) { return rawSend(m); }, budget,
                  [this] { return out_ ? quint64(out_->drainedUpTo()) : 0; }) {
        nudge_.setInterval(kAlsaDrainNudgeMs);
        QObject::connect(&nudge_, &QTimer::timeout, [this] { drainNudge(); });
    }
    ~RtOutput() override {
        nudge_.stop();
        if (!connected()) line_->lost();
        closeOnLine(*line_, std::move(out_));
    }
    QString portName() const override { return name_; }
    // A port that reaches nothing, or whose server is gone or stalled, takes
    // nothing: what it was given would only wait for a server that may
    // never come back.
    // The port is asked once a message: the chunks of a SysEx after its
    // first go where the first went (asking the server's graph for every
    // 3-byte chunk of a dump cost more than the dump's own handling).
    bool send(const QByteArray& bytes) override { return ledger_.give(bytes, ledger_.gathering() || connected()); }
    bool connected() const override { return out_ && out_->connected(); }
    quint64 sendMark() const override { return ledger_.mark(); }
    void whenLeft(quint64 mark, std::function<void(SendFate)> done) override {
        ledger_.whenLeft(mark, std::move(done));
    }

private:
    MidiSendPacer::Offer rawSend(const QByteArray& message) {
        if (!out_) return MidiSendPacer::Offer::Failed;
        const Sent sent =
            out_->send(reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size()));
        if (sent == Sent::Refused) return MidiSendPacer::Offer::Refused;
        // Not a matter of room: offering it again would not help.
        if (sent == Sent::Failed) return MidiSendPacer::Offer::Failed;
        if (alsa_) {
            nudgesLeft_ = kAlsaDrainNudges;
            nudge_.start();
        }
        return MidiSendPacer::Offer::Taken;
    }

    void drainNudge() {
        if (--nudgesLeft_ <= 0) nudge_.stop();
        static const unsigned char nothing = 0;
        if (!out_ || out_->send(&nothing, 0) == Sent::Failed) nudge_.stop();
    }

    QString name_;
    bool alsa_;
    QTimer nudge_;
    int nudgesLeft_ = 0;
    std::shared_ptr<ServerLine> line_;
    std::unique_ptr<RtMidiLink::Port> out_;
    SendLedger ledger_;
};

// Between RtMidi's thread and the input's pump: the pump is let go, under the
// lock, before the input ends, so a message arriving while the port closes on
// the server's line goes nowhere.
struct Relay {
    std::mutex mutex;
    MidiInputPump* pump = nullptr;

    // RtMidi's thread: copy the message and queue it for the event loop.
    static void arrived(const unsigned char* bytes, std::size_t size, void* self) {
        auto* relay = static_cast<Relay*>(self);
        const std::lock_guard lock(relay->mutex);
        if (relay->pump) relay->pump->push(QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size)));
    }
};

class RtInput final : public MidiInput {
public:
    RtInput(QString shownName, MidiPacketSink sink, std::shared_ptr<ServerLine> line)
        : name_(std::move(shownName)),
          pump_(std::make_unique<MidiInputPump>(std::move(sink))),
          relay_(std::make_shared<Relay>()),
          line_(std::move(line)) {
        relay_->pump = pump_.get();
    }
    ~RtInput() override {
        {
            const std::lock_guard lock(relay_->mutex);
            relay_->pump = nullptr;
        }
        if (in_)
            line_->post([closing = std::shared_ptr<RtMidiLink::Port>(std::move(in_)), relay = relay_]() mutable {
                closing.reset();  // before the relay it calls goes
            });
    }
    QString portName() const override { return name_; }
    const std::shared_ptr<Relay>& relay() const { return relay_; }
    void take(std::unique_ptr<RtMidiLink::Port> port) { in_ = std::move(port); }

private:
    QString name_;
    std::unique_ptr<MidiInputPump> pump_;  // lives on the event loop
    std::shared_ptr<Relay> relay_;
    std::shared_ptr<ServerLine> line_;
    std::unique_ptr<RtMidiLink::Port> in_;
};

// The client lists through two ports of its own, one for each direction,
// made at their first use and kept until the client ends (on ALSA each
// RtMidi object is a sequencer client of its own); the connections are
// ports of their own. Everything that talks to the server runs on the
// server line.
class RtClient final : public MidiClient {
public:
    // The port that proves the server reachable also lists the destinations,
    // which start-up asks for next.
    RtClient(Api api, RtMidiLink::MakePort make, int waitMs)
        : api_(api), make_(make), line_(std::make_shared<ServerLine>(waitMs)), listers_(std::make_shared<Listers>()) {
        if (!make_) return;
        const auto first =
            line_->ask<std::optional<QStringList>>([api, make, listers = listers_]() -> std::optional<QStringList> {
                RtMidiLink::Port* port = listers->of(make, api, Direction::Out);
                if (!port) return std::nullopt;
                port->count();  // a port that cannot reach its server says so here
                if (port->failed()) return std::nullopt;
                return listPorts(*port);
            });
        open_ = first && *first;
        if (open_) destinations_ = **first;
        firstListed_ = open_;
    }
    ~RtClient() override {
        line_->post([listers = listers_] {
            listers->out.reset();
            listers->in.reset();
        });
    }
    bool isOpen() const override { return open_; }
    QStringList destinationNames() override {
        if (std::exchange(firstListed_, false)) return destinations_;
        return listWith(Direction::Out, destinations_);
    }
    QStringList sourceNames() override { return listWith(Direction::In, sources_); }
    std::shared_ptr<MidiOutput> openDestination(const QString& shownName) override {
        auto port = openPort(Direction::Out, shownName, [](RtMidiLink::Port&) {});
        if (!port) return nullptr;
        return std::make_shared<RtOutput>(std::move(port), line_, api_, shownName, budget());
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
        auto input = std::make_unique<RtInput>(shownName, std::move(sink), line_);
        auto port = openPort(Direction::In, shownName,
                             [relay = input->relay()](RtMidiLink::Port& p) { p.listen(&Relay::arrived, relay.get()); });
        if (!port) return nullptr;
        input->take(std::move(port));
        return input;
    }

private:
    // The listing ports; touched on the server line only.
    struct Listers {
        std::unique_ptr<RtMidiLink::Port> out;
        std::unique_ptr<RtMidiLink::Port> in;

        // A lister that failed (its server went away, and another may have
        // taken its place) is replaced, so the server there now is listed.
        RtMidiLink::Port* of(RtMidiLink::MakePort make, Api api, Direction direction) {
            std::unique_ptr<RtMidiLink::Port>& port = direction == Direction::Out ? out : in;
            if (!port || port->failed()) port = makePort(make, api, direction);
            return port.get();
        }
    };

    // The names the server gives now; the last ones known while it does not answer.
    QStringList listWith(Direction direction, QStringList& known) {
        if (!isOpen()) return {};
        const auto names = line_->ask<QStringList>([api = api_, make = make_, listers = listers_, direction] {
            RtMidiLink::Port* port = listers->of(make, api, direction);
            return port ? listPorts(*port) : QStringList{};
        });
        if (names) known = *names;
        return known;
    }
    // A new port joined to that shown name; `prepare` runs before it opens.
    // The relay a prepared input calls outlives the job, so a port made too
    // late for the caller is closed before the relay goes.
    std::unique_ptr<RtMidiLink::Port> openPort(Direction direction, const QString& shownName,
                                               std::function<void(RtMidiLink::Port&)> prepare) {
        if (!isOpen()) return nullptr;
        auto port = line_->ask<std::unique_ptr<RtMidiLink::Port>>(
            [api = api_, make = make_, direction, shownName, prepare]() -> std::unique_ptr<RtMidiLink::Port> {
                std::unique_ptr<RtMidiLink::Port> p = makePort(make, api, direction);
                if (!p) return nullptr;
                prepare(*p);
                if (!openAt(*p, shownName, direction == Direction::Out ? "outport" : "inport")) return nullptr;
                return p;
            });
        if (!port) return nullptr;
        return std::move(*port);
    }

    MidiSendPacer::Budget budget() const {
        return api_ == Api::Jack ? kJackBudget : api_ == Api::Alsa ? kAlsaBudget : kPlatformBudget;
    }

    Api api_;
    RtMidiLink::MakePort make_;
    std::shared_ptr<ServerLine> line_;
    std::shared_ptr<Listers> listers_;
    bool open_ = false;
    bool firstListed_ = false;
    QStringList destinations_;
    QStringList sources_;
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

QString interfaceProblem(const RtMidiLink::Interface* described) {
    const QString wanted =
        QStringLiteral("%1 version %2").arg(QLatin1String(RtMidiLink::kInterfaceId)).arg(RtMidiLink::kInterfaceVersion);
    if (!described || !described->id)
        return QStringLiteral("%1 does not say what it is; this editor needs %2")
            .arg(QLatin1String(RtMidiLink::kModuleName), wanted);
    const QString found = QStringLiteral("%1 version %2").arg(QString::fromUtf8(described->id)).arg(described->version);
    if (found == wanted) return {};
    return QStringLiteral("%1 is %2; this editor needs %3").arg(QLatin1String(RtMidiLink::kModuleName), found, wanted);
}

bool lineAtRest(std::chrono::milliseconds patience) { return Line::process().atRest(patience); }

QString lineInside() {
    if (!moduleLookedFor || !module().inside) return {};
    const char* call = module().inside();
    return call ? QString::fromLatin1(call) : QString();
}

bool endServerClients(std::chrono::milliseconds patience) {
    if (!moduleLookedFor || !module().end) return true;
    Line& line = Line::process();
    // A line still inside the MIDI library when the quit comes here has
    // outlived the wait the ports' let-go gave it: the server holds it (a
    // frozen one answers nothing), and would hold a close queued behind it
    // the same way. So nothing is asked of it: the process ends at once
    // (ProcessEnd), and the server ends the client with it.
    if (line.working() && !lineInside().isEmpty()) return false;
    line.take();
    line.post([end = module().end] { end(); });
    const bool closed = line.drained(patience);
    line.leave();
    return closed;
}

std::unique_ptr<MidiClient> makeClient(Api api) { return makeClient(api, module().make, Timings::kMidiServerWaitMs); }

std::unique_ptr<MidiClient> makeClient(Api api, RtMidiLink::MakePort make, int serverWaitMs) {
    return std::make_unique<RtClient>(api, make, serverWaitMs);
}

Registration install() {
    class Source final : public MidiPorts::ClientSource {
    public:
        std::unique_ptr<MidiClient> makeClient() override { return RtMidiPorts::makeClient(chosenApi()); }
    };
    return MidiPorts::clientSource.install(std::make_shared<Source>());
}

}  // namespace RtMidiPorts
