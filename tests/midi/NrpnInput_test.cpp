// The parser of what the instrument sends: NRPN assembly and application
// with echo suppression, queues, bank and program selection, notes, start and
// stop, and the gathering of SysEx from packets.

#include "TransportFixture.h"

#include <stdexcept>

using namespace MIDI_Module;

namespace {
void feed(std::initializer_list<const char*> packets) {
    for (const char* p : packets) SysexFilter(hex(p));
}
}  // namespace

class NrpnInputTest : public TransportTest {
protected:
    void SetUp() override {
        TransportTest::SetUp();
        ModelSelect::MODEL_ID = 53;  // the identity replies below switch nothing
    }
};

TEST_F(NrpnInputTest, FourPacketsApplyOneNrpnWithEchoSuppressionAndSendNothingBack) {
    feed({"B06301", "B06266", "B00600", "B02601"});
    EXPECT_EQ(log.voices, (std::vector<std::pair<int, int>>{{230, 1}}));
    EXPECT_TRUE(log.lines.contains("voice 230 1 gonot=1"));
    EXPECT_FALSE(Declarations::GONOT);
    EXPECT_EQ(log.count("in"), 4);
    EXPECT_TRUE(out->packets.isEmpty());
    EXPECT_EQ(MidiTransport::state().PRMC.Count, 0);

    // The halves are kept: only the number LSB and value LSB arrive next.
    log.clear();
    feed({"B06265", "B02600"});
    EXPECT_EQ(log.voices, (std::vector<std::pair<int, int>>{{229, 0}}));
}

TEST_F(NrpnInputTest, OnePacketOfFourControlChangesAppliesWithoutLamp) {
    feed({"B06301B06266B00600B02601"});
    EXPECT_EQ(log.voices, (std::vector<std::pair<int, int>>{{230, 1}}));
    EXPECT_EQ(log.count("in"), 0);
}

TEST_F(NrpnInputTest, NumbersOutsideTheVoiceReachTheirOwnPlaces) {
    feed({"B02605"});                                // before any 99/98: number 255 * 128 + 255
    feed({"B06320", "B06266", "B00600", "B02601"});  // 4198 play
    feed({"B06267", "B02600"});                      // 4199 record off
    feed({"B06302", "B06301", "B02609"});            // 257: a sequencer entry
    EXPECT_TRUE(log.lines.contains("global 32895 5"));
    EXPECT_TRUE(log.lines.contains("play 1"));
    EXPECT_TRUE(log.lines.contains("record 0"));
    EXPECT_TRUE(log.lines.contains("timer1"));
    EXPECT_TRUE(log.voices.empty());
    EXPECT_TRUE(out->packets.isEmpty());
}

TEST_F(NrpnInputTest, ValueIsClampedToTheParameterRange) {
    Zud_2_Module::face(40).Min = 10;
    Zud_2_Module::face(40).Max = 127;
    feed({"B06300", "B06228", "B00602", "B0262C"});  // NRPN 40, value 300
    feed({"B00600", "B02601"});                      // value 1
    EXPECT_EQ(log.voices, (std::vector<std::pair<int, int>>{{40, 127}, {40, 10}}));
}

TEST_F(NrpnInputTest, FailingApplyClearsEchoSuppressionAndIsNotReplayed) {
    int calls = 0;
    log.onVoice = [&](int index) {
        ++calls;
        if (index == 13) throw std::runtime_error("panel missing");
    };
    EXPECT_THROW(feed({"B06300", "B0620D", "B00600", "B02601"}), std::runtime_error);
    EXPECT_FALSE(Declarations::GONOT);
    EXPECT_EQ(MidiTransport::state().PRMC.Count, 0);
    feed({"B06214", "B02602"});  // NRPN 20
    EXPECT_EQ(calls, 2);         // 13 once, then 20; 13 is not applied again
}

TEST_F(NrpnInputTest, VolumeIsAppliedTenMillisecondsLaterInOrder) {
    feed({"B30764", "B00765", "B00766"});
    EXPECT_FALSE(log.lines.contains("volume 100"));
    ASSERT_TRUE(waitFor([&] { return log.lines.contains("volume 102"); }));
    const auto volumes = log.lines.filter("volume");
    EXPECT_EQ(volumes, (QStringList{"volume 100", "volume 101", "volume 102"}));
    EXPECT_TRUE(out->packets.isEmpty());
}

TEST_F(NrpnInputTest, BankSelectAndProgramChangeSelectWithoutSending) {
    feed({"B02002", "C005"});
    EXPECT_EQ(log.lines.filter("select"), (QStringList{"select 2 0 quiet", "select 2 5 quiet"}));
    log.clear();
    feed({"B00000B02003"});
    EXPECT_EQ(log.lines.filter("select"), QStringList{"select 3 5 quiet"});
    // Outside the mirror: ignored rather than pointing past it.
    log.clear();
    feed({"B02028", "C010"});
    EXPECT_TRUE(log.lines.filter("select").isEmpty());
    EXPECT_TRUE(out->packets.isEmpty());
}

TEST_F(NrpnInputTest, VolumeInsideAPacketOfSeveralIsIgnored) {
    feed({"B00750B06301"});
    EXPECT_EQ(MidiTransport::state().PAR_MSB, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(MidiTransport::state().CC_MESS.Count, 0);
}

TEST_F(NrpnInputTest, NotesOnTheGlobalChannelLightThePianoAndVelocityZeroReleases) {
    feed({"913C40"});
    EXPECT_TRUE(log.lines.filter("note").isEmpty());  // piano never opened
    MidiTransport::state().VPiano_Win = true;
    MidiTransport::state().MIDI_CH = 1;
    feed({"913C40", "913C00", "813D00", "903C40"});
    EXPECT_EQ(log.lines.filter("note"), (QStringList{"noteOn 60", "noteOff 60", "noteOff 61"}));
}

TEST_F(NrpnInputTest, StartStopAndClockFlashNoLamp) {
    feed({"F8", "FA", "FC"});
    EXPECT_EQ(log.lines, (QStringList{"play 1", "play 0"}));
}

TEST_F(NrpnInputTest, SysexGatheredFromPacketsIsHandedOverOnceWhole) {
    feed({kIdentityHead, kIdentityRest});
    EXPECT_EQ(log.lines, (QStringList{"in", "status 1.2"}));
    // Nothing is being gathered any more: a stray continuation is dropped.
    feed({"0102F7"});
    EXPECT_EQ(log.lines.filter("status").size(), 1);
}

TEST_F(NrpnInputTest, NewStatusEndsAnUnfinishedSysex) {
    feed({kIdentityHead, "B0630A", kIdentityRest});
    EXPECT_TRUE(log.lines.filter("status").isEmpty());
    EXPECT_EQ(MidiTransport::state().PAR_MSB, 10);
    // Real-time bytes do not interrupt a SysEx.
    feed({kIdentityHead, "F8", kIdentityRest});
    EXPECT_EQ(log.lines.filter("status"), QStringList{"status 1.2"});
}

TEST_F(NrpnInputTest, SysexWithoutEndIsDroppedPastTheCap) {
    SysexFilter(hex(kIdentityHead));
    const QByteArray body(4096, '\x01');
    for (int i = 0; i < 5; ++i) SysexFilter(body);
    EXPECT_FALSE(MidiTransport::state().sMIDIGathering);
    EXPECT_TRUE(MidiTransport::state().sMIDIMes.isEmpty());
    SysexFilter(hex(kIdentityRest));
    EXPECT_TRUE(log.lines.filter("status").isEmpty());
}

TEST(ColClassTest, KeepsOrderAndRefusesWhenFull) {
    ColClass q;
    for (int i = 0; i < ColClass::kSlots; ++i) ASSERT_TRUE(q.Add(i, -i));
    EXPECT_FALSE(q.Add(9999, 0));
    q.Remove();
    EXPECT_EQ(q.A[0], 1);
    EXPECT_EQ(q.B[0], -1);
    EXPECT_EQ(q.Count, ColClass::kSlots - 1);
    ColClass empty;
    empty.Remove();
    EXPECT_EQ(empty.Count, 0);
}

// Packets cut into messages by their status bytes, with running status.
TEST_F(NrpnInputTest, APacketOfSeveralMessagesReachesEachHandlerWhole) {
    struct Case {
        const char* packet;
        std::vector<std::pair<int, int>> voices;
    };
    const Case cases[] = {
        {"B06300620706002601", {{7, 1}}},  // running status after the first control change
        {"B06300B06207902601", {}},        // the note on's bytes are no control change
        {"B063006207060026019040 40B0630062 08 06002602", {{7, 1}, {8, 2}}},
        {"B0630062070600", {}},  // cut short: waits for the rest
    };
    for (const Case& c : cases) {
        MIDI_Module::resetInput();
        log.clear();
        SysexFilter(hex(c.packet));
        EXPECT_EQ(log.voices, c.voices) << c.packet;
    }
    // The rest of a message cut across packets completes it.
    SysexFilter(hex("2605"));
    EXPECT_EQ(log.voices, (std::vector<std::pair<int, int>>{{7, 5}}));
}

TEST_F(NrpnInputTest, RealTimeBytesInsideASysexAreTakenOutAndHandled) {
    feed({kIdentityHead, "F8FA", "0602F80135000000 0102F7"});
    EXPECT_EQ(log.lines.filter("status"), QStringList{"status 1.2"});
    EXPECT_TRUE(log.lines.contains("play 1"));
}

TEST_F(NrpnInputTest, ATruncatedSysexIsDroppedAndTheNextMessageArrivesWhole) {
    feed({"F07E7F0602013500", "F07E7F060201350000000105F7"});
    EXPECT_EQ(log.lines.filter("status"), QStringList{"status 1.5"});
    log.clear();
    feed({"F07E7F0602", "B063016266B00600B02601"});
    EXPECT_TRUE(log.lines.filter("status").isEmpty());
    EXPECT_EQ(log.voices, (std::vector<std::pair<int, int>>{{230, 1}}));
}

TEST_F(NrpnInputTest, RecordingStoppedOnTheInstrumentAsksForTheEditBufferSoonAfter) {
    log.joined.clear();                  // the transport's own timer
    feed({"B06320B06267B00600B02600"});  // NRPN 4199 (recording) = 0
    EXPECT_TRUE(out->packets.isEmpty()) << "not at once";
    ASSERT_TRUE(waitFor([&] { return !out->packets.isEmpty(); }));
    EXPECT_EQ(out->packets, QList<QByteArray>{hex("F0013506F7")});
}
