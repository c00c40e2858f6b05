/*
 * Paints and drives the small picture controls. Both lamps draw LED_Ch1 or LED_Ch0 by Value, flip
 * Value on a press through SetValue before raising Clicked, and raise OpenMe at their first show
 * only. The captioned lamp fills its background, centres the LED and writes the caption beside it,
 * while the bare lamp keeps 30 x 12. The arrow button paints lighter while held and raises Action
 * only when the release lands inside it.
 */
#include "widgets/ui/LedCheck.h"

#include "widgets/ui/PictureDraw_Module.h"
#include "widgets/ui/Pictures.h"

#include <QMouseEvent>
#include <QPainter>

using PictureDraw_Module::draw_picture;

namespace {
const QImage& ledPicture(bool lit) { return lit ? Pictures::LED_Ch1() : Pictures::LED_Ch0(); }
}  // namespace

// Stores and repaints without raising Clicked, so a host can set the lamp without hearing its own
// change back.
void LedCheckBase::SetValue(bool value) {
    Value = value;
    reDraw(false);
}

void LedCheckBase::reDraw(bool) { update(); }

void LedCheckBase::mousePressEvent(QMouseEvent* e) {
    e->accept();
    // Flipped through SetValue first, so a Clicked handler already reads the new Value.
    SetValue(!Value);
    Q_EMIT Clicked();
}

void LedCheckBase::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Latched, so a lamp hidden and shown again raises OpenMe no second time.
    if (!opened_) {
        opened_ = true;
        Q_EMIT OpenMe();
    }
}

// Example: height 25 gives 13 / 2.0 = 6.5, truncated to 6; height 5 gives -3.5, truncated to -3.
int LedCheckClassLb::ledTop() const { return int((height() - 12) / 2.0); }

void LedCheckClassLb::PaintMe(QPainter& g) {
    g.fillRect(rect(), hasOwnColor ? meColor : QColor(0x28, 0x28, 0x28));
    const QImage& led = ledPicture(Value);
    // Without a caption the LED sits at the top-left corner, not centred.
    if (Caption.isEmpty()) {
        draw_picture(g, led, 0, 0);
        return;
    }
    const int y0 = ledTop();
    draw_picture(g, led, 0, y0);
    g.setPen(fcolor);
    g.setFont(PictureDraw_Module::systemFont(int(tSize)));
    // The caption starts 24 pixels in, past the LED, with its baseline tSize below the LED's top:
    // height 25 and tSize 11 put it at 17.
    g.drawText(24, int(y0 + tSize), Caption);
}

void LedCheckClassLb::paintEvent(QPaintEvent*) {
    QPainter g(this);
    PaintMe(g);
}

LedCheckClass::LedCheckClass(QWidget* parent) : LedCheckBase(parent) { setFixedSize(30, 12); }

void LedCheckClass::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A layout may give any size; the lamp keeps its own.
    if (size() != QSize(30, 12)) setFixedSize(30, 12);
}

void LedCheckClass::paintEvent(QPaintEvent*) {
    QPainter g(this);
    draw_picture(g, ledPicture(Value), 0, 0);
}

ArrowButton::ArrowButton(QWidget* parent, int facing) : QWidget(parent), Facing(facing) {}

void ArrowButton::reDraw(bool) { update(); }

void ArrowButton::paintEvent(QPaintEvent*) {
    QPainter g(this);
    const QColor fill = Arbdowm ? QColor(0x49, 0x49, 0x49) : QColor(0x38, 0x38, 0x38);
    const QColor frame = Arbdowm ? QColor(0x88, 0x88, 0x88) : QColor(0x6A, 0x6A, 0x6A);
    g.fillRect(rect(), fill);
    g.setPen(frame);
    g.drawRect(0, 0, width() - 1, height() - 1);
    // Any Facing other than 0 or 1, or an arrow picture that failed to load, leaves only the fill
    // and frame.
    const QImage* arrow = Facing == 0 ? &Pictures::Arrowleft() : Facing == 1 ? &Pictures::Arrowright() : nullptr;
    if (!arrow || arrow->isNull()) return;
    // The place is not rounded: an odd margin puts the arrow on a half pixel.
    g.drawImage(QPointF((width() - 28) / 2.0, (height() - 31) / 2.0), *arrow);
}

void ArrowButton::mousePressEvent(QMouseEvent* e) {
    e->accept();
    Arbdowm = true;
    reDraw(false);
}

void ArrowButton::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    Arbdowm = false;
    const int x = int(e->position().x()), y = int(e->position().y());
    // The bounds are strict, so a release on column 0 or row 0, or one after dragging off the
    // button, raises nothing; Arbdowm is already cleared when Action runs.
    if (x > 0 && x < width() && y > 0 && y < height()) Q_EMIT Action();
    reDraw(false);
}
