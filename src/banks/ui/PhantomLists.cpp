#include "banks/ui/PhantomLists.h"

#include "base/Declarations.h"
#include "library/drag_Class_Prg.h"
#include "library/ui/ProgramDrag.h"
#include "widgets/ui/Pictures.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// A line editor over row r's name cell. Every change of its text goes to
// typed; the editor goes away when it loses the focus or Return is pressed.
// writeBack keeps the typed text in the cell (a bank name is stored as
// typed); otherwise the host rewrites the cell from what it stored.
void openNameEditor(QTableWidget* list, int r, bool writeBack, std::function<void(const QString&)> typed) {
    QTableWidgetItem* cell = list->item(r, 1);
    if (!cell) return;
    auto* editor = new QLineEdit(cell->text(), list->viewport());
    editor->setObjectName(QStringLiteral("NameEditor"));
    editor->setFrame(false);
    editor->setGeometry(list->visualItemRect(cell));
    editor->selectAll();
    QObject::connect(editor, &QLineEdit::textEdited, list, [list, r, writeBack, typed](const QString& text) {
        if (writeBack)
            if (QTableWidgetItem* c = list->item(r, 1)) c->setText(text);
        if (typed) typed(text);
    });
    QObject::connect(editor, &QLineEdit::editingFinished, editor, [editor] {
        editor->hide();
        editor->deleteLater();
    });
    editor->show();
    editor->setFocus();
}

// The program list's look: rows in two greys, the number and name of every
// selected row black on blue, the send picture in the last column.
QColor rowGrey(int row) { return row % 2 == 0 ? QColor(0x353535) : QColor(0x242424); }

void paintSendPicture(QPainter& g, const QRect& cell) {
    const QImage& send = Pictures::SendPh_up();
    if (!send.isNull()) g.drawImage(cell.topLeft() + QPoint(4, 4), send);
}

// A cell's text in one colour, cut with an ellipsis where it does not fit.
void drawCellText(QPainter& g, const QStyleOptionViewItem& option, const QModelIndex& index, const QColor& colour) {
    g.setPen(colour);
    g.setFont(option.font);
    const QRect textRect = option.rect.adjusted(4, 0, -2, 0);
    const QString text = option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, textRect.width());
    g.drawText(textRect, int(Qt::AlignVCenter | Qt::AlignLeft), text);
}

class ProgramRowDelegate : public QStyledItemDelegate {
public:
    explicit ProgramRowDelegate(PhantomProgListClass* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int r = index.row(), c = index.column();
        const bool marked = (option.state & QStyle::State_Selected) || r == list_->currentProgramRow();
        const bool blue = marked && (c == 0 || c == 1);
        g->save();
        g->fillRect(option.rect, blue ? QColor(0x0093D9) : rowGrey(r));
        if (c == PhantomProgListClass::SendColumn) paintSendPicture(*g, option.rect);
        static const QColor texts[] = {QColor(0xEEC139), QColor(0xFFFFFF), QColor(0x6098D7)};
        if (c < PhantomProgListClass::SendColumn) {
            drawCellText(*g, option, index, blue ? QColor(Qt::black) : texts[c]);
        }
        g->restore();
    }

private:
    PhantomProgListClass* list_;
};

// The bank lists' look: every row on its strip of the LCD but the chosen
// one, which is a plain blue bar; below the last row the list is black.
class BankRowDelegate : public QStyledItemDelegate {
public:
    explicit BankRowDelegate(PhantomBankListClass* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int r = index.row(), current = list_->ListIndex();
        g->save();
        if (r == current)
            g->fillRect(option.rect, QColor(0x0080C0));
        else
            List_BoxClass::List_CellBack(*g, option.rect);
        drawCellText(*g, option, index, list_->List_CellText(r, current, index.column()));
        g->restore();
    }

private:
    PhantomBankListClass* list_;
};

}  // namespace

// --- The program list.

PhantomProgListClass::PhantomProgListClass(QWidget* parent) : List_BoxClass(parent) {
    setColumnCount(4);
    setColumnWidth(0, 38);
    setColumnWidth(1, 240);
    setColumnWidth(SendColumn, 55);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(SendColumn, QHeaderView::Fixed);
    horizontalHeader()->hide();
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The pop-up menu opens from the mouse press itself, before the press
    // changes the selection it acts on.
    setContextMenuPolicy(Qt::NoContextMenu);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setItemDelegate(new ProgramRowDelegate(this));
}

void PhantomProgListClass::paintEvent(QPaintEvent* e) {
    // The row places below the last row keep the greys and, up to the 16th,
    // the send picture, so an empty list still looks like a bank.
    {
        QPainter g(viewport());
        const int height = verticalHeader()->defaultSectionSize();
        const int sendLeft = columnViewportPosition(SendColumn);
        for (int place = rowCount(), top = rowCount() * height - verticalOffset(); top < viewport()->height();
             ++place, top += height) {
            g.fillRect(QRect(0, top, viewport()->width(), height), rowGrey(place));
            if (place < 16) paintSendPicture(g, QRect(sendLeft, top, columnWidth(SendColumn), height));
        }
    }
    List_BoxClass::paintEvent(e);
}

int PhantomProgListClass::currentProgramRow() const {
    for (int r = 0; r < rowCount(); ++r)
        if (selectionModel()->isRowSelected(r, {})) return r;
    return -1;
}

void PhantomProgListClass::selectOnly(int r) {
    clearSelection();
    setListIndex(r);
    selectRow(r);
}

void PhantomProgListClass::mousePressEvent(QMouseEvent* e) {
    const QModelIndex at = indexAt(e->position().toPoint());
    const int r = at.row(), c = at.column();
    if (e->button() == Qt::RightButton) {
        const int current = currentProgramRow();
        if (current >= 0 && current < rowCount() && ContextMenu) {
            // On the screen: the press within the list, the list within its
            // host, the host's origin on the screen.
            const QPoint inList = viewport()->mapTo(this, e->position().toPoint());
            const QPoint host(GetParentleft ? GetParentleft() : 0, GetParenttop ? GetParenttop() : 0);
            ContextMenu(inList + pos() + host);
        }
        List_BoxClass::mousePressEvent(e);
        return;
    }
    if (Declarations::GONOT || r < 0 || r >= rowCount() || e->button() != Qt::LeftButton) {
        List_BoxClass::mousePressEvent(e);
        return;
    }
    const QTableWidgetItem* name = item(r, 1);
    if (!name || name->text().isEmpty()) return;  // an empty slot row is not selected
    switch (c) {
        case 1:
            List_BoxClass::mousePressEvent(e);
            if (NameClicked) NameClicked(r);
            return;
        case 2:
        case SendColumn:
            // The row clicked becomes the one acted on before its command runs.
            if (currentProgramRow() != r) selectOnly(r);
            if (c == 2 && CategoryClicked) CategoryClicked();
            if (c == SendColumn && SendClicked) SendClicked(r);
            return;
        default:
            List_BoxClass::mousePressEvent(e);
    }
}

void PhantomProgListClass::mouseDoubleClickEvent(QMouseEvent*) { editName(currentProgramRow()); }

void PhantomProgListClass::editName(int r) {
    if (r < 0 || r >= rowCount() || (CanEditName && !CanEditName(r))) return;
    Lastrow = r;
    openNameEditor(this, r, false, [this](const QString& text) {
        if (NameTyped) NameTyped(Lastrow, text);
    });
}

void PhantomProgListClass::startDrag(Qt::DropActions) {
    const int row = currentProgramRow();
    if (!DragRow || row < 0) return;
    const QString tag = DragRow(row);
    if (!tag.isEmpty()) ProgramDrag::exec(this, tag);
}

void PhantomProgListClass::dragEnterEvent(QDragEnterEvent* e) { ProgramDrag::acceptIfOurs(e); }

void PhantomProgListClass::dragMoveEvent(QDragMoveEvent* e) {
    // The phantom list stands for bank 0 in the broker's ends.
    if (ProgramDrag::acceptIfOurs(e))
        drag_Class_Prg::broker().Source_B(0, indexAt(e->position().toPoint()).row(), this);
}

void PhantomProgListClass::dragLeaveEvent(QDragLeaveEvent* e) { e->accept(); }

void PhantomProgListClass::dropEvent(QDropEvent* e) {
    ProgramDrag::deliverDrop(e, this, this, 0, [this](const ClaimedDrag& d) {
        DragDrops::drop_toPhantom(d);
        if (Dropped) Dropped();
    });
}

// --- The bank lists.

PhantomBankListClass::PhantomBankListClass(QWidget* parent) : List_BoxClass(parent) {
    setItemDelegate(new BankRowDelegate(this));
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void PhantomBankListClass::mouseDoubleClickEvent(QMouseEvent*) { editName(ListIndex()); }

void PhantomBankListClass::editName(int r) {
    if (r < 0 || r >= rowCount()) return;
    Lastrow = r;
    openNameEditor(this, r, true, [this](const QString& text) {
        if (NameTyped) NameTyped(Lastrow, text);
    });
}
