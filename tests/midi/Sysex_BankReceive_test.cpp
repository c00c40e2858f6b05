// A bank receive driven by the simulated instrument: the receive window is
// stood in for by the hooks, whose fire-request sends the next request at once.
#include "SysexFixture.h"

#include "midi/KLR_MIDI_Module.h"
#include "midi/Program_Module.h"

using namespace Declaration_Module;

namespace {
// Runs a whole bank receive inside start(): the simulator answers each request at once through
// MIDIExclRec, and the recorder's fire-request hook sends the next request. By the time start()
// returns, the receive has either ended or stalled.
struct ReceiveRig {
    ZeruSim sim;
    std::shared_ptr<SysexRecorder> hooks = SysexRecorder::install();
    std::shared_ptr<RecordingView> view = RecordingView::install();
    int requests = 0;

    explicit ReceiveRig(int kind) {
        fillMirror();
        sim.setReplySink([](const QByteArray& m, int) { KLR_MIDI_Module::MIDIExclRec(m); });
        MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
        // Counts only the follow-up requests. The first one comes from start(), so a receive of 16
        // programs shows 15 here.
        hooks->onFireRequest = [this](int type, int bank, int prog) {
            ++requests;
            KLR_MIDI_Module::Dump_Request(type, bank, prog);
        };
        MidiTransport::state().Receive_TYPE = kind;
        Program_Module::state().Receive_ON = true;
        // 9 in both selections is a marker: a bank receive must leave the current bank and program
        // where they were.
        Program_Module::Cur_SBn = 9;
        Program_Module::Cur_SPr = 9;
    }
    void start(int bank) { KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestProgram, bank, 0); }
};
}  // namespace

TEST(SysexBankReceive, OneBankFillsTheMirrorOnly) {
    ReceiveRig rig(4);
    const QByteArray edit = EVL_EDIT->Data;
    rig.start(4);
    for (int p = 0; p < 16; ++p) EXPECT_EQ(TX5_PROG[4][size_t(p)]->Data, rig.sim.program(4, p)) << p;
    // Kind 4 stops after the bank it started on. fillMirror filled bank 5 program 0 with 5*7+0 =
    // 35, and that block must still be there.
    EXPECT_EQ(TX5_PROG[5][0]->Data, QByteArray(4096, char(35))) << "the next bank is not touched";
    EXPECT_EQ(EVL_EDIT->Data, edit);
    EXPECT_EQ(Program_Module::Cur_SBn, 9);
    EXPECT_EQ(Program_Module::Cur_SPr, 9);
    EXPECT_EQ(rig.view->programShown, 0);
    EXPECT_EQ(rig.view->banksRefreshed, std::vector<int>{4});
    EXPECT_EQ(rig.requests, 15);
    EXPECT_TRUE(rig.hooks->calls.contains("recProgress:16"));
    EXPECT_TRUE(rig.hooks->calls.contains(QStringLiteral("recStatus:Receiving Program U-5 : 16 SIM 4-16")));
    EXPECT_EQ(rig.hooks->calls.last(), QStringLiteral("closeReceive"));
    EXPECT_FALSE(Program_Module::state().Receive_ON);
}

TEST(SysexBankReceive, AllUserBanksStopAfterBankFifteen) {
    ReceiveRig rig(33);
    rig.start(0);
    EXPECT_EQ(TX5_PROG[15][15]->Data, rig.sim.program(15, 15));
    // Bank 16 program 0 still holds fillMirror's 16*7 = 112, so kind 33 ends after bank 15.
    EXPECT_EQ(TX5_PROG[16][0]->Data, QByteArray(4096, char(16 * 7))) << "factory banks are not asked for";
    EXPECT_EQ(rig.view->banksRefreshed.size(), 16u);
    EXPECT_EQ(rig.requests, 16 * 16 - 1);
}

TEST(SysexBankReceive, AllBanksCrossIntoTheFactoryBanks) {
    ReceiveRig rig(55);
    rig.start(0);
    EXPECT_EQ(TX5_PROG[31][15]->Data, rig.sim.program(31, 15));
    EXPECT_EQ(TX5_PROG[16][0]->Data, rig.sim.program(16, 0));
    // 32 banks of 16 programs make 512 blocks. Every request but the first goes through the hook,
    // hence 511.
    EXPECT_EQ(rig.requests, 32 * 16 - 1);
    EXPECT_EQ(rig.hooks->calls.last(), QStringLiteral("closeReceive"));
}

TEST(SysexBankReceive, AReplyForAnotherSlotIsNotStored) {
    ReceiveRig rig(4);
    rig.sim.setBehaviour(ZeruSim::Behaviour::OtherSlot);
    const auto before = snapshotState();
    rig.start(4);  // answered with program 1 of bank 4
    EXPECT_EQ(snapshotState(), before);
    EXPECT_EQ(rig.requests, 0) << "the window's watchdog asks again, not the stray reply";
    EXPECT_TRUE(Program_Module::state().Receive_ON);

    // A stray dump from the instrument's panel does not steer the receive either.
    rig.sim.setBehaviour(ZeruSim::Behaviour::Normal);
    // After the reply for the wrong slot, a dump the simulator builds for bank 4 program 15
    // arrives unasked; neither the mirror nor the receive state may follow it.
    KLR_MIDI_Module::MIDIExclRec(rig.sim.programDump(4, 15));
    EXPECT_EQ(snapshotState(), before);
    EXPECT_TRUE(Program_Module::state().Receive_ON);
}

TEST(SysexBankReceive, SilentInstrumentLeavesTheMirror) {
    ReceiveRig rig(4);
    rig.sim.setBehaviour(ZeruSim::Behaviour::Silent);
    const auto before = snapshotState();
    rig.start(4);
    EXPECT_EQ(snapshotState(), before);
    // A silent instrument gets only the first request, since nothing ever triggers a second.
    EXPECT_EQ(rig.sim.receivedSysex().size(), 1u);
}
