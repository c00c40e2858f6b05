// The patch-maker window: its rows, and WRITE and ADD TO LIBRARY taking what
// the window shows even while a pick waits for its send.
#include "generators/ui/GroupPrgClass.h"
#include "generators/ui/PatchMaker.h"
#include "generators/ui/PatchMakerControls.h"
#include "library/Library_Class.h"
#include "model/EditBufferFixture.h"
#include "widgets/ui/QrNBut.h"

#include <QLabel>
#include <QTimer>

namespace {

// Bank 20, program 4, shown as "F-5 P5".
constexpr PatchAssembly::Choice kSlot{20, 4};

class PatchMakerWindowTest : public EditBufferTest {
protected:
    void SetUp() override {
        EditBufferTest::SetUp();
        ed().setByte(34, 100);  // a volume inside its range, so the editor shows it as it is
        ed().Display_Sound();
        auto p = std::make_shared<QRN_program>();
        QByteArray block = ed().Data;
        // Adding 3 modulo 128 makes the source differ from the edit buffer in every byte.
        for (char& c : block) c = char((uchar(c) + 3) & 0x7F);
        p->SetData(block);
        kept = std::exchange(Declaration_Module::TX5_PROG[size_t(kSlot.bank)][size_t(kSlot.prog)], p);
        source = p;
        // Opens the window under test. TearDown destroys it before putting the slot's program
        // back.
        maker = &PatchMaker::ShowMe();
    }
    void TearDown() override {
        patchMakerWindow.destroy();
        Declaration_Module::TX5_PROG[size_t(kSlot.bank)][size_t(kSlot.prog)] = kept;
        EditBufferTest::TearDown();
    }
    // The byte at index 3 of a message, or -1 when the message is too short to have one.
    int sysexType(const QByteArray& m) const { return m.size() > 3 ? uchar(m.at(3)) : -1; }

    ProgramPtr kept, source;
    PatchMaker* maker = nullptr;
};

}  // namespace

TEST_F(PatchMakerWindowTest, RowsStandWhereTheLayoutPutsThemAndTheEmptyGroupIsDisabled) {
    EXPECT_EQ(maker->size(), QSize(748, 547));
    EXPECT_EQ(maker->windowTitle(), QStringLiteral("Patch Maker"));
    EXPECT_EQ(maker->LayerLab[0]->text(), QStringLiteral("Voice"));
    EXPECT_EQ(maker->LayerLab[20]->text(), QStringLiteral("ARP"));
    EXPECT_EQ(maker->GroupPrgA[0]->geometry(), QRect(113, 92, 240, 22));
    EXPECT_EQ(maker->GroupPrgA[12]->geometry(), QRect(118, 455, 240, 22));
    EXPECT_EQ(maker->GroupPrgA[20]->geometry(), QRect(490, 379, 240, 22));
    // Row 21 has no parameters to copy, so its picker is disabled.
    EXPECT_FALSE(maker->GroupPrgA[21]->isEnabled()) << "no parameter carries the sequencer settings";
    EXPECT_TRUE(maker->GroupPrgA[22]->isEnabled());
    EXPECT_EQ(maker->ButF[2]->Caption, QStringLiteral("ADD TO LIBRARY"));
}

TEST_F(PatchMakerWindowTest, EveryGroupNameShowsWholeBesideItsPicker) {
    for (int i = 1; i <= PatchAssembly::GroupCount; ++i) {
        const QLabel& l = *maker->LayerLab[size_t(i)];
        const int needed = l.fontMetrics().horizontalAdvance(l.text());
        EXPECT_GE(l.width(), needed) << l.text().toStdString();
        // A label is at least 100 wide, and wider only when its size hint needs it. Its right edge
        // must stay left of its picker.
        EXPECT_EQ(l.width(), std::max(100, l.sizeHint().width())) << "widened by no more than it lacks";
        EXPECT_LT(l.geometry().right(), maker->GroupPrgA[size_t(i)]->x()) << l.text().toStdString();
    }
    EXPECT_EQ(maker->LayerLab[18]->text(), QStringLiteral("MISCELLANEOUS"));
    EXPECT_EQ(maker->LayerLab[18]->pos(), QPoint(381, 304));
}

TEST_F(PatchMakerWindowTest, WriteSoonAfterAPickSendsThePickBeforeAskingForTheEditBuffer) {
    maker->GroupPrgA[5]->SelectItem(kSlot.bank, kSlot.prog);
    // A pick does not send at once: it arms TimerSend.
    ASSERT_TRUE(maker->TimerSend->isActive());
    sim.clearLog();
    // Button 1 is WRITE. It stops the timer, sends the pending dump first, and ends with the fixed
    // request message.
    maker->ButF_Changed(1);
    EXPECT_FALSE(maker->TimerSend->isActive());
    const std::vector<QByteArray> sent = sim.receivedSysex();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sysexType(sent[0]), 0x03) << "the pick leaves first";
    EXPECT_EQ(sent.back(), QByteArray::fromHex("f0013506f7"));
}

TEST_F(PatchMakerWindowTest, AddToLibraryStoresThePickWithTheLockedVolume) {
    NewLibrary_Module::PLIB = std::make_shared<Library_Class>();
    const int volume = ed().byteAt(34);
    // The volume lock is switched on before the MIXER pick, so the pick's volume is replaced by
    // the old one.
    maker->VOLX_L->setON(true);
    maker->GroupPrgA[1]->SelectItem(kSlot.bank, kSlot.prog);  // MIXER holds the volume
    // Button 2 is ADD TO LIBRARY, pressed while the pick's send is still pending. The stored entry
    // equals the edit buffer, locked volume included, and is appended to the edit buffer's
    // category.
    maker->ButF_Changed(2);
    const Library_Class& lib = *NewLibrary_Module::PLIB;
    const int cat = ed().byteAt(QRN_program::CategoryOffset);
    const QByteArray stored = lib.getItem(lib.getCatSize(cat) - 1, cat);
    ASSERT_EQ(stored.size(), QRN_program::BlockSize);
    EXPECT_EQ(uchar(stored.at(34)), volume);
    EXPECT_EQ(stored, ed().Data);
    NewLibrary_Module::PLIB.reset();
}

TEST_F(PatchMakerWindowTest, AVoicePickMovesTheGroupPickersAndShowsItsOwnText) {
    maker->GroupPrgA[0]->SelectItem(kSlot.bank, kSlot.prog);
    for (int g = 1; g <= PatchAssembly::GroupCount; ++g) {
        // Row 21 is skipped because its picker is disabled.
        if (g == 21) continue;
        EXPECT_EQ(maker->GroupPrgA[size_t(g)]->choice(), kSlot) << g;
    }
    // The status line shows the voice pick's own text for F-5 P5.
    EXPECT_TRUE(maker->Stat_Caption.startsWith(QStringLiteral("Replace with Voice  form: F-5 P5")));
}
