/*
 * Draws the template list as rows of captions fetched from the host through GetCaption, with a
 * scroll strip at the right edge, and turns presses, drags, wheel turns and arrow keys into a
 * selected Row and a scroll position. Three fields move together: Value is the scroll position,
 * TopIndex the first row drawn, and Max the last reachable position. SetPosition copies Value into
 * TopIndex, and SetMax recomputes Max from Rows and the visible height. Rows is copied from the
 * collection's count by refresh, and by TempAdd before its add. The rows are drawn into an
 * off-screen image that is copied onto the widget; the strip is painted directly afterwards.
 */
#include "sequencer/ui/TemplateGrid.h"

#include "widgets/ui/Pictures.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace TemplateGridStyle {
// The sequencer's layout holds five left offsets, five baselines below each row's top, the fifth
// column's normal and selected colours, and a filled strip.
const GridTraits Sequencer{
    {6, 6, 116, 150, 184}, {13, 27, 41, 13, 16}, QColor(QRgb(0xE85757)), QColor(QRgb(0xE85757)), true};
// The filter grid moves the last two texts and leaves the strip unfilled, so without a bar the
// window behind shows through there.
const GridTraits Filter{
    {6, 6, 100, 180, 180}, {13, 27, 41, 17, 32}, QColor(QRgb(0xF0D6B3)), QColor(QRgb(0xFFFFFF)), false};
}  // namespace TemplateGridStyle

namespace {
// Point sizes per column, indexed like textLefts and textTops; paintRow stops before index 5, so
// five entries cover every column drawn.
constexpr std::array<int, 5> kTextSizes{12, 12, 11, 10, 10};
const QColor kBack(QRgb(0x000000)), kBackSel(QRgb(0x4E4E4E)), kGridLine(QRgb(0x7C7C7C)), kMarked(QRgb(0x727272));
const QColor kStrip(QRgb(0x202124)), kTrack(QRgb(0x454545)), kTrackFrame(QRgb(0x858585));
// Text colours of the first four columns, normal and selected; the fifth column's pair comes from
// the GridTraits instead.
const std::array<QColor, 4> kFore{QColor(QRgb(0xEFEFEF)), QColor(QRgb(0xEFEFEF)), QColor(QRgb(0x61D0DA)),
                                  QColor(QRgb(0xF0D6B3))};
const std::array<QColor, 4> kForeSel{QColor(QRgb(0xFFFFFF)), QColor(QRgb(0xFFFFFF)), QColor(QRgb(0x61D0DA)),
                                     QColor(QRgb(0xFFFFFF))};
}  // namespace

// Only references to the traits and the collection are kept, so both must outlive the grid. It
// stays hidden until refresh finds templates.
TemplateGrid::TemplateGrid(const GridTraits& traits, Seq_Module::TemplateCollection& list, QWidget* parent)
    : QWidget(parent), traits_(traits), list_(list) {
    // Transparent: where the grid paints nothing, the window shows.
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Keys reach the grid only through KeyDown, called by the window that holds it.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);  // the wheel reads where the mouse last moved
    hide();
}

// Rows takes the count from before the add, so the new template is neither counted nor drawn until
// the caller runs refresh.
void TemplateGrid::TempAdd(const QByteArray& block) {
    Rows = count();
    list_.add(block);
}

void TemplateGrid::TempDelete() {
    // With no selected template nothing is removed and the view is left as it was.
    if (!selected()) return;
    // Row itself is not moved, so it now names the following template, or none if the last one was
    // removed.
    list_.remove(Row);
    refresh();
    // Brought back into range, so that no template is left above the view
    // with no bar to reach it.
    SetMax();
    // setTopIndex clamps TopIndex against the smaller list; SetPosition then makes Value follow
    // it.
    setTopIndex(TopIndex);
    SetPosition(TopIndex);
}

// Selection and scroll go back to the start before refresh hides the now empty grid.
void TemplateGrid::TempReset() {
    list_.clear();
    Rows = 0;
    ResetTopIndex();
    refresh();
}

// Rows is updated only while templates exist. With none the grid hides and Rows keeps its last
// value; TempReset zeroes it itself.
void TemplateGrid::refresh() {
    if (count() > 0) {
        Rows = count();
        show();
        update();
    } else {
        hide();
    }
}

// Clamps into -1..Rows-1: with Rows 5, index 9 selects 4 and index -3 selects none. Raises no
// ValueChanged and does not scroll.
void TemplateGrid::ListIndex(int index) {
    Row = index > Rows - 1 ? Rows - 1 : index < 0 ? -1 : index;
    update();
}

// Whole rows that fit, truncated: a 244-pixel height at 46 per row gives 5.
int TemplateGrid::visibleRows() const { return int(double(height()) / double(RowHeight)); }

// With fewer templates than visible rows there is no bar, and Max stays Rows-1. Otherwise, for
// Rows 12 and 5 visible rows, Max is 12-5+1 = 8.
void TemplateGrid::SetMax() {
    Max = Rows - 1;
    const int v = visibleRows();
    if (Max < v) {
        scrollVisible = false;
        return;
    }
    scrollVisible = true;
    // The last position shows the last template in the second-to-last whole
    // row, one empty row under it.
    Max = Rows - v + 1;
}

// Pixels the thumb moves per position: for height 244 and Max 8 it is 170/8 = 21.25.
float TemplateGrid::step() const { return float(double(height() - 74) / double(Max)); }

// Thumb offset below the top arrow: position 3 at step 21.25 is 63.75, truncated to 63.
int TemplateGrid::CalculateTop() const { return int(std::trunc(double(Value) * double(step()))); }

// Clamps to 0..Max, then TopIndex follows Value. The first return skips the work when nothing
// changes; ResetTopIndex sets Value to -999 so that its own call gets past that return.
void TemplateGrid::SetPosition(int p) {
    if (p == Value) return;
    if (p < 0) p = 0;
    if (p > Max) p = Max;
    if (p == Value) return;
    if (p < 0) p = 0;  // an empty list, whose Max is -1
    Value = p;
    // Max is recomputed so the strip reflects the current height and row count.
    SetMax();
    TopIndex = Value;
    update();
}

// Clamped here to 0..Max before SetPosition clamps again.
void TemplateGrid::Increase(int delta) {
    int p = Value + delta;
    if (p < 0)
        p = 0;
    else if (p > Max)
        p = Max;
    SetPosition(p);
}

// A list shorter than the view, or a negative request, starts at 0. Otherwise TopIndex is capped
// at Rows - v + 1, the same last position SetMax gives Max: Rows 12, v 5 and t 10 give 8. Value is
// not touched, so callers follow with SetPosition.
void TemplateGrid::setTopIndex(int t) {
    const int v = visibleRows();
    TopIndex = Rows < v || t < 0 ? 0 : std::min(t, Rows - v + 1);
    SetMax();
    update();
}

void TemplateGrid::ResetTopIndex() {
    Row = -1;
    // No clamped position equals -999, so SetPosition below always writes 0 into Value, even for
    // an empty list whose Max is -1.
    Value = -999;
    setTopIndex(0);
    SetPosition(TopIndex);
    Row = -1;
}

// Walks the running sum of column widths: with 40 and 140 first, x 100 passes 40 but not 180,
// giving column 1. An x beyond every width gives Cols.
int TemplateGrid::find_column(int x) const {
    int sum = 0;
    for (int i = 0; i <= Cols; ++i) {
        sum += ColWidth[size_t(i)];
        if (x < sum) return i;
    }
    return Cols;
}

// Returns true only for a press on the thumb, which starts a drag. The row is TopIndex plus y over
// RowHeight, truncated: TopIndex 2 and y 100 give 2 + 2.17, so row 4. A contextual press changes
// no selection and raises nothing.
bool TemplateGrid::MouseDown(int x, int y, bool contextual) {
    if (Rows == 0) return false;
    if (x > width() - kScrollColumn) return Scroll_MouseDown(y);
    int d = int(std::trunc(double(TopIndex) + double(y) / double(RowHeight)));
    if (d < 0) d = 0;
    // One less, not the last: a press on the first empty row takes the last
    // template, one further down names none (the host checks).
    if (d > Rows - 1) d = d - 1;
    if (!contextual) {
        Row = d;
        if (ValueChanged) ValueChanged(d);
    }
    update();
    return false;
}

// Tested in this order: top arrow, bottom arrow, track above the thumb, track below it. The arrows
// move by LargeChange and the track by kPage. Anything else is the thumb, and only then is true
// returned.
bool TemplateGrid::Scroll_MouseDown(int y) {
    if (!scrollVisible) return false;
    // Max is recomputed first so CalculateTop places the thumb for the current height and row
    // count.
    SetMax();
    const int t = CalculateTop();
    if (y < kArrow) {
        Increase(-LargeChange);
    } else if (y > height() - kArrow) {
        Increase(LargeChange);
    } else if (y < kArrow + t) {
        Increase(-kPage);
    } else if (y > kArrow + t + kThumb) {
        Increase(kPage);
    } else {
        return true;
    }
    return false;
}

// Takes kGrab off the pointer's y and divides by step: y 100 at step 21.25 gives 63/21.25 = 2.96,
// so position 2. Skipped while Max is 0, where step would divide by zero.
void TemplateGrid::MouseDrag(int y) {
    if (!scrollVisible || Max <= 0) return;
    const float q = float(y - kGrab) / step();
    SetPosition(int(std::trunc(q)));
}

// Always returns true. A positive argument moves to earlier rows, a negative one to later rows.
// Over the strip, judged by the x last seen in mouseMoveEvent, the thumb moves one position. Over
// the rows, TopIndex moves one row and Value follows it.
bool TemplateGrid::MouseWheel(int verticalDelta) {
    if (!scrollVisible || verticalDelta == 0) return true;
    if (msX > width() - kScrollColumn) {
        Increase(verticalDelta < 0 ? 1 : -1);
        return true;
    }
    setTopIndex(verticalDelta < 0 ? TopIndex - 1 : TopIndex + 1);
    SetPosition(TopIndex);
    return true;
}

// Only the first character's code counts. 28 and 30, which the window sends for Left and Up, move
// the selection up; 29 and 31 (Right, Down) move it down. Any other key returns false.
bool TemplateGrid::KeyDown(const QString& key) {
    const int k = key.isEmpty() ? -1 : key.at(0).unicode();
    if (k == 28 || k == 30) {
        Increment(-1);
        return true;
    }
    if (k == 29 || k == 31) {
        Increment(1);
        return true;
    }
    return false;
}

// Clamped at 0 going up. Past the last row the value steps back one, so Down on the last template
// leaves Row as it is and returns before ValueChanged. Up with no selection picks row 0.
void TemplateGrid::Increment(int stepBy) {
    int c = Row + stepBy;
    if (c < 0) c = 0;
    if (c > Rows - 1) c = c - 1;
    if (c == Row) return;
    Row = c;
    if (ValueChanged) ValueChanged(c);
    if (stepBy < 0) {
        // The view scrolls up one row when the selection moves above it.
        if (c < TopIndex && TopIndex > 0) SetPosition(TopIndex - 1);
    } else {
        // Rows that fit, less one, truncated: height 244 gives 4.3, so 4. A selection more than 4
        // rows below TopIndex scrolls down one row while TopIndex+1 stays under Max.
        const int g = int(std::trunc(double(height()) / double(RowHeight) - 1.0));
        if (c - TopIndex > g && TopIndex + 1 < Max)
            SetPosition(TopIndex + 1);
        else if (c < TopIndex && TopIndex > 0)
            SetPosition(TopIndex - 1);
    }
    update();
}

// A right press passes as contextual. The result decides whether later moves drag the thumb.
void TemplateGrid::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    dragging_ = MouseDown(p.x(), p.y(), e->button() == Qt::RightButton);
    e->accept();
}

// Moves drive the thumb only while a drag holds the left button. Otherwise mouse tracking delivers
// them, and the x is kept for MouseWheel.
void TemplateGrid::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (dragging_ && (e->buttons() & Qt::LeftButton))
        MouseDrag(p.y());
    else
        msX = p.x();
}

void TemplateGrid::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

void TemplateGrid::wheelEvent(QWheelEvent* e) {
    // Rolled toward the user, Qt's delta is negative: later rows.
    const int dy = e->angleDelta().y();
    // Only the delta's sign is kept, flipped, so one event scrolls one step whatever its size.
    MouseWheel(dy < 0 ? 1 : dy > 0 ? -1 : 0);
    e->accept();
}

// A widget too small for the strip's two arrows, or a zero row height, paints nothing. SetMax runs
// between the rows and the strip so the bar matches the current size.
void TemplateGrid::paintEvent(QPaintEvent*) {
    if (width() <= kScrollColumn || height() <= 2 * kArrow || RowHeight <= 0) return;
    QPainter g(this);
    paintRows(g);
    SetMax();
    paintScroll(g);
}

void TemplateGrid::paintRows(QPainter& g) {
    const int w = width() - kScrollColumn, h = height();
    // The off-screen image is rebuilt only when the rows area changes size; otherwise it is reused
    // and drawn over.
    if (ppp_.size() != QSize(w, h)) ppp_ = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&ppp_);
    // One row more than fits whole is drawn; the picture cuts it off.
    const int last = std::min(Rows - 1, TopIndex + int(double(h) / double(RowHeight)));
    int y = 0;
    for (int row = TopIndex; row <= last; ++row, y += RowHeight) paintRow(p, row, y);
    // The space below the last template is filled so a reused image keeps no rows from an earlier
    // paint.
    if (y < h) p.fillRect(0, y, w, h - y, kBack);
    p.setPen(kGridLine);
    p.drawRect(0, 0, w - 1, h - 1);
    p.end();
    g.drawImage(0, 0, ppp_);
}

// Each row is clipped to its own rectangle so text cannot spill into its neighbours. The selected
// row is a flat fill; the others draw part of the row picture scaled to the rectangle.
void TemplateGrid::paintRow(QPainter& p, int row, int y) {
    const int w = width() - kScrollColumn;
    const QRect rect(0, y, w, RowHeight);
    p.save();
    p.setClipRect(rect);
    const bool sel = row == Row;
    if (sel)
        p.fillRect(rect, kBackSel);
    else
        p.drawImage(QRectF(rect), Pictures::Plistrow(), QRectF(0, 0, 208, 45));
    if (row <= Rows - 1) {
        QFont f(QStringLiteral("System"));
        f.setBold(sel);
        // Columns 0 to Cols, capped at five. Empty captions are skipped, so without GetCaption no
        // text is drawn.
        for (int c = 0; c <= Cols && c < 5; ++c) {
            f.setPointSize(kTextSizes[size_t(c)]);
            p.setFont(f);
            QString text = GetCaption ? GetCaption(row, c) : QString();
            QColor colour =
                c < 4 ? (sel ? kForeSel[size_t(c)] : kFore[size_t(c)]) : (sel ? traits_.foreSel4 : traits_.fore4);
            // A fifth-column text that starts with "*" is shown greyed, without it.
            if (c == 4 && text.startsWith(QLatin1Char('*'))) {
                colour = kMarked;
                text.remove(0, 1);
            }
            if (text.isEmpty()) continue;
            p.setPen(colour);
            p.drawText(QPoint(traits_.textLefts[size_t(c)], y + traits_.textTops[size_t(c)]), text);
        }
    }
    p.setPen(kGridLine);
    p.drawLine(0, y + RowHeight - 1, w, y + RowHeight - 1);
    p.restore();
}

// The strip is kArrow wide at the right edge. The track lies between the two arrows, and the thumb
// is clipped to the track so no position draws it over an arrow.
void TemplateGrid::paintScroll(QPainter& g) {
    const int w = width(), h = height();
    if (traits_.fillStrip) g.fillRect(w - kArrow, 0, kArrow, h, kStrip);
    if (!scrollVisible) return;
    const int trackH = h - 2 * kArrow;
    g.fillRect(w - kArrow, kArrow, kArrow, trackH, kTrack);
    g.setPen(kTrackFrame);
    g.drawRect(w - kArrow, kArrow, kArrow - 1, trackH - 1);
    g.save();
    g.setClipRect(w - kArrow, kArrow, kArrow, trackH);
    g.drawImage(w - kArrow, kArrow + CalculateTop(), Pictures::Thumb_Ver());
    g.restore();
    g.drawImage(w - kArrow, 0, Pictures::Top_Ver());
    g.drawImage(w - kArrow, h - kArrow, Pictures::Bottom_Ver());
}
