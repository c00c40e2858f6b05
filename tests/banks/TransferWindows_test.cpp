// The receive and transmit windows on the simulated instrument, on real timers.
#include "TransferFixture.h"

#include "app/ui/UiSeams.h"
#include "banks/ui/M_REC.h"
#include "banks/ui/M_TRN.h"
#include "base/Preferences_Module.h"
#include "widgets/ui/MesQ.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

using namespace Declaration_Module;

// With TimeIntRP at 0 the window shows 10 mS and its run pauses 11 ms; on real timers the run asks
// for all 16 programs of bank 9 and the window closes itself once they are in.
TEST(ReceiveWindow, RunsABankAndClosesItself) {
    SimRig rig;
    Declaration_Module::TimeIntRP = 0;
    M_REC& w = M_REC::ShowREC(9);
    EXPECT_EQ(w.SType->text(), QStringLiteral("Receive Program Bank USER A"));
    EXPECT_EQ(w.SSPanel1->text(), QStringLiteral("10 mS"));
    EXPECT_EQ(w.run().pauseMs(), 11);
    // The window goes away on its own only after the run is complete, so its absence marks the end
    // of the bank before the mirror is compared.
    ASSERT_TRUE(waitFor([] { return receiveWindow.find() == nullptr; }));
    for (int p = 0; p < 16; ++p) EXPECT_EQ(TX5_PROG[9][size_t(p)]->Data, rig.sim.program(9, p));
    EXPECT_FALSE(Program_Module::state().Receive_ON);
}

TEST(ReceiveWindow, ACloseBeforeANewRunDoesNotEndIt) {
    SimRig rig;
    // Held replies keep both runs from finishing, so only the first window's close and its later
    // deletion can change the receive state.
    rig.holdReplies = true;
    M_REC::ShowREC(0);
    M_REC* first = receiveWindow.find();
    ASSERT_TRUE(first);
    first->PushButton1_Action();
    EXPECT_FALSE(Program_Module::state().Receive_ON);
    M_REC& second = M_REC::ShowREC(1);
    EXPECT_NE(&second, first);
    // Receive_ON stays on and the second run keeps running, so the first window's late teardown
    // does not end the second run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the first window goes now
    EXPECT_TRUE(Program_Module::state().Receive_ON);
    EXPECT_EQ(MidiTransport::state().Receive_TYPE, 1);
    EXPECT_TRUE(second.run().running());
    second.close();
}

TEST(TransmitWindow, ABankGoesOutThroughTheWindowAtTheSpoolPeriod) {
    SimRig rig;
    // The registration lets Write_Bank open a real transmit window for as long as reg lives.
    Registration reg = TransferWindows::install();
    WinPrgSend_supportModule::TimerSpoolPeriod = 2;
    auto job = std::make_shared<BankClass>(3);
    Transmit_Support::P5_Bank[3] = job;
    job->Write_Bank(3, true);  // returns when the window has closed
    std::vector<QByteArray> dumps;
    // Only program dumps are 4695 bytes long; the other messages the simulator received are left
    // out of the count of 16.
    for (const auto& m : rig.sim.receivedSysex())
        if (m.size() == 4695) dumps.push_back(m);
    ASSERT_EQ(dumps.size(), 16u);
    for (int p = 0; p < 16; ++p) EXPECT_EQ(rig.sim.program(3, p), TX5_PROG[3][size_t(p)]->Data);
    EXPECT_EQ(transmitWindow.find(), nullptr);
    EXPECT_EQ(rig.view->banksRefreshed.size(), 32u);
}

// Building the window with a period of 0 puts the shared TimerSpoolPeriod on 250, and the slider
// writes through to it: 40 on the slider makes the period 40.
TEST(TransmitWindow, AnOutOfRangePaceBecomes250) {
    WinPrgSend_supportModule::TimerSpoolPeriod = 0;
    M_TRN w;
    EXPECT_EQ(w.TM->value(), 250);
    EXPECT_EQ(w.ButTM->text(), QStringLiteral("250 mS"));
    EXPECT_EQ(WinPrgSend_supportModule::TimerSpoolPeriod, 250);
    w.TM->setValue(40);
    EXPECT_EQ(WinPrgSend_supportModule::TimerSpoolPeriod, 40);
}

// The desktop's question box over the receive window, held open while the
// run's last reply arrives late: the window is not deleted under the box,
// nothing more is asked for, and the window closes once OK is pressed.
TEST(ReceiveWindow, TheLastReplyUnderTheQuestionClosesTheWindowAfterIt) {
    SimRig rig;
    const Registration desktop = UiSeams::installDesktopSeams();
    // With replies held, answerUntilAskedFor can step the run by hand: 15 releases, each followed
    // by a pacer tick, leave the request for (9, 15) out and its reply held.
    rig.holdReplies = true;
    QPointer<M_REC> w = &M_REC::ShowREC(9);
    w->activateWindow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == w; }));
    answerUntilAskedFor(rig, w->run(), 15);
    ASSERT_EQ(rig.requests().last(), ReceiveRun::Slot(9, 15));
    const qsizetype sentBefore = rig.requests().size();
    int questions = 0;
    bool overTheWindow = false, windowUnder = false, boxUnder = false;
    // The single shot runs inside the question box's modal loop, which the watchdog call below
    // opens; there it lets the last reply through, deletes what is pending, checks both widgets
    // survive, then presses OK.
    QTimer::singleShot(0, [&] {
        QPointer<MesQ> box = qobject_cast<MesQ*>(QApplication::activeModalWidget());
        if (!box) return;
        ++questions;
        overTheWindow = box->parentWidget() == w;
        rig.release();  // the late reply for (9, 15): the run is complete
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        windowUnder = !w.isNull();
        boxUnder = !box.isNull();
        if (box) box->cmdOK[1]->click();
    });
    // The watchdog firing while the last reply is held makes the run ask the user; this call
    // returns only once the box is answered.
    w->run().watchdog().fireNow();
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(overTheWindow);
    EXPECT_TRUE(windowUnder) << "the window is not deleted under its question";
    EXPECT_TRUE(boxUnder);
    EXPECT_EQ(rig.requests().size(), sentBefore) << "nothing is asked for after the run is complete";
    // With the question answered, the finished window's pending deletion happens here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull()) << "the answered question lets the finished run close its window";
    EXPECT_EQ(TX5_PROG[9][15]->Data, rig.sim.program(9, 15));
    EXPECT_FALSE(Program_Module::state().Receive_ON);
}
