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

using Offer = MidiSendPacer::Offer;

TEST(TransportPacerTest, KeepsOrderWithinTheBudgetAndOffersARefusalAgain) {
    QList<QByteArray> sent;
    int refuseNext = 1;
    MidiSendPacer pacer(
        [&](const QByteArray& m) {
            if (m.startsWith('\x02') && refuseNext-- > 0) return Offer::Refused;
            sent << m;
            return Offer::Taken;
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
            if (refusing) return Offer::Refused;
            sent << m;
            return Offer::Taken;
        },
        MidiSendPacer::Budget{100, 20, 5, 100});
    pacer.enqueue(hex("B06301"));
    pacer.enqueue(hex("B06264"));
    ASSERT_TRUE(waitFor([&] { return pacer.pendingMessages() == 0; }));
    EXPECT_EQ(pacer.droppedMessages(), 2);
    EXPECT_GE(pacer.refusals(), 2) << "offered again before it gave up";
    // Once the platform takes again, what comes next goes at once.
    refusing = false;
    pacer.enqueue(hex("B00601"));
    EXPECT_EQ(sent, QList<QByteArray>{hex("B00601")});
}

// "Queued" is not "left": whoever waits hears Left only once the platform
// took everything queued before, NotLeft when the pacer gave up on it or
// ended with it still waiting.
TEST(TransportPacerTest, TellsWhoWaitsWhetherWhatWasQueuedLeft) {
    bool taking = false;
    QList<QByteArray> sent;
    auto pacer = std::make_unique<MidiSendPacer>(
        [&](const QByteArray& m) {
            if (!taking) return Offer::Refused;
            sent << m;
            return Offer::Taken;
        },
        MidiSendPacer::Budget{100, 20, 5});
    std::vector<SendFate> heard;
    auto listen = [&] { pacer->whenLeft([&](SendFate fate) { heard.push_back(fate); }); };

    pacer->enqueue(hex("B06301"));
    listen();
    EXPECT_TRUE(heard.empty()) << "refused: it waits, and so does whoever listens";
    taking = true;
    ASSERT_TRUE(waitFor([&] { return heard.size() == 1; }));
    EXPECT_EQ(heard.back(), SendFate::Left);
    EXPECT_EQ(sent, QList<QByteArray>{hex("B06301")});

    listen();  // nothing waits: heard at once
    EXPECT_EQ(heard, (std::vector<SendFate>{SendFate::Left, SendFate::Left}));

    // Patient until the platform stops taking, so the first message's Left
    // never races the give-up on a slow machine; impatient from then on.
    taking = false;
    pacer->setGiveUpMs(100);
    pacer->enqueue(hex("B06264"));
    listen();
    ASSERT_TRUE(waitFor([&] { return heard.size() == 3; }));
    EXPECT_EQ(heard.back(), SendFate::NotLeft) << "given up on";

    pacer->enqueue(hex("B00601"));
    listen();
    pacer.reset();  // the port closes with it still waiting
    ASSERT_TRUE(waitFor([&] { return heard.size() == 4; }));
    EXPECT_EQ(heard.back(), SendFate::NotLeft);
}

// A message the platform fails (its port went while the message waited for
// its slice) did not leave, nor did what waits behind it; what was taken
// before it in the same turn did.
TEST(TransportPacerTest, AFailedMessageDidNotLeaveNorDidWhatWaitsBehindIt) {
    QList<QByteArray> sent;
    MidiSendPacer pacer(
        [&](const QByteArray& m) {
            if (m.startsWith('\x02')) return Offer::Failed;
            sent << m;
            return Offer::Taken;
        },
        MidiSendPacer::Budget{100, 20, 5});
    std::vector<std::pair<int, SendFate>> heard;
    const auto listen = [&](int who) { pacer.whenLeft([&, who](SendFate f) { heard.emplace_back(who, f); }); };
    pacer.enqueue(QByteArray(60, '\x01'));
    pacer.enqueue(QByteArray(60, '\x09'));  // over this slice's budget: the next slice takes it
    listen(1);
    pacer.enqueue(QByteArray(10, '\x02'));
    listen(2);
    pacer.enqueue(QByteArray(10, '\x03'));
    listen(3);
    ASSERT_TRUE(waitFor([&] { return heard.size() == 3; }));
    EXPECT_EQ(heard, (std::vector<std::pair<int, SendFate>>{
                         {1, SendFate::Left}, {2, SendFate::NotLeft}, {3, SendFate::NotLeft}}));
    EXPECT_EQ(sent.size(), 2);
    EXPECT_EQ(pacer.droppedMessages(), 2);
    EXPECT_EQ(pacer.refusals(), 0) << "a failure is not offered again";
}

// What the platform took has left once it vouches for it: each waiter hears
// Left only from a reading of the platform taken after its own message went,
// and MayHaveLeft when the platform does not vouch within the patience, or
// the pacer ends first.
TEST(TransportPacerTest, ATakenMessageLeavesOnceThePlatformVouchesForIt) {
    quint64 taken = 0, vouched = 0;
    int readings = 0;
    auto pacer = std::make_unique<MidiSendPacer>(
        [&](const QByteArray&) {
            ++taken;
            return Offer::Taken;
        },
        // Never giving up until the stall below (HangGuard.h).
        MidiSendPacer::Budget{1 << 20, 1, 1, kBeyondGuardMs, 1},
        [&] {
            ++readings;
            return vouched;
        });
    std::vector<SendFate> heard;
    // Each answer sends the next message at once, as a transfer does.
    std::function<void()> sendNext = [&] {
        pacer->enqueue(hex("F00102F7"));
        pacer->whenLeft([&](SendFate f) {
            heard.push_back(f);
            if (heard.size() < 3) sendNext();
        });
    };
    sendNext();
    for (quint64 n = 1; n <= 3; ++n) {
        ASSERT_TRUE(waitFor([&] { return taken == n; }));
        const int before = readings;
        ASSERT_TRUE(waitFor([&] { return readings >= before + 3; })) << "the platform is asked again";
        EXPECT_EQ(heard.size(), n - 1) << "message " << n << " is not vouched for yet";
        vouched = taken;  // the platform's buffer emptied after it
        ASSERT_TRUE(waitFor([&] { return heard.size() == n; }));
        EXPECT_EQ(heard.back(), SendFate::Left);
    }

    // The platform stalls with it in its buffer: only then is the pacer's
    // patience short, so that no message before it is given up on while the
    // case looks whether the platform is asked again.
    pacer->setGiveUpMs(200);
    pacer->enqueue(hex("F00103F7"));
    pacer->whenLeft([&](SendFate f) { heard.push_back(f); });
    ASSERT_TRUE(waitFor([&] { return heard.size() == 4; }));
    EXPECT_EQ(heard.back(), SendFate::MayHaveLeft);

    pacer->enqueue(hex("F00104F7"));
    pacer->whenLeft([&](SendFate f) { heard.push_back(f); });
    pacer.reset();  // the port closes before the platform vouched
    ASSERT_TRUE(waitFor([&] { return heard.size() == 5; }));
    EXPECT_EQ(heard.back(), SendFate::MayHaveLeft);
}

// The memory port's ledger: a send refused after the mark did not leave,
// though nothing waits in the queue; nor did one the platform failed at once.
TEST(TransportPacerTest, ASendRefusedOrFailedAfterTheMarkDidNotLeave) {
    bool failing = false;
    SendLedger ledger([&](const QByteArray&) { return failing ? Offer::Failed : Offer::Taken; },
                      MidiSendPacer::Budget{});
    std::vector<SendFate> heard;
    const auto listen = [&](quint64 mark) { ledger.whenLeft(mark, [&](SendFate f) { heard.push_back(f); }); };
    const quint64 before = ledger.mark();
    EXPECT_FALSE(ledger.give(hex("F00102"), false));
    listen(before);
    const quint64 after = ledger.mark();
    EXPECT_TRUE(ledger.give(hex("F00102F7"), true));
    listen(after);
    failing = true;
    const quint64 beforeFailure = ledger.mark();
    EXPECT_TRUE(ledger.give(hex("F00103F7"), true));
    listen(beforeFailure);
    ASSERT_TRUE(waitFor([&] { return heard.size() == 3; }));
    EXPECT_EQ(heard, (std::vector<SendFate>{SendFate::Left, SendFate::NotLeft, SendFate::NotLeft}))
        << "the refused and the failed one are told on a later turn";
}
