// The program pickers' fills and the bank-names window, on a mirror of named
// programs.
#include "library/LibraryFixture.h"

#include "banks/ui/BankPreview.h"
#include "banks/ui/BankUi.h"
#include "banks/ui/QrnGridCont.h"
#include "base/StateReset.h"
#include "library/NewLibrary_Module.h"
#include "model/Declaration_Module.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using Slots = std::vector<std::pair<int, int>>;

// Each test starts from reset globals, a fresh library and a 32 by 16 mirror whose program names
// read "B<bank> P<program>", so every listed slot can be recognised by its name.
class PickersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The mirror and module state are static, so they are reset before the fixture writes its
        // own programs into them.
        StateReset::resetAll();
        // The library is replaced before any fill, because the category menu reads its labels from
        // PLIB.
        NewLibrary_Module::PLIB = std::make_shared<Library_Class>();
        for (int b = 0; b < 32; ++b)
            for (int p = 0; p < 16; ++p) {
                auto prg = std::make_shared<QRN_program>();
                prg->SetData(libBlock(QStringLiteral("B%1 P%2").arg(b).arg(p).toLatin1().constData(), 2));
                Declaration_Module::TX5_PROG[size_t(b)][size_t(p)] = prg;
            }
        // The grid is given a fixed size before any fill runs.
        picker.resize(300, 100);
    }
    // Only the library is dropped here; the mirror is rebuilt by the next SetUp.
    void TearDown() override { NewLibrary_Module::PLIB.reset(); }
    // Copies the slot's block, patches one byte and stores the whole block back through SetData,
    // so every later read sees the change.
    static void setByte(int b, int p, int offset, int value) {
        QByteArray d = Declaration_Module::mirrorSlot(b, p)->Data;
        d[offset] = char(value);
        Declaration_Module::mirrorSlot(b, p)->SetData(d);
    }
    // Pairs BN and PR row by row; both must hold exactly Rows entries, so a fill that leaves stale
    // entries behind fails here.
    Slots rows() const {
        Slots s;
        EXPECT_EQ(picker.BN.size(), size_t(picker.Rows));
        EXPECT_EQ(picker.PR.size(), size_t(picker.Rows));
        for (int r = 0; r < picker.Rows; ++r) s.emplace_back(picker.BN[size_t(r)], picker.PR[size_t(r)]);
        return s;
    }
    QrnGridCont picker;
};

// A preset selection (Row 5) must not survive a bank fill: the rows become (4,0) to (4,15) and Row
// falls back to -1.
TEST_F(PickersTest, BankFillListsTheBankInProgramOrderAndClearsTheSelection) {
    picker.Row = 5;
    BankUi::Populate_Bank(4, picker);
    ASSERT_EQ(picker.Rows, 16);
    EXPECT_EQ(rows()[7], std::make_pair(4, 7));
    EXPECT_EQ(picker.Row, -1);
    EXPECT_EQ(picker.TopIndex, 0);
}

TEST_F(PickersTest, CategoryAndArpFillsScanTheMirrorInSlotOrder) {
    // The slots are marked out of order, yet the fill lists them in bank-then-program order:
    // (3,5), (3,9), (20,5).
    for (auto [b, p] : Slots{{20, 5}, {3, 9}, {3, 5}}) setByte(b, p, QRN_program::CategoryOffset, 7);
    BankUi::Populate_Cat(7, picker);
    EXPECT_EQ(rows(), (Slots{{3, 5}, {3, 9}, {20, 5}}));

    // A byte out of range counts as category 0 and is repaired.
    setByte(9, 9, QRN_program::CategoryOffset, 40);
    // Every other slot is moved to category 2, so only (9,9), whose byte 40 is out of range, can
    // match category 0.
    for (int b = 0; b < 32; ++b)
        for (int p = 0; p < 16; ++p)
            if (!(b == 9 && p == 9)) setByte(b, p, QRN_program::CategoryOffset, 2);
    BankUi::Populate_Cat(0, picker);
    EXPECT_EQ(rows(), (Slots{{9, 9}}));
    EXPECT_EQ(Declaration_Module::mirrorSlot(9, 9)->Data[QRN_program::CategoryOffset], 0);

    // No slot holds category 26 here, so the grid is emptied and its scroll bar hidden.
    BankUi::Populate_Cat(26, picker);
    EXPECT_EQ(picker.Rows, 0);
    EXPECT_FALSE(picker.scrollVisible);

    // Byte 218 set to 1 on one slot and 255 on another; the arp fill lists exactly those two,
    // while the slots left as libBlock made them are not listed.
    setByte(1, 2, 218, 1);
    setByte(30, 0, 218, 255);
    BankUi::Populate_Arp(picker);
    EXPECT_EQ(rows(), (Slots{{1, 2}, {30, 0}}));
}

TEST_F(PickersTest, CategoryMenuOffersTheLibraryLabelsAndADismissalKeepsTheRows) {
    // The scripted menus record each menu shown; with no answer queued, the first menu is
    // dismissed.
    auto menus = ScriptedMenus::install();
    NewLibrary_Module::PLIB->Cat_Label[3] = QStringLiteral("My Basses");
    BankUi::Populate_Bank(2, picker);
    picker.Row = 4;
    BankUi::Populate_Cat_Menu(picker);  // dismissed
    ASSERT_EQ(menus->shown.size(), 1u);
    // The menu offers 26 entries, and entry 3 carries the library's own label.
    ASSERT_EQ(menus->shown[0].size(), 26u);
    EXPECT_EQ(menus->shown[0][3].text, QStringLiteral("My Basses"));
    EXPECT_EQ(picker.Row, 4);
    EXPECT_EQ(rows().front(), std::make_pair(2, 0));

    setByte(11, 1, QRN_program::CategoryOffset, 3);
    // Answering 3 picks category 3, which only (11,1) holds, so the rows become that single slot.
    menus->answers.push_back(3);
    BankUi::Populate_Cat_Menu(picker);
    EXPECT_EQ(rows(), (Slots{{11, 1}}));
}

TEST_F(PickersTest, ChildrenAreCopiedIntoTheSpareBankOnlyAfterAGeneration) {
    // Bank 32 lies past the 32 listed banks and serves as the spare; its slot pointer is kept so
    // any replacement can be detected.
    const ProgramPtr spare = Declaration_Module::TX5_PROG[32][0];
    BankUi::Populate_Bank(1, picker);
    BankUi::Populate_FromKids(picker);
    EXPECT_EQ(rows().front(), std::make_pair(1, 0));
    EXPECT_EQ(Declaration_Module::TX5_PROG[32][0], spare) << "bank 32 untouched";

    // Fills all 100 kid slots; the fill then lists 16 rows, all in bank 32, with kid 15 copied
    // into (32,15).
    for (int j = 0; j < 100; ++j) {
        auto kid = std::make_shared<QRN_program>();
        kid->SetData(libBlock(QStringLiteral("Kid %1").arg(j).toLatin1().constData(), 0));
        Declaration_Module::MW_Kid[size_t(j)] = kid;
    }
    BankUi::Populate_FromKids(picker);
    ASSERT_EQ(picker.Rows, 16);
    EXPECT_EQ(rows()[15], std::make_pair(32, 15));
    EXPECT_EQ(Declaration_Module::TX5_PROG[32][15]->trimName(), QStringLiteral("Kid 15"));
    // A later generation leaves the listed copies alone.
    Declaration_Module::MW_Kid[15]->SetNameA(QStringLiteral("Newer"));
    EXPECT_EQ(Declaration_Module::TX5_PROG[32][15]->trimName(), QStringLiteral("Kid 15"));
}

// ---- bank names ----

TEST_F(PickersTest, BankNamesWindowOpensEmptyWithItsButtons) {
    // A freshly built names window: titled, sized 674 by 385, empty text, numbers box checked and
    // categories box clear.
    BankPreview w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Program Bank Names"));
    EXPECT_EQ(w.size(), QSize(674, 385));
    EXPECT_TRUE(w.EditField1->toPlainText().isEmpty());
    EXPECT_EQ(w.QrNBut[0]->text(), QStringLiteral("U-1"));
    EXPECT_EQ(w.QrNBut[9]->text(), QStringLiteral("U-A"));
    EXPECT_EQ(w.QrNBut[15]->text(), QStringLiteral("U-G"));
    EXPECT_EQ(w.QrNBut[8]->geometry(), QRect(14, 34, 50, 22));
    EXPECT_EQ(w.QrNButU->text(), QStringLiteral("All User Banks"));
    EXPECT_EQ(w.QrNButF->text(), QStringLiteral("All Factory Banks"));
    EXPECT_TRUE(w.CheckB_num->isChecked());
    EXPECT_FALSE(w.CheckB_cat->isChecked());
    // After a resize to 900 by 500 and a show, the edit field is laid out at 404 by 409 from
    // (14,71).
    w.resize(900, 500);
    w.show();
    EXPECT_EQ(w.EditField1->geometry(), QRect(14, 71, 404, 409));
}

TEST_F(PickersTest, ABankListsNamesWithOptionalNumbersAndCategories) {
    // Slot (0,1) gets category 0, whose listing adds no category text, and byte 1 of the name of
    // (0,2) becomes control byte 7.
    setByte(0, 1, QRN_program::CategoryOffset, 0);
    setByte(0, 2, QRN_program::NameOffset + 1, 7);  // a control byte in a name
    BankPreview w;
    // Each name is padded to 20 characters; numbers add a two-digit 1-based prefix, and categories
    // append "    Pads" except for category 0.
    auto name = [](const char* n) { return QString::fromLatin1(n).leftJustified(20); };
    const QString pads = QStringLiteral("    Pads");
    struct Case {
        bool numbers, categories;
        QStringList programLines;  // programs 0, 1 (category 0) and 2
    };
    for (const Case& c :
         {Case{true, false, {"01 " + name("B0 P0"), "02 " + name("B0 P1"), "03 " + name("B  P2")}},
          Case{false, true, {name("B0 P0") + pads, name("B0 P1"), name("B  P2") + pads}},
          Case{true, true, {"01 " + name("B0 P0") + pads, "02 " + name("B0 P1"), "03 " + name("B  P2") + pads}},
          Case{false, false, {name("B0 P0"), name("B0 P1"), name("B  P2")}}}) {
        w.CheckB_num->setChecked(c.numbers);
        w.CheckB_cat->setChecked(c.categories);
        const QStringList lines = w.PrintBank(0).split('\n');
        // 18 newline-closed lines (header, blank, 16 programs) split into 19 pieces, the last one
        // empty.
        ASSERT_EQ(lines.size(), 19);  // 18 closed lines
        EXPECT_EQ(lines[0], QStringLiteral("Bank U-1"));
        EXPECT_TRUE(lines[1].isEmpty());
        EXPECT_EQ(lines.mid(2, 3), c.programLines);
    }
    // The control byte is listed as a space and also written back into the mirror.
    EXPECT_EQ(Declaration_Module::mirrorSlot(0, 2)->Data[QRN_program::NameOffset + 1], ' ')
        << "the listing repairs the stored name";
}

TEST_F(PickersTest, AllBanksListingsAndTheClipboardCopyTheGeneratedText) {
    BankPreview w;
    // Sixteen factory banks at 20 newlines each give 320: a bank's 18 lines plus two further blank
    // lines, hence the trailing "\n\n\n".
    w.QrNButF_Action();
    EXPECT_EQ(w.Result.count('\n'), 320);
    EXPECT_TRUE(w.Result.startsWith(QStringLiteral("Bank F-1\n\n01 B16 P0")));
    EXPECT_TRUE(w.Result.endsWith(QStringLiteral("B31 P15").leftJustified(20) + QStringLiteral("\n\n\n")));
    EXPECT_EQ(w.EditField1->toPlainText(), w.Result);

    w.QrNBut_Action(2);
    EXPECT_EQ(w.Result.count('\n'), 18);
    // The copy takes Result, not the hand-edited field text.
    w.EditField1->setPlainText(QStringLiteral("edited by hand"));
    w.scl_Action();
    EXPECT_EQ(QApplication::clipboard()->text(), w.Result);

    // The categories box changes the font at once, the text only next time.
    const QString before = w.EditField1->toPlainText();
    // The toggle switches the font to Courier at once but leaves the text until the next listing.
    w.CheckB_cat->setChecked(true);
    w.CheckB_cat_Action();
    EXPECT_EQ(w.EditField1->font().family(), QStringLiteral("Courier"));
    EXPECT_EQ(w.EditField1->toPlainText(), before);
}

}  // namespace
