/*
 * Exercises the rename dialog renwin for each tag: a bank slot, the edit buffer, a snapshot, a
 * phantom program and a library entry. The fixture fills the global program slots and installs
 * Sources, so library names and snapshots come from it. The length of MIDIOutXBuffer shows what
 * was sent. Typed names pass through ProgramNames::printableAscii and are stored padded to the
 * name length. Set_Rename runs the dialog modally through renameWindow.
 */
#include "widgets/ui/renwin.h"
#include "app/PopCatMenu.h"
#include "banks/PhantomClass.h"
#include "model/Declaration_Module.h"
#include "model/ProgramNames.h"
#include "support/PortRecorders.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// A zeroed block of BlockSize bytes with the given name and category.
ProgramPtr program(const QString& name, int category) {
    auto p = std::make_shared<QRN_program>();
    p->SetData(QByteArray(QRN_program::BlockSize, '\0'));
    p->SetNameA(name);
    p->SetCat(category);
    return p;
}

class Sources : public RenameSources {
public:
    ProgramPtr snap = program("Snap", 2);
    QStringList calls;
    // Hands back a padded name so that the dialog's trimming shows; every call is logged in order.
    QString libraryName(int c, int i) override {
        calls << QStringLiteral("get %1 %2").arg(c).arg(i);
        return QStringLiteral("  Lib Pad  ");
    }
    void setLibraryName(int c, int i, const QString& n) override {
        calls << QStringLiteral("set %1 %2 [%3]").arg(c).arg(i).arg(n);
    }
    void libraryRenamed() override { calls << QStringLiteral("shown"); }
    // Only snapshot 4 exists.
    ProgramPtr snapshot(int i) override { return i == 4 ? snap : nullptr; }
};

struct RenameFixture : ::testing::Test {
    TempFolders folders;
    Sources sources;
    Registration reg = renameSources.install(sources);
    RenameFixture() {
        // Each slot gets its own category, so a test can tell which program changed.
        Declaration_Module::TX5_PROG[3][5] = program("Bank Slot", 6);
        Declaration_Module::EVL_EDIT = program("Edit Buffer", 7);
        FileH::PhC = std::make_shared<PhantomClass>();
        FileH::PhC->PHAN_P[2] = program("Phantom", 8);
        Declaration_Module::MIDIOutXBuffer.clear();
        TakingOutput::join();
    }
    // Drops the phantom bank the fixture made, so no test sees another test's bank.
    ~RenameFixture() override { FileH::PhC.reset(); }
};

// Pads with spaces to NameLength and, with truncate true, cuts longer text to it.
QString padded(const QString& s) { return s.leftJustified(QRN_program::NameLength, QLatin1Char(' '), true); }

}  // namespace

TEST_F(RenameFixture, EachTagStoresInItsOwnPlaceAndOnlyBankAndEditSend) {
    struct Case {
        QString tag;
        std::function<void(renwin&)> open;
        std::function<ProgramPtr()> target;  // none for a library entry
        int categoryAfter;
        int sentBytes;  // program dump 4695, edit-buffer dump 4693
    };
    // Only BN and ED send: a program dump of 4695 bytes and an edit-buffer dump of 4693. The
    // phantom keeps its category 8 because its dialog hides the chooser, and the library name goes
    // through Sources alone.
    const Case cases[] = {
        {"BN", [](renwin& w) { w.fillRename(*Declaration_Module::TX5_PROG[3][5], 3, 5, "BN"); },
         [] { return Declaration_Module::TX5_PROG[3][5]; }, 11, 4695},
        {"ED", [](renwin& w) { w.fillRename(*Declaration_Module::EVL_EDIT, 0, 0, "ED"); },
         [] { return Declaration_Module::EVL_EDIT; }, 11, 4693},
        {"SN", [this](renwin& w) { w.fillRename(*sources.snap, 0, 4, "SN"); }, [this] { return sources.snap; }, 11, 0},
        {"PHAN", [](renwin& w) { w.fillRenamePhan(2); }, [] { return FileH::PhC->PHAN_P[2]; }, 8, 0},
        {"LL", [](renwin& w) { w.fillRenameLib(9, 12, "LL"); }, nullptr, -1, 0},
    };
    for (const Case& c : cases) {
        Declaration_Module::MIDIOutXBuffer.clear();
        sources.calls.clear();
        renwin w;
        c.open(w);
        // categX is set only when the chooser shows, so the hidden cases keep their category.
        if (!w.Categ->isHidden()) w.categX = 11;  // as if picked from the category menu
        w.EText->setText("New Name");
        w.PushButton2_Action();
        EXPECT_EQ(Declaration_Module::MIDIOutXBuffer.size(), c.sentBytes) << c.tag.toStdString();
        if (c.target) {
            const ProgramPtr p = c.target();
            EXPECT_EQ(p->Name(), padded("New Name")) << c.tag.toStdString();
            EXPECT_EQ(p->Cat(), c.categoryAfter) << c.tag.toStdString();
        } else {
            // The library name is read first, then written back as typed, then shown.
            EXPECT_EQ(sources.calls, QStringList({"get 9 12", "set 9 12 [New Name]", "shown"}));
        }
    }
}

TEST_F(RenameFixture, ThePhantomAndLibraryDialogsHideTheCategory) {
    renwin w;
    w.show();
    w.fillRenamePhan(2);
    EXPECT_TRUE(w.Categ->isHidden());
    EXPECT_TRUE(w.Categ1->isHidden());
    EXPECT_EQ(w.categX, 8) << "a phantom program keeps its own category";
    w.fillRenameLib(9, 12, "LL");
    EXPECT_TRUE(w.Categ->isHidden());
    EXPECT_EQ(w.EText->text(), QStringLiteral("Lib Pad"));
    w.fillRename(*Declaration_Module::EVL_EDIT, 0, 0, "ED");
    EXPECT_FALSE(w.Categ->isHidden());
    EXPECT_FALSE(w.Categ1->isHidden());
}

TEST_F(RenameFixture, TheNameShowsTrimmedAndSelectedAndComesBackPadded) {
    Declaration_Module::TX5_PROG[3][5]->SetNameA(QStringLiteral("  Strings   "));
    renwin w;
    w.show();
    w.fillRename(*Declaration_Module::TX5_PROG[3][5], 3, 5, "BN");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Rename "));
    EXPECT_EQ(w.size(), QSize(291, 101));
    EXPECT_EQ(w.EText->text(), QStringLiteral("Strings"));
    EXPECT_EQ(w.EText->selectedText(), QStringLiteral("Strings"));
    // The category label names the program's own category, 6.
    EXPECT_EQ(w.Categ->text(), CategoryMenu::CategoryName(6));
    w.PushButton2_Action();
    EXPECT_EQ(Declaration_Module::TX5_PROG[3][5]->Name(), padded("Strings"));
    EXPECT_EQ(Declaration_Module::TX5_PROG[3][5]->Cat(), 6) << "the category it had";
    EXPECT_EQ(Declaration_Module::MIDIOutXBuffer.size(), 4695) << "sent all the same";
}

TEST_F(RenameFixture, APickedCategoryIsLostOnCancel) {
    auto menus = ScriptedMenus::install();
    menus->answers = {13};
    renwin w;
    w.fillRename(*Declaration_Module::TX5_PROG[3][5], 3, 5, "BN");
    // The scripted menu answers 13; the dialog shows it at once but keeps it only until cancel.
    w.Categ_MouseDown();
    EXPECT_EQ(w.categX, 13);
    EXPECT_EQ(w.Categ->text(), CategoryMenu::CategoryName(13));
    w.PushButton1_Action();
    EXPECT_EQ(Declaration_Module::TX5_PROG[3][5]->Cat(), 6);
    EXPECT_TRUE(Declaration_Module::MIDIOutXBuffer.isEmpty());
}

TEST_F(RenameFixture, SetRenameRunsModallyInAFreshWindowEachTime) {
    renwin* first = nullptr;
    // Runs inside the modal loop that Set_Rename enters, then presses OK so the call returns.
    QTimer::singleShot(0, [&] {
        first = renameWindow.find();
        ASSERT_NE(first, nullptr);
        first->EText->setText("Modal");
        first->PushButton2->click();
    });
    renwin::Set_Rename(*Declaration_Module::TX5_PROG[3][5], 3, 5, "BN");
    EXPECT_EQ(Declaration_Module::TX5_PROG[3][5]->Name(), padded("Modal"));
    EXPECT_EQ(renameWindow.find(), nullptr) << "a closed dialog is gone";

    QTimer::singleShot(0, [&] {
        renwin* second = renameWindow.find();
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->EText->text(), QStringLiteral("Edit Buffer")) << "nothing kept from the last rename";
        second->PushButton1->click();
    });
    renwin::Set_Rename(*Declaration_Module::EVL_EDIT, 0, 0, "ED");
}

TEST(ProgramNames, TypedNamesBecomePrintableAscii) {
    struct Case {
        QString typed, stored;
    };
    // Accents are dropped, and wide forms and the fi ligature become plain letters. What has no
    // ASCII form becomes ?, one per character even when it takes two UTF-16 halves, and a tab
    // becomes a space.
    const Case cases[] = {
        {"Plain 123 ~!", "Plain 123 ~!"},
        {QString::fromUtf8("Bäss Ça été"), "Bass Ca ete"},
        {QString::fromUtf8("Ｐａｄ ﬁlter"), "Pad filter"},  // wide forms, a ligature
        {QString::fromUtf8("Ω-Lead 😀"), "?-Lead ?"},        // one mark for a character of two halves
        {"Tab\there", "Tab here"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProgramNames::printableAscii(c.typed), c.stored) << c.typed.toStdString();
}

TEST_F(RenameFixture, ANameIsNeverCutInsideACharacter) {
    renwin w;
    w.fillRename(*Declaration_Module::EVL_EDIT, 0, 0, "ED");
    w.EText->setText(QString::fromUtf8("Ätherische Glöckchen über"));
    w.PushButton2_Action();
    const QByteArray stored = Declaration_Module::EVL_EDIT->Data.mid(QRN_program::NameOffset, QRN_program::NameLength);
    // The name is made ASCII before it is cut, so Ä and ö take one byte each and the 20 bytes end
    // after Glockchen.
    EXPECT_EQ(stored, QByteArray("Atherische Glockchen"));
    for (char ch : stored) EXPECT_TRUE(ch >= 32 && ch <= 126);
}
