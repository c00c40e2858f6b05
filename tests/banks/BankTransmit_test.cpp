// Bank transfers into the simulated instrument, the transfer's timers driven
// tick by tick.
#include "TransferFixture.h"
#include "WiredEditor.h"

#include "banks/BankClass.h"
#include "banks/ui/M_TRN.h"
#include "base/Preferences_Module.h"

#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

using namespace Declaration_Module;

namespace {
// Adds a running window, registered in Transmit_Support for the rig's lifetime, and a 150 ms spool
// period.
struct TransmitRig : SimRig {
    std::shared_ptr<RunningWindow> window = std::make_shared<RunningWindow>();
    Registration reg = Transmit_Support::window.install(window);
    TransmitRig() { WinPrgSend_supportModule::TimerSpoolPeriod = 150; }
    // Keeps only the received sysex messages of 4695 bytes with 0x02 at byte 3, where byte 4 holds
    // the bank and byte 5 the program.
    std::vector<QByteArray> dumps() const {
        std::vector<QByteArray> d;
        for (const auto& m : sim.receivedSysex())
            if (m.size() == 4695 && m.at(3) == 0x02) d.push_back(m);
        return d;
    }
    // Registers the job in P5_Bank under its bank so the transfer window can find it.
    static std::shared_ptr<BankClass> job(int bank) {
        auto j = std::make_shared<BankClass>(bank);
        Transmit_Support::P5_Bank[size_t(bank)] = j;
        return j;
    }
};
}  // namespace

TEST(BankTransmit, OneBankSendsSixteenDumpsPacedBySpoolPeriod) {
    TransmitRig rig;
    rig.job(3)->Write_Bank(3, false);
    const auto dumps = rig.dumps();
    ASSERT_EQ(dumps.size(), 16u);
    for (int p = 0; p < 16; ++p) {
        EXPECT_EQ(dumps[size_t(p)].at(4), 3);
        EXPECT_EQ(dumps[size_t(p)].at(5), p);
        // Each mirror block here is 4096 bytes filled with bank times 7 plus program: bank 3,
        // program 5 gives 26.
        EXPECT_EQ(rig.sim.program(3, p), QByteArray(4096, char(3 * 7 + p))) << p;
    }
    // 15 ticks between the 16 dumps, one that ends the bank, then the bank pause.
    QList<int> expected(16, 150);
    expected << -300;
    EXPECT_EQ(rig.window->intervals, expected);
    // Bank index 3 is titled USER 4; progress ends at 15, the last 0-based program, and all 32
    // grids are redrawn once, at close.
    EXPECT_EQ(rig.window->view.title, QStringLiteral("Transmit Program  Bank USER 4"));
    EXPECT_EQ(rig.window->view.progress, 15);
    EXPECT_EQ(rig.window->view.closed, 1);
    EXPECT_EQ(rig.view->banksRefreshed.size(), 32u) << "all grids redrawn once, at close";
}

// Banks 16 to 31 go out in order, 16 dumps each, with 256 ticks at the 7 ms period and 16 bank
// pauses.
TEST(BankTransmit, FactoryBanksGoOutInOrderFromFreshCopies) {
    TransmitRig rig;
    WinPrgSend_supportModule::TimerSpoolPeriod = 7;
    rig.job(0)->Write_Banks_FACTORY(false);
    EXPECT_TRUE(Transmit_Support::P5_Bank[16] != nullptr);
    const auto dumps = rig.dumps();
    ASSERT_EQ(dumps.size(), 256u);
    for (size_t i = 0; i < dumps.size(); ++i) {
        ASSERT_EQ(dumps[i].at(4), 16 + int(i / 16)) << i;
        ASSERT_EQ(dumps[i].at(5), int(i % 16)) << i;
    }
    EXPECT_EQ(rig.window->intervals.count(-300), 16);
    EXPECT_EQ(rig.window->intervals.count(7), 256);
}

TEST(BankTransmit, EmptySlotsTakeATickSendNothingAndKeepTheMirror) {
    TransmitRig rig;
    auto job = rig.job(25);
    // Only the ten slots given a program are dumped; all 16 still take a tick (17 intervals with
    // the pause), and slots not sent keep their mirror blocks.
    for (int p = 0; p < 10; ++p) job->PRG[size_t(p)]->SetData(ZeruSim::defaultProgram(1, p));
    job->Send_Bank(25, true);
    EXPECT_EQ(rig.dumps().size(), 10u);
    EXPECT_EQ(TX5_PROG[25][12]->Data, QByteArray(4096, char(25 * 7 + 12)));
    EXPECT_EQ(TX5_PROG[25][0]->Data, ZeruSim::defaultProgram(1, 0));
    EXPECT_EQ(rig.window->view.status, QStringLiteral("..."));
    // Status entries name the target as "F-A 01" for bank 25, program 0.
    EXPECT_TRUE(rig.window->view.statuses[0].startsWith(QStringLiteral("Writing  to: F-A 01   ")));
    EXPECT_EQ(rig.window->intervals.size(), 17);
}

TEST(BankTransmit, CloseMidBankStopsAtTheNextTick) {
    TransmitRig rig;
    rig.window->drive = false;
    rig.job(0)->Write_Banks_USER(false);
    // With drive off, the test fires the timers itself; StartSending sends the first dump and four
    // ticks bring the count to 5.
    TransmitRun& run = *rig.window->run;
    run.StartSending();
    for (int i = 0; i < 4; ++i) run.fireTimer().fireNow();
    // Close leaves the fire timer armed, but its next tick closes the window instead of sending.
    run.PushClose_Action();
    ASSERT_TRUE(run.fireTimer().isActive());
    run.fireTimer().fireNow();
    EXPECT_EQ(rig.dumps().size(), 5u) << "the program due at the closing tick is not sent";
    EXPECT_EQ(rig.window->view.closed, 1);
    EXPECT_FALSE(run.fireTimer().isActive() || run.closeTimer().isActive());
}

TEST(BankTransmit, CloseInThePauseBetweenBanksDoesNotStartTheNext) {
    TransmitRig rig;
    rig.window->drive = false;
    rig.job(0)->Write_Banks_USER(false);
    TransmitRun& run = *rig.window->run;
    run.StartSending();
    while (run.fireTimer().isActive()) run.fireTimer().fireNow();
    ASSERT_TRUE(run.closeTimer().isActive());
    run.PushClose_Action();
    EXPECT_FALSE(run.closeTimer().isActive());
    if (run.fireTimer().isActive()) run.fireTimer().fireNow();
    EXPECT_EQ(rig.dumps().size(), 16u);
    EXPECT_EQ(rig.window->view.closed, 1);
    EXPECT_FALSE(run.fireTimer().isActive() || run.closeTimer().isActive());
}

TEST(BankTransmit, NoOutputNothingSentNothingMirrored) {
    TransmitRig rig;
    rig.window->drive = false;
    // Without an output the job never starts, and mirror and edit buffer stay as they were.
    MidiPorts::setOutput(nullptr);
    const auto before = snapshotState();
    auto job = rig.job(2);
    job->PRG[0]->SetData(ZeruSim::defaultProgram(0, 0));
    job->Send_Bank(2, true);
    EXPECT_FALSE(rig.window->run->Started);
    EXPECT_EQ(rig.window->view.status, QStringLiteral("No MIDI output is open: nothing sent."));
    EXPECT_EQ(snapshotState(), before);
}

TEST(BankTransmit, AnOutputClosedMidRunStopsTellsWhatLeftAndCloses) {
    TransmitRig rig;
    rig.window->drive = false;
    rig.job(1)->Write_Bank(1, false);
    TransmitRun& run = *rig.window->run;
    run.StartSending();
    run.fireTimer().fireNow();
    // Two dumps reach the port (StartSending and one tick); the next tick finds no output, stops,
    // tells U-2 01-02 and closes.
    MidiPorts::setOutput(nullptr);
    run.fireTimer().fireNow();
    EXPECT_FALSE(run.Started);
    EXPECT_FALSE(run.fireTimer().isActive() || run.closeTimer().isActive());
    const QString told = QStringLiteral(
        "The MIDI output was closed: the transfer stopped.\nPrograms that reached the port: U-2 01-02.\n"
        "The others were not sent; the bank mirror keeps what it held for them.");
    EXPECT_EQ(rig.prompt->asked, QStringList{told});
    EXPECT_EQ(rig.window->view.status, told);
    EXPECT_EQ(rig.window->view.closed, 1);
    EXPECT_EQ(rig.dumps().size(), 2u);
}

// Consecutive slots of one bank join into a run of 1-based, two-digit numbers; a gap or bank
// change starts a new run, order of arrival is kept, and banks 0 to 15 read U-1 to U-G and 16 to
// 31 F-1 to F-G.
TEST(BankTransmit, WhatReachedThePortReadsAsRunsOfSlots) {
    const struct {
        QList<QPair<int, int>> reached;
        const char* text;
    } cases[] = {
        {{}, "none"},
        {{{4, 0}}, "U-5 01"},
        {{{4, 0}, {4, 1}, {4, 2}}, "U-5 01-03"},
        // an empty slot skipped, then a bank boundary
        {{{0, 14}, {0, 15}, {1, 0}, {1, 2}, {1, 3}}, "U-1 15-16, U-2 01, U-2 03-04"},
        {{{31, 15}, {16, 0}}, "F-G 16, F-1 01"},
    };
    for (const auto& c : cases) {
        ProgramTransfer transfer;
        for (const auto& [bank, slot] : c.reached) transfer.reached(bank, slot);
        EXPECT_EQ(transfer.reachedText(), QString::fromLatin1(c.text));
    }
}

TEST(BankTransmit, TitlesAndPaceAtOpen) {
    // Type 0 names one bank, type 4 lists each bank, and type 3 covers all of them.
    EXPECT_EQ(TransmitRun::title(0, {9}, {9}), QStringLiteral("Transmit Program  Bank USER A"));
    EXPECT_EQ(TransmitRun::title(4, {9, 25}, {9, 25}),
              QStringLiteral("Transmit Programs to Banks Bank U-A , Bank F-A , "));
    EXPECT_EQ(TransmitRun::title(3, {}, {}), QStringLiteral("Transmit All User and Factory Program  Banks"));
    // Pace values outside 1 to 1000 (0, 1001) become 250 and are written back; 1 and 1000 are
    // kept.
    for (auto [stored, taken] : {std::pair{0, 250}, {1001, 250}, {1, 1}, {1000, 1000}}) {
        WinPrgSend_supportModule::TimerSpoolPeriod = stored;
        EXPECT_EQ(Transmit_Support::paceAtOpen(), taken) << stored;
        EXPECT_EQ(WinPrgSend_supportModule::TimerSpoolPeriod, taken);
    }
}

// MIDI > Transmit Bank > Program Bank U-3 in the running editor; the MIDI
// server goes away after 9 of the 16 programs. The transfer stops there and
// says which programs reached the port; the instrument holds those, and the
// mirror, saved at the quit, keeps what it held.
TEST(BankTransmit, TransmitBankStopsWhenTheMidiServerGoesAndTellsWhatReachedThePort) {
    WiredEditor rig;
    std::array<QByteArray, 16> held, instrumentHeld;
    for (int p = 0; p < 16; ++p) {
        TX5_PROG[2][size_t(p)]->SetData(ZeruSim::defaultProgram(20, p));
        TX5_PROG[2][size_t(p)]->SetNameA(QStringLiteral("Out %1").arg(p));
        held[size_t(p)] = TX5_PROG[2][size_t(p)]->Data;
        instrumentHeld[size_t(p)] = rig.sim.program(2, p);
    }
    // The editor runs in full, and the server drops after nine dumps have arrived.
    rig.loseOutputAfter(9, WiredEditor::Loss::ServerStopped);
    QAction* transmit = nullptr;
    // The menu action is picked by object name and by data 2, which is bank U-3.
    for (QAction* a : rig.window->menuBar()->findChildren<QAction*>(QStringLiteral("TransmitBankProgramBank")))
        if (a->data().toInt() == 2) transmit = a;
    ASSERT_TRUE(transmit);

    // The window is modal and waits for Start: pressed from inside its loop.
    QTimer::singleShot(0, [] {
        if (M_TRN* w = transmitWindow.find()) w->StartCom->click();
    });
    transmit->trigger();  // returns when the window has closed

    EXPECT_EQ(transmitWindow.find(), nullptr);
    EXPECT_EQ(rig.dumpsArrived, 9);
    ASSERT_FALSE(rig.prompt->asked.isEmpty());
    EXPECT_EQ(rig.prompt->asked.last(), WiredEditor::toldLost(QStringLiteral("U-3 01-09")));
    // After save and read-back the instrument holds the new blocks for programs 0 to 8 and its old
    // ones after that, while the mirror keeps all 16 blocks set above.
    rig.saveAndReadBackMirror();
    for (int p = 0; p < 16; ++p) {
        EXPECT_EQ(rig.sim.program(2, p), p < 9 ? held[size_t(p)] : instrumentHeld[size_t(p)]) << p;
        EXPECT_EQ(TX5_PROG[2][size_t(p)]->Data, held[size_t(p)]) << p;
    }
}
