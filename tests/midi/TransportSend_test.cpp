// The senders: NRPNs as four control changes, SysEx cut for each road, the
// device inquiry, the sequencer and volume messages, the paced OS update.

#include "TransportFixture.h"

#include "midi/MIDI_PC_Module.h"
#include "midi/N_o_t_e_s.h"

using namespace MIDI_Module;

// Channel 0 makes the status byte B0. For 230 the number halves are 1 and 0x66, and for the value
// 1 they are 0 and 1. Each of the four packets is also logged once as "out".
TEST_F(TransportTest, NrpnLeavesAsFourControlChangesOnTheGlobalChannel) {
    Send_NRPN(230, 1);
    EXPECT_EQ(out->packets, (QList<QByteArray>{hex("B06301"), hex("B06266"), hex("B00600"), hex("B02601")}));
    EXPECT_EQ(log.count("out"), 4);

    out->packets.clear();
    // On channel 2 the status becomes B2. NRPN 4198 splits into 4198 / 128 = 32 = 0x20 and 4198 %
    // 128 = 102 = 0x66.
    set_MIDI_cH(2);
    Send_NRPN(4198, 1);
    EXPECT_EQ(out->packets, (QList<QByteArray>{hex("B26320"), hex("B26266"), hex("B20600"), hex("B22601")}));

    out->packets.clear();
    log.clear();
    // A negative NRPN number sends nothing and logs nothing.
    Send_NRPN(-1, 5);
    EXPECT_TRUE(out->packets.isEmpty());
    EXPECT_TRUE(log.lines.isEmpty());
}

// Setting 16 stores 0 rather than 16, while 15, the highest channel, is kept as given.
TEST_F(TransportTest, ChannelAboveFifteenBecomesZero) {
    set_MIDI_cH(16);
    EXPECT_EQ(MidiTransport::state().MIDI_CH, 0);
    set_MIDI_cH(15);
    EXPECT_EQ(MidiTransport::state().MIDI_CH, 15);
}

// One row of the chunking table. It gives the message length, the output port name, the expected
// packet count and the size of the last packet.
struct ChunkCase {
    int length;
    const char* outName;
    int packets;
    int lastSize;
};

class PacketRoadChunks : public TransportTest, public ::testing::WithParamInterface<ChunkCase> {};

// A SysEx message of the given length is framed by F0 and F7. Every byte must leave exactly once
// and in order, as checked by joining the packets, and each packet is logged once.
TEST_P(PacketRoadChunks, EveryByteLeavesOnceInChunksOfTheRoad) {
    const ChunkCase c = GetParam();
    MidiTransport::state().MIDI_OUT_STRING = QString::fromLatin1(c.outName);
    QByteArray message(c.length, '\x11');
    message[0] = char(0xF0);
    message[c.length - 1] = char(0xF7);
    Send_sysex(message);
    ASSERT_EQ(out->packets.size(), c.packets);
    EXPECT_EQ(out->packets.last().size(), c.lastSize);
    EXPECT_EQ(out->joined(), message);
    EXPECT_EQ(log.count("out"), c.packets);
}

// Port names beginning with "pr" in any case give 12-byte chunks, and any other name gives 3-byte
// chunks. For 50 bytes that is 4 × 12 + 2 = 5 packets or 16 × 3 + 2 = 17 packets; for 4695 it is
// 391 × 12 + 3 = 392 or 1564 × 3 + 3 = 1565. "xpr:y" holds "pr" but not at the start and still
// gets 3-byte chunks, while a 49-byte message leaves whole.
INSTANTIATE_TEST_SUITE_P(Table, PacketRoadChunks,
                         ::testing::Values(ChunkCase{49, "x:y", 1, 49}, ChunkCase{50, "x:y", 17, 2},
                                           ChunkCase{50, "Pro:In", 5, 2}, ChunkCase{4693, "x:y", 1565, 1},
                                           ChunkCase{4693, "pR:x", 392, 1}, ChunkCase{4695, "x:y", 1565, 3},
                                           ChunkCase{4695, "PR", 392, 3}, ChunkCase{4695, "xpr:y", 1565, 3}));

// With MACX false the long-message road is used. It needs MIDI_PC_OUTPUT_OUT to be set before
// anything leaves.
TEST_F(TransportTest, LongMessageRoadCutsAbove256BytesAndFlashesOnce) {
    MidiTransport::state().MACX = false;
    // No output object yet: nothing leaves, no lamp.
    Send_sysex(QByteArray(300, '\x01'));
    Send_CC(0xB0, 7, 1);
    EXPECT_TRUE(log.lines.isEmpty());

    // The road's output wraps the recording output, so packets sent this way show up in
    // out->packets.
    MIDI_PC_Module::state().MIDI_PC_OUTPUT_OUT = std::make_shared<MIDI_PC_Module::MyWindowsMIDIOutputPX>(out);
    const std::vector<std::pair<int, std::vector<int>>> table{
        {256, {256}}, {257, {128, 128, 1}}, {4695, std::vector<int>(36, 128)}};
    for (auto [length, sizes] : table) {
        if (length == 4695) sizes.push_back(87);
        out->packets.clear();
        log.clear();
        Send_sysex(QByteArray(length, '\x22'));
        std::vector<int> got;
        for (const auto& p : out->packets) got.push_back(int(p.size()));
        EXPECT_EQ(got, sizes) << length;
        // However many pieces a message is cut into, it is logged as "out" only once.
        EXPECT_EQ(log.count("out"), 1) << length;
    }
    // Drops the output object so the road has none again when the test ends.
    MIDI_PC_Module::state().MIDI_PC_OUTPUT_OUT.reset();
}

// Poll first shows the device as off line and starts the on-line check. Only then does it send the
// device inquiry F0 7E 7F 06 01 F7 as a single packet.
TEST_F(TransportTest, PollShowsOffLineStartsTheCheckThenAsksInOnePacket) {
    MidiTransport::state().ON_LINE = true;
    Poll();
    EXPECT_FALSE(MidiTransport::state().ON_LINE);
    EXPECT_EQ(log.lines, (QStringList{"offline", "online-check", "out"}));
    EXPECT_EQ(out->packets, QList<QByteArray>{hex("F07E7F0601F7")});
}

// Without the send flag, Seq_Record only updates the display: it shows the record state and logs
// "timer1". With the flag it sends an NRPN whose number halves are 0x20 and 0x67, that is 32 × 128
// + 103 = 4199, and no "timer1" is logged.
TEST_F(TransportTest, SequencerAndVolumeShowAndSendOnlyWhenAsked) {
    Seq_Record(0, false);
    EXPECT_EQ(log.lines, (QStringList{"record 0", "timer1"}));
    EXPECT_TRUE(out->packets.isEmpty());

    log.clear();
    Seq_Record(1, true);
    EXPECT_EQ(log.lines.first(), "record 1");
    EXPECT_FALSE(log.lines.contains("timer1"));
    EXPECT_EQ(out->packets.first(), hex("B06320"));
    EXPECT_EQ(out->packets.at(1), hex("B06267"));

    out->packets.clear();
    log.clear();
    // Controller 7 goes out on channel 3 with the value 100 = 0x64.
    Send_Volume(3, 100, true);  // not the global channel: the knob stays
    EXPECT_EQ(out->packets, QList<QByteArray>{hex("B30764")});
    EXPECT_FALSE(log.lines.contains("volume 100"));
    // Channel 0 is the global channel, so the volume knob is shown at 90.
    Send_Volume(0, 90, false);
    EXPECT_TRUE(log.lines.contains("volume 90"));
}

// A 600-byte update on the default 3-byte road leaves as 600 / 3 = 200 chunks, paced by the event
// loop. The done callback runs after the last chunk has left.
TEST_F(TransportTest, OsUpdateSendsTheSameChunksWithoutHoldingTheEventLoop) {
    QByteArray update(600, '\x05');
    update[0] = char(0xF0);
    update[599] = char(0xF7);
    bool done = false;
    Send_sysex_os(update, [&] { done = true; });
    // Returns at once: at most the first chunk has left.
    EXPECT_LE(out->packets.size(), 1);
    EXPECT_TRUE(osUpdateRunning());
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_EQ(out->packets.size(), 200);
    EXPECT_EQ(out->joined(), update);
}
