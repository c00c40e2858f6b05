/*
 * Builds the generator's exclusion panel. It holds a list of every generator slot, painted by
 * GridCells with an "E" check column, and a column of EXCLF group lamps with their labels. It also
 * has a scroll bar tied to the list, plus Reset, Add to Lib and Write buttons. Clicks on rows and
 * lamps change the filter flags held in GEN_OBJ and then emit Changed so the host can follow. Lamp
 * clicks and LoadPref rebuild every row's check from GEN_OBJ.isExcluded, and a row click sets the
 * check of that row alone. Lamps live in lamps_ keyed by index, and groupOfLamp gives the group
 * each one excludes.
 */
#include "generators/ui/GenFilters_cont.h"

#include "base/Declarations.h"
#include "library/ui/AddToWin.h"
#include "midi/KLR_MIDI_Module.h"
#include "model/Declaration_Module.h"
#include "model/ZERU_5_Module.h"
#include "model/Zud_2_Module.h"
#include "widgets/ui/LscrollClass.h"
#include "widgets/ui/PictureDraw_Module.h"
#include "widgets/ui/Pictures.h"
#include "widgets/ui/QrNBut.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace GenFilters {

namespace {
// Lamp index -> group: the column's order is not the groups' order, and
// lamps 19-22 carry groups of the column a second time.
constexpr int kLampGroups[24] = {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 9, 13, 14, 15, 16, 17, 18, 19, 20, 16, 18, 19, 20, 10};
}  // namespace

// The name lamp answers its own index as its group, and indexes outside 0-23 give 0. For example,
// lamp 8 gives 11 and lamp 19 gives 16.
int groupOfLamp(int lamp) {
    if (lamp == kNameLamp) return kNameLamp;
    return lamp >= 0 && lamp < 24 ? kLampGroups[lamp] : 0;
}

const std::vector<int>& lampIndexes() {
    // The order is built once, on the first call: 1-17, then the name lamp, then 0, then 18-23.
    static const std::vector<int> order = [] {
        std::vector<int> v;
        for (int i = 1; i <= 17; ++i) v.push_back(i);
        v.push_back(kNameLamp);
        v.push_back(0);
        for (int i = 18; i <= 23; ++i) v.push_back(i);
        return v;
    }();
    return order;
}

}  // namespace GenFilters

using namespace GenFilters;

namespace {
const QColor kPanelBack(32, 34, 35);
const QColor kPanelText(247, 247, 247);
const QColor kCellBack(33, 51, 61);
// Every lamp shares this left edge and size; only its top varies.
constexpr int kLampLeft = 2, kLampWidth = 146, kLampHeight = 12;

QFont labelFont(bool bold) {
    QFont f(QStringLiteral("Helvetica"));
    f.setPixelSize(11);
    f.setBold(bold);
    return f;
}

// Each row in its three columns: the number, the "E" box, the label. The
// selected row is drawn in the highlight with black text, every other row
// white on the panel's cell colour.
class GridCells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Separator lines are drawn last, in a fixed grey, so they sit over the cell fill and the
    // text.
    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        g->fillRect(r, selected ? option.palette.highlight().color() : kCellBack);
        g->setPen(selected ? Qt::black : Qt::white);
        g->setFont(PictureDraw_Module::systemFont(12));
        int x = r.left();
        const QRect number(x, r.top(), kColumnWidths[0], r.height());
        g->drawText(number.adjusted(3, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    index.data(Qt::DisplayRole).toString().left(3));
        x += kColumnWidths[0];
        // The 11 by 11 box is centred vertically in the row, 3 px into the second column.
        const QRect box(x + 3, r.top() + (r.height() - 11) / 2, 11, 11);
        g->drawRect(box.adjusted(0, 0, -1, -1));
        // The tick is two lines, drawn only when the check state is Qt::Checked.
        if (index.data(Qt::CheckStateRole).toInt() == Qt::Checked) {
            g->drawLine(box.left() + 2, box.top() + 5, box.left() + 4, box.bottom() - 2);
            g->drawLine(box.left() + 4, box.bottom() - 2, box.right() - 2, box.top() + 2);
        }
        x += kColumnWidths[1];
        g->drawText(QRect(x + 3, r.top(), kColumnWidths[2] - 3, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                    index.data(Qt::UserRole).toString());
        g->setPen(QColor(0x50, 0x60, 0x68));
        g->drawLine(r.left() + kColumnWidths[0] - 1, r.top(), r.left() + kColumnWidths[0] - 1, r.bottom());
        // At this point x is the start of the label column, so this line divides the box column
        // from the label.
        g->drawLine(x - 1, r.top(), x - 1, r.bottom());
        g->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // Every row has the same size hint, which matches setUniformItemSizes in the list.
        return {kColumnWidths[0] + kColumnWidths[1] + kColumnWidths[2], kRowHeight};
    }
};
}  // namespace

// Lamp.

EXCLF::EXCLF(int index, QWidget* parent) : LedCheckBase(parent), index_(index) { setFocusPolicy(Qt::NoFocus); }

void EXCLF::paintEvent(QPaintEvent*) {
    QPainter g(this);
    // The lamp shows one of two pictures chosen by Value; it draws no text of its own.
    PictureDraw_Module::draw_picture(g, Value ? Pictures::LED_Ch1() : Pictures::LED_Ch0(), 0, 0);
}

// Grid.

ParamGrid::ParamGrid(QWidget* parent) : QListWidget(parent) {
    // The delegate is parented to the list, so it is destroyed with it.
    setItemDelegate(new GridCells(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Scrolling per item keeps a whole row at the top, which firstVisibleRow and the scroll bar's
    // position depend on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setFrameShape(QFrame::Box);
    QPalette p = palette();
    p.setColor(QPalette::Base, kCellBack);
    setPalette(p);
}

// Widths accumulate from 0. An x below kColumnWidths[0] gives column 0, and an x past all three
// widths gives -1, which PPGrid_CellClick ignores.
int ParamGrid::columnAt(int x) {
    int right = 0;
    for (int c = 0; c < 3; ++c) {
        right += kColumnWidths[c];
        if (x < right) return c;
    }
    return -1;
}

bool ParamGrid::isChecked(int row) const {
    const QListWidgetItem* it = item(row);
    return it && it->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void ParamGrid::setChecked(int row, bool on) {
    if (QListWidgetItem* it = item(row)) it->setData(Qt::CheckStateRole, on ? Qt::Checked : Qt::Unchecked);
}

// The row under point (1, 1) is the top one; an empty list answers 0.
int ParamGrid::firstVisibleRow() const {
    const QModelIndex top = indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

void ParamGrid::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    const QModelIndex at = indexAt(p);
    // CellClick runs before the base class handles the press.
    if (at.isValid() && CellClick) CellClick(at.row(), columnAt(p.x()));
    // The list still selects the row as usual.
    QListWidget::mousePressEvent(e);
}

void ParamGrid::wheelEvent(QWheelEvent* e) {
    // The base class scrolls first, so Wheeled reads the new top row.
    QListWidget::wheelEvent(e);
    if (Wheeled) Wheeled();
}

// Panel.

GenFilters_cont::GenFilters_cont(QWidget* parent) : QWidget(parent) {
    resize(kWidth, kHeight);
    grid_ = new ParamGrid(this);
    grid_->setObjectName(QStringLiteral("PPGrid"));
    grid_->setGeometry(kGridLeft, kGridTop, kGridWidth, kGridHeight);
    grid_->CellClick = [this](int row, int column) { PPGrid_CellClick(row, column); };

    scroll_ = new LscrollClass(this);
    scroll_->setObjectName(QStringLiteral("LS"));
    scroll_->setGeometry(358, kGridTop, 16, 100);
    scroll_->Orient = 0;
    scroll_->Max = 100;
    scroll_->LargeChange = 10;
    // The wheel moves the list; the bar follows its first visible row.
    grid_->Wheeled = [this] { scroll_->SetPosition(grid_->firstVisibleRow()); };

    reset_ = new QrNBut(this);
    reset_->setObjectName(QStringLiteral("ResetBut"));
    reset_->setGeometry(35, kGridTop + 486, 80, 15);
    reset_->SetMe(QStringLiteral("Reset All"), QrNBut::kRaiseChanged, QrNBut::StyleSilver18);
    connect(reset_, &QrNBut::Changed, this, &GenFilters_cont::ResetBut_Changed);

    // The lamps stand in one column from the grid's top down, the name lamp
    // below a gap.
    for (int index : lampIndexes()) {
        auto* l = new EXCLF(index, this);
        l->setObjectName(QStringLiteral("EXCLF"));
        // Lamps stand 19 px apart by index from the grid's top: index 5 sits at kGridTop + 95. The
        // name lamp has a fixed place 460 px down.
        const int top = index == kNameLamp ? kGridTop + 460 : kGridTop + 19 * index;
        l->setGeometry(kLampLeft, top, kLampWidth, kLampHeight);
        l->GroupType = groupOfLamp(index);
        // The lambda keeps the lamp's pointer; the lamp is a child of this panel, so the pointer
        // lives as long as the connection.
        connect(l, &LedCheckBase::Clicked, this, [this, l] { EXCLF_Clicked(*l); });
        lamps_[index] = l;
    }

    add_ = new QrNBut(this);
    add_->setObjectName(QStringLiteral("BUT_ADD"));
    add_->setGeometry(160, 2, 92, 18);
    add_->SetMe(QStringLiteral("Add to Lib"), QrNBut::kRaiseChanged, QrNBut::StyleSilver18);
    connect(add_, &QrNBut::Changed, this, &GenFilters_cont::BUT_ADD_Changed);

    write_ = new QrNBut(this);
    write_->setObjectName(QStringLiteral("BUT_WRITE"));
    write_->setGeometry(255, 2, 92, 18);
    write_->SetMe(QStringLiteral("Write"), QrNBut::kRaiseChanged, QrNBut::StyleSilver18);
    connect(write_, &QrNBut::Changed, this, &GenFilters_cont::BUT_WRITE_Changed);

    // The rows are filled before the list is handed to the bar and SetMax is called.
    SetParGrid();
    scroll_->LSB = grid_;
    scroll_->SetMax();
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kPanelBack);
    setPalette(p);
}

EXCLF* GenFilters_cont::lamp(int index) const {
    const auto it = lamps_.find(index);
    // Gives null for an index that has no lamp.
    return it == lamps_.end() ? nullptr : it->second;
}

void GenFilters_cont::SetParGrid() {
    for (int s = 0; s <= GEN_OBJ.GenPar_Count; ++s) {
        auto* row = new QListWidgetItem(grid_);
        // Slot numbers are zero-padded to three digits, so slot 7 shows "007".
        row->setData(Qt::DisplayRole, QStringLiteral("%1").arg(s, 3, 10, QLatin1Char('0')));
        row->setData(Qt::UserRole, Zud_2_Module::ParV[size_t(GEN_OBJ.GenPar_Inx[size_t(s)])].get_Label());
        row->setData(Qt::CheckStateRole, Qt::Unchecked);
        // The panel toggles the check itself; the list must not as well.
        row->setFlags(row->flags() & ~Qt::ItemIsUserCheckable);
    }
}

void GenFilters_cont::setCheck(int row, bool on) { grid_->setChecked(row, on); }

// One lamp can set many slots at once, so every row's check is rebuilt from the flags afterwards.
void GenFilters_cont::ExcludeParameters(int lampIndex, int group, bool on) {
    GEN_OBJ.setGroupFilter(lampIndex, group, on);
    for (int s = 0; s <= GEN_OBJ.GenPar_Count; ++s) setCheck(s, GEN_OBJ.isExcluded(s));
}

void GenFilters_cont::LoadPref() {
    for (int s = 0; s <= GEN_OBJ.GenPar_Count; ++s) setCheck(s, GEN_OBJ.isExcluded(s));
    for (const auto& [index, l] : lamps_) {
        // A lamp whose index is at or past the end of GF_BUTSET shows off.
        l->Value = index < GEN_OBJ.GF_BUTSET.size() && GEN_OBJ.GF_BUTSET.at(index) != 0;
        l->reDraw(false);
    }
}

void GenFilters_cont::ResizeMe(int height) {
    // Heights under 10 are ignored. The grid then fills to 10 px above the bottom, unless that
    // would leave it under 10 px.
    if (height < 10) return;
    resize(width(), height);
    const int g = this->height() - grid_->y() - 10;
    if (g < 10) return;
    grid_->resize(grid_->width(), g);
    scroll_->SetMax();
}

// A click on a row's cell: the "E" box toggles its check, any other cell
// toggles by the flag (not by what the check shows). Either way the host
// hears of it, so a morph follows what the list shows.
void GenFilters_cont::PPGrid_CellClick(int row, int column) {
    if (row < 0 || row > GEN_OBJ.GenPar_Count || column < 0) return;
    // While Declarations::GONOT is set, clicks change nothing and emit nothing.
    if (Declarations::GONOT) return;
    // In column 1, a checked row gives on = false. In column 0 or 2, a slot whose flag is set
    // gives on = false, whatever its check shows.
    const bool on = column == 1 ? !grid_->isChecked(row) : !GEN_OBJ.isExcluded(row);
    GEN_OBJ.set_ParFilter(row, on);
    setCheck(row, on);
    Q_EMIT Changed();
}

void GenFilters_cont::EXCLF_Clicked(EXCLF& l) {
    // The lamp's current Value becomes the on state for every slot of its group.
    ExcludeParameters(l.index(), int(l.GroupType), l.Value);
    Q_EMIT Changed();
}

void GenFilters_cont::ResetBut_Changed() {
    // Resets by the list's row count, which SetParGrid made equal to GenPar_Count + 1.
    for (int s = 0; s < grid_->count(); ++s) {
        GEN_OBJ.set_ParFilter(s, false);
        setCheck(s, false);
    }
    {
        // The lamps are switched off inside an EchoGuard scope, which ends before the single
        // Changed is emitted.
        Declarations::EchoGuard quiet;
        for (const auto& [index, l] : lamps_) {
            l->SetValue(false);
            GEN_OBJ.set_ButFilter(index, false);
        }
    }
    Q_EMIT Changed();
}

void GenFilters_cont::BUT_ADD_Changed() {
    if (Declaration_Module::EVL_EDIT) AddToWin::AddToLib(*Declaration_Module::EVL_EDIT);
}

void GenFilters_cont::BUT_WRITE_Changed() {
    // The beforeWrite hook, when set, runs before the write request goes out.
    if (beforeWrite) beforeWrite();
    KLR_MIDI_Module::req_DUMP_toWRITE();
}

void GenFilters_cont::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    QPainter g(this);
    g.setPen(kPanelText);
    g.setFont(labelFont(true));
    const QRect grid = grid_->geometry();
    g.drawText(6, grid.top() - 20, QStringLiteral("Exclude Program Parameters:"));
    g.setFont(labelFont(false));
    g.drawText(grid.left() + 8, grid.top() - 5, QStringLiteral("No."));
    g.drawText(grid.left() + 40, grid.top() - 5, QStringLiteral("E"));
    g.drawText(grid.left() + 70, grid.top() - 5, QStringLiteral("Parameters"));
    // Labels start 23 px right of lamp 1, with each baseline 12 px below its lamp's top.
    const int x = lamps_.at(1)->x() + 23;
    for (const auto& [index, l] : lamps_) {
        const QString name =
            index == kNameLamp ? QStringLiteral("PROGRAM NAME") : ZERU_5_Module::ParGroupName(int(l->GroupType));
        g.drawText(x, l->y() + 12, name);
    }
}
