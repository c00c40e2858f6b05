// The real ports' client on a server of our own making: what reaches the
// server (how many of its clients the editor makes) and what the event loop
// sees when the server stops answering.
#include "midi/ui/RtMidiClient.h"

#include "midi/MidiPort.h"
#include "midi/ProgramTransfer.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "support/HangGuard.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

namespace {
using RtMidiLink::Direction;

// The server: its ports by direction, and a switch that makes every listing
// wait until it is answered again.
struct FakeServer {
    std::mutex mutex;
    std::condition_variable answering;
    bool stalled = false;
    int made = 0;  // ports the editor made, each a client of the server
    int live = 0;
    bool reaches = true;   // what the outputs' connected() answers
    bool failing = false;  // the outputs' sends fail
    // What the outputs' drainedUpTo() answers: how many of the messages
    // handed to them have left the platform's buffer.
    std::uint64_t drained = UINT64_MAX;
    int readings = 0;  // how often the outputs were asked that
    int handed = 0;    // messages given to the outputs
    int asked = 0;     // how often the outputs were asked whether they reach
    QStringList destinations{QStringLiteral("Synth:in")};
    QStringList sources{QStringLiteral("Synth:out")};

    void stall(bool on) {
        const std::lock_guard lock(mutex);
        stalled = on;
        answering.notify_all();
    }
    int liveNow() {
        const std::lock_guard lock(mutex);
        return live;
    }
};
FakeServer* server = nullptr;

class FakePort final : public RtMidiLink::Port {
public:
    explicit FakePort(Direction direction) : direction_(direction) {
        const std::lock_guard lock(server->mutex);
        ++server->made;
        ++server->live;
    }
    ~FakePort() override {
        const std::lock_guard lock(server->mutex);
        --server->live;
    }
    bool failed() const override { return false; }
    unsigned count() override {
        std::unique_lock lock(server->mutex);
        server->answering.wait(lock, [] { return !server->stalled; });
        names_ = direction_ == Direction::Out ? server->destinations : server->sources;
        return unsigned(names_.size());
    }
    std::string name(unsigned index) override { return names_.value(int(index)).toStdString(); }
    bool open(unsigned, const char*) override { return true; }
    RtMidiLink::Sent send(const unsigned char*, std::size_t) override {
        const std::lock_guard lock(server->mutex);
        if (server->failing) return RtMidiLink::Sent::Failed;
        ++server->handed;
        return RtMidiLink::Sent::Ok;
    }
    bool connected() override {
        const std::lock_guard lock(server->mutex);
        ++server->asked;
        return server->reaches;
    }
    std::uint64_t drainedUpTo() override {
        const std::lock_guard lock(server->mutex);
        ++server->readings;
        return server->drained;
    }
    void listen(Arrived, void*) override {}

private:
    Direction direction_;
    QStringList names_;
};

RtMidiLink::Port* makeFake(RtMidiLink::Api, Direction direction, const char*) { return new FakePort(direction); }

class RtMidiClientTest : public ::testing::Test {
protected:
    void SetUp() override { server = &fake; }
    void TearDown() override {
        fake.stall(false);
        client.reset();
        server = nullptr;
    }
    void makeClient(int waitMs) { client = RtMidiPorts::makeClient(RtMidiPorts::Api::Jack, &makeFake, waitMs); }

    FakeServer fake;
    std::unique_ptr<MidiClient> client;
};
}  // namespace

TEST_F(RtMidiClientTest, ListsThroughTwoLastingPortsOfItsOwn) {
    makeClient(60000);
    ASSERT_TRUE(client->isOpen());
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(client->destinationNames(), QStringList{"Synth:in"});
        EXPECT_EQ(client->sourceNames(), QStringList{"Synth:out"});
    }
    {
        const std::lock_guard lock(fake.mutex);
        fake.destinations << QStringLiteral("Other:in");
    }
    EXPECT_EQ(client->destinationNames(), (QStringList{"Synth:in", "Other:in"})) << "each listing asks the server";
    EXPECT_EQ(fake.made, 2) << "one listing port for each direction, kept";

    auto output = client->openDestination(QStringLiteral("Other:in"));
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(fake.made, 3) << "a connection is a port of its own";
    output.reset();
    client.reset();
    EXPECT_EQ(fake.liveNow(), 0) << "the client closes its ports when it ends";
}

TEST_F(RtMidiClientTest, AStalledServerNeverHoldsTheEventLoop) {
    makeClient(50);
    ASSERT_TRUE(client->isOpen());
    ASSERT_EQ(client->destinationNames(), QStringList{"Synth:in"});
    ASSERT_EQ(client->sourceNames(), QStringList{"Synth:out"});

    fake.stall(true);
    // The open waits its bounded time and gives up; the port made for it is
    // still waiting for the server.
    EXPECT_EQ(client->openDestination(QStringLiteral("Synth:in")), nullptr);
    // While that answer is owed nothing more is asked: the lists are the
    // last ones known, at once.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(client->destinationNames(), QStringList{"Synth:in"});
        EXPECT_EQ(client->sourceNames(), QStringList{"Synth:out"});
    }
    {
        const std::lock_guard lock(fake.mutex);
        fake.destinations = QStringList{QStringLiteral("Later:in")};
        EXPECT_EQ(fake.made, 3);
    }

    fake.stall(false);
    // The late port is closed when its answer comes; the client asks again
    // from then on.
    QDeadlineTimer deadline(kHangGuardMs);
    while (client->destinationNames() != QStringList{"Later:in"} && !deadline.hasExpired())
        QCoreApplication::processEvents();
    EXPECT_EQ(client->destinationNames(), QStringList{"Later:in"});
    EXPECT_EQ(fake.liveNow(), 2) << "only the two listing ports are left";
    client.reset();
    EXPECT_EQ(fake.liveNow(), 0);
}

// A transfer asks the output before each program; a send into an output that
// reaches nothing is refused at once, not queued for a server that may never
// come back.
TEST_F(RtMidiClientTest, AnOutputThatReachesNothingTakesNothingAndSaysSo) {
    makeClient(60000);
    const auto output = client->openDestination(QStringLiteral("Synth:in"));
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(output->connected());
    EXPECT_TRUE(output->send(QByteArray::fromHex("B00701")));
    EXPECT_EQ(fake.handed, 1);

    fake.reaches = false;
    EXPECT_FALSE(output->connected());
    EXPECT_FALSE(output->send(QByteArray::fromHex("B00702")));
    EXPECT_EQ(fake.handed, 1);

    fake.reaches = true;
    EXPECT_TRUE(output->send(QByteArray::fromHex("B00703")));
    EXPECT_EQ(fake.handed, 2);
}

// The transport cuts a dump into 3-byte chunks; the output asks whether it
// reaches once a message, not once a chunk (each ask reads the server's graph).
TEST_F(RtMidiClientTest, AnOutputAsksWhetherItReachesOnceAMessage) {
    makeClient(60000);
    const auto output = client->openDestination(QStringLiteral("Synth:in"));
    ASSERT_NE(output, nullptr);
    QByteArray dump(300, char(0x11));
    dump[0] = char(0xF0);
    dump[dump.size() - 1] = char(0xF7);
    fake.asked = 0;
    for (int message = 0; message < 2; ++message)
        for (qsizetype at = 0; at < dump.size(); at += 3) ASSERT_TRUE(output->send(dump.mid(at, 3)));
    EXPECT_TRUE(output->send(QByteArray::fromHex("B00701")));
    EXPECT_EQ(fake.asked, 3) << "two dumps of 100 chunks and one short message";
    QDeadlineTimer deadline(kHangGuardMs);
    while (fake.handed < 3 && !deadline.hasExpired()) QCoreApplication::processEvents();
    EXPECT_EQ(fake.handed, 3) << "all three messages went, whole";
}

// A program counts as gone only once the platform's buffer has surely been
// emptied after it went in: a frozen server may lose what its buffer holds,
// or pass it on when it runs again, so what stays there for as long as a
// refused message may wait may have left.
TEST_F(RtMidiClientTest, AMessageHasLeftOnlyOnceThePlatformsBufferEmptiedAfterIt) {
    makeClient(60000);
    const auto output = client->openDestination(QStringLiteral("Synth:in"));
    ASSERT_NE(output, nullptr);
    const auto sendAndAsk = [&](std::optional<SendFate>& answer) {
        const quint64 mark = output->sendMark();
        ASSERT_TRUE(output->send(QByteArray::fromHex("F0013520F7")));
        output->whenLeft(mark, [&answer](SendFate fate) { answer = fate; });
    };
    const auto waitForAnswer = [](const std::optional<SendFate>& answer) {
        QDeadlineTimer deadline(kHangGuardMs);
        while (!answer && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };

    std::optional<SendFate> first;
    fake.drained = 0;
    sendAndAsk(first);
    QDeadlineTimer handed(kHangGuardMs);
    while (fake.handed < 1 && !handed.hasExpired()) QCoreApplication::processEvents();
    for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
    EXPECT_FALSE(first) << "handed to the platform is not yet gone";
    fake.drained = 1;
    waitForAnswer(first);
    EXPECT_EQ(first, std::optional<SendFate>(SendFate::Left));

    std::optional<SendFate> second;  // the server froze with it in its buffer
    sendAndAsk(second);
    waitForAnswer(second);
    EXPECT_EQ(second, std::optional<SendFate>(SendFate::MayHaveLeft));

    std::optional<SendFate> third;  // the platform's port went while it waited for its turn
    fake.failing = true;
    sendAndAsk(third);
    waitForAnswer(third);
    EXPECT_EQ(third, std::optional<SendFate>(SendFate::NotLeft));
}

// A drop of sixteen programs sends each once the one before has left. Each
// one's answer sends the next at once; that one must not be counted as gone
// on a reading of the platform taken before it went in: each program leaves
// only once the server ran the cycles after its own hand-over.
TEST_F(RtMidiClientTest, EachProgramOfADropLeavesOnlyOnceTheBufferEmptiedAfterItsOwnHandOver) {
    makeClient(60000);
    const auto output = client->openDestination(QStringLiteral("Synth:in"));
    ASSERT_NE(output, nullptr);
    MidiPorts::setOutput(output);
    fake.drained = 0;
    constexpr int kBank = 3;
    std::vector<ProgramTransfer::Write> writes;
    for (int p = 0; p < 16; ++p) {
        auto program = std::make_shared<QRN_program>();
        program->INITIALIZE();
        program->SetNameA(QStringLiteral("Dropped %1").arg(p));
        writes.push_back({program, kBank, p});
    }
    int landed = 0;
    ProgramTransfer::writeEach(std::move(writes), [&](const ProgramTransfer::Write& w) {
        EXPECT_EQ(w.slot, landed);
        ++landed;
    });
    const auto waitFor = [](const auto& done) {
        QDeadlineTimer deadline(kHangGuardMs);
        while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    };
    for (int n = 1; n <= 16; ++n) {
        ASSERT_TRUE(waitFor([&] { return fake.handed == n; })) << "program " << n << " never went";
        const int readings = fake.readings;
        ASSERT_TRUE(waitFor([&] { return fake.readings >= readings + 3; })) << "the output stopped looking";
        EXPECT_EQ(landed, n - 1) << "program " << n << " counted as gone before the server ran after it";
        EXPECT_EQ(fake.handed, n) << "the next program waits for this one";
        fake.drained = std::uint64_t(n);  // the server ran the cycles after it
        ASSERT_TRUE(waitFor([&] { return landed == n; })) << "program " << n;
    }
    EXPECT_EQ(Declaration_Module::TX5_PROG[kBank][15]->trimName(), QStringLiteral("Dropped 15"));
    MidiPorts::setOutput(nullptr);
}
