#include "generators/ui/PatchMakerControls.h"

#include "generators/ui/PatchMakerLinks.h"
#include "widgets/ui/FramePaint.h"
#include "widgets/ui/Pictures.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

Single_Class::Single_Class(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void Single_Class::InitializeSC(int index, const QString& caption) {
    XarV.emplace(index);
    caption_ = caption;
    update();
}

void Single_Class::Par_SetValue(int value, bool send) {
    if (!XarV) return;
    XarV->setValue(value, send);
    update();
}

// The hosted control is the editor's own view of its parameter, which the
// editor lays out at its zoom and in its panel's width: here it is drawn at
// its natural size, centred in the canvas, and the mouse is mapped back.
QTransform Single_Class::toCanvas() const {
    const qreal s = XarV && XarV->ScaleP() > 0 ? qreal(XarV->ScaleP()) : 1.0;
    const qreal w = XarV ? XarV->Width() / s : width();
    QTransform t;
    t.translate((width() - w) / 2, kTop);
    t.scale(1 / s, 1 / s);
    return t;
}

QPoint Single_Class::toControl(QPointF at) const { return toCanvas().inverted().map(at).toPoint(); }

void Single_Class::paintEvent(QPaintEvent*) {
    if (!XarV) return;
    QPainter g(this);
    g.setTransform(toCanvas());
    patchMakerLinks().paintControl(g, *XarV, QPointF(0, 0));
    g.resetTransform();
    g.setPen(QColor(0xE0, 0xE0, 0xE0));
    // A caption wider than the canvas ("Voice Volume") is set a size smaller
    // rather than cut at both ends.
    int pixels = 11;
    g.setFont(FramePaint::systemFont(pixels));
    while (pixels > 8 && g.fontMetrics().horizontalAdvance(caption_) > width())
        g.setFont(FramePaint::systemFont(--pixels));
    g.drawText(QRect(0, height() - 16, width(), 16), Qt::AlignHCenter | Qt::AlignVCenter, caption_);
}

// The value shown is the parameter's own, so what a gesture really changed
// shows at once; the host hears of every press and release.
void Single_Class::mousePressEvent(QMouseEvent* e) {
    if (!XarV) return;
    const QPoint at = toControl(e->position());
    tracking_ = XarV->MouseDown(at.x(), at.y());
    update();
    Q_EMIT Changed();
}

void Single_Class::mouseMoveEvent(QMouseEvent* e) {
    if (!XarV || !tracking_) return;
    const int before = XarV->xValue();
    const QPoint at = toControl(e->position());
    XarV->MouseDrag(at.x(), at.y());
    if (XarV->xValue() == before) return;
    update();
    Q_EMIT Changed();
}

void Single_Class::mouseReleaseEvent(QMouseEvent* e) {
    if (!XarV || !tracking_) return;
    tracking_ = false;
    const QPoint at = toControl(e->position());
    XarV->MouseUp(at.x(), at.y());
    update();
    Q_EMIT Changed();
}

// Scrolling down gives a positive step, as the editor's controls take it.
void Single_Class::wheelEvent(QWheelEvent* e) {
    if (!XarV) return;
    const int dy = e->angleDelta().y();
    if (dy == 0) return;
    e->accept();
    XarV->MouseWheel(dy < 0 ? 1 : -1);
    update();
    Q_EMIT Changed();
}

PM_lock_Class::PM_lock_Class(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void PM_lock_Class::setON(bool on) {
    mON = on;
    update();
}

void PM_lock_Class::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.drawImage(QRect(0, 0, 12, 12), Pictures::lockBut(), QRect(mON ? 12 : 0, 0, 12, 12));
}

void PM_lock_Class::mousePressEvent(QMouseEvent* e) {
    e->accept();
    setON(!mON);
}
