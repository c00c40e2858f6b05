// The bank browser panel, its category view and the play lists, on a known
// bank mirror: program (b, p) has category p % 4, unison on for p == 0 and
// the arpeggiator on in bank 5.
#include "banks/ui/CatBankCont.h"
#include "banks/ui/PRBK_cont.h"
#include "banks/ui/PlayListCont.h"
#include "base/Preferences_Module.h"
#include "base/StateReset.h"
#include "library/Library_Class.h"
#include "library/ListPorts.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/Program_Module.h"
#include "model/Declaration_Module.h"
#include "model/PlayListClass.h"
#include "support/CommandLog.h"
#include "support/SeamRecorders.h"
#include "widgets/ui/HorScrollClass.h"
#include "widgets/ui/ModPop.h"
#include "widgets/ui/QrNBut.h"

#include <gtest/gtest.h>
#include <QEvent>
#include <QLabel>

namespace {

// Builds one program block for the mirror: the name "B<b> P<p>" is padded with spaces to the name
// field, and the category byte is p % 4. Byte 35 is 1 only for program 0 of each bank and byte 218
// is 1 only across bank 5; the category view's counts of 32 and 16 rest on these two.
QByteArray program(int b, int p) {
    QByteArray block(QRN_program::BlockSize, '\0');
    block.replace(QRN_program::NameOffset, QRN_program::NameLength,
                  QStringLiteral("B%1 P%2").arg(b).arg(p).toLatin1().leftJustified(QRN_program::NameLength, ' '));
    block[QRN_program::CategoryOffset] = char(p % 4);
    block[35] = char(p == 0);
    block[218] = char(b == 5);
    return block;
}

// Records each bank and program the browser selects, in call order. Every selection the tests
// provoke must ask for sending.
struct Selections : ListSelectionPort {
    std::vector<std::pair<int, int>> made;
    void SelectBankProgram(int b, int p, bool send) override {
        EXPECT_TRUE(send);
        made.emplace_back(b, p);
    }
};

// Counts DisplayList calls, so a test can tell whether an incoming dump was taken (one call) or
// dropped (none).
struct Screen : PlayListViewPort {
    int shown = 0;
    void DisplayList() override { ++shown; }
};

class BrowserTest : public ::testing::Test {
protected:
    // Clears all module state, then fills 32 banks by 16 programs from program(), gives the
    // library labels Cat0, Cat1 and so on, and installs the selection recorder. The play-list test
    // calls it again for each case to start afresh.
    void SetUp() override {
        StateReset::resetAll();
        for (int b = 0; b < 32; ++b)
            for (int p = 0; p < 16; ++p) {
                auto prog = std::make_shared<QRN_program>();
                prog->SetData(program(b, p));
                Declaration_Module::TX5_PROG[size_t(b)][size_t(p)] = prog;
            }
        NewLibrary_Module::PLIB = std::make_shared<Library_Class>();
        for (int i = 0; i < CatBankCont::Categories; ++i)
            NewLibrary_Module::PLIB->Cat_Label[size_t(i)] = QStringLiteral("Cat%1").arg(i);
        selReg = listSelection.install(selections);
    }
    Selections selections;
    // Keeps the selection recorder installed while the fixture lives.
    Registration selReg;
};

// A play-list dump whose list n, entry i names bank (n * 7 + i) % 32 and
// program i % 16, with data bytes from 4 on and F7 last.
QByteArray playListDump(int size = 325) {
    // Four header bytes, then four lists of 40 two-byte entries, which make 320 bytes. The default
    // size of 325 gives 4 + 320 bytes plus the closing F7.
    QByteArray m = QByteArrayLiteral("\xF0\x01\x35\x5C");
    for (int n = 0; n < 4; ++n)
        for (int i = 0; i < 40; ++i) m += char((n * 7 + i) % 32) + QByteArray(1, char(i % 16));
    while (m.size() < size - 1) m += char(0);
    // With size 324 the last data byte is cut, giving a message one byte short. With 400 the zero
    // padding fills up to byte 399 and F7 comes last.
    m.resize(size - 1);
    return m + char(0xF7);
}

// ---- play lists ----

TEST_F(BrowserTest, PlayListDumpIsTakenOnlyWhole) {
    struct Case {
        const char* what;
        QByteArray message;
        bool taken;
    };
    // A full-length dump whose last byte is 00 instead of the closing F7.
    QByteArray noEnd = playListDump();
    noEnd.back() = 0x00;
    QByteArray foreign = playListDump();
    // Byte 1, the maker byte after F0 in a MIDI system-exclusive message, is changed, so the dump
    // is no longer addressed to this instrument.
    foreign[1] = 0x02;
    const Case cases[] = {
        {"whole", playListDump(), true},
        {"longer: the rest is not looked at", playListDump(400), true},
        {"one byte short", playListDump(324), false},
        {"cut to its header", QByteArrayLiteral("\xF0\x01\x35\x5C\xF7"), false},
        {"without its closing F7", noEnd, false},
        {"another maker's", foreign, false},
    };
    for (const Case& c : cases) {
        SetUp();  // every module afresh, the mirror filled again
        Screen screen;
        Registration reg = playListView.install(screen);
        KLR_MIDI_Module::MIDIExclRec(c.message);
        EXPECT_EQ(screen.shown, c.taken ? 1 : 0) << c.what;
        // List index 2, entry 3 in the dump is bank (2 * 7 + 3) % 32 = 17 and program 3. Text1
        // shows the bank label and the program plus one ("04"). Text2 is the mirror name of that
        // slot.
        const PlayListClass& third = Zud_2_Module::PLAY_LIST[2];
        if (c.taken) {
            EXPECT_EQ(third.EntryBank[3], 17) << c.what;
            EXPECT_EQ(third.EntryProg[3], 3) << c.what;
            EXPECT_EQ(third.get_Text1(3), QStringLiteral("F-2 04")) << c.what;
            EXPECT_EQ(third.get_Text2(3), QStringLiteral("B17 P3")) << c.what;
        } else {
            // A dump that is not taken must leave every entry of all four lists empty, not half
            // filled.
            for (const PlayListClass& list : Zud_2_Module::PLAY_LIST)
                for (int i = 0; i < PlayListClass::Entries; ++i) EXPECT_TRUE(list.isEmpty(i)) << c.what;
        }
    }
}

TEST_F(BrowserTest, EntryNamingNoSlotIsShownEmpty) {
    struct Case {
        int bank, prog;
        bool empty;
    };
    // Bank 31, program 15 is the last real slot. Bank 32, program 16 and 0x7F each fall outside
    // the 32 × 16 mirror.
    const Case cases[] = {{31, 15, false}, {32, 0, true}, {0, 16, true}, {0x7F, 0x7F, true}};
    for (const Case& c : cases) {
        QByteArray m = playListDump();
        // Bytes 4 and 5 hold the bank and program of list 0, entry 0. Each case overwrites only
        // that entry, and the next dump replaces whatever the previous case left.
        m[4] = char(c.bank);
        m[5] = char(c.prog);
        KLR_MIDI_Module::MIDIExclRec(m);
        const PlayListClass& first = Zud_2_Module::PLAY_LIST[0];
        EXPECT_EQ(first.isEmpty(0), c.empty) << c.bank << " " << c.prog;
        if (c.empty) {
            // An entry outside the mirror has all three texts empty.
            EXPECT_EQ(first.get_Text1(0) + first.get_Text2(0) + first.get_Text3(0), QString());
        }
        EXPECT_FALSE(first.isEmpty(1)) << "the next entry stands";
    }
}

class PlayListPanelTest : public BrowserTest {
protected:
    void SetUp() override {
        BrowserTest::SetUp();
        // The panel member is built before SetUp, so this dump reaches a panel that already
        // exists, as it would on the live instrument.
        KLR_MIDI_Module::MIDIExclRec(playListDump());
    }
    // Gathers the text of column c for every row, top to bottom, for comparing whole columns
    // before and after a move.
    QStringList column(int c) const {
        QStringList out;
        for (int r = 0; r < panel.Play->count(); ++r) out << panel.Play->cell(r, c);
        return out;
    }
    PlayListCont panel;
};

TEST_F(PlayListPanelTest, ListButtonsShowFortyRowsAndTheCount) {
    // List 1 is shown because no other list has been chosen yet.
    EXPECT_EQ(panel.Stat->text(), QStringLiteral("Play List 1. (40)")) << "the dump shows the list chosen last";
    Q_EMIT panel.BUT_list[2]->Changed();
    EXPECT_EQ(panel.Play->count(), 40);
    EXPECT_EQ(panel.Stat->text(), QStringLiteral("Play List 3. (40)"));
    // Column 0 numbers rows from 1, column 1 holds the bank label with program plus one, and
    // column 4 holds the raw bank number.
    EXPECT_EQ(panel.Play->cell(39, 0), QStringLiteral("40"));
    EXPECT_EQ(panel.Play->cell(3, 1), QStringLiteral("F-2 04"));
    EXPECT_EQ(panel.Play->cell(3, 4), QStringLiteral("17"));
    // Switching lists leaves no row selected.
    EXPECT_EQ(panel.Play->selectedRow(), -1);
    KLR_MIDI_Module::MIDIExclRec(playListDump());
    EXPECT_EQ(panel.Stat->text(), QStringLiteral("Play List 3. (40)")) << "a later dump keeps the chosen list";
}

TEST_F(PlayListPanelTest, UpAndDownMoveTheSelectedEntryOnScreenAndInTheList) {
    const PlayListClass& list = Zud_2_Module::PLAY_LIST[0];
    const QStringList names = column(2);
    panel.BUT_UP_Changed();
    panel.BUT_DN_Changed();
    // Neither button changes anything while no row is selected.
    EXPECT_EQ(column(2), names) << "nothing selected";
    panel.Play->selectRow(0);
    panel.BUT_UP_Changed();
    EXPECT_EQ(column(2), names) << "the first row cannot move up";
    panel.Play->selectRow(39);
    panel.BUT_DN_Changed();
    EXPECT_EQ(column(2), names) << "the last row cannot move down";

    panel.Play->selectRow(5);
    panel.BUT_DN_Changed();
    EXPECT_EQ(panel.Play->selectedRow(), 6);
    EXPECT_EQ(panel.Play->cell(6, 2), names[5]);
    EXPECT_EQ(panel.Play->cell(5, 2), names[6]);
    // The numbers in column 0 follow the row position, not the entry, so they stay 6 and 7 after
    // the swap.
    EXPECT_EQ(panel.Play->cell(5, 0), QStringLiteral("6"));
    EXPECT_EQ(panel.Play->cell(6, 0), QStringLiteral("7"));
    // The move is also written into the stored list, not only into the widget.
    EXPECT_EQ(list.get_Text2(6), names[5]);
    // Moving the same row back up restores the original order, and the selection follows it to row
    // 5.
    panel.BUT_UP_Changed();
    EXPECT_EQ(column(2), names);
    EXPECT_EQ(panel.Play->selectedRow(), 5);
}

TEST_F(PlayListPanelTest, InsertCurrentReplacesOnlyTheSelectedRow) {
    Program_Module::Cur_SBn = 9;
    Program_Module::Cur_SPr = 2;
    const QStringList before = column(1);
    // With no selection the current program is written into row 0. Bank 9 with program 2 shows as
    // "U-A 03".
    panel.InsertCurrent();
    EXPECT_EQ(panel.Play->cell(0, 1), QStringLiteral("U-A 03")) << "no selection: row 0";
    panel.Play->selectRow(12);
    panel.InsertCurrent();
    EXPECT_EQ(Zud_2_Module::PLAY_LIST[0].EntryBank[12], 9);
    // Column 5 holds the raw program number, here 2.
    EXPECT_EQ(panel.Play->cell(12, 5), QStringLiteral("2"));
    // Rows after the replaced one are untouched.
    EXPECT_EQ(column(1).mid(13), before.mid(13));
}

TEST_F(PlayListPanelTest, DraggedRowsAreWrittenBackInTheirNewOrder) {
    const PlayListClass& list = Zud_2_Module::PLAY_LIST[0];
    const int formerFirst = list.EntryBank[0];
    // The list has moved its first row below the third, as a drag does.
    QListWidgetItem* first = panel.Play->takeItem(0);
    // Taking out row 0 shifts the rest up, so inserting at 2 puts the former first row below the
    // old third.
    panel.Play->insertItem(2, first);
    // The drop handler numbers the rows again from 1 to 40 and stores the entries in their new
    // screen order.
    panel.Play_DropObject();
    EXPECT_EQ(column(0).first(), QStringLiteral("1"));
    EXPECT_EQ(column(0).last(), QStringLiteral("40"));
    EXPECT_EQ(list.EntryBank[2], formerFirst);
}

TEST_F(PlayListPanelTest, HeightMovesTheListEndAndTheLowerButtons) {
    panel.show();
    panel.resize(378, 534);
    // The list ends 88 pixels above the panel's bottom edge at height 534, and the four lower
    // buttons sit 31 pixels above it.
    EXPECT_EQ(panel.Play->height(), 446);
    for (QrNBut* b : {panel.BUT_insert, panel.BUT_UP, panel.BUT_DN, panel.BUT_send}) EXPECT_EQ(b->y(), 503);
}

// ---- category view ----

TEST_F(BrowserTest, CategoryViewStatusLineForEachSelector) {
    CatBankCont view;
    struct Case {
        const char* what;
        std::function<void()> click;
        QString status;
        std::pair<int, int> firstRow, lastRow;
    };
    // Category 3 holds programs 3, 7, 11 and 15 of all 32 banks, 128 in total, from (0, 3) to (31,
    // 15). No program has category 7, so its list is empty. Bank 9 has 16 programs. Unison is on
    // only for program 0, one per bank, 32 in total. The arpeggiator covers the 16 programs of
    // bank 5.
    const Case cases[] = {
        {"category", [&] { view.ButC_Changed(3); }, "Caregory: Cat3   (128)", {0, 3}, {31, 15}},
        {"empty category", [&] { view.ButC_Changed(7); }, "Caregory: Cat7   (0)", {-1, -1}, {-1, -1}},
        {"bank", [&] { view.ButB_Changed(9); }, "Bank: U-A   (16)", {9, 0}, {9, 15}},
        {"unison", [&] { view.ButUNIS_Changed(); }, "Unison ON: UNISON   (32)", {0, 0}, {31, 0}},
        {"arpeggiator", [&] { view.ButARP_Changed(); }, "Arp ON: ARP   (16)", {5, 0}, {5, 15}},
    };
    EXPECT_EQ(view.Stat->text(), QStringLiteral("-"));
    for (const Case& c : cases) {
        c.click();
        EXPECT_EQ(view.Stat->text(), c.status) << c.what;
        const int last = view.PrCat->count() - 1;
        // An empty list has no first or last row to check.
        if (last < 0) continue;
        EXPECT_EQ(std::make_pair(view.PrCat_get_BankNo(0), view.PrCat_get_ProgNo(0)), c.firstRow) << c.what;
        EXPECT_EQ(std::make_pair(view.PrCat_get_BankNo(last), view.PrCat_get_ProgNo(last)), c.lastRow) << c.what;
    }
}

TEST_F(BrowserTest, CategoryViewSelectingARowMakesItCurrentOnce) {
    CatBankCont view;
    view.ButUNIS_Changed();
    // Row 4 of the unison list is bank 4, program 0. Making it current a second time must not
    // select it again.
    view.PrCat->setCurrentRow(4, QItemSelectionModel::ClearAndSelect);
    view.PrCat->setCurrentRow(4, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(selections.made, (std::vector<std::pair<int, int>>{{4, 0}}));
    // Refilling the list with a bank must not report a selection.
    view.ButB_Changed(2);
    EXPECT_EQ(selections.made.size(), 1u) << "a refill selects nothing";
}

TEST_F(BrowserTest, CategoryViewFollowsItsHeight) {
    CatBankCont view;
    view.show();
    view.resize(961, 500);
    // At height 500 the program list is 472 high, 28 less, the same amount the panel bounds leave
    // to both views.
    EXPECT_EQ(view.PrCat->geometry(), QRect(25, 22, 238, 472));
    EXPECT_EQ(view.PlayListC->geometry(), QRect(810, 3, 378, 500));
    EXPECT_EQ(view.ButB[31]->pos(), QPoint(561, 108));
    EXPECT_EQ(view.ButC[25]->pos(), QPoint(392, 318));
    EXPECT_EQ(view.ButARP->pos(), QPoint(600, 318));
}

// ---- panel ----

TEST_F(BrowserTest, PanelSwitchesBetweenGridsAndCategoryView) {
    PRBK_cont panel;
    EXPECT_FALSE(panel.BankHolder()->isHidden());
    EXPECT_EQ(panel.BankHolder()->pos(), QPoint(0, 26));
    EXPECT_TRUE(panel.CatBank()->isHidden());
    // The category view starts hidden and parked off to the left.
    EXPECT_EQ(panel.CatBank()->pos(), QPoint(-512, 522));

    // The scroll bar sits on bank 6 before the switch, so the test can check that the category
    // view leaves it there.
    panel.setBanks(6);
    Q_EMIT panel.BUT_CT()->Changed();
    EXPECT_TRUE(panel.BankHolder()->isHidden());
    EXPECT_FALSE(panel.CatBank()->isHidden());
    EXPECT_EQ(panel.CatBank()->pos(), QPoint(0, 26));
    EXPECT_TRUE(panel.CatBank()->PlayListC->isHidden());
    EXPECT_EQ(panel.HorScr()->Value, 6) << "the bar keeps the last bank";

    // Going back to the grids resets the bar to 0.
    Q_EMIT panel.BUT_UB()->Changed();
    EXPECT_TRUE(panel.CatBank()->isHidden());
    EXPECT_FALSE(panel.BankHolder()->isHidden());
    EXPECT_EQ(panel.BankHolder()->pos(), QPoint(0, 26));
    EXPECT_EQ(panel.HorScr()->Value, 0);
}

TEST_F(BrowserTest, ScrollingByBankMovesTheStripAndRefillsNothing) {
    Preferences_Module::ED_Bank_Mode = 0;
    PRBK_cont panel;
    QListWidgetItem* row = panel.BankHolder()->PgGrid(20).item(3);
    Q_EMIT panel.BUT_FB()->Changed();
    // Each bank grid is 240 wide, so a bar value of 16 shifts the strip by -240 * 16 = -3840.
    EXPECT_EQ(panel.BankHolder()->x(), -3840);
    EXPECT_EQ(panel.HorScr()->Value, 16);

    Q_EMIT panel.BUT_CT()->Changed();
    // The second argument marks this as a user gesture. A gesture also brings the grids back in
    // front of the category view.
    panel.HorScr()->SetPosition(20, true);  // a gesture on the bar
    EXPECT_TRUE(panel.CatBank()->isHidden()) << "the bar returns to the grids";
    EXPECT_EQ(panel.BankHolder()->x(), -240 * 20);
    panel.HorScr()->SetPosition(40, true);
    // A bar value of 40 is clamped to the last bank, 31.
    EXPECT_EQ(panel.BankHolder()->x(), -240 * 31);
    // Scrolling only moves the strip: the existing items stay the same objects and no program is
    // selected.
    EXPECT_EQ(panel.BankHolder()->PgGrid(20).item(3), row) << "rows stay as they were";
    EXPECT_EQ(panel.BankHolder()->PgGrid(20).count(), 16);
    EXPECT_TRUE(selections.made.empty());
}

TEST_F(BrowserTest, PanelBoundsSetOnlyWhatChanged) {
    PRBK_cont panel;
    panel.show();
    // Height 500 leaves 472 for the grids and the category view, and the scroll bar gets the width
    // minus 534.
    panel.set_PrxBounds(0, 40, 1000, 500);
    EXPECT_EQ(panel.BankHolder()->height(), 472);
    EXPECT_EQ(panel.CatBank()->height(), 472) << "the hidden view follows too";
    EXPECT_EQ(panel.HorScr()->width(), 1000 - 534);
    struct Resizes : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            // Counts only resize and move events that reach the panel.
            n += e->type() == QEvent::Resize || e->type() == QEvent::Move;
            return false;
        }
    } seen;
    panel.installEventFilter(&seen);
    // Repeating the same bounds must change nothing, so no resize or move events arrive.
    panel.set_PrxBounds(0, 40, 1000, 500);
    EXPECT_EQ(seen.n, 0);
}

// The category view is made on first use; what the panel was told before
// then (its height, the list view, a play-list dump) is not lost.
TEST_F(BrowserTest, CategoryViewMadeLateHasWhatItWasToldBefore) {
    PRBK_cont panel;
    panel.show();
    panel.set_PrxBounds(0, 40, 1000, 500);
    // List view mode 1 gives 20-pixel rows. The category view must pick this up when it is made
    // later.
    NewLibrary_Module::Change_List_View_Mode(1);
    // Finds the category view among the panel's direct children without calling CatBank(), which
    // itself could make it.
    const auto made = [&]() -> CatBankCont* {
        for (QObject* child : panel.children())
            if (auto* view = dynamic_cast<CatBankCont*>(child)) return view;
        return nullptr;
    };
    EXPECT_EQ(made(), nullptr) << "not opened yet";

    KLR_MIDI_Module::MIDIExclRec(playListDump());
    CatBankCont* view = made();
    ASSERT_NE(view, nullptr) << "the dump reaches the play list";
    EXPECT_EQ(view->PlayListC->Stat->text(), QStringLiteral("Play List 1. (40)"));
    EXPECT_EQ(view, panel.CatBank());
    EXPECT_TRUE(view->isHidden());
    // The bounds given before the view existed reach it: width 961 and height 472, parked
    // off-screen.
    EXPECT_EQ(view->geometry(), QRect(-512, 522, 961, 472));
    EXPECT_EQ(view->PrCat->rowHeight(), 20);

    Q_EMIT panel.BUT_CT()->Changed();
    EXPECT_EQ(view->pos(), QPoint(0, 26));
    EXPECT_FALSE(view->isHidden());
    // Earlier children are drawn below later ones, so the category view lies under the grids.
    EXPECT_LT(panel.children().indexOf(view), panel.children().indexOf(panel.BankHolder())) << "under the grids";
}

TEST_F(BrowserTest, ViewMenuSetsTheRowsOfEveryList) {
    auto menus = ScriptedMenus::install();
    PRBK_cont panel;
    panel.CatBank()->ButB_Changed(0);
    struct Case {
        int answer;  // menu tag: item + 1, -1 dismissed
        int height;
    };
    // Answers 1, 2 and 3 give row heights 20, 32 and 48. A dismissed menu (-1) keeps the previous
    // height.
    const Case cases[] = {{1, 20}, {-1, 20}, {2, 32}, {3, 48}};
    for (const Case& c : cases) {
        menus->answers.push_back(c.answer);
        Q_EMIT panel.BUT_LVIEW()->Changed();
        EXPECT_EQ(panel.BankHolder()->PgGrid(0).rowHeight(), c.height) << c.answer;
        EXPECT_EQ(panel.BankHolder()->PgGrid(31).rowHeight(), c.height) << c.answer;
        EXPECT_EQ(panel.CatBank()->PrCat->rowHeight(), c.height) << c.answer;
        // Changing the row height keeps the 16 rows already loaded for bank 0.
        EXPECT_EQ(panel.CatBank()->PrCat->count(), 16) << "the rows stay";
    }
    ASSERT_FALSE(menus->shown.empty());
    QStringList texts;
    for (const auto& item : menus->shown.front()) texts << item.text;
    EXPECT_EQ(texts, QStringList({"Names only ", "Names and Categories", "Expanded"}));
}

TEST_F(BrowserTest, StripButtonsOpenTheirWindows) {
    // Routes the strip's buttons to the command links for the lifetime of this registration, so
    // CommandLog can record which window each click opens.
    const Registration shared = ModPop::installCommandLinks();
    CommandLog windows;
    windows.window(Window::BankManager, "manager")
        .window(Window::PhantomBanks, "phantom")
        .window(Window::ProgramSearch, "search");
    PRBK_cont panel;
    Q_EMIT panel.BUT_LB()->Changed();
    Q_EMIT panel.BUT_PH()->Changed();
    Q_EMIT panel.BUT_SEARCH()->Changed();
    // Each button opens its own window, in the order the buttons were clicked.
    EXPECT_EQ(windows.calls, QStringList({"manager", "phantom", "search"}));
    EXPECT_TRUE(panel.CatBank()->isHidden()) << "the mode stays";
}

}  // namespace
