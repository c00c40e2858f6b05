// Finding a program by name, and the add-to-library dialog.
#include "LibrarianFixture.h"

#include "library/ui/AddToWin.h"
#include "library/ui/ProgSearch.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {
// Counts every received SysEx message with 0x05 at index 3 since the test began. This is the same
// filter as sentSysex, taking the sim directly.
int programRequests(const ZeruSim& sim) {
    int n = 0;
    for (const QByteArray& m : sim.receivedSysex())
        if (m.size() > 3 && quint8(m[3]) == 0x05) ++n;
    return n;
}
}  // namespace

// Row index is bank * 16 + program over 512 rows, and names are trimmed, so row 276 reads "Twin".
// Matching ignores letter case and takes the first row: 9 (bank 0) wins over 276. A prefix or an
// empty text finds nothing, and "b17 p3" matches the slot name in row 275.
TEST_F(LibrarianTest, MatchingIsWholeNameLetterCaseAsideFirstInBankOrder) {
    mirror(17, 4)->SetNameA(QStringLiteral("  Twin  "));
    mirror(0, 9)->SetNameA(QStringLiteral("twin"));
    ProgramSearch s;
    s.PREPARESEARCH("4");
    EXPECT_EQ(s.rows(), 512);
    EXPECT_EQ(s.ITEMZ[16 * 17 + 4], QStringLiteral("Twin"));
    EXPECT_EQ(s.FindSelected("TWIN"), 9) << "the user bank before the factory bank";
    EXPECT_EQ(s.FindSelected("Twi"), -1) << "the whole name must match";
    EXPECT_EQ(s.FindSelected(""), -1);
    EXPECT_EQ(s.FindSelected("b17 p3"), 17 * 16 + 3);

    // Argument "3" yields an empty list, on which SEARCH(0) fails.
    ProgramSearch none;
    none.PREPARESEARCH("3");
    EXPECT_EQ(none.rows(), 0);
    EXPECT_FALSE(none.SEARCH(0));

    // Once every name is blank, a space finds nothing, yet row 3 still exists and can be chosen.
    for (auto& bank : Declaration_Module::TX5_PROG)
        for (auto& p : bank)
            if (p) p->SetNameA(QString());
    ProgramSearch blank;
    blank.PREPARESEARCH("4");
    EXPECT_EQ(blank.FindSelected(" "), -1);
    EXPECT_TRUE(blank.SEARCH(3)) << "a blank row can still be chosen";
}

TEST_F(LibrarianTest, TypedNameSelectsAtOnceAndAChoiceSendsOnce) {
    ProgSearch w;
    QSignalSpy found(w.SearchBox_prg, &VIMSearchCombo::FOUND);
    // A whole slot name selects at once: the current slot becomes 17/4, the edit buffer takes the
    // mirror's data, and one program request goes out.
    w.SearchBox_prg->Event_TextChanged("b17 P4");
    EXPECT_EQ(Program_Module::Cur_SBn, 17);
    EXPECT_EQ(Program_Module::Cur_SPr, 4);
    EXPECT_EQ(Declaration_Module::EVL_EDIT->Data, mirror(17, 4)->Data);
    EXPECT_EQ(programRequests(sim), 1);
    EXPECT_EQ(w.STAT->text(), QStringLiteral("F-2 05   B17 P4"));

    // A choice from the list, then the text change it brings: one selection.
    w.SearchBox_prg->Event_Change(20);
    w.SearchBox_prg->Event_TextChanged(w.SearchBox_prg->itemText(20));
    EXPECT_EQ(programRequests(sim), 2);
    EXPECT_EQ(found.count(), 2);
    // The other order sends once too.
    w.SearchBox_prg->Event_TextChanged("B3 P3");
    w.SearchBox_prg->Event_Change(3 * 16 + 3);
    EXPECT_EQ(programRequests(sim), 3);

    // A text naming nothing selects nothing; the same name typed again is a new search.
    w.SearchBox_prg->Event_TextChanged("B3 P");
    w.SearchBox_prg->Event_TextChanged("B3 P3");
    EXPECT_EQ(programRequests(sim), 4);
}

TEST_F(LibrarianTest, InlineCompletionOfTypedLettersReachesAWholeName) {
    mirror(2, 2)->SetNameA(QStringLiteral("Glassy Bells"));
    ProgSearch w;
    // The widget is shown and focused so the key clicks reach the line edit and the inline
    // completion, which turns "glassy b" into "Glassy Bells" in bank 2, program 2.
    w.show();
    w.SearchBox_prg->setFocus();
    QTest::keyClicks(w.SearchBox_prg->lineEdit(), "glassy b");
    EXPECT_EQ(Program_Module::Cur_SBn, 2);
    EXPECT_EQ(Program_Module::Cur_SPr, 2);
}

TEST_F(LibrarianTest, ClosingKeysOfTheSearchBox) {
    struct Case {
        int key;
        const char* text;
        bool closes;
    };
    // Return, Enter, Backspace and Delete close the search popup; Left, a letter and Escape do
    // not. The text is what each key event carries.
    for (Case c : {Case{Qt::Key_Return, "\r", true}, Case{Qt::Key_Enter, "\x03", true},
                   Case{Qt::Key_Backspace, "\b", true}, Case{Qt::Key_Delete, "\x7f", true},
                   Case{Qt::Key_Left, "", false}, Case{Qt::Key_A, "a", false}, Case{Qt::Key_Escape, "\x1b", false}})
        EXPECT_EQ(VIMSearchCombo::closingKey(c.key, QString::fromLatin1(c.text)), c.closes) << c.key;
}

TEST_F(LibrarianTest, AddToLibraryAddsTheDialogsOwnCopy) {
    auto menus = ScriptedMenus::install();
    Declaration_Module::EVL_EDIT->SetData(libBlock("Edit Name", 40));
    // Category byte 40 is out of range, so the dialog starts at category 0 with the edit buffer's
    // name.
    AddToWin::AddToLib(*Declaration_Module::EVL_EDIT);
    AddToWin* w = addToWindow.find();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->categX, 0) << "a category above 25 reads as 0";
    EXPECT_EQ(w->EText->text(), QStringLiteral("Edit Name"));
    NewLibrary_Module::PLIB->Cat_Label[3] = QStringLiteral("My Organs");
    // The first menu is dismissed (-1) and keeps "- Not Assigned -"; the second picks category 3
    // with its renamed label. The menu offers 26 entries.
    menus->answers = {-1, 3};
    w->PopCatAP();
    EXPECT_EQ(w->Categ->text(), QStringLiteral("- Not Assigned -")) << "a dismissed menu keeps it";
    w->PopCatAP();
    EXPECT_EQ(w->Categ->text(), QStringLiteral("My Organs"));
    EXPECT_EQ(menus->shown.back().size(), 26u);
    w->EText->setText(QStringLiteral("  A name of twenty-five c"));
    // The entered name is cut to 20 characters and keeps its leading spaces, giving "  A name of
    // twenty-f". The edit buffer keeps its own name and category 40, which proves the library
    // stored the dialog's copy.
    w->PushButton2_Action();

    const auto& lib = NewLibrary_Module::PLIB;
    ASSERT_EQ(lib->getCatSize(3), 1);
    EXPECT_EQ(lib->peek_Name(3, 0), QStringLiteral("  A name of twenty-f"));
    EXPECT_EQ(lib->Current_Cat, 3);
    EXPECT_EQ(Declaration_Module::EVL_EDIT->trimName(), QStringLiteral("Edit Name"));
    EXPECT_EQ(Declaration_Module::EVL_EDIT->byteAt(QRN_program::CategoryOffset), 40);
}
