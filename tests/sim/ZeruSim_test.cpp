// The simulated instrument itself: later tests of every area lean on it.
#include "sim/ZeruSim.h"
#include "model/KLR_Zip.h"
#include "model/Zud_2_Module.h"

#include <gtest/gtest.h>

namespace {
QByteArray hex(const char* t) { return QByteArray::fromHex(t); }

// Collects each message the simulator sends through its reply sink together with its delay in
// milliseconds, so replies[i] and delays[i] describe the same reply.
struct Listener {
    std::vector<QByteArray> replies;
    std::vector<int> delays;
    void attach(ZeruSim& sim) {
        sim.setReplySink([this](const QByteArray& m, int d) {
            replies.push_back(m);
            delays.push_back(d);
        });
    }
};
}  // namespace

TEST(ZeruSim, AnswersEveryRequestWithAWellFormedMessage) {
    ZeruSim sim;
    Listener l;
    l.attach(sim);
    // Four requests and one standard MIDI Identity Request arrive in one buffer; they are split at
    // each F7 and answered in order, so the replies line up with the requests.
    sim.receive(hex("F0013505100FF7 F0013506F7 F001350EF7 F001355DF7 F07E7F0601F7"));
    ASSERT_EQ(l.replies.size(), 5u);
    EXPECT_EQ(l.replies[0].size(), 4695);
    EXPECT_EQ(l.replies[0].left(6), hex("F0013502100F"));
    // The payload after the six-byte header unpacks to the stored program of bank 16, slot 15, the
    // 10 and 0F the request named.
    EXPECT_EQ(ZeruSim::unpack(l.replies[0].constData() + 6), sim.program(16, 15));
    EXPECT_EQ(l.replies[1].size(), 4693);
    EXPECT_EQ(l.replies[1].left(4), hex("F0013503"));
    EXPECT_EQ(l.replies[2].size(), 39);
    EXPECT_EQ(l.replies[2].left(4), hex("F001350F"));
    EXPECT_EQ(l.replies[3].size(), 325);
    EXPECT_EQ(l.replies[4], hex("F07E7F0602013600000001020000F7"));
    for (const QByteArray& m : l.replies) {
        EXPECT_EQ(static_cast<unsigned char>(m.back()), 0xF7);
        // Inside system exclusive every data byte stays below 0x80; only the F0 start and the F7
        // end have the top bit set.
        for (int i = 1; i < m.size() - 1; ++i) ASSERT_LT(static_cast<unsigned char>(m.at(i)), 0x80);
    }
    EXPECT_EQ(sim.receivedSysex().size(), 5u);
}

TEST(ZeruSim, KeyboardFormAndVersion) {
    ZeruSim sim(ZeruSim::Form::Keyboard);
    sim.setOsVersion(2, 10);
    EXPECT_EQ(sim.identityReply(), hex("F07E7F06020135000000020A0000F7"));
}

TEST(ZeruSim, SysexSpreadOverPacketsWithRealTimeBytesInside) {
    ZeruSim sim;
    Listener l;
    l.attach(sim);
    sim.receive(hex("F001"));
    sim.receive(hex("35F8"));
    sim.receive(hex("06"));
    EXPECT_TRUE(l.replies.empty());
    sim.receive(hex("F7"));
    ASSERT_EQ(l.replies.size(), 1u);
    // The real-time clock byte F8 may arrive inside a system exclusive message; it is recorded on
    // its own and first, while the request is joined from the packets around it.
    EXPECT_EQ(sim.received().size(), 2u) << "the clock byte and the request";
    EXPECT_EQ(sim.received()[1], hex("F0013506F7"));
}

TEST(ZeruSim, StoresDumpsAndWrites) {
    ZeruSim sim;
    ZeruSim other;
    sim.receive(other.programDump(7, 9).replace(4, 2, hex("0203")));
    EXPECT_EQ(sim.program(2, 3), other.program(7, 9));
    QByteArray edit = ZeruSim::defaultProgram(30, 1);
    other.setEditBuffer(edit);
    sim.receive(other.editDump());
    EXPECT_EQ(sim.editBuffer(), edit);
}

TEST(ZeruSim, NrpnsChangeTheEditBufferAndGlobals) {
    ZeruSim sim;
    sim.setChannel(2);
    sim.setNrpnMap([](int n) { return n == 300 ? 230 : (n == 301 ? 27 : -1); });
    // Running status after the first control change, as senders may use it.
    sim.receive(hex("B2 6302 622C 0600 2601"));
    // Parameter bytes 02,2C give 2*128+44 = 300, which the map turns into byte 230; data bytes
    // 00,01 give 0*128+1 = 1.
    EXPECT_EQ(sim.editBuffer().at(230), 1);
    sim.receive(hex("B2 6302 622D 0607 2668"));  // 1000 into the 16-bit pair (27, 28)
    // Bytes 02,2D give 301, mapped to 27; the value 7*128+0x68 = 1000 is split into a low byte at
    // 27 and a high byte at 28.
    EXPECT_EQ(static_cast<unsigned char>(sim.editBuffer().at(27)) + 256 * sim.editBuffer().at(28), 1000);
    sim.receive(hex("B2 6320 6202 0600 2605"));  // 4098: global 2
    EXPECT_EQ(sim.global(2), 5);
    const QByteArray before = sim.editBuffer();
    sim.receive(hex("B0 6302 622C 0600 2600"));  // another channel
    EXPECT_EQ(sim.editBuffer(), before);
    // Only the three messages on channel 2 are recorded; the channel-0 one is left out.
    ASSERT_EQ(sim.nrpns().size(), 3u);
    EXPECT_EQ(sim.nrpns()[2].number, 4098);
}

TEST(ZeruSim, ProgramChangeLoadsTheSlot) {
    ZeruSim sim;
    // Control change 0x20 sets the bank to 0x11 = 17, and program change 5 then copies that bank's
    // slot 5 into the edit buffer.
    sim.receive(hex("B02011 C005"));
    EXPECT_EQ(sim.currentBank(), 17);
    EXPECT_EQ(sim.editBuffer(), sim.program(17, 5));
}

TEST(ZeruSim, Misbehaviour) {
    ZeruSim sim;
    Listener l;
    l.attach(sim);
    sim.setBehaviour(ZeruSim::Behaviour::Silent);
    sim.receive(hex("F0013506F7"));
    EXPECT_TRUE(l.replies.empty());

    sim.setBehaviour(ZeruSim::Behaviour::OtherSlot);
    sim.receive(hex("F00135050203F7"));
    ASSERT_EQ(l.replies.size(), 1u);
    // Asked for bank 2, slot 3, OtherSlot answers with the dump of slot 4.
    EXPECT_EQ(l.replies[0].mid(4, 2), hex("0204"));

    sim.setBehaviour(ZeruSim::Behaviour::Garbage);
    sim.setReplyDelayMs(1500);
    sim.receive(hex("F0013506F7"));
    ASSERT_EQ(l.replies.size(), 2u);
    // Garbage sends a program reply one byte shorter than the 4693 of a good one, and the set
    // delay travels with it to the sink.
    EXPECT_EQ(l.replies[1].size(), 4692);
    EXPECT_EQ(l.replies[1].left(4), hex("F0013503"));
    EXPECT_EQ(l.delays[1], 1500);
}

TEST(ZeruSim, TurnedKnobLeavesAsFourControlChanges) {
    ZeruSim sim;
    Listener l;
    l.attach(sim);
    sim.setChannel(1);
    sim.turnKnob(230, 1);
    ASSERT_EQ(l.replies.size(), 1u);
    // Number 230 is split as 1*128+102 into 01 and 0x66, value 1 into 00 and 01, each with its
    // full status byte rather than running status.
    EXPECT_EQ(l.replies[0], hex("B16301 B16266 B10600 B12601"));
}

TEST(ZeruSim, NrpnsLandInTheBytesTheEditorReadsBackFromADump) {
    // Fills ParV before the cutoff's NRPN is read from it.
    Zud_2_Module::Load_D12_Parameters();
    ZeruSim sim;
    auto nrpn = [](int number, int value) {
        // Sends the number and value as control changes 99, 98, 6 and 38 on channel 0, each split
        // into its high and low seven bits.
        return QByteArray::fromHex("B063") + char(number >> 7) + char(0x62) + char(number & 0x7F) + char(0x06) +
               char(value >> 7) + char(0x26) + char(value & 0x7F);
    };
    const int cutoffNrpn = Zud_2_Module::ParV[27].NRPN();
    ASSERT_GT(cutoffNrpn, 0);
    sim.receive(nrpn(0, 99));             // the tempo
    sim.receive(nrpn(8, 5));              // stored in the block's first byte
    sim.receive(nrpn(173, 3));            // a sequencer step
    sim.receive(nrpn(cutoffNrpn, 1000));  // a 16-bit pair
    const QByteArray block = KLR_Zip::UnPackData(sim.editDump());
    ASSERT_EQ(block.size(), 4096);
    EXPECT_EQ(quint8(block.at(173)), 99);
    EXPECT_EQ(quint8(block.at(0)), 5);
    EXPECT_EQ(quint8(block.at(233)), 3);
    EXPECT_EQ(quint8(block.at(27)) + 256 * quint8(block.at(28)), 1000);
}
