/*
 * Shows one of four play lists in a QListWidget whose items each carry six text cells in
 * consecutive user roles; a delegate paints four of them as columns. PlayListCont picks the list
 * with Cur_Play and rebuilds every row from shown() in DisplayList. Up, Down and Insert Current
 * change the widget cells and the stored list together. After a drag inside the list, column 0 is
 * renumbered and the hidden bank and program cells (4 and 5) are read back to rewrite the stored
 * entries in their new order.
 */
#include "banks/ui/PlayListCont.h"

#include "banks/ui/BankUi.h"
#include "midi/Program_Module.h"
#include "widgets/ui/Fonts.h"
#include "widgets/ui/LscrollClass.h"
#include "widgets/ui/QrNBut.h"

#include <QDropEvent>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace {
// Each cell lives in its own role of one item, so cell(r, c) reads role kCellRole + c; for
// example, a row's bank number sits in role Qt::UserRole + 4.
constexpr int kCellRole = Qt::UserRole;  // column c is kept in role kCellRole + c
const QColor kRowBack(0x0D, 0x13, 0x17);
const QColor kHighlight(0x9C, 0xB8, 0xD0);
const QColor kGridLine(0x2A, 0x33, 0x3A);
const std::array<QColor, 4> kColumnText{QColor(0xD3, 0xA4, 0x12), QColor(0xEB, 0xBD, 0x54), QColor(0xFF, 0xFF, 0xFF),
                                        QColor(0x60, 0x98, 0xD7)};

// Twelve of the instrument panel's points, which are pixels, so that the
// 20-pixel rows and narrow columns hold their texts.
QFont arial12() {
    QFont f(Fonts::kMetricFamily);
    f.setPixelSize(12);
    return f;
}

// Every cell of a row: the dark ground, the selected row's highlight, thin
// lines between rows and columns, the four shown columns in their colours
// (black on the highlight).
class CellsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Lays the four visible columns side by side from the row's left edge using Widths 22, 56, 154
    // and 100, so column 3 starts 232 pixels in. Cells 4 and 5 are never drawn. Each text is inset
    // 3 pixels on both sides and elided on the right to fit. A divider sits one pixel left of each
    // column's right edge.
    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QRect r = option.rect;
        g->save();
        g->fillRect(r, selected ? kHighlight : kRowBack);
        g->setFont(arial12());
        g->setPen(kGridLine);
        g->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        int x = r.left();
        for (int c = 0; c < 4; ++c) {
            const int w = PlayListRows::Widths[size_t(c)];
            const QRect cell(x + 3, r.top(), w - 6, r.height() - 1);
            g->setPen(selected ? QColor(Qt::black) : kColumnText[size_t(c)]);
            g->drawText(
                cell, Qt::AlignVCenter | Qt::AlignLeft,
                g->fontMetrics().elidedText(index.data(kCellRole + c).toString(), Qt::ElideRight, cell.width()));
            x += w;
            g->setPen(kGridLine);
            g->drawLine(x - 1, r.top(), x - 1, r.bottom());
        }
        g->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // 332 is the sum of the four drawn widths: 22 + 56 + 154 + 100.
        return {332, PlayListRows::RowHeight};
    }
};

QrNBut* button(QWidget* parent, const QString& caption, int index, const QRect& at) {
    // The index goes to QrNBut; the list buttons pass their list number 0-3, and every other
    // button passes 0 and is told apart by its own connection.
    auto* b = new QrNBut(parent, index);
    b->setGeometry(at);
    b->SetMe(caption, QrNBut::kRaiseChanged, QrNBut::StyleSilver18);
    return b;
}
}  // namespace

// ---- rows ----

PlayListRows::PlayListRows(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new CellsDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only its own rows move; nothing from elsewhere is taken.
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setFont(arial12());
    // Paints the area below the last row in the same dark row colour.
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, kRowBack);
    viewport()->setPalette(pal);
}

QString PlayListRows::cell(int row, int column) const {
    const QListWidgetItem* it = item(row);
    // A row outside the list reads as an empty string.
    return it ? it->data(kCellRole + column).toString() : QString();
}

void PlayListRows::setCell(int row, int column, const QString& text) {
    // A row outside the list is ignored.
    if (QListWidgetItem* it = item(row)) it->setData(kCellRole + column, text);
}

void PlayListRows::appendRow() {
    auto* it = new QListWidgetItem(this);
    // The new item's cells stay empty until setCell fills them; with uniform sizes on, its
    // 20-pixel hint sets every row's height.
    it->setSizeHint(QSize(-1, RowHeight));
}

int PlayListRows::selectedRow() const {
    const auto rows = selectedItems();
    // Single selection allows at most one selected item, so the first one is the row.
    return rows.isEmpty() ? -1 : row(rows.first());
}

// ClearAndSelect drops any earlier selection, so row r becomes the only selected and the current
// row.
void PlayListRows::selectRow(int r) { setCurrentRow(r, QItemSelectionModel::ClearAndSelect); }

void PlayListRows::dropEvent(QDropEvent* e) {
    // Drops from other widgets are refused. DropObject runs only after Qt has moved the item, so
    // the host reads the rows in their new order.
    if (e->source() != this) {
        e->ignore();
        return;
    }
    QListWidget::dropEvent(e);
    if (DropObject) DropObject();
}

void PlayListRows::wheelEvent(QWheelEvent* e) {
    // indexAt(1, 1) is the row at the viewport's top-left corner, or -1 over empty space, which is
    // clamped to 0. It is reported before the wheel step is handed on to QListWidget.
    if (Wheel) Wheel(qMax(0, indexAt(QPoint(1, 1)).row()));
    QListWidget::wheelEvent(e);
}

// ---- panel ----

PlayListCont::PlayListCont(QWidget* parent) : QWidget(parent) {
    resize(373, 520);
    Stat = new QLabel(QStringLiteral("Play List"), this);
    Stat->setGeometry(3, 0, 290, 16);
    Stat->setFont(arial12());
    Stat->setStyleSheet(QStringLiteral("color: #E1E1E1; background: transparent;"));
    // Button i selects list i; the captions run List 1 to List 4.
    for (int i = 0; i < 4; ++i) {
        BUT_list[size_t(i)] =
            button(this, QStringLiteral("List ") + QString::number(i + 1), i, QRect(4 + 84 * i, 22, 80, 18));
        connect(BUT_list[size_t(i)], &QrNBut::Changed, this, [this, i] { BUT_list_Changed(i); });
    }
    Play = new PlayListRows(this);
    Play->setGeometry(3, 50, 333, 400);
    Play->DropObject = [this] { Play_DropObject(); };
    // Before each wheel step the list reports its top row, and the bar moves to match it.
    Play->Wheel = [this](int top) { LS->SetPosition(top); };
    LS = new LscrollClass(this);
    LS->setGeometry(340, 50, 16, 400);
    LS->LargeChange = 10;
    LS->LSB = Play;  // the bar scrolls the list and takes its range from it
    BUT_insert = button(this, QStringLiteral("Insert Current"), 0, QRect(3, 457, 119, 18));
    BUT_UP = button(this, QStringLiteral("Up"), 0, QRect(129, 457, 38, 18));
    BUT_DN = button(this, QStringLiteral("Down"), 0, QRect(171, 457, 38, 18));
    BUT_send = button(this, QStringLiteral("Send"), 0, QRect(256, 457, 80, 18));
    connect(BUT_insert, &QrNBut::Changed, this, [this] { BUT_insert_Changed(); });
    connect(BUT_UP, &QrNBut::Changed, this, [this] { BUT_UP_Changed(); });
    connect(BUT_DN, &QrNBut::Changed, this, [this] { BUT_DN_Changed(); });
    connect(BUT_send, &QrNBut::Changed, this, [this] { BUT_send_Changed(); });
    // The panel is registered as playListView's view, and the returned registration is kept in
    // view_.
    view_ = playListView.install(static_cast<PlayListViewPort&>(*this));
}

void PlayListCont::BUT_list_Changed(int index) {
    // Indices outside 0-3 are ignored before Cur_Play changes, so shown() stays within the four
    // buttons' lists.
    if (index < 0 || index > 3) return;
    Cur_Play = index;
    DisplayList();
}

void PlayListCont::fillRow(int row) {
    // Writes cells 1-5 from the shown list; cell 0, the position number, is set by DisplayList and
    // ListNumbers. EntryBank and EntryProg are indexed without a check, so row must be a valid
    // entry index.
    const PlayListClass& list = shown();
    Play->setCell(row, 1, list.get_Text1(row));
    Play->setCell(row, 2, list.get_Text2(row));
    Play->setCell(row, 3, list.get_Text3(row));
    Play->setCell(row, 4, QString::number(list.EntryBank[size_t(row)]));
    Play->setCell(row, 5, QString::number(list.EntryProg[size_t(row)]));
}

void PlayListCont::DisplayList() {
    // Clears the widget and appends one row per entry, so after a refresh it holds exactly
    // PlayListClass::Entries rows.
    Play->clear();
    for (int i = 0; i < PlayListClass::Entries; ++i) {
        Play->appendRow();
        Play->setCell(i, 0, QString::number(i + 1));
        fillRow(i);
    }
    PlayCount();
}

void PlayListCont::PlayCount() {
    // For Cur_Play 1 and 20 rows, the label reads "Play List 2. (20)". SetMax then lets the bar
    // pick up the current row count.
    Stat->setText(QStringLiteral("Play List ") + QString::number(Cur_Play + 1) + QStringLiteral(". (") +
                  QString::number(Play->count()) + QLatin1Char(')'));
    LS->SetMax();
}

void PlayListCont::InsertCurrent() {
    // With nothing selected, selectedRow gives -1, which is clamped so the entry goes to row 0.
    const int row = qMax(0, Play->selectedRow());
    shown().set_Entry(row, Program_Module::Cur_SBn, Program_Module::Cur_SPr);
    // With no list shown yet there is no row to show it in: the entry is kept.
    if (row < Play->count()) fillRow(row);
    PlayCount();
}

void PlayListCont::moveSelected(int by) {
    // Swaps the selected row with its neighbour in cells 1-5 only, so the position numbers stay in
    // place, and swaps the same two stored entries. For example, row 3 with Down gives a = 3 and c
    // = 4: the rows trade contents and row 4 becomes selected. Moving row 0 up, moving the last
    // row down, or having no selection does nothing.
    const int a = Play->selectedRow();
    const int c = a + by;
    if (a < 0 || c < 0 || c >= Play->count()) return;
    for (int col = 1; col < PlayListRows::Columns; ++col) {
        const QString t = Play->cell(a, col);
        Play->setCell(a, col, Play->cell(c, col));
        Play->setCell(c, col, t);
    }
    shown().swap_Entries(a, c);
    // Block is true only while the selection moves to the new row.
    Block = true;
    Play->selectRow(c);
    Block = false;
}

void PlayListCont::ListNumbers() {
    // Renumbers column 0 from 1 down the rows as they now stand.
    for (int i = 0; i < Play->count(); ++i) Play->setCell(i, 0, QString::number(i + 1));
}

void PlayListCont::Reorder() {
    // Stores each row's hidden bank (cell 4) and program (cell 5) at that row's position, so the
    // stored list follows the dragged order. An empty cell converts to 0.
    for (int i = 0; i < Play->count(); ++i) shown().set_Entry(i, Play->cell(i, 4).toInt(), Play->cell(i, 5).toInt());
}

void PlayListCont::Play_DropObject() {
    // Both steps read the rows as Qt left them after the move.
    ListNumbers();
    Reorder();
}

void PlayListCont::paintEvent(QPaintEvent*) {
    QPainter g(this);
    BankUi::paint_PRX_back(g);
}

void PlayListCont::resizeEvent(QResizeEvent*) {
    // The list keeps 88 pixels free for the title, the list buttons and the bottom row, and the
    // bottom buttons sit 31 pixels above the lower edge. For example, a height of 520 gives a
    // 432-pixel list with the buttons at y 489.
    const int h = height();
    Play->resize(Play->width(), qMax(0, h - 88));
    for (QrNBut* b : {BUT_DN, BUT_UP, BUT_insert, BUT_send}) b->move(b->x(), h - 31);
}
