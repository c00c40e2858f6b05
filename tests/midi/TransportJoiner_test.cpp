// What a real output does before the platform: SysEx chunks joined into whole
// messages, and messages paced into a small buffer in order.

#include "TransportFixture.h"

#include "midi/MidiOutQueue.h"

TEST(TransportJoinerTest, ChunksOfEverySizeGiveBackTheWholeMessage) {
    QByteArray dump(4695, '\x33');
    dump[0] = char(0xF0);
    dump[4694] = char(0xF7);
    for (int chunk : {3, 12, 128, 4695}) {
        SysexJoiner joiner;
        QList<QByteArray> whole;
        for (int at = 0; at < dump.size(); at += chunk) whole += joiner.feed(dump.mid(at, chunk));
        ASSERT_EQ(whole.size(), 1) << chunk;
        EXPECT_EQ(whole.first(), dump) << chunk;
    }
}

TEST(TransportJoinerTest, ShortMessagesPassAndAnUnfinishedSysexIsDropped) {
    SysexJoiner j;
    EXPECT_EQ(j.feed(hex("B06301")), QList<QByteArray>{hex("B06301")});
    EXPECT_TRUE(j.feed(hex("F00135")).isEmpty());
    EXPECT_EQ(j.feed(hex("F8")), QList<QByteArray>{hex("F8")});  // real time inside: passed on
    EXPECT_EQ(j.feed(hex("C005")), QList<QByteArray>{hex("C005")});
    EXPECT_EQ(j.droppedMessages(), 1);
    EXPECT_TRUE(j.feed(hex("0203F7")).isEmpty());  // nothing left to finish
    // Two messages in one send come out as two.
    EXPECT_EQ(j.feed(hex("F001F7F002F7")), (QList<QByteArray>{hex("F001F7"), hex("F002F7")}));
}

TEST(TransportPacerTest, KeepsOrderWithinTheBudgetAndOffersARefusalAgain) {
    QList<QByteArray> sent;
    int refuseNext = 1;
    MidiSendPacer pacer(
        [&](const QByteArray& m) {
            if (m.startsWith('\x02') && refuseNext-- > 0) return false;
            sent << m;
            return true;
        },
        MidiSendPacer::Budget{100, 20, 5});
    pacer.enqueue(QByteArray(60, '\x01'));
    pacer.enqueue(QByteArray(60, '\x02'));  // over the budget of this slice: waits
    pacer.enqueue(QByteArray(10, '\x03'));
    EXPECT_EQ(sent.size(), 1);
    ASSERT_TRUE(waitFor([&] { return sent.size() == 3; }));
    EXPECT_TRUE(sent[1].startsWith('\x02'));
    EXPECT_TRUE(sent[2].startsWith('\x03'));
    EXPECT_EQ(pacer.refusals(), 1);
    EXPECT_EQ(pacer.pendingMessages(), 0);
}

TEST(TransportPacerTest, APlatformThatKeepsRefusingLosesWhatWaitsInsteadOfBeingOfferedItForEver) {
    QList<QByteArray> sent;
    bool refusing = true;
    MidiSendPacer pacer(
        [&](const QByteArray& m) {
            if (refusing) return false;
            sent << m;
            return true;
        },
        MidiSendPacer::Budget{100, 20, 5, 100});
    pacer.enqueue(hex("B06301"));
    pacer.enqueue(hex("B06264"));
    ASSERT_TRUE(waitFor([&] { return pacer.pendingMessages() == 0; }, 5000));
    EXPECT_EQ(pacer.droppedMessages(), 2);
    EXPECT_GE(pacer.refusals(), 2) << "offered again before it gave up";
    // Once the platform takes again, what comes next goes at once.
    refusing = false;
    pacer.enqueue(hex("B00601"));
    EXPECT_EQ(sent, QList<QByteArray>{hex("B00601")});
}
