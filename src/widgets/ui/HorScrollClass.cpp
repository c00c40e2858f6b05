/*
 * Paints and drives a scroll bar that is either horizontal or vertical, drawing its track from the
 * silver slice or the cap pictures, and turns clicks, drags and wheel turns into position changes
 * through Increase and SetPosition. SetPosition clamps to 0..upper(), emits Changed only when
 * asked and asks for a repaint; SetMax and SetValue store their value with no clamp and no signal.
 * The caption on the horizontal thumb comes from the host's GetCaption when a host is set.
 */
#include "widgets/ui/HorScrollClass.h"

#include "widgets/ui/PictureDraw_Module.h"
#include "widgets/ui/Pictures.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

using PictureDraw_Module::draw_picture;

namespace {
// The silver slice the horizontal track and thumb are made of.
void drawSilverSlice(QPainter& g, const QRect& target) {
    const QImage& face = Pictures::ButtSlvL();
    if (face.isNull()) return;
    // The 2-by-15 source strip at x 5 is stretched over the whole target, so the slice fills any
    // width.
    g.drawImage(target, face, QRect(5, 0, 2, 15));
}
}  // namespace

HorScrollClass::HorScrollClass(QWidget* parent) : QWidget(parent) {}

float HorScrollClass::step() const {
    // No range gives a step of 0: CalculateTop then answers 16 and dragPosition answers 0.
    if (Max <= 0) return 0.0f;
    // Pixels per unit: a length of 292 with Max 100 gives 2.0.
    return float(double(length() - 92) / double(Max));
}

// The thumb's start in bar pixels: Value 25 at step 2 gives 66.
int HorScrollClass::CalculateTop() const { return int(float(Value) * step() + 16.0f); }

int HorScrollClass::dragPosition(int p) const {
    const float s = step();
    if (s == 0.0f) return 0;
    // Maps a mouse coordinate back to a value, 46 pixels in being 0; the result is not clamped
    // here, SetPosition clamps it.
    return int(float(p - 30 - 16) / s);
}

int HorScrollClass::thumbOffset(int trackLength) const {
    if (Max <= 0) return 0;
    // Uses the length of the track being drawn, less the thumb, rather than step().
    const float s = float(double(trackLength - kThumb) / double(Max));
    return int(float(Value) * s);
}

void HorScrollClass::SetPosition(int v, bool raise) {
    // The first test skips the clamping; the second stops a click past an end, clamped back to the
    // current value, from emitting Changed.
    if (v == Value) return;
    if (v < 0) v = 0;
    if (v > upper()) v = upper();
    if (v == Value) return;
    Value = v;
    if (raise) Q_EMIT Changed();
    reDraw(false);
}

void HorScrollClass::SetMax(int max) {
    // Value is left as it is, even above the new maximum.
    Max = max;
    reDraw(false);
}

void HorScrollClass::SetValue(int value) {
    if (value == Value) return;
    // Neither clamped nor signalled.
    Value = value;
    reDraw(false);
}

void HorScrollClass::Increase(int delta) {
    // Clamped here and again in SetPosition, which emits Changed.
    int v = Value + delta;
    if (v < 0) v = 0;
    if (v > upper()) v = upper();
    SetPosition(v, true);
}

// Only asks for a repaint; the flag is not used.
void HorScrollClass::reDraw(bool) { update(); }

QImage HorScrollClass::f_Thumb_H() {
    QImage thumb = PictureDraw_Module::offscreen(*this, kThumb, 15);
    QPainter g(&thumb);
    drawSilverSlice(g, QRect(0, 0, kThumb, 15));
    g.setPen(QColor(0x80, 0x80, 0x80));
    // A grey line marks the thumb's left edge.
    g.drawLine(0, 0, 0, 15);
    return thumb;
}

QImage HorScrollClass::f_Scroll_Hor() {
    // The track lies between the two caps and is at least one pixel wide.
    const int w = qMax(1, width() - 2 * kCap);
    QImage track = PictureDraw_Module::offscreen(*this, w, 16);
    QPainter g(&track);
    g.fillRect(QRect(0, 0, w, 16), QColor(0x80, 0x80, 0x80));
    // The border as four fills, the pixels a one-pixel pen gives: a pen's
    // outline this long is rasterised in enough spans that Qt starts its
    // worker threads for it, which costs the launch more than the drawing.
    const QColor border(0x61, 0x61, 0x61);
    g.fillRect(QRect(0, 0, w, 1), border);
    g.fillRect(QRect(0, 15, w, 1), border);
    g.fillRect(QRect(0, 1, 1, 14), border);
    g.fillRect(QRect(w - 1, 1, 1, 14), border);
    // No range draws the track without a thumb.
    if (Max <= 0) return track;  // no range: no thumb
    const int tx = thumbOffset(w);
    g.drawImage(QPoint(tx, 0), f_Thumb_H());
    // Without a host there is no caption.
    const QString caption = host_ ? host_->GetCaption(*this) : QString();
    if (!caption.isEmpty()) {
        g.setPen(QColor(0xFF, 0xFF, 0xFF));
        const QFont f = PictureDraw_Module::systemFont(11);
        g.setFont(f);
        // The caption is white, centred across the thumb, baseline at y 12.
        g.drawText(tx + int((kThumb - QFontMetrics(f).horizontalAdvance(caption)) / 2), 12, caption);
    }
    return track;
}

QImage HorScrollClass::f_Scroll_Ver() {
    const int h = qMax(1, height() - 2 * kCap);
    QImage track = PictureDraw_Module::offscreen(*this, 16, h);
    QPainter g(&track);
    g.fillRect(QRect(0, 0, 16, h), QColor(0x80, 0x80, 0x80));
    // The vertical track uses the whole bar for its quotient.
    if (Max > 0) draw_picture(g, Pictures::Thumb_Ver(), 0, int(float(Value) * step()));
    return track;
}

void HorScrollClass::Paint_Me(QPainter& g) {
    // The track is drawn after the background, offset past the first cap.
    if (horizontal())
        g.drawImage(QPoint(kCap, 0), f_Scroll_Hor());
    else
        g.drawImage(QPoint(0, kCap), f_Scroll_Ver());
}

void HorScrollClass::paintEvent(QPaintEvent*) {
    QPainter g(this);
    if (horizontal()) {
        // The horizontal background is the silver slice over the whole bar; the vertical one is
        // the top and bottom cap pictures.
        drawSilverSlice(g, QRect(0, 0, width(), 15));
    } else {
        draw_picture(g, Pictures::Top_Ver(), 0, 0);
        draw_picture(g, Pictures::Bottom_Ver(), 0, height() - kCap);
    }
    Paint_Me(g);
}

void HorScrollClass::mousePressEvent(QMouseEvent* e) {
    // Accepted, so the press goes no further than the bar.
    e->accept();
    // A drag starts only from a press on the thumb, so any earlier one ends here.
    dragging_ = false;
    const int top = CalculateTop();
    const QPoint p = e->position().toPoint();
    if (horizontal()) {
        // The end caps are as wide as the bar is high.
        if (p.x() < height()) return Increase(-1);
        if (p.x() > width() - height()) return Increase(+1);
        if (p.x() < top) return Increase(-LargeChange);
        if (p.x() > top + kThumb) return Increase(+LargeChange);
    } else {
        // On a vertical bar the caps also move by LargeChange.
        if (p.y() < width()) return Increase(-LargeChange);
        if (p.y() > height() - width()) return Increase(+LargeChange);
        if (p.y() < top) return Increase(-LargeChange);
        if (p.y() > top + kThumb) return Increase(+LargeChange);
    }
    // A press on the thumb starts a drag only when there is a range.
    dragging_ = Max > 0;
}

void HorScrollClass::mouseMoveEvent(QMouseEvent* e) {
    if (!dragging_) return;
    const QPoint p = e->position().toPoint();
    // A horizontal bar follows x, a vertical one y; each move emits Changed.
    SetPosition(dragPosition(horizontal() ? p.x() : p.y()), true);
}

void HorScrollClass::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

void HorScrollClass::wheelEvent(QWheelEvent* e) {
    // Turning the wheel down (towards the user) moves towards 0.
    const int dy = e->angleDelta().y();
    // One unit per wheel event, however large the turn.
    if (dy < 0)
        Increase(-1);
    else if (dy > 0)
        Increase(+1);
    // Ignored, so the event still reaches the parent.
    e->ignore();  // the host may scroll as well
}
