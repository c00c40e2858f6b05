/*
 * Shows the sixteen programs of the current bank (Program_Module::Cur_SBn) as a multi-select
 * manager list and turns the list's events into program actions. The constructor wires the base
 * list's hooks. Rows are painted from the bank mirror at paint time, so row r shows slot (bank(),
 * r) as it is at that moment. Selection changes arrive through ACTION in Action, which either
 * moves the shared list selection or, when isAUTO answers true, sends the program out. A
 * contextual click builds a menu whose tags dispatch to the EXE_ commands, which work on the
 * library clipboard (PLIB) and on the selection's bank operations.
 */
#include "library/ui/ListBox_Prog_Class.h"

#include "base/Declarations.h"
#include "base/Seams.h"
#include "library/Library_Class.h"
#include "library/ListPorts.h"
#include "midi/Program_Module.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"
#include "model/ui/ProgramRows.h"
#include "widgets/ui/renwin.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// Reads the current bank on every call, so each hook follows a bank change without the list being
// rebuilt.
int bank() { return Program_Module::Cur_SBn; }
QString slotLine(int b, int p) {
    // The slot label plus the program's name, or only the label and two trailing spaces when the
    // mirror holds nothing there; used in the single-row menu captions.
    const ProgramPtr prog = Declaration_Module::mirrorSlot(b, p);
    return DragDrops::Format_BankProg(b, p) + "  " + (prog ? prog->NameCL() : QString());
}
}  // namespace

// Each end is FormatPrg plus the trimmed name, trimmed again so an empty slot loses its trailing
// spaces. Example: first 3 and last 4 give "end(3) and end(4)", first 3 and last 9 give "end(3)...
// to end(9)", and first equal to last gives one end.
QString String_ProgramRange(int b, int first, int last) {
    auto end = [b](int p) {
        const ProgramPtr prog = Declaration_Module::mirrorSlot(b, p);
        return (Declaration_Module::FormatPrg(b, p) + "  " + (prog ? prog->trimName() : QString())).trimmed();
    };
    if (first == last) return end(first);
    return end(first) + (last == first + 1 ? QStringLiteral(" and ") : QStringLiteral("... to ")) + end(last);
}

// Only first and last are named, so a selection with gaps is described by its outermost rows.
SpoolerTexts spoolerTexts(int b, int first, int last) {
    if (first == last) {
        const ProgramPtr p = Declaration_Module::mirrorSlot(b, first);
        return {QStringLiteral("Write/Replace Program: "), DragDrops::Format_BankProg(b, first) + " " +
                                                               (p ? p->trimName() : QString()) +
                                                               QStringLiteral(" in the Bank?")};
    }
    return {QStringLiteral("Write/Replace Programs: "),
            DragDrops::Format_BankProg(b, first) + QStringLiteral("  . . . ") + DragDrops::Format_BankProg(b, last) +
                QStringLiteral(" in the Bank?")};
}

ListBox_Prog_Class::ListBox_Prog_Class(QWidget* parent) : List_Box_Class(parent) {
    // Manager mode: extended selection, row r means program r of bank(), and drops are claimed for
    // bank().
    actAsManagerList(bank);
    // The base passes (bank, prog), and get_ProgNo maps a row to itself, so p is the row number.
    ACTION = [this](int, int p) { Action(p); };
    CellPaint = [this](QPainter& g, const QRect& cell, int row, bool selected) {
        const ProgramPtr p = Declaration_Module::mirrorSlot(bank(), row);
        // Rows past count(), and slots where the mirror has no program, paint plain black instead
        // of stale text.
        if (!p || row >= count()) {
            g.fillRect(cell, Qt::black);
            return;
        }
        QRN_programRows::drawListRow(*p, selected, bank(), row, g, cell);
    };
    // Hands the whole current selection to the broker; the tag it answers, empty for none, decides
    // in startDrag whether a drag runs.
    DragRow = [this](int row) {
        return drag_Class_Prg::broker().drag_row_PRG(DragTags::BankList, bank(), row, selectedRows());
    };
    // Reports the hovered row (-1 off the rows) together with the current bank and this list.
    DragOver = [this](int row) { drag_Class_Prg::broker().Source_B(bank(), row, this); };
    // Captures nothing: the drop goes to whatever bank is current when the queued delivery runs.
    DropObject = [](const ClaimedDrag& d) { DragDrops::drop_toBanks(d, bank(), DragTags::BankList); };
}

// Hides the base's non-virtual Event_Open, so it must be called on this type. After the host's
// OpenMe hook it rebuilds exactly 16 rows, 0..15, which match program numbers.
void ListBox_Prog_Class::Event_Open() {
    setRowHeight(NewLibrary_Module::RowsHeight);
    if (OpenMe) OpenMe();
    clear();
    for (int r = 0; r < 16; ++r) Add_Row(bank(), r);
}

// Reached from selection changes, from PopUp and from EXE_RenameProgram. Cur_SPr is set before
// either branch, so the menu and rename read it even when nothing is sent. Without Auto Audition
// only the shared selection moves; with it, the program must exist and report OK before it is
// sent.
void ListBox_Prog_Class::Action(int p) {
    if (p < 0 || count() == 0) return;
    Program_Module::Cur_SPr = p;
    if (!(isAUTO && isAUTO())) {
        listSelection().SelectBankProgram_B(bank(), p, true);
        return;
    }
    const ProgramPtr prog = Declaration_Module::mirrorSlot(bank(), p);
    if (!prog || !prog->OK()) return;
    // A scoped guard held until the function returns, so it covers the send.
    const Declarations::EchoGuard quiet;
    ZZZZZ::Send_Edit_Program(*prog, false);
}

// Replaces the base handler entirely, so Pop_Menu and the category corner are never raised for
// this list; plain clicks reach Action through the selection change alone.
void ListBox_Prog_Class::Event_CellClick(int row, int x, int y, bool contextual) {
    // With no row selected the contextual click selects as a plain click does.
    if (contextual && selectedRows().empty() && row >= 0) {
        setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        return;
    }
    // With rows already selected, the menu opens without touching them, so a multi-row selection
    // survives the contextual click.
    if (contextual) PopUp(x, y);
}

// x and y are unused; the menu opens where Seams places it. With no current or selected row, no
// menu is shown and false is answered.
bool ListBox_Prog_Class::PopUp(int, int) {
    if (currentRow() < 0 || selectedRows().empty()) return false;
    // Single-row captions read Cur_SPr, not currentRow, so Cur_SPr is first brought in line with
    // the current row.
    if (currentRow() != Program_Module::Cur_SPr) Action(currentRow());
    const std::vector<int> s = selectedRows();
    const int b = bank(), p = Program_Module::Cur_SPr;
    std::vector<Seams::MenuItem> items;
    auto add = [&](int code, const QString& text) {
        Seams::MenuItem item;
        item.text = text;
        item.tag = code;
        items.push_back(item);
    };
    // Tags are fixed at 0 copy, 1 paste, 2 rename and 3 initialize. Paste and rename are offered
    // only for one row, and paste only while the clipboard holds programs.
    if (s.size() == 1) {
        const QString line = slotLine(b, p);
        add(0, QStringLiteral("Copy: ") + line);
        if (NewLibrary_Module::PLIB && NewLibrary_Module::PLIB->COPY_COUNT > 0)
            add(1, QStringLiteral("Paste: ") + NewLibrary_Module::PLIB->Copy_RangeString(true));
        add(2, QStringLiteral("Rename: ") + line);
        add(3, QStringLiteral("Initialize: ") + line);
    } else {
        // selectedRows is ascending, so front and back are the lowest and highest selected rows.
        const QString range = String_ProgramRange(b, s.front(), s.back());
        add(0, QStringLiteral("Copy: ") + range);
        add(3, QStringLiteral("Initialize: ") + range);
    }
    // Any tag outside 0..3 does nothing.
    switch (Seams::menus().popup(items)) {
        case 0:
            EXE_CopyFromBank();
            break;
        case 1:
            EXE_PasteToBank();
            break;
        case 2:
            EXE_RenameProgram();
            break;
        case 3:
            EXE_InitializeInBank();
            break;
        default:
            break;
    }
    return true;
}

void ListBox_Prog_Class::EXE_CopyFromBank() {
    Library_Class* lib = NewLibrary_Module::PLIB.get();
    if (!lib) return;
    // The count is reset before adding, so the clipboard holds only this selection. Empty slots
    // are skipped, so the count can be lower than the number of selected rows.
    lib->COPY_COUNT = 0;
    for (int r : selectedRows())
        if (const ProgramPtr p = Declaration_Module::mirrorSlot(bank(), r)) lib->copy_Add_OneProgram(*p, false);
}

void ListBox_Prog_Class::EXE_PasteToBank() {
    Library_Class* lib = NewLibrary_Module::PLIB.get();
    if (!lib || currentRow() < 0 || selectedRows().empty() || lib->COPY_COUNT == 0) return;
    // The paste covers COPY_COUNT slots from the current row, clipped at slot 15. Example: current
    // row 12 with 6 copied gives first 12 and last min(17, 15) = 15, so only four slots are in
    // range.
    const int first = currentRow(), last = std::min(first + lib->COPY_COUNT - 1, 15);
    const SpoolerTexts t = spoolerTexts(bank(), first, last);
    listSelection().EXE_PasteToProgramBank(first, last, t.caption, t.question);
}

void ListBox_Prog_Class::EXE_InitializeInBank() {
    const std::vector<int> s = selectedRows();
    if (s.empty()) return;
    // The captions name only the first and last selected rows; the full row list s is passed
    // alongside.
    const SpoolerTexts t = spoolerTexts(bank(), s.front(), s.back());
    listSelection().EXE_Initialize_Programs_In_Bank(bank(), t.caption, t.question, s);
}

void ListBox_Prog_Class::EXE_RenameProgram() {
    if (count() == 0 || currentRow() < 0) return;
    // Also reached by a double click. Syncing through Action also sends the program when Auto
    // Audition is on, before the rename window opens for that slot.
    if (currentRow() != Program_Module::Cur_SPr) Action(currentRow());
    const ProgramPtr p = Declaration_Module::mirrorSlot(bank(), Program_Module::Cur_SPr);
    if (p) renwin::Set_Rename(*p, bank(), Program_Module::Cur_SPr, QStringLiteral("BN"));
}

void ListBox_Prog_Class::mouseDoubleClickEvent(QMouseEvent* e) {
    // The base double-click handler is not called; the event ends here.
    e->accept();
    EXE_RenameProgram();
}
