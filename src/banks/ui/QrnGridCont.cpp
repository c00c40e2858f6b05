/*
 * Draws and drives the program picker grid. Set_Style fixes the row layout, and the scroll model
 * keeps Value, TopIndex and Max in step so that the first shown row follows the scroll position.
 * Clicks, drags, wheel turns and arrow keys move the selection or the view and then ask for a
 * repaint. Qt mouse and key events are turned into the Event_* calls, with the arrow keys turned
 * into the bytes 28 to 31. Each paint redraws the list row by row through f_drawRow and
 * GetCaption, lays the self-drawn scroll column over it and copies the buffer out.
 */
#include "banks/ui/QrnGridCont.h"

#include "banks/Bank_Module.h"
#include "library/drag_Class_Prg.h"
#include "model/Declaration_Module.h"
#include "widgets/ui/PictureDraw_Module.h"
#include "widgets/ui/Pictures.h"

#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {
// Scroll column geometry, fixed by the pictures: 16-pixel arrows, a
// 42-pixel thumb, the column in the right 16 pixels and a click strip of 20.
constexpr int kCap = 16;
constexpr int kThumb = 42;
constexpr int kStrip = 20;
constexpr unsigned kTrack = 0x454545;
constexpr unsigned kTrackFrame = 0x858585;

QColor rgb(unsigned c) { return QColor::fromRgb(c); }

QImage picture(int w, int h) {
    // The image is at least 1 by 1 pixel, so a control with no size still gives a usable image.
    QImage p(std::max(1, w), std::max(1, h), QImage::Format_ARGB32_Premultiplied);
    p.fill(Qt::black);
    return p;
}

// An outline of w x h pixels (a 1-pixel pen covers one more each way).
void outline(QPainter& g, int x, int y, int w, int h, unsigned colour) {
    g.setPen(rgb(colour));
    g.setBrush(Qt::NoBrush);
    g.drawRect(x, y, w - 1, h - 1);
}
}  // namespace

QrnGridCont::QrnGridCont(QWidget* parent) : QWidget(parent) {
    // The paint always covers the whole control, so Qt needs no erase first. reDraw(true) clears
    // this attribute for one paint, and paintEvent sets it again.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);  // msX follows moves with no button down
    runDrag = [this](QMimeData* mime, const QImage& p) {
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        drag->setPixmap(QPixmap::fromImage(p));
        drag->exec(Qt::CopyAction);
    };
    // Every grid is placed with style 1 and no host answers the open event.
    Set_Style(1);
}

// ---- style ----

void QrnGridCont::Set_Style(int style) {
    Style = style;
    if (style != 1) return;
    Cols = 1;
    Rows = 16;
    RowHeight = 22;
    // Entries past Cols keep what they held.
    const int widths[] = {40, 140}, sizes[] = {12, 12}, lefts[] = {4, 64}, tops[] = {13, 13};
    const unsigned fore[] = {0xEFEFEF, 0xFFFFFF}, foreSel[] = {0xFFFFFF, 0xFFFFFF};
    // Cols is the last column index, not a count, so with Cols 1 the loop fills entries 0 and 1.
    for (int c = 0; c <= Cols; ++c) {
        ColWidth[size_t(c)] = widths[c];
        TextSizes[size_t(c)] = sizes[c];
        TextLefts[size_t(c)] = lefts[c];
        TextTops[size_t(c)] = tops[c];
        Color_Fore[size_t(c)] = fore[c];
        Color_ForeSel[size_t(c)] = foreSel[c];
    }
    Color_BackSel = 0x4E4E4E;
    Color_Grid = 0x7C7C7C;
}

// ---- scroll model ----

int QrnGridCont::visibleRows() const { return int(std::trunc(double(height()) / double(std::max(1, RowHeight)))); }

// One less than the rows that fit: 352 / 22 gives 15, and 360 / 22 gives 15 as well.
int QrnGridCont::lastWholeSlot() const {
    return int(std::trunc(double(height()) / double(std::max(1, RowHeight)) - 1.0));
}

// Gives the track pixels per scroll position: the height less two 16-pixel arrows and the 42-pixel
// thumb, 74 in all. At 352 pixels and Max 5, one step is 278 / 5 = 55.6.
float QrnGridCont::step() const { return float(height() - 74) / float(Max); }

// With 16 visible rows, 20 rows overflow and Max becomes 20 - 16 + 1 = 5. With 10 rows everything
// fits, Max stays 9 and the scroll column does not act. An empty list leaves Max at -1.
void QrnGridCont::SetMax() {
    const int visible = visibleRows();
    Max = Rows - 1;
    if (Max < visible) {
        scrollVisible = false;
    } else {
        scrollVisible = true;
        Max = Rows - visible + 1;
    }
}

int QrnGridCont::CalculateTop() const {
    if (Max <= 0) return 0;
    // Value 5 with a step of 55.6 puts the thumb 278 pixels down, so its bottom is at 16 + 278 +
    // 42 = 336, where the lower arrow starts in a 352-pixel control.
    return int(std::trunc(double(Value) * double(step())));
}

int QrnGridCont::get_Row(int, int y) const {
    // x is not used. For example, TopIndex 3, y 50 and 22-pixel rows give 3 + 2.27, which is row
    // 5.
    int r = int(std::trunc(double(TopIndex) + double(y) / double(std::max(1, RowHeight))));
    r = std::max(r, 0);
    return std::min(r, Rows - 1);
}

void QrnGridCont::setTopIndex(int t) {
    // The cap matches Max while the rows overflow. Value is not touched here, so callers follow
    // with SetPosition to bring it in line.
    if (Rows < visibleRows() || t < 0)
        TopIndex = 0;
    else
        TopIndex = std::min(t, Rows - visibleRows() + 1);
    SetMax();
}

void QrnGridCont::SetPosition(int p) {
    if (p == Value) return;
    p = std::max(p, 0);
    p = std::min(p, Max);
    p = std::max(p, 0);  // an empty list has Max -1
    if (p == Value) return;
    Value = p;
    SetMax();
    // The view follows the position one to one, and an unchanged position draws nothing.
    TopIndex = Value;
    Action();
}

void QrnGridCont::Increase(int n) { SetPosition(std::clamp(Value + n, 0, std::max(0, Max))); }

void QrnGridCont::ResetTopIndex() {
    Row = -1;
    Value = -999;  // so that the SetPosition below always acts
    setTopIndex(0);
    SetPosition(TopIndex);
    Row = -1;
}

void QrnGridCont::ListIndex(int i) {
    // Sets the selection without scrolling it into view and without telling ValueChanged.
    Row = i < 0 ? -1 : std::min(i, Rows - 1);
    reDraw(false);
}

void QrnGridCont::Increment(int n) {
    if (Rows == 0) return;
    // An unchanged row, as at either end of the list, neither tells the host nor scrolls.
    const int c = std::clamp(Row + n, 0, Rows - 1);
    if (c == Row) return;
    Row = c;
    if (ValueChanged) ValueChanged(c);
    // Moving up scrolls one row when the selection passes above the top. Moving down scrolls one
    // row once the selection passes the last whole slot: with 16 slots and TopIndex 0, row 16
    // moves the top to 1, as long as 1 is below Max.
    if (n < 0) {
        if (c < TopIndex && TopIndex > 0) SetPosition(TopIndex - 1);
    } else if (n > 0) {
        if (c < TopIndex)
            // A selection scrolled away above the view is brought back into it.
            SetPosition(c);
        else if (c - TopIndex > lastWholeSlot() && TopIndex + 1 < Max)
            SetPosition(TopIndex + 1);
    }
    reDraw(false);
}

// ---- mouse, wheel, keys ----

bool QrnGridCont::Event_MouseDown(int x, int y, bool modifierDown) {
    // Each press starts with no thumb drag and no armed program drag, both here and in the shared
    // Bank_Module flag.
    drag_On = false;
    drag_OBJ = false;
    Bank_Module::dragprg_OBJ = false;
    // A double click outside the scroll column goes to the host and returns false, so the moves
    // that follow drag nothing.
    if (x < width() - kCap && Declaration_Module::is_DoubleClick(x, y)) {
        if (mouse_DoubleClick) mouse_DoubleClick();
        return false;
    }
    if (focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
    if (Rows == 0) return false;
    // The click strip is 20 pixels wide, 4 more than the drawn scroll column.
    if (x > width() - kStrip) return Scroll_MouseDown(y);
    setToolTip(QString());
    const int r = get_Row(x, y);
    Row = r;
    if (ValueChanged) ValueChanged(r);
    Action();
    if (modifierDown) drag_OBJ = true;
    // Returning true makes the following moves with the button down reach Event_MouseDrag.
    return true;
}

bool QrnGridCont::Scroll_MouseDown(int y) {
    if (!scrollVisible) return false;
    // SetMax runs first so that Max, and with it the thumb position, matches the current height.
    // The arrows then move by LargeChange and the track above or below the thumb moves by 10,
    // while a press on the thumb arms dragging. For example, with the thumb at 100, a press at y
    // 50 lies above 116 and pages up, and a press from 116 to 158 holds the thumb.
    SetMax();
    const int t = CalculateTop();
    // One press moves once: none of these keeps the press.
    if (y < kCap)
        Increase(-LargeChange);
    else if (y > height() - kCap)
        Increase(LargeChange);
    else if (y < kCap + t)
        Increase(-10);
    else if (y > kCap + t + kThumb)
        Increase(10);
    else {
        drag_On = true;
        return true;
    }
    return false;
}

void QrnGridCont::Event_MouseDrag(int, int y) {
    if (drag_On) {
        // The thumb's middle follows the pointer.
        const float numerator = float(y - kCap - kThumb / 2);
        // With a step of 55.6, y 150 gives 150 - 16 - 21 = 113, which is position 2; SetPosition
        // clamps at both ends.
        SetPosition(int(std::trunc(numerator / step())));
        return;
    }
    // Only the first move of an armed press starts a drag; clearing drag_OBJ keeps later moves
    // from starting another.
    if (drag_OBJ) {
        Bank_Module::dragprg_OBJ = true;
        Bank_Drag_start(Row);
        drag_OBJ = false;
    }
}

void QrnGridCont::Bank_Drag_start(int row) {
    const QImage rowPicture = f_drawRow(row);
    auto* mime = new QMimeData;
    mime->setText(DragText);
    // Our private type with no token of a live drag: no list of ours takes it.
    mime->setData(drag_Class_Prg::Mime, QByteArray());
    if (runDrag) runDrag(mime, rowPicture);
}

bool QrnGridCont::Event_MouseWheel(int, int, int, int deltaY) {
    // The wheel is taken even when there is nothing to scroll.
    if (!scrollVisible || deltaY == 0) return true;
    // Over the scroll column the same turn moves the other way.
    if (msX > width() - kStrip) {
        // msX comes from the last hover, not from the wheel event. With TopIndex 3 and a turn with
        // deltaY below 0, the scroll column moves the view to 4 and the list moves it to 2.
        Increase(deltaY < 0 ? 1 : -1);
    } else {
        setTopIndex(deltaY < 0 ? TopIndex - 1 : TopIndex + 1);
        // setTopIndex clamps the row, then SetPosition brings Value to it.
        SetPosition(TopIndex);
    }
    return true;
}

bool QrnGridCont::Event_KeyDown(int keyByte) {
    // Left and up both move to the previous row, and right and down to the next. Any other key
    // returns false so the Qt handler gets it.
    switch (keyByte) {
        case 28:
        case 30:
            Increment(-1);
            return true;
        case 29:
        case 31:
            Increment(1);
            return true;
        default:
            return false;
    }
}

// ---- drawing ----

void QrnGridCont::reDraw(bool erase) {
    if (erase) setAttribute(Qt::WA_OpaquePaintEvent, false);
    update();
}

QImage QrnGridCont::f_drawRow(int row) const {
    // The row leaves out the 20-pixel strip. An unselected row gets a 208 by 45 region of the row
    // picture scaled to fit it.
    QImage p = picture(width() - kStrip, RowHeight);
    QPainter g(&p);
    if (row == Row)
        g.fillRect(p.rect(), rgb(Color_BackSel));
    else
        g.drawImage(p.rect(), Pictures::Plistrow(), QRect(0, 0, 208, 45));
    if (row > Rows - 1) return p;
    for (int c = 0; c <= Cols; ++c) {
        const bool selected = row == Row;
        g.setFont(PictureDraw_Module::systemFont(TextSizes[size_t(c)], selected));
        g.setPen(rgb(selected ? Color_ForeSel[size_t(c)] : Color_Fore[size_t(c)]));
        const QString text = GetCaption ? GetCaption(row, c) : QString();
        // TextTops are baselines, since drawText with a point takes its y as the baseline.
        g.drawText(QPoint(TextLefts[size_t(c)], TextTops[size_t(c)]), text);
    }
    g.setPen(rgb(Color_Grid));
    g.drawLine(0, RowHeight - 1, width() - kStrip, RowHeight - 1);
    return p;
}

const QImage& QrnGridCont::Make_LIst() {
    LIST = picture(width() - kStrip, height());
    QPainter g(&LIST);
    const int first = TopIndex;
    // One row more than the slots is drawn, so a partly shown last row appears. For example,
    // TopIndex 0 with 20 rows and 16 slots draws rows 0 to 16.
    const int last = std::min(TopIndex + visibleRows(), Rows - 1);
    int y = 0;
    for (int r = first; r <= last; ++r) {
        g.drawImage(0, y, f_drawRow(r));
        y += RowHeight;
    }
    outline(g, 0, 0, width() - kStrip, height(), Color_Grid);
    if (y < height()) g.fillRect(0, y, width() - kStrip, height() - y, rgb(Color_Back));
    return LIST;
}

QImage QrnGridCont::Make_Scroll() const {
    const int h = height() - 2 * kCap;
    QImage sld = picture(kCap, h);
    QPainter g(&sld);
    g.fillRect(sld.rect(), rgb(kTrack));
    outline(g, 0, 0, kCap, h, kTrackFrame);
    // Drawn whether or not the rows overflow.
    g.drawImage(0, CalculateTop(), Pictures::Thumb_Ver());
    return sld;
}

void QrnGridCont::RePaint(QImage& target) {
    // SetMax runs first so the thumb is placed for the current height and row count.
    SetMax();
    QPainter g(&target);
    g.drawImage(0, 0, Make_LIst());
    g.drawImage(width() - kCap, kCap, Make_Scroll());
    g.drawImage(width() - kCap, 0, Pictures::Top_Ver());
    g.drawImage(width() - kCap, height() - kCap, Pictures::Bottom_Ver());
}

void QrnGridCont::init_BUFF() {
    if (width() == gWidth && height() == gHeight) return;
    gWidth = width();
    gHeight = height();
    BUFF = picture(gWidth, gHeight);
    // The strip between list and scroll column shows this ground.
    BUFF.fill(rgb(ModelSelect::back_bank_color));
    RePaint(BUFF);
}

QImage QrnGridCont::grab_BUFF() {
    init_BUFF();
    // Every paint repaints the buffer in place. The list and the scroll column cover everything
    // except the strip between them, which keeps the ground that init_BUFF laid.
    RePaint(BUFF);
    return BUFF;
}

void QrnGridCont::paintEvent(QPaintEvent*) {
    const QImage& whole = grab_BUFF();
    QPainter g(this);
    g.drawImage(0, 0, whole);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// ---- platform events ----

namespace {
bool modifierDown(Qt::KeyboardModifiers m) {
    return m & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
}
}  // namespace

void QrnGridCont::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint p = e->position().toPoint();
    // Only a left press counts; pressWanted_ records whether the press wants the moves that
    // follow.
    pressWanted_ = Event_MouseDown(p.x(), p.y(), modifierDown(e->modifiers()));
}

void QrnGridCont::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    // Moves with no button down update msX; moves with a button down reach the drag handler only
    // while the press was taken.
    if (e->buttons() == Qt::NoButton)
        Event_MouseMove(p.x(), p.y());
    else if (pressWanted_)
        Event_MouseDrag(p.x(), p.y());
}

void QrnGridCont::mouseReleaseEvent(QMouseEvent*) { pressWanted_ = false; }

void QrnGridCont::wheelEvent(QWheelEvent* e) {
    const QPoint p = e->position().toPoint();
    Event_MouseWheel(p.x(), p.y(), e->angleDelta().x(), e->angleDelta().y());
    // Accepted so the turn does not pass on to the parent.
    e->accept();
}

void QrnGridCont::keyPressEvent(QKeyEvent* e) {
    // Keys other than the arrows map to 0, which Event_KeyDown refuses, so Qt handles them.
    int code = 0;
    switch (e->key()) {
        case Qt::Key_Left:
            code = 28;
            break;
        case Qt::Key_Right:
            code = 29;
            break;
        case Qt::Key_Up:
            code = 30;
            break;
        case Qt::Key_Down:
            code = 31;
            break;
        default:
            break;
    }
    if (!Event_KeyDown(code)) QWidget::keyPressEvent(e);
}
