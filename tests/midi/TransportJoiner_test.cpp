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

// "Queued" is not "left": whoever waits hears true only once the platform
// took everything queued before, false when the pacer gave up on it or ended
// with it still waiting.
TEST(TransportPacerTest, TellsWhoWaitsWhetherWhatWasQueuedLeft) {
    bool taking = false;
    QList<QByteArray> sent;
    auto pacer = std::make_unique<MidiSendPacer>(
        [&](const QByteArray& m) {
            if (!taking) return false;
            sent << m;
            return true;
        },
        MidiSendPacer::Budget{100, 20, 5, 100});
    std::vector<int> heard;  // 1 left, 0 did not
    auto listen = [&] { pacer->whenLeft([&](bool left) { heard.push_back(left); }); };

    pacer->enqueue(hex("B06301"));
    listen();
    EXPECT_TRUE(heard.empty()) << "refused: it waits, and so does whoever listens";
    taking = true;
    ASSERT_TRUE(waitFor([&] { return heard.size() == 1; }));
    EXPECT_EQ(heard.back(), 1);
    EXPECT_EQ(sent, QList<QByteArray>{hex("B06301")});

    listen();  // nothing waits: heard at once
    EXPECT_EQ(heard, (std::vector<int>{1, 1}));

    taking = false;
    pacer->enqueue(hex("B06264"));
    listen();
    ASSERT_TRUE(waitFor([&] { return heard.size() == 3; }, 5000));
    EXPECT_EQ(heard.back(), 0) << "given up on";

    pacer->enqueue(hex("B00601"));
    listen();
    pacer.reset();  // the port closes with it still waiting
    ASSERT_TRUE(waitFor([&] { return heard.size() == 4; }));
    EXPECT_EQ(heard.back(), 0);
}

// The memory port's ledger: a send refused after the mark did not leave,
// though nothing waits in the queue.
TEST(TransportPacerTest, ASendRefusedAfterTheMarkDidNotLeave) {
    SendLedger ledger([](const QByteArray&) { return true; }, MidiSendPacer::Budget{});
    std::vector<int> heard;
    const quint64 before = ledger.mark();
    EXPECT_FALSE(ledger.give(hex("F00102"), false));
    ledger.whenLeft(before, [&](bool left) { heard.push_back(left); });
    const quint64 after = ledger.mark();
    EXPECT_TRUE(ledger.give(hex("F00102F7"), true));
    ledger.whenLeft(after, [&](bool left) { heard.push_back(left); });
    ASSERT_TRUE(waitFor([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<int>{1, 0})) << "the refused one is told on a later turn";
}
