/*
 * A vertical wheel control: it takes the size of its track picture, gets its pixel scale from
 * Piano::wheelRange, turns a left-button drag's height into a value through Piano::wheelValue,
 * emits ValueChanged only when the shown value changes, and emits released when the left button
 * comes up.
 */
#include "perform/ui/ParameterP.h"

#include "perform/Piano.h"
#include "widgets/ui/Pictures.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kThumbLeft = 4;
constexpr int kPitchCentre = 64;
}  // namespace

ParameterP::ParameterP(Kind kind, int min, int max, QWidget* parent)
    : QWidget(parent), kind_(kind), min_(min), max_(max), value_(min) {
    const QImage& track = Pictures::SliderVBlue();
    if (!track.isNull()) setFixedSize(track.size());
    range_ = Piano::wheelRange(min_, max_, height(), Pictures::ThumbBlue().height());
    // A modulation wheel keeps value min with shown_ still -99, so nothing holds back its first
    // dragged value.
    if (kind_ == Pitch) SetValue(kPitchCentre);
}

void ParameterP::SetValue(int value) {
    value_ = value;
    // A negative value is stored in value_ but never shown or repainted; a value equal to the
    // shown one skips the repaint.
    if (value < 0 || value == shown_) return;
    shown_ = value;
    update();
}

void ParameterP::dragTo(int y) {
    const int v = Piano::wheelValue(y, min_, max_, range_);
    if (v == shown_) return;
    SetValue(v);
    Q_EMIT ValueChanged();
}

void ParameterP::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, Pictures::SliderVBlue());
    p.drawImage(QPointF(kThumbLeft, double(max_ - value_) / double(range_)), Pictures::ThumbBlue());
}

void ParameterP::mousePressEvent(QMouseEvent* e) {
    // A left press stays accepted, so the drag's move events come to this widget.
    if (e->button() != Qt::LeftButton) e->ignore();
}

void ParameterP::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() & Qt::LeftButton) dragTo(e->position().toPoint().y());
}

void ParameterP::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) Q_EMIT released();
}
