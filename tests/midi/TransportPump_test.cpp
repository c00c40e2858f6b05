// Packets from the platform's thread reach the event loop in arrival order,
// in slices that give the loop back between them.

#include "TransportFixture.h"

#include "midi/MidiInputPump.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <stdexcept>
#include <thread>

TEST(TransportPumpTest, PacketsFromAnotherThreadArriveInOrderInSeveralSlices) {
    std::vector<int> got;
    MidiInputPump pump([&](const QByteArray& p) {
        got.push_back(p.toInt());
        QElapsedTimer busy;  // a slow handler, so a burst needs several slices
        busy.start();
        while (busy.nsecsElapsed() < 100'000) {
        }
    });
    constexpr int kPackets = 300;
    std::thread platform([&] {
        for (int i = 0; i < kPackets; ++i) pump.push(QByteArray::number(i));
    });
    platform.join();
    int ticks = 0;
    QTimer frame;
    QObject::connect(&frame, &QTimer::timeout, [&] { ++ticks; });
    frame.start(0);
    ASSERT_TRUE(waitFor([&] { return int(got.size()) == kPackets; }));
    std::vector<int> expected(kPackets);
    for (int i = 0; i < kPackets; ++i) expected[i] = i;
    EXPECT_EQ(got, expected);
    EXPECT_GT(pump.slices(), 1);
    EXPECT_GT(ticks, 1);  // the loop ran other work between the slices
}

TEST(TransportPumpTest, APacketIsHandledToItsEndEvenThroughAModalLoop) {
    QStringList order;
    MidiInputPump* self = nullptr;
    MidiInputPump pump([&](const QByteArray& p) {
        order << "begin " + QString::fromLatin1(p);
        if (p == "1") {
            self->push("2");
            QEventLoop modal;  // what a message box does while it is open
            QTimer::singleShot(30, &modal, &QEventLoop::quit);
            modal.exec();
        }
        if (p == "3") throw std::runtime_error("handler failed");
        order << "end " + QString::fromLatin1(p);
    });
    self = &pump;
    pump.push("1");
    pump.push("3");
    pump.push("4");
    ASSERT_TRUE(waitFor([&] { return order.contains("end 2"); }));
    // Arrival order is kept, nothing starts inside "1", and the failing "3" stops nothing after it.
    EXPECT_EQ(order, (QStringList{"begin 1", "end 1", "begin 3", "begin 4", "end 4", "begin 2", "end 2"}));
}
