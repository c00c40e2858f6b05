// The list control's click and selection rules, the library list's
// audition and writes, the grid panel's layout and the drag picture.

#include "ListsFixture.h"

#include "banks/ui/BankUi.h"
#include "base/Declarations.h"
#include "library/ListPorts.h"
#include "midi/Program_Module.h"

#include <QMouseEvent>
#include <QTest>

namespace {

// Records the (bank, program) pair of every ACTION, Pop_Menu and Pop_Cat call, in call order. bind
// overwrites the list's three callbacks and the lambdas keep a pointer to this recorder, so it
// must outlive any event sent to the list.
struct ListCalls {
    std::vector<std::pair<int, int>> actions;
    std::vector<std::pair<int, int>> menus, cats;
    void bind(List_Box_Class& l) {
        l.ACTION = [this](int b, int p) { actions.emplace_back(b, p); };
        l.Pop_Menu = [this](int b, int p, int, int) { menus.emplace_back(b, p); };
        l.Pop_Cat = [this](int b, int p, int, int) { cats.emplace_back(b, p); };
    }
};

// Clicks at inCell, measured from the top-left of the row's cell in viewport coordinates. Press
// and release at one point make a click, never a drag, and the default {10, 5} lies clear of the
// category zone.
void press(List_Box_Class& l, int row, Qt::MouseButton button, QPoint inCell = {10, 5}) {
    const QPoint at = l.visualRect(l.model()->index(row, 0)).topLeft() + inCell;
    QTest::mousePress(l.viewport(), button, Qt::NoModifier, at);
    QTest::mouseRelease(l.viewport(), button, Qt::NoModifier, at);
}

// Grid 5 reports bank 5 with the row as program. The first right-click on an unselected row
// selects it, raising ACTION, and then asks for the menu; a right-click on the row already
// selected raises no second ACTION.
TEST_F(ListsTest, GridContextClickSelectsThenAsksForTheMenu) {
    auto& g = panel->PgGrid(5);
    ListCalls calls;
    calls.bind(g);
    press(g, 3, Qt::RightButton);
    EXPECT_EQ(calls.actions, (std::vector<std::pair<int, int>>{{5, 3}}));
    EXPECT_EQ(calls.menus, (std::vector<std::pair<int, int>>{{5, 3}}));
    press(g, 3, Qt::RightButton);  // already selected: menu only
    EXPECT_EQ(calls.actions.size(), 1u);
    EXPECT_EQ(calls.menus.size(), 2u);
}

// Offsets from the cell's top-left: x = w - 69 with y = 21 reaches the zone, y = 20 does not, and
// neither does x = w - 70 with y = 30. The zone thus lies at x ≥ w - 69 and y ≥ 21, and only the
// first press reaches Pop_Cat.
TEST_F(ListsTest, CategoryHotZoneIsTheLowerRightOfTallRows) {
    auto& g = panel->PgGrid(1);
    ListCalls calls;
    calls.bind(g);
    const int w = g.viewport()->width();
    press(g, 2, Qt::LeftButton, {w - 69, 21});
    press(g, 2, Qt::LeftButton, {w - 69, 20});  // on the bound: nothing
    press(g, 2, Qt::LeftButton, {w - 70, 30});
    EXPECT_EQ(calls.cats, (std::vector<std::pair<int, int>>{{1, 2}}));
    g.Change_View(1);  // 20-pixel rows can never reach it
    // y = 19 is the last pixel inside a 20-pixel row, still short of the 21 the zone needs, even
    // at the far right x = w - 10.
    press(g, 4, Qt::LeftButton, {w - 10, 19});
    EXPECT_EQ(calls.cats.size(), 1u);
}

// setListindex moves the current row, and -1 empties the selection, without calling ACTION.
TEST_F(ListsTest, ProgrammaticSelectionRaisesNoAction) {
    auto& g = panel->PgGrid(0);
    ListCalls calls;
    calls.bind(g);
    g.setListindex(5);
    EXPECT_EQ(g.currentRow(), 5);
    g.setListindex(-1);
    EXPECT_TRUE(g.selectedRows().empty());
    EXPECT_TRUE(calls.actions.empty());
}

// Rows are stacked at one height, so the top of row 1 equals the row height: 48 in mode 0, 20 in
// mode 1, and 32 in modes 2 and 7.
TEST_F(ListsTest, ViewModesGiveTheirRowHeights) {
    auto& g = panel->PgGrid(0);
    for (auto [mode, h] : {std::pair{0, 48}, {1, 20}, {2, 32}, {7, 32}}) {
        g.Change_View(mode);
        EXPECT_EQ(g.rowHeight(), h) << mode;
        EXPECT_EQ(g.visualRect(g.model()->index(1, 0)).top(), h) << mode;
    }
}

// Unlike the grid, the library list keeps {1, 2} selected when row 4, outside the selection, is
// right-clicked; only the menu is asked for, once.
TEST_F(ListsTest, LibraryContextClickKeepsTheSelection) {
    int menus = 0;
    library->Pop_Menu = [&](int, int, int, int) { ++menus; };
    select(*library, {1, 2});
    press(*library, 4, Qt::RightButton);
    EXPECT_EQ(library->selectedRows(), (std::vector<int>{1, 2}));
    EXPECT_EQ(menus, 1);
}

// 4693 bytes is one edit-buffer dump: the four header bytes F0 01 35 03, the 4688 packed bytes of
// a 4096-byte record, and F7. With isAUTO false, send_LibSelection sends it.
TEST_F(ListsTest, AuditionSendsOneEditBufferDumpOfAWholeRecord) {
    library->isAUTO = [] { return false; };
    library->send_LibSelection(2);
    EXPECT_EQ(out->bytes.size(), 4693);
    out->bytes.clear();
    library->isAUTO = [] { return true; };
    library->send_LibSelection(2);  // auto audition sends on selection instead
    EXPECT_TRUE(out->bytes.isEmpty());
    library->Change_LibSelection(2);
    EXPECT_EQ(out->bytes.size(), 4693);
}

TEST_F(ListsTest, AuditionOfAStaleRowSendsNothing) {
    // The category shrank behind the list's back: its rows 3 and 4 are stale.
    lib().DeleteItemS({3, 4}, 0);
    // After the deletion, category 0 holds L0 to L2, so rows 3, 4 and 9 lie past its end and -1
    // lies before it. None of the four calls may send a byte, whether by the send icon or by auto
    // audition.
    library->isAUTO = [] { return false; };
    library->send_LibSelection(4);
    library->send_LibSelection(9);
    library->send_LibSelection(-1);
    library->isAUTO = [] { return true; };
    library->Change_LibSelection(3);
    EXPECT_TRUE(out->bytes.isEmpty());
}

// Each audition runs inside an EchoGuard held by the test. GONOT must still be set while that
// guard lives, and once the guard ends GONOT must be clear and EchoDepth back at 0.
TEST_F(ListsTest, AnAuditionInsideAnEchoSuppressionLeavesItOn) {
    library->isAUTO = [] { return false; };
    bankList->isAUTO = [] { return true; };
    const std::vector<std::pair<const char*, std::function<void()>>> auditions = {
        {"library send icon", [&] { library->send_LibSelection(2); }},
        {"library auto audition",
         [&] {
             // The library's isAUTO stays true after this entry, so any entry added after it in
             // the table runs with auto audition on.
             library->isAUTO = [] { return true; };
             library->Change_LibSelection(2);
         }},
        {"bank list auto audition", [&] { bankList->Action(3); }},
    };
    for (const auto& [name, audition] : auditions) {
        // Cleared for each entry, so that each entry's 4693 bytes, one edit-buffer dump, are
        // counted alone.
        out->bytes.clear();
        {
            const Declarations::EchoGuard outer;
            audition();
            EXPECT_TRUE(Declarations::GONOT) << name << ": the outer suppression is still in force";
        }
        EXPECT_FALSE(Declarations::GONOT) << name;
        EXPECT_EQ(Declarations::EchoDepth, 0) << name;
        EXPECT_EQ(out->bytes.size(), 4693) << name << " sent its program";
    }
}

TEST_F(ListsTest, AStaleLibraryRowCannotBeDragged) {
    // Row 4 is stale after the deletion: DragRow gives an empty tag for it and the drag broker is
    // not started.
    lib().DeleteItemS({3, 4}, 0);
    select(*library, {4});
    EXPECT_TRUE(library->DragRow(4).isEmpty());
    EXPECT_FALSE(drag_Class_Prg::broker().live());
}

// Captures the arguments of the last EXE_WriteProgramsFromLib call. -9 is never a slot, so a first
// still at -9 shows that no call was made.
struct WriteRecorder : ListSelectionPort {
    int first = -9, last = -9;
    QString caption, question;
    std::vector<int> rows;
    void EXE_WriteProgramsFromLib(int f, int l, int, const QString& c, const QString& q,
                                  const std::vector<int>& r) override {
        first = f, last = l, caption = c, question = q, rows = r;
    }
};

TEST_F(ListsTest, WritingRecordsNamesTheSlotsItWillReplace) {
    WriteRecorder rec;
    Registration reg = listSelection.install(rec);
    Program_Module::Cur_SBn = 2;
    struct Case {
        std::vector<int> rows;
        int slot;
        int last;
        const char* caption;
        const char* question;
    };
    // Worked cases, with bank 2 shown as U-3 and slots shown counting from 1. One row at slot 4
    // writes slot 4 only; three rows from 4 end at 4 + 3 - 1 = 6; five rows from 13 would end at
    // 17 but stop at 15, the bank's last slot; three rows from 15 give just 15. A single slot
    // brings the singular caption and a question naming the mirror program it replaces, and the
    // selected rows are passed whole even when fewer slots fit.
    for (const Case& c :
         {Case{{0}, 4, 4, "Write/Replace Program: ", "U-3 Prog 5 B2 P4 in the Bank?"},
          Case{{0, 1, 2}, 4, 6, "Write/Replace Programs: ", "U-3 Prog 5  . . . U-3 Prog 7 in the Bank?"},
          Case{{0, 1, 2, 3, 4}, 13, 15, "Write/Replace Programs: ", "U-3 Prog 14  . . . U-3 Prog 16 in the Bank?"},
          Case{{1, 2, 4}, 15, 15, "Write/Replace Program: ", "U-3 Prog 16 B2 P15 in the Bank?"}}) {
        select(*library, c.rows);
        // The lambda refers to this iteration's c. It is replaced below before any call made after
        // the loop, when c no longer exists.
        library->getCurProgram = [&] { return c.slot; };
        library->fun_WriteProgramsFromLib();
        EXPECT_EQ(rec.first, c.slot);
        EXPECT_EQ(rec.last, c.last);
        EXPECT_EQ(rec.caption, c.caption);
        EXPECT_EQ(rec.question, c.question);
        EXPECT_EQ(rec.rows, c.rows);
    }
    rec.first = -9;
    // -1 from getCurProgram means there is no current slot, so no write is requested and first
    // keeps the sentinel.
    library->getCurProgram = [] { return -1; };
    library->fun_WriteProgramsFromLib();
    EXPECT_EQ(rec.first, -9);
}

// Grids are 230 wide on a 240-pixel pitch at y = 20. Mode 0 puts all 32 in one row, the last at x
// = 7440 inside the 9000-wide panel. Mode 1 puts grids 0 to 15 on the first row and 16 to 31 below
// them at y = h1 + 40, and both rows fit in the panel's height. Mode 5 leaves the layout as it
// was.
TEST_F(ListsTest, PanelLaysOutItsGridsInBothBankModes) {
    panel->setGridMode(0);
    const int h0 = panel->getGridH();
    for (int i : {0, 1, 16, 31}) EXPECT_EQ(panel->PgGrid(i).geometry(), QRect(240 * i, 20, 230, h0)) << i;
    panel->setGridMode(1);
    const int h1 = panel->getGridH();
    for (int k : {0, 15}) {
        EXPECT_EQ(panel->PgGrid(k).geometry(), QRect(240 * k, 20, 230, h1)) << k;
        EXPECT_EQ(panel->PgGrid(16 + k).geometry(), QRect(240 * k, h1 + 40, 230, h1)) << k;
    }
    EXPECT_LE(h1 + 40 + h1, panel->height());
    const QRect before = panel->PgGrid(3).geometry();
    panel->setGridMode(5);
    EXPECT_EQ(panel->PgGrid(3).geometry(), before);
}

// Each grid holds the 16 programs of its own bank, and a left click on row 3 of grid i reaches
// SelectBankProgram as (i, 3). The port and its registration are made anew for each grid.
TEST_F(ListsTest, EveryGridAnswersForItsOwnBank) {
    for (int i : {0, 5, 31}) {
        auto& g = panel->PgGrid(i);
        ASSERT_EQ(g.count(), 16);
        std::vector<std::pair<int, int>> selected;
        struct Select : ListSelectionPort {
            std::vector<std::pair<int, int>>* out;
            void SelectBankProgram(int b, int p, bool) override { out->emplace_back(b, p); }
        } sel;
        sel.out = &selected;
        Registration reg = listSelection.install(sel);
        press(g, 3, Qt::LeftButton);
        EXPECT_EQ(selected, (std::vector<std::pair<int, int>>{{i, 3}})) << i;
    }
    EXPECT_FALSE(panel->TimerEX().isActive());
}

// MultiSelection lets the three rows stay selected together. Dragging from row 5 carries all three
// in row order, so DRAG[2] is row 9, and exPr_A keeps the row the drag began on. The drag picture
// is 160 by 48.
TEST_F(ListsTest, DragPictureNamesFirstAndLastCarried) {
    auto& g = panel->PgGrid(3);
    g.setSelectionMode(QAbstractItemView::MultiSelection);
    select(g, {2, 5, 9});
    ASSERT_EQ(g.DragRow(5), DragTags::Browser);
    const auto& broker = drag_Class_Prg::broker();
    ASSERT_EQ(broker.DRAG_COUNT, 3);
    EXPECT_EQ(broker.DRAG[2]->trimName(), "B3 P9");
    EXPECT_EQ(broker.exPr_A, 5);
    // The carried copy does not follow its source.
    Declaration_Module::mirrorSlot(3, 2)->SetNameA(QStringLiteral("Changed"));
    EXPECT_EQ(broker.DRAG[0]->trimName(), "B3 P2");
    const QImage pic = ProgramDrag::get_DragPicture(broker);
    EXPECT_EQ(pic.size(), QSize(160, 48));
}

// undim runs on the release, not on the press. The centre pixel of the grabbed host must read
// mid-grey, 127 within 3, over the white background the style sheet sets.
TEST_F(ListsTest, CurtainTakesThePressAndEndsTheDimmingOnRelease) {
    QWidget host;
    host.resize(400, 300);
    CurtContainer curtain(&host);
    int undims = 0;
    curtain.undim = [&] { ++undims; };
    curtain.setGeometry(0, 0, 400, 300);
    curtain.show();
    QTest::mousePress(&curtain, Qt::LeftButton, Qt::NoModifier, {50, 50});
    EXPECT_EQ(undims, 0);
    QTest::mouseRelease(&curtain, Qt::LeftButton, Qt::NoModifier, {50, 50});
    EXPECT_EQ(undims, 1);
    // A style sheet that grounds the host must not make the curtain opaque.
    host.setStyleSheet(QStringLiteral("background: #FFFFFF;"));
    host.show();
    const QImage shot = host.grab().toImage();
    EXPECT_NEAR(qGray(shot.pixel(200, 150)), 127, 3);
}

}  // namespace

namespace {

// The item texts of one shown menu, in menu order.
std::vector<QString> texts(const std::vector<Seams::MenuItem>& items) {
    std::vector<QString> t;
    for (const auto& i : items) t.push_back(i.text);
    return t;
}

// Menu lines name the bank as U-3 (bank 2) and count programs from 1. One selected row offers
// Copy, Rename and Initialize with "U-3 Prog 4  " and the name padded to 20 characters, and PopUp
// makes that row the current program. Two rows drop Rename and join both names with "and"; three
// rows name only the first and the last, with "... to".
TEST_F(ListsTest, BankListMenuOffersWhatTheSelectionAllows) {
    auto menus = ScriptedMenus::install();
    select(*bankList, {3});
    EXPECT_TRUE(bankList->PopUp(0, 0));
    const QString line = QStringLiteral("U-3 Prog 4  ") + QStringLiteral("B2 P3").leftJustified(20);
    EXPECT_EQ(texts(menus->shown.back()),
              (std::vector<QString>{"Copy: " + line, "Rename: " + line, "Initialize: " + line}));
    EXPECT_EQ(Program_Module::Cur_SPr, 3);

    select(*bankList, {1, 2});
    bankList->PopUp(0, 0);
    EXPECT_EQ(texts(menus->shown.back()), (std::vector<QString>{"Copy: U-3 02  B2 P1 and U-3 03  B2 P2",
                                                                "Initialize: U-3 02  B2 P1 and U-3 03  B2 P2"}));
    select(*bankList, {1, 5, 9});
    bankList->PopUp(0, 0);
    EXPECT_EQ(texts(menus->shown.back()).front(), "Copy: U-3 02  B2 P1... to U-3 10  B2 P9");
}

// Copy takes only rows 1 and 3, in row order, into the library's copy buffer. With two programs
// copied, pasting at row 15 still reports first and last as 15, because the paste stops at the
// bank's last slot.
TEST_F(ListsTest, BankListCopiesOnlyTheSelectedProgramsAndPastesWithinTheBank) {
    select(*bankList, {1, 3});
    bankList->EXE_CopyFromBank();
    ASSERT_EQ(lib().COPY_COUNT, 2);
    EXPECT_EQ(lib().COPY[1]->trimName(), "B2 P3");

    struct Paste : ListSelectionPort {
        int first = -1, last = -1;
        QString question;
        void EXE_PasteToProgramBank(int f, int l, const QString&, const QString& q) override {
            first = f, last = l, question = q;
        }
    } rec;
    Registration reg = listSelection.install(rec);
    select(*bankList, {15});
    bankList->EXE_PasteToBank();
    EXPECT_EQ(rec.first, 15);
    EXPECT_EQ(rec.last, 15);
    EXPECT_EQ(rec.question, "U-3 Prog 16 B2 P15 in the Bank?");
}

}  // namespace

namespace {

// The scripted answers are used one per call. OK to save, with the save dialog cancelled, keeps
// the five records; Cancel keeps them; No empties category 0 without saving.
TEST_F(ListsTest, NewLibraryEmptiesNothingUnlessItsSaveSucceededOrWasDeclined) {
    auto dialogs = ScriptedDialogs::install();  // the save dialog is cancelled
    prompt->threeButtonAnswers = {1, 0, 2};     // OK (save), Cancel, NO
    library->fun_New_Library();
    EXPECT_EQ(lib().getCatSize(0), 5);
    library->fun_New_Library();
    EXPECT_EQ(lib().getCatSize(0), 5);
    library->fun_New_Library();
    EXPECT_EQ(lib().getCatSize(0), 0);
    EXPECT_EQ(prompt->asked.first(), "Would you like to save changes to the library?");
}

// Menu answer 2 chooses Cut: the two selected records go to the copy buffer, category 0 falls from
// five records to three, and ChangeCategory runs once. The menu names the first and last selected
// records, L1 and L3.
TEST_F(ListsTest, LibraryMenuNamesTheSelectionAndCutsIt) {
    auto menus = ScriptedMenus::install();
    int changes = 0;
    library->ChangeCategory = [&] { ++changes; };
    select(*library, {1, 3});
    menus->answers = {2};  // Cut
    ASSERT_TRUE(library->PopUp(0, 0));
    EXPECT_EQ(texts(menus->shown.back()).front(), "Copy: L1 ... L3");
    EXPECT_EQ(lib().COPY_COUNT, 2);
    EXPECT_EQ(lib().getCatSize(0), 3);
    EXPECT_EQ(changes, 1);
}

}  // namespace
