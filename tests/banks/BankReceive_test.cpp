// Bank receives against the simulated instrument, the receive's timers driven
// tick by tick.
#include "TransferFixture.h"

using namespace Declaration_Module;
using Slot = QPair<int, int>;

// Types 0 to 15 name USER banks 1 to G and 16 to 31 the FACTORY banks; 33, 44 and 55 give
// multi-bank texts ending in a space, while 32 is invalid. The slider pause is 10 times the value
// plus 1: 1 gives 11 and 100 gives 1001.
TEST(BankReceive, CaptionsAndStartTexts) {
    struct Case {
        int type;
        const char* caption;
        const char* status;
    } cases[] = {
        {0, "Receive Program Bank USER 1", "Requesting Program Bank USER 1"},
        {9, "Receive Program Bank USER A", "Requesting Program Bank USER A"},
        {25, "Receive Program Bank FACTORY A", "Requesting Program Bank FACTORY A"},
        {33, "Receive Program User Banks", "Requesting User Program Banks "},
        {44, "Receive Program Factory Banks", "Requesting Factory Program Banks "},
        {55, "Receive Program ZERU 5 Banks", "Requesting ZERU 5 Program Banks "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BankReceive::caption(c.type), QString::fromLatin1(c.caption)) << c.type;
        EXPECT_EQ(BankReceive::startStatus(c.type), QString::fromLatin1(c.status)) << c.type;
    }
    EXPECT_FALSE(BankReceive::validType(32));
    EXPECT_EQ(BankReceive::pauseForSlider(1), 11);
    EXPECT_EQ(BankReceive::pauseForSlider(100), 1001);
}

// A full run requests each of the 512 slots exactly once, ending at (31,15), and fills the mirror
// without touching the edit buffer.
TEST(BankReceive, AllBanksFillEverySlotOnce) {
    SimRig rig;
    RecordingReceiveView view;
    const QByteArray edit = EVL_EDIT->Data;
    ReceiveRun run(view);
    run.ShowREC(BankReceive::kAll);
    drive(run);
    for (int b = 0; b < 32; ++b)
        for (int p = 0; p < 16; ++p) ASSERT_EQ(TX5_PROG[size_t(b)][size_t(p)]->Data, rig.sim.program(b, p)) << b << p;
    EXPECT_EQ(rig.requests().size(), 512);
    EXPECT_EQ(rig.requests().last(), Slot(31, 15));
    EXPECT_EQ(view.completed, 1);
    // At completion the view is closed once and its progress reads 16, nothing was asked,
    // Receive_ON is cleared and both timers are stopped.
    EXPECT_EQ(view.progress, 16);
    EXPECT_TRUE(rig.prompt->asked.isEmpty());
    EXPECT_EQ(EVL_EDIT->Data, edit);
    EXPECT_FALSE(Program_Module::state().Receive_ON);
    EXPECT_FALSE(run.pacer().isActive() || run.watchdog().isActive());
}

TEST(BankReceive, AnUnansweredRequestAsksWhetherToRequestAgainAndOkDoes) {
    SimRig rig;
    // The simulated instrument drops the request for (3,4), so the watchdog stays armed after it
    // is sent.
    rig.dropped = {{3, 4}};
    rig.prompt->threeButtonAnswers = {1};  // OK
    RecordingReceiveView view;
    ReceiveRun run(view);
    run.ShowREC(3);
    drive(run, 4);  // (3, 0) to (3, 3) answered, (3, 4) asked for
    ASSERT_EQ(rig.requests().last(), Slot(3, 4));
    ASSERT_TRUE(run.watchdog().isActive());
    rig.dropped.clear();  // the instrument answers the second request

    // The watchdog firing asks kAskAgain with two of the three buttons shown; answer 1 (OK)
    // resends (3,4), which is answered now, so the run completes after a single question.
    run.watchdog().fireNow();
    ASSERT_EQ(rig.prompt->asked, QStringList{BankReceive::kAskAgain});
    EXPECT_EQ(rig.prompt->buttonsShown.back(), (Seams::ThreeButtons{true, true, false}));
    EXPECT_EQ(rig.requests().count(Slot(3, 4)), 2) << "OK sends the same request again";
    drive(run);
    for (int p = 0; p < 16; ++p) EXPECT_EQ(TX5_PROG[3][size_t(p)]->Data, rig.sim.program(3, p)) << p;
    EXPECT_EQ(view.completed, 1);
    EXPECT_EQ(rig.prompt->asked.size(), 1);
}

TEST(BankReceive, CancelOnTheQuestionHaltsTheRunWhereItStood) {
    // Whatever the instrument does wrong (silence, garbage, a reply for another slot), the
    // watchdog is armed from the first request at 1200 ms, and the unqueued answer cancels.
    for (auto behaviour : {ZeruSim::Behaviour::Silent, ZeruSim::Behaviour::Garbage, ZeruSim::Behaviour::OtherSlot}) {
        SimRig rig;
        rig.sim.setBehaviour(behaviour);
        const auto before = snapshotState();
        RecordingReceiveView view;
        ReceiveRun run(view);
        run.ShowREC(BankReceive::kAll);
        EXPECT_TRUE(run.watchdog().isActive()) << "the first request is guarded too";
        EXPECT_EQ(run.watchdog().interval(), 1200);
        // After Cancel the run keeps Receive_ON and its type so a late reply can still resume it,
        // but timers stop and no state or status changes.
        const QString status = view.status;
        drive(run);  // the question is answered Cancel
        EXPECT_EQ(rig.prompt->asked, QStringList{BankReceive::kAskAgain});
        EXPECT_FALSE(run.pacer().isActive() || run.watchdog().isActive());
        EXPECT_TRUE(Program_Module::state().Receive_ON) << "the halted run waits for a late reply";
        EXPECT_EQ(MidiTransport::state().Receive_TYPE, BankReceive::kAll) << "and keeps its type";
        EXPECT_EQ(snapshotState(), before) << "nothing is stored in a slot it was not asked for";
        EXPECT_EQ(rig.requests().size(), 1) << "nothing is asked again";
        EXPECT_EQ(view.status, status) << "the window keeps its status";
        EXPECT_EQ(view.completed, 0);
    }
}

namespace {
// A run of `type` halted by Cancel on the question for `program` of its
// first bank, whose reply the instrument holds back.
void haltAt(SimRig& rig, ReceiveRun& run, int type, int program) {
    // Replies are held back, so the request for `program` gets no answer and the forced watchdog
    // tick asks the question, which Cancel closes.
    rig.holdReplies = true;
    run.ShowREC(type);
    answerUntilAskedFor(rig, run, program);
    run.watchdog().fireNow();  // no answer in time; Cancel
}
}  // namespace

TEST(BankReceive, AReplyAfterCancelResumesTheRun) {
    SimRig rig;
    RecordingReceiveView view;
    ReceiveRun run(view);
    const QByteArray edit = EVL_EDIT->Data;
    // Halted at (6,4): requests 0 to 4 are (6,0) to (6,4), so the resumed run's requests start at
    // index 5.
    haltAt(rig, run, 6, 4);
    ASSERT_EQ(rig.requests().last(), Slot(6, 4));
    ASSERT_FALSE(run.pacer().isActive() || run.watchdog().isActive());

    rig.holdReplies = false;
    // Releasing the held reply stores (6,4) in the mirror and restarts pacing, and drive takes the
    // run on from (6,5).
    rig.release();  // the late answer for (6, 4)
    EXPECT_EQ(TX5_PROG[6][4]->Data, rig.sim.program(6, 4));
    EXPECT_EQ(EVL_EDIT->Data, edit) << "a reply of the run never becomes the edit buffer";
    drive(run);
    EXPECT_EQ(
        rig.requests().mid(5),
        (QList<Slot>{{6, 5}, {6, 6}, {6, 7}, {6, 8}, {6, 9}, {6, 10}, {6, 11}, {6, 12}, {6, 13}, {6, 14}, {6, 15}}));
    EXPECT_EQ(view.completed, 1);
}

TEST(BankReceive, CloseAfterCancelDropsTheLateReply) {
    SimRig rig;
    RecordingReceiveView view;
    ReceiveRun run(view);
    // Closing the halted window clears Receive_ON, so the reply released afterwards changes
    // nothing.
    haltAt(rig, run, 2, 7);
    const auto before = snapshotState();
    run.close();
    EXPECT_FALSE(Program_Module::state().Receive_ON);
    rig.release();  // the answer for (2, 7), after the window has gone
    EXPECT_EQ(snapshotState(), before) << "the late reply lands neither in the mirror nor in the edit buffer";
}

// Start after Cancel runs the window's own type again from its first program.
TEST(BankReceive, StartAfterCancelRunsTheSameTypeAgain) {
    // Rerun after Cancel at program 3: the four earlier requests (first,0) to (first,3) precede
    // it, so the new ones begin at index 4.
    for (const int type : {6, BankReceive::kAllUser, BankReceive::kAllFactory}) {
        SimRig rig;
        RecordingReceiveView view;
        ReceiveRun run(view);
        haltAt(rig, run, type, 3);
        // Discarding the held reply means only the restarted run can fill slots.
        rig.held.clear();  // the instrument never answers that one

        rig.holdReplies = false;
        const qsizetype shown = view.statuses.size();
        run.REC_Action();  // Start
        EXPECT_TRUE(view.statuses.mid(shown).contains(BankReceive::startStatus(type))) << type;
        drive(run, 40);
        const int first = BankReceive::firstBank(type);
        QList<Slot> again;
        for (int p = 0; p < 16; ++p) again << Slot(first, p);
        again << Slot(first + 1, 0);
        // A single bank ends after its 16th program, clears its type to 0 and completes;
        // multi-bank runs go on into the next bank and keep their type.
        if (type == 6) again.removeLast();
        EXPECT_EQ(rig.requests().mid(4, again.size()), again) << type;
        EXPECT_EQ(MidiTransport::state().Receive_TYPE, type == 6 ? 0 : type) << type;
        EXPECT_EQ(view.completed, type == 6 ? 1 : 0) << type;
    }
}

TEST(BankReceive, CloseMidRunStopsEverythingAndDropsTheLateReply) {
    SimRig rig;
    RecordingReceiveView view;
    auto run = std::make_unique<ReceiveRun>(view);
    run->ShowREC(BankReceive::kAll);
    // The first request goes out at ShowREC, five ticks send (0,1) to (0,5), and the sixth sends
    // (0,6) with its reply held.
    for (int i = 0; i < 5; ++i) run->pacer().fireNow();
    rig.holdReplies = true;
    run->pacer().fireNow();  // (0, 6) asked, its answer on its way
    const auto before = snapshotState();
    const int curBank = Program_Module::Cur_SBn, curProg = Program_Module::Cur_SPr;
    const auto asked = rig.requests().size();

    // Close stops both timers and clears Receive_ON and Receive_TYPE before the run object itself
    // is destroyed.
    run->close();
    EXPECT_FALSE(run->pacer().isActive());
    EXPECT_FALSE(run->watchdog().isActive());
    EXPECT_FALSE(Program_Module::state().Receive_ON);
    EXPECT_EQ(MidiTransport::state().Receive_TYPE, 0);
    run.reset();

    // The late reply after destruction leaves mirror, edit buffer and current bank and program
    // untouched, and sends nothing further.
    rig.release();
    EXPECT_EQ(snapshotState(), before) << "the late reply neither lands in the mirror nor in the edit buffer";
    EXPECT_EQ(Program_Module::Cur_SBn, curBank);
    EXPECT_EQ(Program_Module::Cur_SPr, curProg);
    EXPECT_EQ(rig.requests().size(), asked) << "nothing more is asked for";

    // A request of the user's own afterwards is answered as always.
    rig.holdReplies = false;
    // A plain dump request afterwards still lands in the edit buffer, so the late-reply filter
    // does not outlive the closed run.
    KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestProgram, 0, 6);
    EXPECT_EQ(EVL_EDIT->Data, rig.sim.program(0, 6));
}

TEST(BankReceive, StartStopsTheRunningTimersAndBeginsAtProgramZero) {
    SimRig rig;
    RecordingReceiveView view;
    ReceiveRun run(view);
    run.ShowREC(5);
    for (int i = 0; i < 4; ++i) run.pacer().fireNow();
    ASSERT_TRUE(run.pacer().isActive());
    rig.holdReplies = true;
    // Start mid-run stops the pacer so the previous run's pending request is never sent, resends
    // (5,0) under the watchdog, and resets progress to 0.
    run.REC_Action();
    EXPECT_FALSE(run.pacer().isActive()) << "the pending request of the run before is not sent";
    EXPECT_TRUE(run.watchdog().isActive());
    EXPECT_EQ(rig.requests().last(), Slot(5, 0));
    EXPECT_EQ(view.progress, 0);
}

TEST(BankReceive, NoOutputNoRun) {
    SimRig rig;
    MidiPorts::setOutput(nullptr);
    RecordingReceiveView view;
    ReceiveRun run(view);
    // Without an output the run never starts: no flag, no timer, no request, only a status text.
    run.ShowREC(0);
    EXPECT_FALSE(run.running());
    EXPECT_FALSE(Program_Module::state().Receive_ON);
    EXPECT_FALSE(run.watchdog().isActive());
    EXPECT_EQ(view.status, QStringLiteral("No MIDI output is open: nothing was requested."));
    EXPECT_TRUE(rig.requests().isEmpty());
}

TEST(BankReceive, ThePauseSetsThePacingTimer) {
    SimRig rig;
    RecordingReceiveView view;
    ReceiveRun run(view);
    // Slider 7 gives a 71 ms pacer; after ShowREC (0,0) is already sent and (0,1) waits as
    // pending.
    run.setPauseMs(BankReceive::pauseForSlider(7));
    run.ShowREC(0);
    EXPECT_TRUE(run.pacer().isActive());
    EXPECT_EQ(run.pacer().interval(), 71);
    EXPECT_EQ(run.pending(), Slot(0, 1));
}

// A reply later than the watchdog comes while its question is open: the run
// stands still under the question (nothing sent, no timer, no second
// question) and OK sends the request that is pending by then.
TEST(BankReceive, ALateReplyUnderTheQuestionWaitsForTheAnswer) {
    // Runs once answering OK (1) and once Cancel (0).
    for (const int answer : {1, 0}) {
        SimRig rig;
        rig.holdReplies = true;
        RecordingReceiveView view;
        ReceiveRun run(view);
        run.ShowREC(3);
        answerUntilAskedFor(rig, run, 4);
        ASSERT_EQ(rig.requests().last(), Slot(3, 4));
        const qsizetype sentBefore = rig.requests().size();
        qsizetype sentUnder = -1;
        bool timerUnder = true;
        rig.prompt->threeButtonAnswers = {answer};
        // Runs while the question is open: releases the late reply, records the sends and timer
        // state, and fires the watchdog again to show that a second tick asks nothing.
        rig.prompt->whileOpen = [&] {
            rig.release();  // the late reply for (3, 4)
            sentUnder = rig.requests().size();
            timerUnder = run.pacer().isActive() || run.watchdog().isActive();
            run.watchdog().fireNow();  // a watchdog tick under the question asks nothing
        };
        run.watchdog().fireNow();
        EXPECT_EQ(sentUnder, sentBefore) << answer << ": nothing is sent while the question is open";
        EXPECT_FALSE(timerUnder) << answer;
        EXPECT_EQ(rig.prompt->asked.size(), 1) << answer << ": one question at a time";
        EXPECT_EQ(TX5_PROG[3][4]->Data, rig.sim.program(3, 4)) << answer << ": the late reply is kept";
        if (answer == 1) {
            // The reply for (3,4) moved the pending slot on, so OK sends (3,5) once and not (3,4)
            // again.
            EXPECT_EQ(rig.requests().mid(sentBefore), (QList<Slot>{{3, 5}})) << "OK sends the pending request once";
            rig.holdReplies = false;
            rig.release();
            drive(run);
            EXPECT_EQ(view.completed, 1);
            EXPECT_EQ(TX5_PROG[3][15]->Data, rig.sim.program(3, 15));
        } else {
            EXPECT_EQ(rig.requests().size(), sentBefore) << "Cancel halts";
            EXPECT_FALSE(run.pacer().isActive() || run.watchdog().isActive());
            run.close();
            // Since the late reply answered the open request, closing leaves DropUnansweredReply
            // false.
            EXPECT_FALSE(Program_Module::state().DropUnansweredReply) << "no request is left unanswered";
        }
    }
}

// The last reply comes under the question: the run is complete, but its
// window closes only once the question has been answered.
TEST(BankReceive, ARunCompletedUnderTheQuestionEndsAfterIt) {
    SimRig rig;
    rig.holdReplies = true;
    RecordingReceiveView view;
    ReceiveRun run(view);
    run.ShowREC(5);
    answerUntilAskedFor(rig, run, 15);
    int completedUnder = -1;
    rig.prompt->threeButtonAnswers = {1};
    // The final reply arrives under the question; completion is recorded only after the question
    // closes, and OK then asks for nothing.
    rig.prompt->whileOpen = [&] {
        rig.release();  // the late reply for (5, 15)
        completedUnder = view.completed;
    };
    const qsizetype sentBefore = rig.requests().size();
    run.watchdog().fireNow();
    EXPECT_EQ(completedUnder, 0) << "no close under the open question";
    EXPECT_EQ(view.completed, 1);
    EXPECT_EQ(rig.requests().size(), sentBefore) << "a complete run asks for nothing on OK";
    EXPECT_FALSE(run.running());
    EXPECT_FALSE(Program_Module::state().Receive_ON);
}
