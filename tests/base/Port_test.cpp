#include "base/Port.h"
#include "base/StateReset.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class Lamp {
public:
    virtual ~Lamp() = default;
    virtual int light(int v) { return -v; }
};

class Recorder : public Lamp {
public:
    int light(int v) override { return seen = v; }
    int seen = 0;
};

Port<Lamp> lampPort;

}  // namespace

TEST(Port, DefaultThenInstalledThenBackWhenTheRegistrationEnds) {
    EXPECT_EQ(lampPort().light(3), -3);
    {
        Recorder r;
        Registration reg = lampPort.install(r);
        EXPECT_EQ(lampPort().light(4), 4);
        EXPECT_EQ(r.seen, 4);
    }
    EXPECT_FALSE(lampPort.installed());
    EXPECT_EQ(lampPort().light(5), -5);
}

TEST(Port, NestedRegistrationsRestoreThePreviousReceiver) {
    Recorder outer, inner;
    Registration a = lampPort.install(outer);
    {
        Registration b = lampPort.install(inner);
        lampPort().light(1);
    }
    lampPort().light(2);
    EXPECT_EQ(inner.seen, 1);
    EXPECT_EQ(outer.seen, 2);
}

TEST(Port, ARegistrationEndingOutOfOrderNeverLeavesItsReceiverInstalled) {
    Recorder first, second;
    Registration a = lampPort.install(first);
    Registration b = lampPort.install(second);
    a.release();  // the older one ends first
    lampPort().light(1);
    EXPECT_EQ(second.seen, 1);
    b.release();  // `first` is gone: the default answers, not `first`
    EXPECT_FALSE(lampPort.installed());
    EXPECT_EQ(lampPort().light(2), -2);
    EXPECT_EQ(first.seen, 0);
}

TEST(Port, OwnedReceiverLivesAsLongAsItsRegistrationAndMovesWithIt) {
    auto shared = std::make_shared<Recorder>();
    std::weak_ptr<Recorder> watch = shared;
    Registration moved;
    {
        Registration reg = lampPort.install(std::move(shared));
        moved = std::move(reg);
    }
    EXPECT_TRUE(lampPort.installed());
    EXPECT_FALSE(watch.expired());
    moved.release();
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(lampPort.installed());
}

// Ports are program-wide; a registration kept by another long-lived object
// may end after its port is gone.
TEST(Port, ARegistrationEndingAfterItsPortDoesNothing) {
    auto port = std::make_unique<Port<Lamp>>();
    auto lamp = std::make_shared<Recorder>();
    Registration reg = port->install(lamp);
    port.reset();
    reg.release();
    EXPECT_FALSE(reg.active());
    EXPECT_EQ(lamp.use_count(), 1);  // the port's hold on it went with the port
}

TEST(StateReset, RunsResetsInOrder) {
    // Static: the resets stay registered for the rest of the process.
    static std::vector<int> ran;
    ran.clear();
    StateReset::add(
        "second", [] { ran.push_back(2); }, 5);
    StateReset::add(
        "first", [] { ran.push_back(1); }, -5);
    StateReset::resetAll();
    ASSERT_GE(ran.size(), 2u);
    EXPECT_EQ(ran.front(), 1);
    EXPECT_EQ(ran.back(), 2);
}
