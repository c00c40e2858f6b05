// The road of a parameter change made on a control, and the button commands.

#include "TransportFixture.h"

#include "model/Declaration_Module.h"
#include "model/Zud_2_Module.h"
#include "support/CommandLog.h"
#include "support/SeamRecorders.h"

using namespace ModuleNew;

// Each case starts from the real parameter catalogue and a fresh edit buffer whose bytes are all
// zero. Every voice byte therefore reads 0 until the case itself sets it, and the key-switch
// pairing is the one the catalogue defines.
class TransportRoutingTest : public TransportTest {
protected:
    void SetUp() override {
        TransportTest::SetUp();
        Zud_2_Module::Load_D12_Parameters();  // the key switches come from the real catalogue
        // A new program object replaces whatever a previous case left in EVL_EDIT. Filling it with
        // BlockSize zero bytes gives byteAt a full block to read from.
        Declaration_Module::EVL_EDIT = std::make_shared<QRN_program>();
        Declaration_Module::EVL_EDIT->SetData(QByteArray(QRN_program::BlockSize, '\0'));
    }
    // Reads the stored value of voice byte i, so a case can check what a parameter change wrote.
    int byte(int i) const { return Declaration_Module::EVL_EDIT->byteAt(i); }
    // Builds the four three-byte control changes expected for an NRPN on channel 0: number high,
    // number low, value high, value low, with each 7-bit half added into the data byte. For
    // nrpn(230, 1) that gives B06301, B06266, B00600 and B02601, because 230 / 128 = 1 and 230 %
    // 128 = 102 = 0x66.
    QList<QByteArray> nrpn(int number, int value) const {
        return {QByteArray::fromHex(QByteArray::number(0xB06300 + number / 128, 16)),
                QByteArray::fromHex(QByteArray::number(0xB06200 + number % 128, 16)),
                QByteArray::fromHex(QByteArray::number(0xB00600 + value / 128, 16)),
                QByteArray::fromHex(QByteArray::number(0xB02600 + value % 128, 16))};
    }
};

// Byte 230 starts on. Turning 228 on must first send and store 230 = 0, then send 228 = 1, and the
// voice log must see the two writes in that same order.
TEST_F(TransportRoutingTest, SwitchingOneKeySwitchOnSwitchesTheOtherOffFirst) {
    Declaration_Module::EVL_EDIT->setByte(230, 1);
    SendParamChange(kCallControl, 228, 12, 228, 1);
    EXPECT_EQ(out->packets, nrpn(230, 0) + nrpn(228, 1));
    EXPECT_EQ(byte(230), 0);
    EXPECT_EQ(log.voices, (std::vector<std::pair<int, int>>{{230, 0}, {228, 1}}));

    // Already off: its NRPN is sent all the same.
    out->packets.clear();
    // The pairing runs both ways: turning 230 on sends 228 = 0 ahead of 230 = 1.
    SendParamChange(kCallControl, 230, 12, 230, 1);
    EXPECT_EQ(out->packets, nrpn(228, 0) + nrpn(230, 1));

    // Switching off leaves the other alone.
    out->packets.clear();
    // A value of 0 sends only the entry's own NRPN, with no partner packet before it.
    SendParamChange(kCallControl, 230, 12, 230, 0);
    EXPECT_EQ(out->packets, nrpn(230, 0));
}

// An answer of -1 is scripted as a dismissed menu, so the call must neither store a value nor send
// one.
TEST_F(TransportRoutingTest, DismissedMenuStoresAndSendsNothing) {
    const auto menus = ScriptedMenus::install();
    menus->answers = {-1};
    SendParamChange(kCallMenu, 19, 9, 19, 127);
    EXPECT_TRUE(out->packets.isEmpty());
    EXPECT_TRUE(log.voices.empty());

    // The menu is bounded by the entry's own maximum, whatever value the call carries.
    Zud_2_Module::face(19).Max = 3;
    // The menu runs from the entry's minimum to the Max of 3 set just above. Its last item carries
    // tag 3 even though the call itself passes 127.
    menus->answers = {3};
    SendParamChange(kCallMenu, 19, 9, 19, 127);
    // Both calls open a menu, so the dismissed one counts among the two shown.
    ASSERT_EQ(menus->shown.size(), 2u);
    EXPECT_EQ(menus->shown.back().back().tag, 3);
    EXPECT_EQ(log.voices, (std::vector<std::pair<int, int>>{{19, 3}}));
    EXPECT_EQ(out->packets, nrpn(19, 3));
}

// With GONOT set the value of 77 is still written into byte 40, but no NRPN leaves.
TEST_F(TransportRoutingTest, EchoSuppressionStoresWithoutSending) {
    Declarations::GONOT = true;
    SendParamChange(kCallControl, 40, 0, 40, 77);
    EXPECT_EQ(byte(40), 77);
    EXPECT_TRUE(out->packets.isEmpty());
}

// Index 300 lies past the voice entries. The change still goes out as NRPN 300, but the voice log
// stays empty.
TEST_F(TransportRoutingTest, AboveTheVoiceTheNrpnLeavesButNothingIsStored) {
    SendParamChange(kCallControl, 300, 0, 300, 5);
    EXPECT_TRUE(log.voices.empty());
    EXPECT_EQ(out->packets, nrpn(300, 5));
}

// Each code in the table is run through Commands::runCode, and the test checks which registered
// action it reached. Codes that have no action must reach nothing.
TEST_F(TransportRoutingTest, CommandCodesReachTheirActions) {
    CommandLog log;
    // This local CommandLog, not the fixture's log, records the action names. ArrangeView's "%1"
    // is filled with the view number.
    log.command(Command::SequencerWindow, "sequencer")
        .command(Command::Send, "menu Send")
        .command(Command::Receive, "menu Receive")
        .command(Command::Banks, "menu Banks")
        .command(Command::Write, "menu Write")
        .command(Command::Global, "menu Global")
        .command(Command::Piano, "menu Piano")
        .command(Command::GeneticsView, "tool 503")
        .command(Command::MorpherView, "tool 505")
        .command(Command::PhantomBanksWindow, "tool 508")
        .command(Command::AddSnapshot, "tool 800")
        .command(Command::ArrangeView, "view %1")
        .command(Command::MidiSetup, "setup")
        .command(Command::LastChanged, "last");
    // Gives direct access to the calls the local log has recorded.
    QStringList& seen = log.calls;
    // Each name keeps the number the buttons carry in their command flag.
    struct Case {
        int code;
        int number;
        QString expected;
    };
    // The code and the expected number must be equal, which pins each enum value. Arrange views
    // run from 1000 to 1020, where 1013 gives "view 13" and 1020 gives "view 20". The codes 76,
    // 1021 and 0 sit next to real codes or just past the range, and they must reach nothing.
    const Case table[] = {{int(Command::SequencerWindow), 67, "sequencer"},
                          {int(Command::Send), 70, "menu Send"},
                          {int(Command::Receive), 71, "menu Receive"},
                          {int(Command::Banks), 99, "menu Banks"},
                          {int(Command::Write), 104, "menu Write"},
                          {int(Command::Global), 106, "menu Global"},
                          {int(Command::Piano), 200, "menu Piano"},
                          {int(Command::GeneticsView), 503, "tool 503"},
                          {int(Command::MorpherView), 505, "tool 505"},
                          {int(Command::PhantomBanksWindow), 508, "tool 508"},
                          {int(Command::AddSnapshot), 800, "tool 800"},
                          {int(Command::ArrangeView), 1000, "view 0"},
                          {arrangeViewCode(13), 1013, "view 13"},
                          {int(Command::ArrangeLastView), 1020, "view 20"},
                          {int(Command::MidiSetup), 1061, "setup"},
                          {int(Command::LastChanged), 776, "last"},
                          {76, 76, ""},
                          {1021, 1021, ""},
                          {0, 0, ""}};
    for (const Case& c : table) {
        // Clearing before each run means each row sees only the calls its own code made.
        seen.clear();
        EXPECT_EQ(c.code, c.number);
        Commands::runCode(c.code);
        // An empty expected string stands for no call at all. The number is printed so a failing
        // row can be found.
        EXPECT_EQ(seen, c.expected.isEmpty() ? QStringList{} : QStringList{c.expected}) << c.number;
    }
}
