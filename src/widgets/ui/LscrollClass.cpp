/*
 * Runs the list scroll bar: range, position, painting and the gestures that move it. SetPosition
 * clamps and stores the position, repaints, calls Changed, then recomputes Max from the bound list
 * and scrolls row Value to the top. Mouse_Down sorts a press into end caps, track before or after
 * the thumb, or the thumb itself, which starts a drag that Mouse_Drag turns back into a position
 * through step. Positions and pixels meet only through step, CalculateTop and the painted track.
 */
#include "widgets/ui/LscrollClass.h"

#include "widgets/ui/FramePaint.h"
#include "widgets/ui/Pictures.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

LscrollClass::LscrollClass(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

// Example: length 300 and Max 20 give (300 - 32 - 42) / 20 = 11.3 pixels per position.
float LscrollClass::step() const {
    if (Max < 1) return 0.0f;
    return float(double(length() - 2 * kCap - kThumb) / double(Max));
}

void LscrollClass::SetPosition(int v) {
    if (v == Value) return;
    v = qMax(0, v);
    // A list whose rows all fit can leave Max below 0; never go negative.
    v = qMax(0, qMin(v, Max));
    // Checked again after clamping, so a press at either end of the range stores and raises
    // nothing.
    if (v == Value) return;
    Value = v;
    reDraw(false);
    // Changed runs before the list is re-synced, and is skipped when no host set it.
    if (Changed) Changed();
    if (LSB) {
        SetMax();
        // The first visible row, whatever the list's scroll mode.
        if (QListWidgetItem* row = LSB->item(Value)) LSB->scrollToItem(row, QAbstractItemView::PositionAtTop);
    }
}

void LscrollClass::SetMax() {
    if (LSB) {
        const int rows = LSB->count();
        // The first row's size hint gives the row height, 16 when the list reports none, never
        // below 1.
        const int rowHeight = qMax(1, LSB->sizeHintForRow(0) > 0 ? LSB->sizeHintForRow(0) : 16);
        // Example: 30 rows of 16 in a list 200 high fit 12 (12.5 truncated), so the bar shows and
        // Max is 30 + 1 - 12 = 19; with 5 rows it hides and Max is -6.
        const int fit = int(double(LSB->height()) / double(rowHeight));
        setVisible(rows - 1 >= fit);
        Max = rows + 1 - fit;
        resize(width(), LSB->height());
    }
    reDraw(false);
}

// Bounded to 0 through Max, or to 0 alone when Max is below 0.
void LscrollClass::Increase(int delta) { SetPosition(qBound(0, Value + delta, qMax(0, Max))); }

// Example: Value 10 at step 11.3 gives 113 + 16 = 129.
int LscrollClass::CalculateTop() const { return int(std::trunc(double(Value) * step() + kCap)); }

void LscrollClass::reDraw(bool) { update(); }

bool LscrollClass::Mouse_Down(int x, int y) {
    // Max is refreshed first, so the thumb is placed against the list's current row count.
    if (LSB) SetMax();
    const int c = CalculateTop();
    const int p = vertical() ? y : x;
    const int d = thickness();
    // The end caps count as squares the bar's thickness long; vertical caps step by LargeChange,
    // horizontal ones by 1.
    const int endStep = vertical() ? LargeChange : 1;
    if (p < d)
        Increase(-endStep);
    else if (p > length() - d)
        Increase(endStep);
    else if (p < c)
        Increase(-LargeChange);
    else if (p > c + kThumb)
        Increase(LargeChange);
    else
        return true;
    // True only for a press on the thumb, which starts a drag.
    return false;
}

void LscrollClass::Mouse_Drag(int x, int y) {
    const float r = step();
    // Without a range there is nothing to place by, so drags do nothing.
    if (r <= 0) return;
    // The pointer holds the thumb's centre: y 150 gives 150 - 21 - 16 = 113, and 113 / 11.3 gives
    // position 10, clamped by SetPosition.
    const float a = float((vertical() ? y : x) - kThumb / 2 - kCap);
    SetPosition(int(std::trunc(float(a / r))));
}

bool LscrollClass::Mouse_Wheel(int, int deltaY) {
    // The wheel turned down moves one position forward; the horizontal delta is not used.
    if (deltaY < 0)
        Increase(1);
    else if (deltaY > 0)
        Increase(-1);
    return false;
}

QImage LscrollClass::f_Scroll_Ver() const {
    // A bar shorter than both caps still gets a 10-pixel track.
    const int t = height() - 2 * kCap < 0 ? 10 : height() - 2 * kCap;
    QImage img = FramePaint::canvas(this, 16, t);
    QPainter g(&img);
    g.fillRect(QRect(0, 0, 16, t), QColor(0x80, 0x80, 0x80));
    // The thumb's offset is counted from the track's start, which is drawn kCap below the top.
    g.drawImage(0, int(std::trunc(double(Value) * step())), Pictures::Thumb_Ver());
    return img;
}

QImage LscrollClass::f_Scroll_Hor() const {
    const int w = width() - 2 * kCap < 0 ? 1 : width() - 2 * kCap;
    return FramePaint::horizontalTrack(this, w, Value, Max, Pictures::Thumb_Hor(), kThumb,
                                       GetCaption ? GetCaption() : QString(), Qt::white);
}

void LscrollClass::paintEvent(QPaintEvent*) {
    QPainter g(this);
    if (vertical()) {
        g.drawImage(0, 0, Pictures::Top_Ver());
        g.drawImage(0, height() - kCap, Pictures::Bottom_Ver());
        g.drawImage(0, kCap, f_Scroll_Ver());
    } else {
        g.drawImage(0, 0, Pictures::Left_Hor());
        g.drawImage(width() - kCap, 0, Pictures::right_Hor());
        g.drawImage(kCap, 0, f_Scroll_Hor());
    }
}

void LscrollClass::mousePressEvent(QMouseEvent* e) {
    // The drag flag follows Mouse_Down, so only a press on the thumb lets moves reposition it.
    dragging_ = Mouse_Down(int(e->position().x()), int(e->position().y()));
}

void LscrollClass::mouseMoveEvent(QMouseEvent* e) {
    if (dragging_) Mouse_Drag(int(e->position().x()), int(e->position().y()));
}

void LscrollClass::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

void LscrollClass::wheelEvent(QWheelEvent* e) {
    Mouse_Wheel(e->angleDelta().x(), e->angleDelta().y());
    // Ignored after handling, so the wheel event also goes on to the parent widget.
    e->ignore();
}
