// Letting go of a JACK output while its client's process callback may still
// be inside a cycle. RtMidi's callback looks at the output's port once, at
// its start, and then reads the output's ring; letting go of the output
// frees that ring and closes the client. The cases hold the callback inside
// its read of the ring, past that look, while the output is let go as the
// server line lets it go, and see whether the ring was freed under it.
//
// The hold: this program defines JACK's ring read, ring free and port
// unregister itself and exports them (tests/CMakeLists.txt), so RtMidi's
// calls, which resolve through the program before the libraries the module
// brings, reach these first; each passes the call on to JACK's own. A free
// of the ring under a held read lets the callback out first, and the read
// takes nothing more from the ring: JACK's client close, which follows the
// free, cancels the client's threads, and the case fails with what happened
// instead of the process failing on the freed read.

#include "TransportFixture.h"

#include "midi/ui/RtMidiLink.h"
#include "support/ChildCase.h"
#include "support/JackServer.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <QLibrary>
#include <QProcess>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <ostream>
#include <thread>

// Named: the JACK test files are built as one unit.
namespace OutputCloseHold {

// JACK's own function of that name. JACK's library is loaded with the RtMidi
// module, in the module's own scope, so it is looked up there.
template <typename F>
F jacks(const char* name) {
    void* library = dlopen("libjack.so.0", RTLD_LAZY | RTLD_NOLOAD);
    return library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
}

enum class Hold {
    Never,
    Now,           // the ring's next read
    AtUnregister,  // the ring's first read once the close unregisters the output's port
};

struct State {
    std::atomic<bool> engaged{false};  // a case of this file runs: the calls are looked at
    std::mutex mutex;
    std::condition_variable changed;
    bool noting = false;         // the next read of a ring that holds a message names the ring
    const void* ring = nullptr;  // the output's ring
    Hold hold = Hold::Never;
    bool holdArmed = false;  // the ring's next read is held
    bool inside = false;     // a callback is held inside its read
    bool wasHeld = false;
    bool letGo = false;
    bool freed = false;           // the ring was freed
    bool freedUnderRead = false;  // ... while a callback was held inside its read
};

State& state() {
    static State s;
    return s;
}

// Lets a held callback go and waits until it has left.
void letGo() {
    State& s = state();
    std::unique_lock lock(s.mutex);
    s.holdArmed = false;
    s.letGo = true;
    s.changed.notify_all();
    s.changed.wait(lock, [&] { return !s.inside; });
}

void reset(bool engaged) {
    letGo();
    State& s = state();
    const std::lock_guard lock(s.mutex);
    s.engaged = engaged;
    s.noting = false;
    s.ring = nullptr;
    s.hold = Hold::Never;
    s.wasHeld = false;
    s.letGo = false;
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
        std::unique_lock lock(s.mutex);
        if (s.noting && readSpace(ring) >= count) {
            s.noting = false;
            s.ring = ring;
            s.changed.notify_all();
        }
        if (ring == s.ring && s.holdArmed) {
            s.holdArmed = false;
            s.inside = s.wasHeld = true;
            s.changed.notify_all();
            s.changed.wait(lock, [&] { return s.letGo; });
            s.inside = false;
            s.changed.notify_all();
            if (s.freed) return 0;  // nothing more from a freed ring
        }
    }
    return peek(ring, destination, count);
}

extern "C" void jack_ringbuffer_free(void* ring) {
    using namespace OutputCloseHold;
    static const auto freeRing = jacks<void (*)(void*)>("jack_ringbuffer_free");
    State& s = state();
    if (s.engaged) {
        std::unique_lock lock(s.mutex);
        if (ring && ring == s.ring) {
            s.freed = true;
            s.changed.notify_all();
            if (s.inside) {
                s.freedUnderRead = true;
                s.letGo = true;
                s.changed.notify_all();
                s.changed.wait(lock, [&] { return !s.inside; });
            }
            s.ring = nullptr;
        }
    }
    freeRing(ring);
}

// RtMidi's close unregisters the output's port once it has seen its callback
// end a cycle: a hold at the unregister waits here for the next cycle's
// callback, which began before the port went.
extern "C" int jack_port_unregister(void* client, void* port) {
    using namespace OutputCloseHold;
    static const auto unregister = jacks<int (*)(void*, void*)>("jack_port_unregister");
    State& s = state();
    if (s.engaged) {
        std::unique_lock lock(s.mutex);
        if (s.ring && s.hold == Hold::AtUnregister) {
            s.hold = Hold::Never;
            s.holdArmed = true;
            s.changed.wait_for(lock, std::chrono::seconds(10), [&] { return s.inside; });
        }
    }
    return unregister(client, port);
}

namespace OutputCloseHold {

using namespace std::chrono_literals;

// An output of the RtMidi module joined to the simulated instrument, on a
// server of the case's own: a held callback holds up the server's cycles.
class JackOutputClose : public ::testing::Test {
protected:
    void SetUp() override {
        reset(true);
        if (!qEnvironmentVariableIsSet("ZERU5_JACK_SERVER"))
            GTEST_SKIP() << "the server's command line is not known (run under scripts/with-jack.sh)";
        QString why;
        ASSERT_TRUE(JackServer::startOwn(&why)) << why.toStdString();
        name = QStringLiteral("close%1").arg(QCoreApplication::applicationPid());
        sim.start(QCoreApplication::applicationDirPath() + "/zeru5-sim", {name});
        ASSERT_TRUE(sim.waitForStarted(5000)) << "zeru5-sim did not start";
        ASSERT_TRUE(heard("READY", 40000)) << sim.readAllStandardError().toStdString();

        module.setFileName(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           QLatin1String(RtMidiLink::kModuleDir) + QLatin1Char('/') +
                           QLatin1String(RtMidiLink::kModuleName));
        const auto make = reinterpret_cast<RtMidiLink::MakePort>(module.resolve(RtMidiLink::kMakePortSymbol));
        ASSERT_NE(make, nullptr) << module.errorString().toStdString();
        port.reset(make(RtMidiLink::Api::Jack, RtMidiLink::Direction::Out, name.toStdString().c_str()));
        ASSERT_NE(port, nullptr);
        int index = -1;
        for (unsigned i = 0, count = port->count(); i < count; ++i)
            if (port->name(i) == (name + "-in:port").toStdString()) index = int(i);
        ASSERT_GE(index, 0);
        ASSERT_TRUE(port->open(unsigned(index), "outport"));

        // The message that gets through names the output's ring. A new
        // connection carries data from the server's next cycles on.
        {
            const std::lock_guard lock(state().mutex);
            state().noting = true;
        }
        bool through = false;
        for (int attempt = 0; attempt < 5 && !through; ++attempt) {
            const unsigned char sensing = 0xFE;
            ASSERT_EQ(port->send(&sensing, 1), RtMidiLink::Sent::Ok);
            through = heard("RX FE", 1000);
        }
        ASSERT_TRUE(through) << "the connection to the simulator carries nothing";
        const std::lock_guard lock(state().mutex);
        ASSERT_NE(state().ring, nullptr) << "no read of the output's ring was seen";
    }

    void TearDown() override {
        reset(true);
        port.reset();
        // Told to quit, the simulator closes its clients: those of a killed
        // one keep the server from ending for seconds.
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

    // Lets go of the output on a thread of its own, as the server line does;
    // true once it has been let go.
    bool letGoOfTheOutput() {
        std::mutex mutex;
        std::condition_variable done;
        bool closed = false;
        std::thread closer([&] {
            port.reset();
            const std::lock_guard lock(mutex);
            closed = true;
            done.notify_all();
        });
        std::unique_lock lock(mutex);
        const bool inTime = done.wait_for(lock, 60s, [&] { return closed; });
        lock.unlock();
        if (!inTime) letGo();  // the case fails; the close goes on once the callback is out
        closer.join();
        return inTime;
    }

    QString name;
    QProcess sim;
    QLibrary module;
    std::unique_ptr<RtMidiLink::Port> port;
};

TEST_F(JackOutputClose, AnOutputLetGoOnARunningServerClosesItsClient) {
    ASSERT_TRUE(letGoOfTheOutput());
    const std::lock_guard lock(state().mutex);
    EXPECT_TRUE(state().freed) << "the output was kept instead of closed";
}

constexpr char kHeldCycle[] = "ZERU5_TEST_HELD_CYCLE";

struct Held {
    const char* when;
    Hold hold;
};
void PrintTo(const Held& held, std::ostream* os) { *os << held.when; }
const Held kHeld[] = {{"UnderWayAsTheCloseBegins", Hold::Now}, {"BegunWhileThePortIsUnregistered", Hold::AtUnregister}};

// Run in a process of its own by the cases below, the cycle named in
// kHeldCycle: the output kept instead of closed keeps its client open for
// the rest of the process, and a process's JACK library serves one server
// at a time.
class JackOutputCloseChild : public JackOutputClose {
protected:
    void SetUp() override {
        for (const Held& h : kHeld)
            if (qgetenv(kHeldCycle) == h.when) held = h.hold;
        if (held == Hold::Never) GTEST_SKIP() << "started only by JackOutputCloseHeld.*";
        JackOutputClose::SetUp();
    }
    Hold held = Hold::Never;
};

TEST_F(JackOutputCloseChild, TheOutputsRingOutlivesTheHeldCycle) {
    {
        std::unique_lock lock(state().mutex);
        state().hold = held;
        if (held == Hold::Now) {
            state().holdArmed = true;
            ASSERT_TRUE(state().changed.wait_for(lock, 10s, [] { return state().inside; }))
                << "the output's callback never read its ring";
        }
    }
    EXPECT_TRUE(letGoOfTheOutput()) << "letting go of the output did not end while its callback was held";
    const std::lock_guard lock(state().mutex);
    EXPECT_TRUE(state().wasHeld) << "no cycle of the output's callback was held";
    EXPECT_FALSE(state().freedUnderRead)
        << "the output's ring was freed while its callback, begun before the port closed, was reading it";
}

class JackOutputCloseHeld : public ::testing::TestWithParam<Held> {};

TEST_P(JackOutputCloseHeld, TheOutputsRingOutlivesACycleThatBeganBeforeItsPortClosed) {
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    startChildCase(child, kHeldCycle, QString::fromLatin1(GetParam().when),
                   "JackOutputCloseChild.TheOutputsRingOutlivesTheHeldCycle");
    ASSERT_TRUE(child.waitForStarted());
    // Far beyond what the case needs: a guard against a hang only.
    const bool ended = child.waitForFinished(240000);
    if (!ended) child.kill();
    child.waitForFinished(10000);
    const std::string output = child.readAll().toStdString();
    ASSERT_TRUE(ended) << "HUNG\n" << output;
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    if (output.find("[  SKIPPED ]") != std::string::npos && output.find("[  PASSED  ] 1") == std::string::npos)
        GTEST_SKIP() << output;
}

INSTANTIATE_TEST_SUITE_P(Cycles, JackOutputCloseHeld, ::testing::ValuesIn(kHeld),
                         [](const auto& info) { return std::string(info.param.when); });

}  // namespace OutputCloseHold
