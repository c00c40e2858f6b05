// Packets from the platform's thread reach the event loop in arrival order,
// in slices that give the loop back between them.

#include "TransportFixture.h"

#include "midi/MidiInputPump.h"

#include <QElapsedTimer>
#include <QTimer>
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
    ASSERT_TRUE(waitFor([&] { return int(got.size()) == kPackets; }, 10000));
    std::vector<int> expected(kPackets);
    for (int i = 0; i < kPackets; ++i) expected[i] = i;
    EXPECT_EQ(got, expected);
    EXPECT_GT(pump.slices(), 1);
    EXPECT_GT(ticks, 1);  // the loop ran other work between the slices
}
