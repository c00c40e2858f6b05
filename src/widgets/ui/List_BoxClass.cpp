/*
 * Builds the table in the LCD look. A private delegate paints every cell: the LCD slice, a
 * translucent highlight when selected, then text in the colour List_CellText picks, elided at the
 * right. applyDefaults fixes grid, row height and font at construction and again at the first
 * show, after OpenMe has been raised, so settings a host makes in its OpenMe handler are
 * overridden. The row helpers add columns on demand and ignore or clear out-of-range rows.
 */
#include "widgets/ui/List_BoxClass.h"

#include "widgets/ui/PictureDraw_Module.h"
#include "widgets/ui/Pictures.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

class LcdDelegate : public QStyledItemDelegate {
public:
    explicit LcdDelegate(List_BoxClass* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Saved and restored because pen and font are changed on the view's shared painter.
        g->save();
        List_BoxClass::List_CellBack(*g, option.rect);
        if (option.state & QStyle::State_Selected) {
            QColor h = option.palette.color(QPalette::Highlight);
            h.setAlpha(150);  // the LCD stays visible under the highlight
            g->fillRect(option.rect, h);
        }
        // The colour takes the list's current row, so the current row's cream wins over every
        // column colour.
        const QColor c = list_->List_CellText(index.row(), list_->currentRow(), index.column());
        g->setPen(c);
        g->setFont(option.font);
        // Text is inset 4 pixels on the left and 2 on the right and elided to that width.
        const QRect textRect = option.rect.adjusted(4, 0, -2, 0);
        const QString text = option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, textRect.width());
        g->drawText(textRect, int(Qt::AlignVCenter | Qt::AlignLeft), text);
        g->restore();
    }

private:
    List_BoxClass* list_;
};

}  // namespace

List_BoxClass::List_BoxClass(QWidget* parent) : QTableWidget(parent) {
    setItemDelegate(new LcdDelegate(this));
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Below the last row the list is black.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, QColor(0xC8, 0xC8, 0xC8));  // readable on the LCD
    setPalette(pal);
    // Filled with the Base colour, so the viewport below the last row shows black.
    viewport()->setAutoFillBackground(true);
    applyDefaults();
}

void List_BoxClass::applyDefaults() {
    setShowGrid(false);
    // A minimum of 1 keeps the header's own minimum from holding rows above kRowHeight.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows that already exist, such as those a host added before the first show, are set too.
    for (int r = 0; r < rowCount(); ++r) setRowHeight(r, kRowHeight);
    setFont(PictureDraw_Module::systemFont(12));
}

void List_BoxClass::Event_Open() {
    Q_EMIT OpenMe();
    // After OpenMe, so row height, grid and font come out as above whatever the host's OpenMe
    // handler set.
    applyDefaults();
}

void List_BoxClass::showEvent(QShowEvent* e) {
    if (!opened_) {
        opened_ = true;
        Event_Open();
    }
    QTableWidget::showEvent(e);
}

void List_BoxClass::RefreshMe() { viewport()->update(); }

QColor List_BoxClass::List_CellText(int row, int currentRow, int column) const {
    // Columns past 2 take the palette's text colour, the grey set in the constructor.
    if (row == currentRow) return QColor(0xFF, 0xFF, 0xEE);
    switch (column) {
        case 0:
            return QColor(0xD3, 0xA4, 0x12);
        case 1:
            return QColor(0xFF, 0xFF, 0xFF);
        case 2:
            return QColor(0x60, 0x98, 0xD7);
        default:
            return palette().color(QPalette::Text);
    }
}

void List_BoxClass::List_CellBack(QPainter& g, const QRect& cell) {
    const QImage& lcd = Pictures::MoLCD();
    if (lcd.isNull()) {
        g.fillRect(cell, Qt::black);
        return;
    }
    // The top-left 240 pixels of the picture, one row high, are scaled into the cell: a 300 x 22
    // cell stretches a 240 x 22 slice.
    g.drawImage(cell, lcd, QRect(0, 0, 240, cell.height()));
}

void List_BoxClass::AddRow(const QString& firstCell) {
    const int r = rowCount();
    insertRow(r);
    setRowHeight(r, verticalHeader()->defaultSectionSize());
    setCell(r, 0, firstCell);
}

void List_BoxClass::setCell(int row, int column, const QString& text) {
    // A column past the last one grows the table: column 3 in a two-column list makes four
    // columns.
    if (row < 0 || row >= rowCount() || column < 0) return;
    if (column >= columnCount()) setColumnCount(column + 1);
    // An existing item keeps its object and only takes the new text.
    if (QTableWidgetItem* it = item(row, column))
        it->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

void List_BoxClass::setListIndex(int row) {
    // Any row outside the list leaves no current cell, so ListIndex then gives -1.
    if (row < 0 || row >= rowCount()) {
        setCurrentCell(-1, -1);
        clearSelection();
        return;
    }
    setCurrentCell(row, 0);
}
