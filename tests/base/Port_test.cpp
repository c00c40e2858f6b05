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

// The census names the area whose install put each receiver in place, once
// per receiver, and forgets it with the receiver.
TEST(Port, EachReceiverKeepsTheAreaWhoseInstallPutItThere) {
    Recorder windowOwn;
    static Recorder librarian, bankManager;
    Registration own = lampPort.install(windowOwn);
    EXPECT_EQ(lampPort.answeringAreas(), "-") << "installed outside any area";
    Registration library = PortCensus::installArea("Library", [] { return lampPort.install(librarian); });
    Registration banks = PortCensus::installArea("Banks", [] {
        // An area's install that calls another install function: still its area.
        std::vector<Registration> parts;
        parts.push_back(lampPort.install(bankManager));
        parts.push_back(lampPort.install(bankManager));
        return together(std::move(parts));
    });
    EXPECT_EQ(PortCensus::installingArea(), nullptr);
    EXPECT_EQ(lampPort.answeringAreas(), "-, Library, Banks, Banks") << "a receiver installed twice shows twice";
    banks.release();
    EXPECT_EQ(lampPort.answeringAreas(), "-, Library");
    own.release();
    library.release();
    EXPECT_EQ(lampPort.answeringAreas(), "");
}

TEST(Port, AnAreaInstallThatThrowsLeavesNoAreaSet) {
    EXPECT_THROW(PortCensus::installArea("Broken", []() -> Registration { throw 1; }), int);
    Recorder r;
    Registration reg = lampPort.install(r);
    EXPECT_EQ(lampPort.answeringAreas(), "-");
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
