/*
 * A QListWidget whose rows carry no text: each row is painted by the host's CellPaint hook and
 * stands for the (bank, program) pair answered by get_BankNo and get_ProgNo. Every selection
 * change becomes at most one ACTION call, and setListindex silences it through blocked. Mouse
 * presses are taken over, so contextual clicks raise Pop_Menu and plain clicks in the lower-right
 * corner raise Pop_Cat. Drags start through DragRow and ProgramDrag, and drops are claimed through
 * the broker and handed to DropObject after the drop event. BANK and PROG are parallel per-row
 * vectors filled by Add_Row.
 */
#include "library/ui/List_Box_Class.h"

#include "library/ListPorts.h"
#include "library/ui/ProgramDrag.h"
#include "model/Declaration_Module.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {
// Every cell is the host's drawing; the list itself draws nothing of a row.
class HostDelegate : public QStyledItemDelegate {
public:
    // The list is also the delegate's Qt parent, so the raw pointer lives as long as the delegate
    // does.
    explicit HostDelegate(List_Box_Class* list) : QStyledItemDelegate(list), list_(list) {}
    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // With no CellPaint hook the row shows only the black viewport background.
        if (!list_->CellPaint) return;
        // Save, clip and restore keep a hook that draws outside its cell, or that changes pen or
        // font, from spilling into the next row.
        g->save();
        g->setClipRect(option.rect);
        list_->CellPaint(*g, option.rect, index.row(), option.state.testFlag(QStyle::State_Selected));
        g->restore();
    }
    // Every row is the viewport's width by the list's current row height, whatever the item's own
    // size hint says.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {list_->viewport()->width(), list_->rowHeight()};
    }

private:
    List_Box_Class* list_;
};
}  // namespace

List_Box_Class::List_Box_Class(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new HostDelegate(this));
    setUniformItemSizes(true);
    // Single selection by default; actAsManagerList widens it to extended.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::NoFocus);
    // The space below the last row is black.
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, Qt::black);
    viewport()->setPalette(pal);
    // Every selection change, including those made in code, reaches Event_Change, which is why
    // setListindex raises blocked around its own change.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] { Event_Change(); });
}

void List_Box_Class::Event_Open() {
    // Non-virtual, so a subclass's own Event_Open hides this one instead of overriding it.
    setRowHeight(NewLibrary_Module::RowsHeight);
    if (OpenMe) OpenMe();
}

void List_Box_Class::Event_Change() {
    // Silent while blocked or empty. The hook fires only when the current row is also selected, so
    // a deselection raises nothing. The host gets answerBank/answerProg, which are 0 when a hook
    // is unset.
    if (blocked || count() == 0) return;
    const int row = currentRow();
    if (row < 0 || !item(row)->isSelected()) return;
    if (ACTION) ACTION(answerBank(row), answerProg(row));
}

// Moves the selection from code without raising ACTION, since blocked stays true across the
// change. Any out-of-range row, -1 included, clears the selection; the viewport is repainted
// afterwards.
void List_Box_Class::setListindex(int row) {
    blocked = true;
    if (row < 0 || row >= count()) {
        clearSelection();
        setCurrentRow(-1);
    } else {
        setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    }
    blocked = false;
    RefreshMe();
}

void List_Box_Class::RefreshMe() { viewport()->update(); }

void List_Box_Class::Change_View(int mode) {
    setRowHeight(NewLibrary_Module::rowHeightForMode(mode));
    RefreshMe();
}

void List_Box_Class::setRowHeight(int height) {
    // Kept for rows added later, applied to every existing row, then laid out at once.
    rowHeight_ = height;
    for (int r = 0; r < count(); ++r) item(r)->setSizeHint(QSize(-1, height));
    doItemsLayout();
}

// The new item is the last row, so r is count()-1. BANK and PROG grow to fit but are not shrunk,
// so after clear() entries past count() are left over from an earlier fill until overwritten.
void List_Box_Class::Add_Row(int bank, int prog) {
    auto* it = new QListWidgetItem(this);
    it->setSizeHint(QSize(-1, rowHeight_));
    const size_t r = size_t(count() - 1);
    if (BANK.size() <= r) {
        BANK.resize(r + 1);
        PROG.resize(r + 1);
    }
    BANK[r] = bank;
    PROG[r] = prog;
}

// Scans 32 banks by 16 programs in bank order and adds a row for each mirrored program that passes
// test. Empty slots are skipped, so row numbers do not equal program numbers here.
void List_Box_Class::populate(const std::function<bool(QRN_program&)>& test) {
    clear();
    for (int b = 0; b < 32; ++b)
        for (int p = 0; p < 16; ++p)
            if (ProgramPtr prog = Declaration_Module::mirrorSlot(b, p); prog && test(*prog)) Add_Row(b, p);
}

void List_Box_Class::Populate_Cat(int category) {
    populate([category](QRN_program& p) { return p.Cat() == category; });
}
// Always 16 rows, empty slots included.
void List_Box_Class::Populate_Bank(int bank) {
    clear();
    for (int p = 0; p < 16; ++p) Add_Row(bank, p);
}
void List_Box_Class::Populate_Arp() {
    populate([](QRN_program& p) { return p.Arp_ON(); });
}
void List_Box_Class::Populate_Unison() {
    populate([](QRN_program& p) { return p.is_Unison(); });
}

// Ascending because items are walked in row order.
std::vector<int> List_Box_Class::selectedRows() const {
    std::vector<int> rows;
    for (int r = 0; r < count(); ++r)
        if (item(r)->isSelected()) rows.push_back(r);
    return rows;
}

void List_Box_Class::Event_CellClick(int row, int x, int y, bool contextual) {
    // Rows outside 0..count()-1 do nothing, so a press below the last row raises no menu. x and y
    // are relative to the cell's top-left corner.
    if (row < 0 || row >= count()) return;
    if (contextual) {
        if (selectOnContextClick && row != currentRow()) setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        if (Pop_Menu) Pop_Menu(answerBank(row), answerProg(row), x, y);
        return;
    }
    // The category corner is the cell's last 70 pixels of width below its first 20 pixels.
    // Example: with a viewport 300 wide, x 240 and y 25 raise Pop_Cat, but x 230 does not, since
    // it must exceed 230.
    if (categoryHotZone && x > viewport()->width() - 70 && y > 20 && Pop_Cat)
        Pop_Cat(answerBank(row), answerProg(row), x, y);
}

void List_Box_Class::mousePressEvent(QMouseEvent* e) {
    // A disabled list ignores presses entirely.
    if (!isEnabled()) return;
    const QPoint pos = e->position().toPoint();
    const int row = indexAt(pos).row();
    const QRect cell = row >= 0 ? visualRect(model()->index(row, 0)) : QRect();
    // Right button, or left button with the Meta modifier, counts as contextual.
    const bool contextual =
        e->button() == Qt::RightButton || (e->button() == Qt::LeftButton && e->modifiers().testFlag(Qt::MetaModifier));
    if (contextual) {
        // The context menu is the list's own; Qt's right-press selection is not.
        Event_CellClick(row, pos.x() - cell.left(), pos.y() - cell.top(), true);
        e->accept();
        return;
    }
    // Qt handles a plain press first, so the selection, and ACTION through Event_Change, are
    // already updated when Event_CellClick runs.
    QListWidget::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) Event_CellClick(row, pos.x() - cell.left(), pos.y() - cell.top(), false);
}

// Qt's offered actions and default drag are ignored: a drag of the current row starts only when
// DragRow answers a non-empty tag.
void List_Box_Class::startDrag(Qt::DropActions) {
    const int row = currentRow();
    if (!DragRow || row < 0) return;
    const QString tag = DragRow(row);
    if (!tag.isEmpty()) ProgramDrag::exec(this, tag);
}

void List_Box_Class::dragEnterEvent(QDragEnterEvent* e) { ProgramDrag::acceptIfOurs(e); }

void List_Box_Class::dragMoveEvent(QDragMoveEvent* e) {
    // DragOver is told only while the drag is ours; indexAt gives -1 off the rows.
    if (ProgramDrag::acceptIfOurs(e) && DragOver) DragOver(indexAt(e->position().toPoint()).row());
}

void List_Box_Class::dragLeaveEvent(QDragLeaveEvent* e) { e->accept(); }

void List_Box_Class::dropEvent(QDropEvent* e) {
    // DropBank is read at drop time and is 0 when unset. DropObject is checked again when the
    // queued delivery runs.
    ProgramDrag::deliverDrop(e, this, this, DropBank ? DropBank() : 0, [this](const ClaimedDrag& d) {
        if (DropObject) DropObject(d);
    });
}

void List_Box_Class::actAsManagerList(std::function<int()> bank) {
    // Selection becomes extended, contextual clicks no longer reselect, the category corner is
    // off, and row r maps to program r of bank(), evaluated on each call.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    selectOnContextClick = false;
    categoryHotZone = false;
    get_BankNo = [bank](int) { return bank(); };
    get_ProgNo = [](int row) { return row; };
    DropBank = bank;
}
