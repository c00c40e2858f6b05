// The road of a parameter change made on a control, and the button commands.

#include "TransportFixture.h"

#include "model/Declaration_Module.h"
#include "model/Zud_2_Module.h"
#include "support/SeamRecorders.h"

using namespace ModuleNew;

class TransportRoutingTest : public TransportTest {
protected:
    void SetUp() override {
        TransportTest::SetUp();
        Zud_2_Module::Load_D12_Parameters();  // the key switches come from the real catalogue
        Declaration_Module::EVL_EDIT = std::make_shared<QRN_program>();
        Declaration_Module::EVL_EDIT->SetData(QByteArray(QRN_program::BlockSize, '\0'));
    }
    int byte(int i) const { return Declaration_Module::EVL_EDIT->byteAt(i); }
    QList<QByteArray> nrpn(int number, int value) const {
        return {QByteArray::fromHex(QByteArray::number(0xB06300 + number / 128, 16)),
                QByteArray::fromHex(QByteArray::number(0xB06200 + number % 128, 16)),
                QByteArray::fromHex(QByteArray::number(0xB00600 + value / 128, 16)),
                QByteArray::fromHex(QByteArray::number(0xB02600 + value % 128, 16))};
    }
};

TEST_F(TransportRoutingTest, SwitchingOneKeySwitchOnSwitchesTheOtherOffFirst) {
    Declaration_Module::EVL_EDIT->setByte(230, 1);
    SendParamChange(kCallControl, 228, 12, 228, 1);
    EXPECT_EQ(out->packets, nrpn(230, 0) + nrpn(228, 1));
    EXPECT_EQ(byte(230), 0);
    EXPECT_EQ(log.voices, (std::vector<std::pair<int, int>>{{230, 0}, {228, 1}}));

    // Already off: its NRPN is sent all the same.
    out->packets.clear();
    SendParamChange(kCallControl, 230, 12, 230, 1);
    EXPECT_EQ(out->packets, nrpn(228, 0) + nrpn(230, 1));

    // Switching off leaves the other alone.
    out->packets.clear();
    SendParamChange(kCallControl, 230, 12, 230, 0);
    EXPECT_EQ(out->packets, nrpn(230, 0));
}

TEST_F(TransportRoutingTest, DismissedMenuStoresAndSendsNothing) {
    const auto menus = ScriptedMenus::install();
    menus->answers = {-1};
    SendParamChange(kCallMenu, 19, 9, 19, 127);
    EXPECT_TRUE(out->packets.isEmpty());
    EXPECT_TRUE(log.voices.empty());

    // The menu is bounded by the entry's own maximum, whatever value the call carries.
    Zud_2_Module::face(19).Max = 3;
    menus->answers = {3};
    SendParamChange(kCallMenu, 19, 9, 19, 127);
    ASSERT_EQ(menus->shown.size(), 2u);
    EXPECT_EQ(menus->shown.back().back().tag, 3);
    EXPECT_EQ(log.voices, (std::vector<std::pair<int, int>>{{19, 3}}));
    EXPECT_EQ(out->packets, nrpn(19, 3));
}

TEST_F(TransportRoutingTest, EchoSuppressionStoresWithoutSending) {
    Declarations::GONOT = true;
    SendParamChange(kCallControl, 40, 0, 40, 77);
    EXPECT_EQ(byte(40), 77);
    EXPECT_TRUE(out->packets.isEmpty());
}

TEST_F(TransportRoutingTest, AboveTheVoiceTheNrpnLeavesButNothingIsStored) {
    SendParamChange(kCallControl, 300, 0, 300, 5);
    EXPECT_TRUE(log.voices.empty());
    EXPECT_EQ(out->packets, nrpn(300, 5));
}

TEST_F(TransportRoutingTest, CommandCodesReachTheirActions) {
    struct Commands : EditorMenusPort, EditorViewsPort {
        QStringList& seen;
        explicit Commands(QStringList& s) : seen(s) {}
        void editorsListMenu(EditorCommand c) override {
            for (const EditorCommandName& named : kEditorCommandNames)
                if (named.command == c) seen << "menu " + QString::fromLatin1(named.name);
        }
        void accessPRO(Tool c) override { seen << QStringLiteral("tool %1").arg(int(c)); }
        void showSequencer() override { seen << "sequencer"; }
        void arrangeEdit(int v) override { seen << QStringLiteral("view %1").arg(v); }
        void lastChanged() override { seen << "last"; }
    };
    QStringList& seen = log.lines;
    Commands commands(seen);
    const Registration menus = editorMenusPort.install(static_cast<EditorMenusPort&>(commands));
    const Registration views = editorViewsPort.install(static_cast<EditorViewsPort&>(commands));
    // Each name keeps the number the buttons carry in their command flag.
    struct Case {
        int code;
        int number;
        QString expected;
    };
    const Case table[] = {{int(ButtonCode::SequencerWindow), 67, "sequencer"},
                          {int(ButtonCode::Send), 70, "menu Send"},
                          {int(ButtonCode::Receive), 71, "menu Receive"},
                          {int(ButtonCode::Banks), 99, "menu Banks"},
                          {int(ButtonCode::Write), 104, "menu Write"},
                          {int(ButtonCode::Global), 106, "menu Global"},
                          {int(ButtonCode::Piano), 200, "menu Piano"},
                          {int(ButtonCode::GeneticsView), 503, "tool 503"},
                          {int(ButtonCode::MorpherView), 505, "tool 505"},
                          {int(ButtonCode::PhantomBanksWindow), 508, "tool 508"},
                          {int(ButtonCode::AddSnapshot), 800, "tool 800"},
                          {int(ButtonCode::ArrangeView), 1000, "view 0"},
                          {arrangeViewCode(13), 1013, "view 13"},
                          {int(ButtonCode::ArrangeLastView), 1020, "view 20"},
                          {int(ButtonCode::MidiSetup), 1061, "setup"},
                          {int(ButtonCode::LastChanged), 776, "last"},
                          {76, 76, ""},
                          {506, 506, ""},
                          {1021, 1021, ""},
                          {0, 0, ""}};
    for (const Case& c : table) {
        seen.clear();
        EXPECT_EQ(c.code, c.number);
        SendCommandMessage(0, c.code);
        EXPECT_EQ(seen, c.expected.isEmpty() ? QStringList{} : QStringList{c.expected}) << c.number;
    }
}
