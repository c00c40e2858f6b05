/*
 * A horizontal scroll bar over a value from 0 to Max. Pressing an end steps the value by one,
 * pressing the track beside the thumb steps it by LargeChange, and pressing the thumb starts a
 * drag that maps the pointer to a value; the wheel steps by one. Every change passes through
 * SetPosition, which clamps the value and calls Changed with the new value before mValue stores
 * it; SetValue alone stores a value without telling anyone.
 */
#include "editor/ui/Hor_ScrollClass.h"

#include "widgets/ui/FramePaint.h"
#include "widgets/ui/Pictures.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace {
constexpr int kEnd = 16;  // the drawn end strips; presses measure the ends by the height

// The bar's face and thumb are a 2-pixel column of the button picture stretched.
void drawFace(QPainter& g, const QRect& to) {
    const QImage& src = Pictures::ButtSlvL();
    if (src.isNull()) {
        g.fillRect(to, QColor(0xB0, 0xB0, 0xB0));
        return;
    }
    g.drawImage(to, src, QRect(5, 0, 2, 15));
}
}  // namespace

Hor_ScrollClass::Hor_ScrollClass(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

// The second check catches a value that clamps onto the current one, such as -5 at 0; with raise
// false the change is silent.
void Hor_ScrollClass::SetPosition(qint64 value, bool raise) {
    if (value == mValue) return;
    value = qBound<qint64>(0, value, Max);
    if (value == mValue) return;
    if (raise && Changed) Changed(int(value));
    SetValue(value);
}

void Hor_ScrollClass::SetValue(qint64 value) {
    if (value == mValue) return;
    mValue = value;
    reDraw(false);
}

void Hor_ScrollClass::Increase(qint64 delta) { SetPosition(qBound<qint64>(0, mValue + delta, Max), true); }

// The thumb's left edge is kEnd + mValue * (width - slidSize - 2 * kEnd) / Max: for width 200,
// slidSize 20 and Max 100 the factor is 1.48, so value 50 puts it at 90.
int Hor_ScrollClass::CalculateTop() const {
    if (Max < 1) return kEnd;
    const float s = float(width() - slidSize - 2 * kEnd) / float(Max);
    return kEnd + int(std::trunc(double(mValue) * s));
}

void Hor_ScrollClass::reDraw(bool) { update(); }

// The ends are measured by the height, so on a bar 15 high any x below 15 steps down; only a press
// on the thumb returns true.
bool Hor_ScrollClass::Event_MouseDown(int x, int) {
    const int t = CalculateTop();
    const int h = height();
    if (x < h)
        Increase(-1);
    else if (x > width() - h)
        Increase(1);
    else if (x < t)
        Increase(-LargeChange);
    else if (x > t + slidSize)
        Increase(LargeChange);
    else
        return true;  // on the thumb: a drag follows
    return false;
}

void Hor_ScrollClass::Event_MouseDrag(int x, int) {
    if (Max < 1) return;
    // The thumb is centred on the pointer: with the numbers above, x = 100 gives 74 / 1.48 = 50,
    // and a pointer left of the track clamps to 0.
    const float p = float(x - slidSize / 2.0 - kEnd);
    const float s = float(width() - slidSize - 2 * kEnd) / float(Max);
    if (s <= 0) return;  // too narrow to have a track
    SetPosition(qint64(std::trunc(float(p / s))), true);
}

bool Hor_ScrollClass::Event_MouseWheel(int, int deltaY) {
    // Scrolling the wheel down raises the value.
    if (deltaY < 0)
        Increase(1);
    else if (deltaY > 0)
        Increase(-1);
    return false;
}

// A thumb slidSize wide and 15 high, with a grey line on its left edge.
QImage Hor_ScrollClass::f_Thumb_H() const {
    QImage img = FramePaint::canvas(this, int(slidSize), 15);
    QPainter g(&img);
    drawFace(g, QRect(0, 0, int(slidSize), 15));
    g.setPen(QColor(0x80, 0x80, 0x80));
    g.drawLine(0, 0, 0, 15);
    return img;
}

QImage Hor_ScrollClass::f_Scroll_Hor() const {
    return FramePaint::horizontalTrack(this, qMax(1, width() - 2 * kEnd), mValue, Max, f_Thumb_H(), int(slidSize),
                                       GetCaption ? GetCaption() : QString(), Qt::black);
}

void Hor_ScrollClass::paintEvent(QPaintEvent*) {
    QPainter g(this);
    drawFace(g, QRect(0, 0, width(), 15));
    g.drawImage(kEnd, 0, f_Scroll_Hor());
}

// Only a press on the thumb arms the drag.
void Hor_ScrollClass::mousePressEvent(QMouseEvent* e) {
    dragging_ = Event_MouseDown(int(e->position().x()), int(e->position().y()));
}

void Hor_ScrollClass::mouseMoveEvent(QMouseEvent* e) {
    if (dragging_) Event_MouseDrag(int(e->position().x()), int(e->position().y()));
}

void Hor_ScrollClass::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

void Hor_ScrollClass::wheelEvent(QWheelEvent* e) {
    Event_MouseWheel(e->angleDelta().x(), e->angleDelta().y());
    // Left ignored, so the parent also receives the wheel.
    e->ignore();
}
