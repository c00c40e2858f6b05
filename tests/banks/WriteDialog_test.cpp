// The write-program dialog and its two panes, headless.
#include "TransferFixture.h"

#include "banks/WriteProgram.h"
#include "banks/ui/writesnd.h"
#include "support/PortRecorders.h"
#include "widgets/ui/List_BoxClass.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Declaration_Module;

namespace {
// Each rig starts from the same known state: two phantom banks of all 'a' and all 'b' bytes, a
// recorder for the slot selections writes make, an edit buffer named with padding, and bank 17,
// program 4 as the current slot.
struct WriteRig : SimRig {
    TempFolders folders;
    QStringList selected;
    std::unique_ptr<SelectionRecorder> selection;
    WriteRig() {
        FileH::PhC = std::make_shared<PhantomClass>();
        FileH::PhC->DATA[0] = QByteArray(PhantomClass::BankBytes, 'a');
        FileH::PhC->DATA[1] = QByteArray(PhantomClass::BankBytes, 'b');
        FileH::PhC->BANK_NAME[0] = QStringLiteral("FIRST");
        FileH::PhC->BANK_NAME[1] = QStringLiteral("SECOND");
        FileH::PhC->uCount = 1;
        // Each selection is recorded as "bank slot send", so a write to 16/3 that selects without
        // sending reads "16 3 0".
        selection = std::make_unique<SelectionRecorder>(
            [this](int b, int p, bool send) { selected << QStringLiteral("%1 %2 %3").arg(b).arg(p).arg(send); });
        // The spaces are there so the dialog is seen to show the name trimmed, "EDITED".
        EVL_EDIT->SetNameA(QStringLiteral("  EDITED  "));
        Program_Module::Cur_SBn = 17;
        Program_Module::Cur_SPr = 4;
    }
    // The window is destroyed on the way out so that the next test's instance() builds a fresh
    // one.
    ~WriteRig() { writeWindow.destroy(); }
};
}  // namespace

TEST(WriteProgram, NeedsABankASlotAndAnOutput) {
    WriteRig rig;
    const auto before = snapshotState();
    QString why;
    // Each pair puts one bound out of range: a negative bank, a negative slot, bank 32 past the 32
    // bank rows, and slot 16.
    for (auto [bank, slot] : {std::pair{-1, 3}, {3, -1}, {32, 0}, {0, 16}}) {
        EXPECT_FALSE(WriteProgram::toInstrument(QStringLiteral("X"), 1, bank, slot, &why)) << bank << slot;
        EXPECT_EQ(why, QStringLiteral("Choose a bank and a program to write to."));
    }
    // With no output, even a valid slot is refused, and the reason names that slot.
    MidiPorts::setOutput(nullptr);
    EXPECT_FALSE(WriteProgram::toInstrument(QStringLiteral("X"), 1, 0, 0, &why));
    EXPECT_EQ(why, QStringLiteral("The MIDI output was closed: program U-1 01 was not written.\n"
                                  "The bank mirror keeps what it held for it."));
    // Neither kind of refusal may change the edit buffer or the mirror.
    EXPECT_EQ(snapshotState(), before) << "a refused write leaves the edit buffer and the mirror";
}

TEST(WriteProgram, WritesOneDumpIntoTheSlotUnderAPrintableName) {
    WriteRig rig;
    // The name is 30 characters long and holds non-ASCII letters, so it has to be cut and made
    // printable.
    ASSERT_TRUE(WriteProgram::toInstrument(QStringLiteral("Café straße longer than twenty"), 7, 16, 3));
    ASSERT_EQ(rig.sim.receivedSysex().size(), 1u);
    const QByteArray dump = rig.sim.receivedSysex()[0];
    // Bank 16 travels as 0x10 in byte 4 of the dump, and slot 3 in byte 5.
    EXPECT_EQ(dump.at(4), 0x10);
    EXPECT_EQ(dump.at(5), 3);
    EXPECT_EQ(rig.sim.program(16, 3), EVL_EDIT->Data);
    EXPECT_EQ(TX5_PROG[16][3]->Data, EVL_EDIT->Data);
    const QString name = EVL_EDIT->Name();
    // The 30 characters come out as exactly 20, each within printable ASCII 32..126.
    EXPECT_EQ(name.size(), 20);
    for (QChar c : name) EXPECT_TRUE(c.unicode() >= 32 && c.unicode() <= 126) << name.toStdString();
    EXPECT_EQ(EVL_EDIT->Cat(), 7);
    // The written slot is selected afterwards with send false, so selecting it sends nothing more.
    EXPECT_EQ(rig.selected, QStringList{QStringLiteral("16 3 0")});
}

TEST(WriteDialog, OpensInInstrumentModeOnTheCurrentSlot) {
    WriteRig rig;
    writesnd& w = writesnd::instance();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Write Program to ZERU 5"));
    EXPECT_FALSE(w.WriteProg->isHidden());
    // The phantom pane is both hidden and moved off to x -2000.
    EXPECT_TRUE(w.WritePhan->isHidden());
    EXPECT_EQ(w.WritePhan->x(), -2000);
    EXPECT_EQ(w.WriteProg->sper->text(), QStringLiteral("EDITED"));
    EXPECT_EQ(w.WriteProg->Combo_BNK->ListIndex(), 17);
    EXPECT_EQ(w.WriteProg->Combo_PRG->ListIndex(), 4);
    EXPECT_EQ(w.WriteProg->Combo_BNK->rowCount(), 32);
    // The program rows are numbered from one, so row 4 reads "05".
    EXPECT_EQ(w.WriteProg->Combo_PRG->item(4, 0)->text(), QStringLiteral("F-2 05"));
    // Another bank: the current program's row, not the slot chosen before.
    w.WriteProg->Combo_PRG->setListIndex(9);
    w.WriteProg->Combo_BNK->setListIndex(2);
    EXPECT_EQ(w.WriteProg->Combo_PRG->ListIndex(), 4);
}

// A row index of -1 means no slot is chosen, so OK must stop at the prompt before anything reaches
// the instrument.
TEST(WriteDialog, OkWithoutASlotKeepsTheDialogAndSays) {
    WriteRig rig;
    writesnd& w = writesnd::instance();
    w.show();
    w.WriteProg->Combo_PRG->setListIndex(-1);
    const auto before = snapshotState();
    w.oks_Action();
    EXPECT_TRUE(writeWindow.find() != nullptr);
    EXPECT_EQ(rig.prompt->asked.value(0), QStringLiteral("Choose a bank and a program to write to."));
    EXPECT_EQ(snapshotState(), before);
    EXPECT_TRUE(rig.sim.receivedSysex().empty());
}

TEST(WriteDialog, PhantomStoreKeepsTheBankAndSendsNothing) {
    WriteRig rig;
    writesnd& w = writesnd::instance();
    w.show();
    // set_Type(true) switches the window to the phantom pane, and the title follows.
    w.set_Type(true);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Write Program to Phantom Banks"));
    // Activation fills the bank list with the two named banks, picks the first and leaves no slot
    // chosen.
    w.Event_Activate();
    EXPECT_EQ(w.WritePhan->Combo_Bank->rowCount(), 2);
    EXPECT_EQ(w.WritePhan->Combo_Bank->ListIndex(), 0) << "the first bank is chosen";
    EXPECT_EQ(w.WritePhan->Combo_Prog->ListIndex(), -1) << "and no slot";
    w.oks_Action();
    EXPECT_TRUE(writeWindow.find() != nullptr) << "no slot: nothing stored, the dialog stays";

    w.WritePhan->Combo_Bank->setListIndex(1);
    w.WritePhan->Combo_Prog->setListIndex(5);
    w.WritePhan->sper->setText(QStringLiteral("STORED"));
    // The second OK stores into bank 1, slot 5, using the name typed into the phantom pane.
    w.oks_Action();
    // The slot gets a renamed copy; the edit buffer keeps the name the instrument holds.
    QRN_program expected;
    expected.CopyFrom(*EVL_EDIT);
    expected.SetNameA(QStringLiteral("STORED"));
    expected.SetCat(w.WritePhan->categX);
    EXPECT_EQ(FileH::PhC->get_prgData(1, 5), expected.Data);
    EXPECT_EQ(EVL_EDIT->trimName(), QStringLiteral("EDITED"));
    EXPECT_EQ(FileH::PhC->phan_BANK, 1) << "the bank stays chosen after a store";
    EXPECT_EQ(FileH::PhC->phan_PROG, 5);
    // ACTIVE stays false, and no sysex goes out, so a phantom store never touches the instrument.
    EXPECT_FALSE(FileH::PhC->ACTIVE);
    EXPECT_TRUE(rig.sim.receivedSysex().empty());
    EXPECT_TRUE(FileH::PhC->WRITE_TYPE) << "the next opening is in phantom mode";
}

TEST(WriteDialog, ListsFillTheHeightInWholeRows) {
    WriteRig rig;
    writesnd& w = writesnd::instance();
    // The two heights are worked checks: 554 gives 16 rows of 22 plus 2, which is 354; 290 gives 4
    // rows, which is 90. The bank list stays 90 high, and the program list stays at y 150.
    for (auto [height, rows] : {std::pair{554, 16}, {290, 4}}) {
        w.resize(500, height);
        w.ResizeMe();
        EXPECT_EQ(w.WriteProg->Combo_BNK->height(), 90);
        EXPECT_EQ(w.WriteProg->Combo_PRG->y(), 150);
        EXPECT_EQ(w.WriteProg->Combo_PRG->height(), rows * 22 + 2) << height;
        EXPECT_EQ(w.WritePhan->Combo_Prog->height(), rows * 22 + 2) << height;
    }
}
