// The global dump between the editor and the simulated instrument: the
// request, the dump stored place by place, changes sent back as NRPNs, and
// the dumps that must be refused.

#include "GlobalFixture.h"

#include "base/Declarations.h"
#include "base/Preferences_Module.h"
#include "globals/Global_Module.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiDeclarations.h"
#include "midi/ui/MIDI_IO.h"
#include "model/Declaration_Module.h"
#include "model/Zud_2_Module.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>

namespace {
// The simulator's replies go straight into MIDIExclRec, so a dump requested through the simulated
// port has already been stored when Dump_Request returns.
class GlobalDump : public ::testing::Test {
protected:
    void SetUp() override {
        freshGlobals();
        MidiTransport::state().MACX = true;
        MidiTransport::state().MIDI_CH = 0;
        ioLinks = MIDI_IO_Links::install();
        sim.setReplySink([](const QByteArray& m, int) { KLR_MIDI_Module::MIDIExclRec(m); });
        MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
        // Alternating 0 and 1, with distinct values at places 2 and 24, makes a dump stored one
        // place off fail the place-by-place comparison.
        for (int i = 0; i < ZeruSim::GlobalCount; ++i) sim.setGlobal(i, i % 2);
        sim.setGlobal(2, 5);  // the instrument's channel 5
        sim.setChannel(4);
        sim.setGlobal(24, 40);
    }
    void TearDown() override { MidiPorts::setOutput(nullptr); }

    ZeruSim sim;
    Registration ioLinks;
};

// Builds the 4-byte head, a zero byte, dataBytes copies of fill and a closing F7. For example,
// dump(30, 1) is 36 bytes.
QByteArray dump(int dataBytes, char fill, const char* head = "\xF0\x01\x35\x0F") {
    return QByteArray(head, 4) + char(0) + QByteArray(dataBytes, fill) + char(0xF7);
}
}  // namespace

// The request reads F0 01 35 0E F7 even with arguments 3 and 4. Instrument channel 5 becomes
// transmit channel 4, and place 24 value 40 reads "41. Emp Tibetan", numbered from 1.
TEST_F(GlobalDump, TheRequestGoesOutAndTheDumpIsStoredPlaceByPlace) {
    KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestGlobals, 3, 4);
    ASSERT_EQ(sim.receivedSysex().size(), 1u);
    EXPECT_EQ(sim.receivedSysex()[0], QByteArray::fromHex("F001350EF7"));
    for (int i = 0; i < ZeruSim::GlobalCount; ++i) EXPECT_EQ(Global_Module::MAIN_PAR[size_t(i)], sim.global(i)) << i;
    EXPECT_EQ(Global_Module::MAIN_PAR[ZeruSim::GlobalCount], 0xF7) << "the closing byte lands after the data";
    EXPECT_EQ(Global_Module::MAIN_PAR[ZeruSim::GlobalCount + 1], 0);
    EXPECT_EQ(MidiTransport::state().MIDI_CH, 4) << "channel 5 of the instrument";
    EXPECT_EQ(Global_Module::MprV[2]->xCaption, "Channel 5");
    EXPECT_EQ(Global_Module::MprV[19]->xValue, sim.global(19));
    EXPECT_EQ(Global_Module::MprV[24]->xCaption, "41. Emp Tibetan");
    EXPECT_FALSE(Declarations::GONOT);
}

// The wheel direction is chosen so that the value must change. The panel's change goes out only as
// NRPN 4113; MAIN_PAR[19] changes only after the next dump reports it.
TEST_F(GlobalDump, AChangeOnThePanelReachesTheInstrumentAndComesBackInItsDump) {
    KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestGlobals, 0, 0);
    sim.clearLog();
    auto& potMode = *Global_Module::MprV[19];
    const int before = potMode.xValue;
    potMode.MouseWheel(before < 2 ? 1 : -1);
    const int after = potMode.xValue;
    ASSERT_NE(after, before);
    ASSERT_EQ(sim.nrpns().size(), 1u);
    EXPECT_EQ(sim.nrpns()[0].number, 4113);
    EXPECT_EQ(sim.global(19), after);
    EXPECT_EQ(Global_Module::MAIN_PAR[19], before) << "only what the instrument reports is stored";

    KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestGlobals, 0, 0);
    EXPECT_EQ(Global_Module::MAIN_PAR[19], after);
}

// The choice of 5 goes out as NRPN 4098 on the simulated old channel 2, and then the editor uses 4
// (5 - 1). Choosing 0 returns to channel 0.
TEST_F(GlobalDump, ChoosingTheChannelInTheSetUpWindowSendsItOnTheOldChannel) {
    MidiTransport::state().MIDI_CH = 2;
    sim.setChannel(2);  // the editor's channel before the choice
    Global_Module::SetMidiChan(5);
    ASSERT_EQ(sim.nrpns().size(), 1u);
    EXPECT_EQ(sim.nrpns()[0].number, 4098);
    EXPECT_EQ(sim.nrpns()[0].value, 5);
    EXPECT_EQ(MidiTransport::state().MIDI_CH, 4);
    EXPECT_EQ(Global_Module::MAIN_PAR[2], 0) << "kept until the instrument reports it";
    Global_Module::SetMidiChan(0);
    EXPECT_EQ(MidiTransport::state().MIDI_CH, 0);
}

// MAIN_PAR filled with 9 and channel 7 are markers: any store from the four refused messages would
// overwrite them. These messages are a wrong maker byte, a wrong device byte, 7 bytes and a bare
// head.
TEST_F(GlobalDump, DumpsThatAreNotOursOrTooShortChangeNothing) {
    Global_Module::MAIN_PAR.fill(9);
    MidiTransport::state().MIDI_CH = 7;
    const QByteArray refused[] = {
        dump(30, 1, "\xF0\x02\x35\x0F"),        // another maker
        dump(30, 1, "\xF0\x01\x36\x0F"),        // another device
        QByteArray::fromHex("F001350F000102"),  // 7 bytes: no channel
        QByteArray::fromHex("F001350FF7"),
    };
    for (const QByteArray& m : refused) KLR_MIDI_Module::MIDIExclRec(m);
    EXPECT_EQ(Global_Module::MAIN_PAR[0], 9);
    EXPECT_EQ(Global_Module::MAIN_PAR[2], 9);
    EXPECT_EQ(MidiTransport::state().MIDI_CH, 7);
    EXPECT_FALSE(Declarations::GONOT);
}

// dump(150, 3) is far longer than the settings. Place 100 still gets 3, and value 3 at place 2
// gives channel 2 under the channel rule.
TEST_F(GlobalDump, ALongDumpStoresUpToTheLastPlaceAndLeavesEchoSuppressionOff) {
    KLR_MIDI_Module::MIDIExclRec(dump(150, 3));
    EXPECT_EQ(Global_Module::MAIN_PAR[0], 3);
    EXPECT_EQ(Global_Module::MAIN_PAR[100], 3);
    EXPECT_EQ(MidiTransport::state().MIDI_CH, 2);
    EXPECT_FALSE(Declarations::GONOT);
}

// The status text "-" is a marker. It must survive the echoed inquiry and the reply whose byte 4
// is not 02, and change only for the simulator's genuine identity reply.
TEST_F(GlobalDump, AnIdentityReplyIsReadOnlyWhenItIsOne) {
    MIDI_IO::instance()->StatC->setText(QStringLiteral("-"));
    KLR_MIDI_Module::MIDIExclRec(QByteArray::fromHex("F07E7F0601F7"));                // our inquiry echoed
    KLR_MIDI_Module::MIDIExclRec(QByteArray::fromHex("F07E7F060101360000000102F7"));  // byte 4 not 02
    EXPECT_EQ(MIDI_IO::instance()->StatC->text(), "-");
    KLR_MIDI_Module::MIDIExclRec(sim.identityReply());
    EXPECT_EQ(MIDI_IO::instance()->StatC->text(), " DOVIRAVIDI - ZERU 5 Module-  OS version: 1.2");
}

// SetMidiChan(12) makes channel 11 the one in force. Writing stores that 11, not the 3 in
// MIDI_Saved, and reading back returns it.
TEST_F(GlobalDump, TheChannelInForceAtQuitIsTheOneSaved) {
    TempFolders folders;
    Preferences_Module::MIDI_Saved.MIDI_CH = 3;  // as read at start
    Global_Module::SetMidiChan(12);
    ASSERT_TRUE(Preferences_Module::ReadWriteIni(QStringLiteral("W")));
    Preferences_Module::MIDI_Saved.MIDI_CH = 0;
    ASSERT_TRUE(Preferences_Module::ReadWriteIni(QStringLiteral("R")));
    EXPECT_EQ(Preferences_Module::MIDI_Saved.MIDI_CH, 11);
}
