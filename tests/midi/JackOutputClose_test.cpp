// Letting go of a JACK output, and the quit's close of the process's JACK
// client, while the client's process callback is held inside a cycle, past
// its look at the output's ring: nothing the callback reads is freed under
// it, on a server that waits for its clients (--sync) and on one that does
// not.
//
// The hold: this program defines JACK's ring peek and ring free itself and
// exports them (tests/CMakeLists.txt), so the module's calls, which resolve
// through the program before the libraries the module brings, reach these
// first; each passes the call on to JACK's own. The held callback waits
// holding no lock, so a close that ends its thread there leaves nothing
// taken. A free of the ring under the held read is recorded and not done, so
// the case fails with what happened instead of the process failing on the
// freed read.

#include "TransportFixture.h"

#include "midi/ui/RtMidiClient.h"
#include "midi/ui/RtMidiLink.h"
#include "support/ChildCase.h"
#include "support/JackServer.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <QLibrary>
#include <QProcess>
#include <QStringList>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <thread>

// Named: the JACK test files are built as one unit.
namespace OutputCloseHold {

// JACK's own function of that name. JACK's library is loaded with the MIDI
// module, in the module's own scope, so it is looked up there.
template <typename F>
F jacks(const char* name) {
    void* library = dlopen("libjack.so.0", RTLD_LAZY | RTLD_NOLOAD);
    return library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
}

struct State {
    std::atomic<bool> engaged{false};  // a case of this file runs: the calls are looked at
    std::atomic<bool> noting{false};   // the next read of a ring that holds a message names the ring
    std::atomic<void*> ring{nullptr};  // the output's ring
    std::atomic<bool> armed{false};    // the ring's next read is held
    std::atomic<bool> inside{false};   // a callback is held inside its read
    std::atomic<bool> wasHeld{false};
    std::atomic<bool> letGo{false};
    std::atomic<bool> freed{false};           // the ring was freed
    std::atomic<bool> freedUnderRead{false};  // ... while a callback was held inside its read
};

State& state() {
    static State s;
    return s;
}

void reset(bool engaged) {
    State& s = state();
    s.armed = false;
    s.letGo = true;
    s.engaged = engaged;
    s.noting = false;
    s.ring = nullptr;
    s.wasHeld = false;
    s.freed = false;
    s.freedUnderRead = false;
}

}  // namespace OutputCloseHold

extern "C" std::size_t jack_ringbuffer_peek(void* ring, char* destination, std::size_t count) {
    using namespace OutputCloseHold;
    static const auto peek = jacks<std::size_t (*)(void*, char*, std::size_t)>("jack_ringbuffer_peek");
    static const auto readSpace = jacks<std::size_t (*)(void*)>("jack_ringbuffer_read_space");
    State& s = state();
    if (s.engaged) {
        void* none = nullptr;
        if (s.noting && readSpace(ring) >= count && s.ring.compare_exchange_strong(none, ring)) s.noting = false;
        if (ring == s.ring.load() && s.armed.exchange(false)) {
            s.letGo = false;
            s.wasHeld = true;
            s.inside = true;
            while (!s.letGo) usleep(1000);  // no lock held: a close may end this thread here
            s.inside = false;
        }
    }
    return peek(ring, destination, count);
}

extern "C" void jack_ringbuffer_free(void* ring) {
    using namespace OutputCloseHold;
    static const auto freeRing = jacks<void (*)(void*)>("jack_ringbuffer_free");
    State& s = state();
    if (s.engaged && ring && ring == s.ring.load()) {
        s.freed = true;
        if (s.inside) {
            s.freedUnderRead = true;
            return;  // kept, so that the held read finds it
        }
    }
    freeRing(ring);
}

namespace OutputCloseHold {

// Runs what goes into JACK's library on a thread of its own, as the server
// line does, so that a library stuck inside holds that thread and not the
// case: false when it did not end within `guardMs` (the thread is then left
// to the end of the process).
bool onAThread(std::function<void()> job, int guardMs = 60000) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread([job = std::move(job), done] {
        job();
        *done = true;
    }).detach();
    return waitFor([&] { return done->load(); }, guardMs);
}

// A guard against a hang of the quit's close while the callback is held.
// JACK's library closes a client by asking its server, and the server lets
// an active client go only after a cycle has ended: with the callback held,
// it waits up to ten times its client timeout (--timeout) for the
// deactivation and twice that again for the close (some 24 s at 2000 ms,
// on a quiet machine as on a busy one). The guard lies well beyond that.
int quitCloseGuardMs() {
    const QStringList words = qEnvironmentVariable("ZERU5_JACK_SERVER").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const qsizetype at = words.indexOf(QStringLiteral("--timeout"));
    const int timeoutMs = at >= 0 ? words.value(at + 1).toInt() : 0;
    constexpr int kJackDefaultTimeoutMs = 500;
    return 12 * (timeoutMs > 0 ? timeoutMs : kJackDefaultTimeoutMs) + 2 * kHangGuardMs;
}

// What each held case lets go while the callback is held, and on which server.
struct Held {
    const char* name;
    bool quit;  // the quit's close of the client, else the output
    bool sync;  // the server waits for its clients
};
void PrintTo(const Held& held, std::ostream* os) { *os << held.name; }
const Held kHeld[] = {
    {"TheOutputOnASyncServer", false, true},
    {"TheOutputOnAnAsyncServer", false, false},
    {"TheClientAtTheQuitOnASyncServer", true, true},
    {"TheClientAtTheQuitOnAnAsyncServer", true, false},
};
constexpr char kHeldCycle[] = "ZERU5_TEST_HELD_CYCLE";

// An output of the MIDI module joined to the simulated instrument, on a
// server of the case's own: a held callback holds up the server's cycles.
// Run in a process of its own by the cases below: the quit's close ends the
// process's client.
class JackOutputCloseChild : public ::testing::Test {
protected:
    void SetUp() override {
        for (const Held& h : kHeld)
            if (qgetenv(kHeldCycle) == h.name) held = &h;
        if (!held) GTEST_SKIP() << "started only by JackOutputCloseHeld.*";
        reset(true);
        if (!held->sync) {
            QString line = qEnvironmentVariable("ZERU5_JACK_SERVER");
            line.replace(QStringLiteral(" --sync"), QString());
            qputenv("ZERU5_JACK_SERVER", line.toLocal8Bit());
        }
        QString why;
        ASSERT_TRUE(JackServer::startOwn(&why)) << why.toStdString();
        name = QStringLiteral("close%1").arg(QCoreApplication::applicationPid());
        sim.start(QCoreApplication::applicationDirPath() + "/zeru5-sim", {name});
        ASSERT_TRUE(sim.waitForStarted(kHangGuardMs)) << "zeru5-sim did not start";
        ASSERT_TRUE(heard("READY", 40000)) << sim.readAllStandardError().toStdString();

        module.setFileName(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           QLatin1String(RtMidiLink::kModuleDir) + QLatin1Char('/') +
                           QLatin1String(RtMidiLink::kModuleName));
        const auto make = reinterpret_cast<RtMidiLink::MakePort>(module.resolve(RtMidiLink::kMakePortSymbol));
        end = reinterpret_cast<RtMidiLink::End>(module.resolve(RtMidiLink::kEndSymbol));
        ASSERT_NE(make, nullptr) << module.errorString().toStdString();
        ASSERT_NE(end, nullptr) << module.errorString().toStdString();
        bool opened = false;
        ASSERT_TRUE(onAThread([&] {
            port.reset(make(RtMidiLink::Api::Jack, RtMidiLink::Direction::Out,
                            RtMidiPorts::ownClientName().toStdString().c_str()));
            for (unsigned i = 0, count = port ? port->count() : 0; i < count; ++i)
                if (port->name(i) == (name + "-in:port").toStdString()) opened = port->open(i, "outport");
        })) << "making the output did not end: "
            << RtMidiPorts::lineInside().toStdString();
        ASSERT_TRUE(opened) << "the output did not join the simulator";

        // The message that gets through names the output's ring. A new
        // connection carries data from the server's next cycles on.
        state().noting = true;
        bool through = false;
        for (const QDeadlineTimer until(kHangGuardMs); !until.hasExpired() && !through;) {
            const unsigned char sensing = 0xFE;
            ASSERT_EQ(port->send(&sensing, 1), RtMidiLink::Sent::Ok);
            through = heard("RX FE", kRetryMs);
        }
        ASSERT_TRUE(through) << "the connection to the simulator carries nothing";
        ASSERT_NE(state().ring.load(), nullptr) << "no read of the output's ring was seen";
    }

    void TearDown() override {
        state().letGo = true;
        waitFor([] { return !state().inside; }, 5000);
        if (port) onAThread([this] { port.reset(); });
        if (end) onAThread([this] { end(); });
        if (sim.state() != QProcess::NotRunning) {
            sim.write("QUIT\n");
            if (!sim.waitForFinished(5000)) sim.kill();
            sim.waitForFinished(5000);
        }
        JackServer::endOwn();
        reset(false);
    }

    bool heard(const QByteArray& line, int ms) {
        return waitFor(
            [&] {
                sim.waitForReadyRead(5);
                while (sim.canReadLine())
                    if (sim.readLine().trimmed().startsWith(line)) return true;
                return false;
            },
            ms);
    }

    const Held* held = nullptr;
    QString name;
    QProcess sim;
    QLibrary module;
    RtMidiLink::End end = nullptr;
    std::unique_ptr<RtMidiLink::Port> port;
};

TEST_F(JackOutputCloseChild, NothingTheHeldCycleReadsIsFreed) {
    state().armed = true;
    const unsigned char sensing = 0xFE;
    ASSERT_EQ(port->send(&sensing, 1), RtMidiLink::Sent::Ok);
    ASSERT_TRUE(waitFor([] { return state().inside.load(); }, kHangGuardMs))
        << "the output's callback never read its ring";
    if (held->quit)
        EXPECT_TRUE(onAThread([this] { end(); }, quitCloseGuardMs()))
            << "the quit's close did not end while the callback was held";
    else
        EXPECT_TRUE(onAThread([this] { port.reset(); })) << "letting go of the output did not end while held";
    EXPECT_TRUE(state().wasHeld);
    EXPECT_FALSE(state().freedUnderRead)
        << "the output's ring was freed while the callback, inside its cycle, was reading it";
    if (held->quit) {
        EXPECT_FALSE(state().freed) << "what the callback held was freed at the quit";
        return;
    }
    // The callback comes out and the cycles go on: the place is used again.
    state().letGo = true;
    ASSERT_TRUE(waitFor([] { return !state().inside.load(); }, kHangGuardMs));
    EXPECT_EQ(JackServer::editorClients(), QStringList{RtMidiPorts::ownClientName()});
}

class JackOutputCloseHeld : public ::testing::TestWithParam<Held> {};

TEST_P(JackOutputCloseHeld, NothingTheProcessCallbackReadsIsFreedWhileItIsInsideACycle) {
    if (!qEnvironmentVariableIsSet("ZERU5_JACK_SERVER"))
        GTEST_SKIP() << "the server's command line is not known (run under scripts/with-jack.sh)";
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    startChildCase(child, kHeldCycle, QString::fromLatin1(GetParam().name),
                   "JackOutputCloseChild.NothingTheHeldCycleReadsIsFreed", ChildShm::Own);
    ASSERT_TRUE(child.waitForStarted());
    // Far beyond what the case needs: a guard against a hang only.
    const bool ended = child.waitForFinished(240000);
    if (!ended) child.kill();
    child.waitForFinished(10000);
    const std::string output = child.readAll().toStdString();
    ASSERT_TRUE(ended) << "HUNG\n" << output;
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(Cycles, JackOutputCloseHeld, ::testing::ValuesIn(kHeld),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace OutputCloseHold
