// The receive and transmit windows on the simulated instrument, on real timers.
#include "TransferFixture.h"

#include "banks/ui/M_REC.h"
#include "banks/ui/M_TRN.h"
#include "base/Preferences_Module.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

using namespace Declaration_Module;

TEST(ReceiveWindow, RunsABankAndClosesItself) {
    SimRig rig;
    Declaration_Module::TimeIntRP = 0;
    M_REC& w = M_REC::ShowREC(9);
    EXPECT_EQ(w.SType->text(), QStringLiteral("Receive Program Bank USER A"));
    EXPECT_EQ(w.SSPanel1->text(), QStringLiteral("10 mS"));
    EXPECT_EQ(w.run().pauseMs(), 11);
    ASSERT_TRUE(waitFor([] { return receiveWindow.find() == nullptr; }, 5000));
    for (int p = 0; p < 16; ++p) EXPECT_EQ(TX5_PROG[9][size_t(p)]->Data, rig.sim.program(9, p));
    EXPECT_FALSE(Program_Module::state().Receive_ON);
}

TEST(ReceiveWindow, ACloseBeforeANewRunDoesNotEndIt) {
    SimRig rig;
    rig.holdReplies = true;
    M_REC::ShowREC(0);
    M_REC* first = receiveWindow.find();
    ASSERT_TRUE(first);
    first->PushButton1_Action();
    EXPECT_FALSE(Program_Module::state().Receive_ON);
    M_REC& second = M_REC::ShowREC(1);
    EXPECT_NE(&second, first);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the first window goes now
    EXPECT_TRUE(Program_Module::state().Receive_ON);
    EXPECT_EQ(MidiTransport::state().Receive_TYPE, 1);
    EXPECT_TRUE(second.run().running());
    second.close();
}

TEST(TransmitWindow, ABankGoesOutThroughTheWindowAtTheSpoolPeriod) {
    SimRig rig;
    Registration reg = TransferWindows::install();
    WinPrgSend_supportModule::TimerSpoolPeriod = 2;
    auto job = std::make_shared<BankClass>(3);
    Transmit_Support::P5_Bank[3] = job;
    job->Write_Bank(3, true);  // returns when the window has closed
    std::vector<QByteArray> dumps;
    for (const auto& m : rig.sim.receivedSysex())
        if (m.size() == 4695) dumps.push_back(m);
    ASSERT_EQ(dumps.size(), 16u);
    for (int p = 0; p < 16; ++p) EXPECT_EQ(rig.sim.program(3, p), TX5_PROG[3][size_t(p)]->Data);
    EXPECT_EQ(transmitWindow.find(), nullptr);
    EXPECT_EQ(rig.view->banksRefreshed.size(), 32u);
}

TEST(TransmitWindow, AnOutOfRangePaceBecomes250) {
    WinPrgSend_supportModule::TimerSpoolPeriod = 0;
    M_TRN w;
    EXPECT_EQ(w.TM->value(), 250);
    EXPECT_EQ(w.ButTM->text(), QStringLiteral("250 mS"));
    EXPECT_EQ(WinPrgSend_supportModule::TimerSpoolPeriod, 250);
    w.TM->setValue(40);
    EXPECT_EQ(WinPrgSend_supportModule::TimerSpoolPeriod, 40);
}
