/*
 * Implements the bank manager's library list on top of List_Box_Class. The handlers set in the
 * constructor tie selection, cell painting, dragging, dropping and the context menu to the
 * library's current category, which is looked up at each call. Commands change the library and
 * then call ChangeCategory so the host can redisplay. fun_DisplayCat does the refill, rebuilding
 * one row per record while blocked is set. Auditioning goes through recordAt and sendRecord, which
 * send only a whole record. LibCategoryDrop passes drops on a category box back to
 * dropOnCategoryBox.
 */
#include "library/ui/ListBox_ProgLib_Class.h"

#include "base/Declarations.h"
#include "base/Seams.h"
#include "library/Library_Class.h"
#include "library/ListPorts.h"
#include "library/ui/LibraryRows.h"
#include "library/ui/ListBox_Prog_Class.h"
#include "library/ui/ProgramDrag.h"
#include "midi/Program_Module.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"
#include "widgets/ui/Pictures.h"
#include "widgets/ui/renwin.h"

#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {
Library_Class* lib() { return NewLibrary_Module::PLIB.get(); }
// Gives category 0 when no library exists, so handlers that run before one is published still have
// a category.
int currentCat() { return lib() ? lib()->Current_Cat : 0; }
}  // namespace

ListBox_ProgLib_Class::ListBox_ProgLib_Class(QWidget* parent) : List_Box_Class(parent) {
    actAsManagerList(currentCat);
    ACTION = [this](int, int) {
        // While Declarations::GONOT is set, a selection change auditions nothing.
        if (Declarations::GONOT) return;
        const std::vector<int> rows = selectedRows();
        // In a multi selection only the first selected row is auditioned.
        if (!rows.empty()) Change_LibSelection(rows.front());
    };
    CellPaint = [this](QPainter& g, const QRect& cell, int row, bool selected) {
        // A row past the end of the category, or any row when there is no library, is filled black
        // instead of being read.
        if (!lib() || row >= lib()->getCatSize(currentCat())) {
            g.fillRect(cell, Qt::black);
            return;
        }
        g.save();
        g.translate(cell.topLeft());
        Library_ClassRows::drawRow(*lib(), g, selected, currentCat(), row, cell.width(), rowHeight());
        // The send icon is drawn only when Auto Audition is off or isAUTO is unset. Its position
        // must match sendIconHit: (240, 8) in 48-pixel rows, otherwise 80 pixels from the right
        // edge and centred vertically for a 15-pixel icon.
        if (!(isAUTO && isAUTO())) {
            const QImage& icon = Pictures::get(QStringLiteral("SendPh_up.png"));
            const QPointF at =
                rowHeight() == 48 ? QPointF(240, 8) : QPointF(cell.width() - 80, (rowHeight() - 15) / 2.0);
            if (!icon.isNull()) g.drawImage(at, icon);
        }
        g.restore();
    };
    DragRow = [this](int row) { return drag_Class_Prg::broker().drag_row_LIBLIST(currentCat(), row, selectedRows()); };
    Pop_Menu = [this](int, int, int x, int y) { PopUp(x, y); };
    DragOver = [this](int row) { drag_Class_Prg::broker().Source_B(currentCat(), row, this); };
    DropObject = [](const ClaimedDrag& d) { DragDrops::drop_toLibList(d, currentCat(), DragTags::Library); };
}

void ListBox_ProgLib_Class::fun_DisplayCat(int category) {
    if (!lib() || !Library_Class::validCategory(category)) return;
    lib()->Current_Cat = category;
    // blocked stays set while the rows are cleared and added again; the list is hidden when the
    // category is empty.
    blocked = true;
    clear();
    for (int r = 0; r < lib()->getCatSize(category); ++r) Add_Row(category, r);
    blocked = false;
    setVisible(count() > 0);
}

bool ListBox_ProgLib_Class::recordAt(int row, QByteArray* block) const {
    if (!lib() || row < 0 || row >= count()) return false;
    *block = lib()->getItem(row, currentCat());
    return block->size() == QRN_program::BlockSize;
}

void ListBox_ProgLib_Class::sendRecord(int row) {
    QByteArray block;
    if (!recordAt(row, &block)) return;
    QRN_program program;
    program.SetData(block);
    const Declarations::EchoGuard quiet;  // while the auditioned program is shown
    ZZZZZ::Send_Edit_Program(program, Declaration_Module::LIVEEDIT);
}

void ListBox_ProgLib_Class::Change_LibSelection(int row) {
    if (isAUTO && isAUTO()) sendRecord(row);
}

void ListBox_ProgLib_Class::send_LibSelection(int row) {
    if (isAUTO && isAUTO()) return;
    sendRecord(row);
}

bool ListBox_ProgLib_Class::sendIconHit(double x, double y) const {
    const int h = rowHeight();
    // Strict bounds matching the icon drawn in CellPaint. In 48-pixel rows x must be 241 to 282
    // and y 8 to 22. For h = 20, top = 2.5, so y must lie between 2.5 and 17.5, and x between w-80
    // and w-37.
    if (h == 48) return x > 240 && x < 283 && y > 7 && y < 23;
    const double w = viewport()->width(), top = (h - 15) / 2.0;
    return x > w - 80 && x < w - 37 && y > top && y < top + 15;
}

void ListBox_ProgLib_Class::Event_CellClick(int row, int x, int y, bool contextual) {
    if (row < 0 || row >= count()) return;
    if (contextual) {
        if (Pop_Menu) Pop_Menu(currentCat(), row, x, y);
        return;
    }
    if (!sendIconHit(x, y)) return;
    // The selection is reset only when it is not already exactly this row, so a click inside a
    // multi selection narrows it to this row.
    if (selectedRows() != std::vector<int>{row}) setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    send_LibSelection(row);
}

void ListBox_ProgLib_Class::fun_WriteProgramsFromLib() {
    const int first = getCurProgram ? getCurProgram() : 0;
    const std::vector<int> rows = selectedRows();
    // first must be bank slot 0 to 15. The end of the range is clipped at 15: first 14 with 4
    // selected rows gives last = 15, and all four rows are still passed on.
    if (first < 0 || first > 15 || rows.empty()) return;
    const int bank = Program_Module::Cur_SBn;
    const int last = std::min(first + int(rows.size()) - 1, 15);
    const SpoolerTexts t = spoolerTexts(bank, first, last);
    listSelection().EXE_WriteProgramsFromLib(first, last, currentCat(), t.caption, t.question, rows);
}

bool ListBox_ProgLib_Class::fun_Add_Program(const QByteArray& block, int category) {
    const Library_Class::FullNotice notice(lib());
    // Only a block of exactly BlockSize bytes is filed, and category becomes current only when
    // AddItem succeeds.
    if (!lib() || block.size() != QRN_program::BlockSize || !lib()->AddItem(block, category)) return false;
    lib()->Current_Cat = category;
    if (ChangeCategory) ChangeCategory();
    return true;
}

bool ListBox_ProgLib_Class::fun_MoveFromCurCatToOtherCat(int category) {
    const int from = currentCat();
    const std::vector<int> rows = selectedRows();
    if (!lib() || rows.empty() || category == from || !Library_Class::validCategory(category)) return false;
    // Taken out before they are added, so a full library can still move them.
    std::vector<int> moved;
    std::vector<QByteArray> blocks;
    for (int r : rows) {
        QByteArray block = lib()->getItem(r, from);
        // A row whose record is not whole is neither deleted nor added again, and it makes the
        // result false.
        if (block.size() != QRN_program::BlockSize) continue;
        moved.push_back(r);
        blocks.push_back(std::move(block));
    }
    lib()->DeleteItemS(moved, from);
    for (const QByteArray& block : blocks) lib()->AddItem(block, category);
    // The list follows the records to the new category only when a single row was selected and
    // moved.
    if (rows.size() == 1 && moved.size() == 1) lib()->Current_Cat = category;
    if (ChangeCategory) ChangeCategory();
    // Example: with 3 rows selected and one not whole, 2 are moved and the call returns false.
    return moved.size() == rows.size();
}

bool ListBox_ProgLib_Class::PopUp(int, int) {
    const std::vector<int> rows = selectedRows();
    if (!isEnabled() || rows.empty() || !lib()) return false;
    auto label = [](int r) { return lib()->peek_Name(currentCat(), r).trimmed(); };
    // The menu title is one name, or "first ... last" when several rows are selected.
    const QString t = rows.size() == 1 ? label(rows.front()) : label(rows.front()) + " ... " + label(rows.back());
    std::vector<Seams::MenuItem> items;
    auto add = [&](int code, const QString& text) {
        Seams::MenuItem item;
        item.text = text;
        item.tag = code;
        // A "-" text becomes a separator, so tag 5 is never chosen.
        item.separator = text == "-";
        items.push_back(item);
    };
    add(0, "Copy: " + t);
    // The Paste entry appears only when the clipboard holds at least one program.
    if (lib()->COPY_COUNT >= 1) add(1, "Paste: " + lib()->Copy_RangeString(true));
    add(2, "Cut: " + t);
    add(3, "Delete: " + t);
    add(4, "Rename: " + t);
    add(5, QStringLiteral("-"));
    add(6, QStringLiteral("Select All"));
    switch (Seams::menus().popup(items)) {
        case 0:
            fun_CopyProgramsFromLib();
            break;
        case 1:
            fun_Add_FromCopyToLib(currentCat());
            break;
        case 2:
            // Cut copies before deleting, so the clipboard holds the records before they are
            // removed.
            fun_CopyProgramsFromLib();
            fun_DeleteSelected();
            break;
        case 3:
            fun_DeleteSelected();
            break;
        case 4:
            RenameItem();
            break;
        case 6:
            selectAll();
            break;
        default:
            break;
    }
    return true;
}

void ListBox_ProgLib_Class::RenameItem() {
    // The row last clicked when it is still selected, else the first selected.
    const std::vector<int> rows = selectedRows();
    if (rows.empty()) return;
    // Example: with rows 2, 5 and 7 selected and current row 5, row 5 is renamed; if the current
    // row is 9, row 2 is.
    const int row = std::find(rows.begin(), rows.end(), currentRow()) != rows.end() ? currentRow() : rows.front();
    renwin::Set_RenameLib(currentCat(), row, QStringLiteral("LL"));
}

void ListBox_ProgLib_Class::mouseDoubleClickEvent(QMouseEvent* e) {
    e->accept();
    RenameItem();
}

void ListBox_ProgLib_Class::fun_CopyProgramsFromLib() {
    const std::vector<int> rows = selectedRows();
    if (!lib() || rows.empty()) return;
    // Resetting COPY_COUNT first makes this copy replace the clipboard's contents.
    lib()->COPY_COUNT = 0;
    lib()->copy_Add_ProgramsFromLib(rows, currentCat(), true);
}

void ListBox_ProgLib_Class::fun_Add_FromCopyToLib(int category) {
    if (!lib()) return;
    const Library_Class::FullNotice notice(lib());
    for (int i = 0; i < lib()->COPY_COUNT; ++i)
        if (const ProgramPtr& p = lib()->COPY[size_t(i)]) lib()->AddItem(p->GetData(), category);
    if (ChangeCategory) ChangeCategory();
}

void ListBox_ProgLib_Class::fun_DeleteSelected() {
    const std::vector<int> rows = selectedRows();
    if (!lib() || rows.empty()) return;
    lib()->DeleteItemS(rows, currentCat());
    if (ChangeCategory) ChangeCategory();
}

void ListBox_ProgLib_Class::fun_DeleteCurrentCat() {
    if (!lib()) return;
    clear();
    lib()->ClearCat(currentCat());
    if (ChangeCategory) ChangeCategory();
}

void ListBox_ProgLib_Class::fun_Delete_All() {
    if (!lib()) return;
    // The current category goes back to 0 before everything is cleared.
    lib()->Current_Cat = 0;
    lib()->ClearAll();
    if (ChangeCategory) ChangeCategory();
}

void ListBox_ProgLib_Class::fun_New_Library() {
    if (!lib()) return;
    if (lib()->hasData()) {
        const int answer = Seams::prompt().askThreeButton(
            QStringLiteral("Would you like to save changes to the library?"), Seams::ThreeButtons{});
        // Answer 0 keeps the library untouched; any answer other than 0 or 1 empties it without
        // saving.
        if (answer == 0) return;
        // A save that was cancelled or failed keeps the library as it is.
        if (answer == 1 && !lib()->file_Save_Library_As(QString())) return;
    }
    fun_Delete_All();
}

void ListBox_ProgLib_Class::Select_CurCat(int category) {
    if (!lib() || !Library_Class::validCategory(category)) return;
    lib()->Current_Cat = category;
    if (ChangeCategory) ChangeCategory();
    // After the category switch the list is scrolled back to its first row.
    scrollToTop();
}

void ListBox_ProgLib_Class::RefreshLibSelection() {
    const std::vector<int> rows = selectedRows();
    if (rows.empty()) return;
    // The index is set to -1 before the first selected row is set again; a multi selection narrows
    // to that row.
    setListindex(-1);
    setCurrentRow(rows.front(), QItemSelectionModel::ClearAndSelect);
}

void ListBox_ProgLib_Class::dropOnCategoryBox(const ClaimedDrag& d, int category) {
    // Records dragged from this list are moved; a drop from anywhere else is added to the box's
    // category under its own tag.
    if (d.tag == DragTags::Library) {
        fun_MoveFromCurCatToOtherCat(category);
        return;
    }
    DragDrops::drop_toLibList(d, category, d.tag);
}

LibCategoryDrop::LibCategoryDrop(int category, ListBox_ProgLib_Class& list, QWidget* parent)
    : QWidget(parent), category_(category), list_(list) {
    setAcceptDrops(true);
}

// Both entering and moving accept only drags that ProgramDrag recognises, so Qt refuses any other
// drop here.
void LibCategoryDrop::dragEnterEvent(QDragEnterEvent* e) { ProgramDrag::acceptIfOurs(e); }

void LibCategoryDrop::dragMoveEvent(QDragMoveEvent* e) { ProgramDrag::acceptIfOurs(e); }

void LibCategoryDrop::dropEvent(QDropEvent* e) {
    // The claimed drag goes to dropOnCategoryBox together with this box's category.
    ProgramDrag::deliverDrop(e, this, this, category_,
                             [this](const ClaimedDrag& d) { list_.dropOnCategoryBox(d, category_); });
}
