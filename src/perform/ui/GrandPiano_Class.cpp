/*
 * Draws the keyboard into an off-screen image that paintEvent copies out, and turns left-button
 * gestures into Key_ON and Key_OFF signals. press starts a gesture, drag adds each key the pointer
 * enters while DragMe is set, and releaseAll ends the keys that gesture pressed. Mouse presses and
 * lit keys are kept in separate arrays. Redraws go through mark, which repaints one key into the
 * buffer and, if asked, schedules a screen update of just its rectangle.
 */
#include "perform/ui/GrandPiano_Class.h"

#include "widgets/ui/Pictures.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Every black key uses the one pair of sharp pictures; each white note has its own shape.
const QImage& keyPicture(int key, bool down) {
    switch (Piano::noteInOctave(key)) {
        case 0:
            return down ? Pictures::key_Cd() : Pictures::key_Cu();
        case 2:
            return down ? Pictures::key_Dd() : Pictures::key_Du();
        case 4:
            return down ? Pictures::key_Ed() : Pictures::key_Eu();
        case 5:
            return down ? Pictures::key_Fd() : Pictures::key_Fu();
        case 7:
            return down ? Pictures::key_Gd() : Pictures::key_Gu();
        case 9:
            return down ? Pictures::key_Ad() : Pictures::key_Au();
        case 11:
            return down ? Pictures::key_Bd() : Pictures::key_Bu();
        default:
            return down ? Pictures::key_Sd() : Pictures::key_Su();
    }
}

}  // namespace

GrandPiano_Class::GrandPiano_Class(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect GrandPiano_Class::keyRect(int key) const {
    // The key's own shape where its picture is missing.
    const QImage& p = keyPicture(key, false);
    if (p.isNull())
        return {Piano::keyLeft(key), 0, Piano::isBlack(key) ? Piano::kBlackWidth : Piano::kWhiteWidth, height()};
    return {Piano::keyLeft(key), 0, p.width(), p.height()};
}

bool GrandPiano_Class::inside(int x, int y) const {
    // A y of 96 or more, the lower part of the keys, is refused, as are points left of 0 or past
    // the widget's right edge.
    return x >= 0 && x <= width() - 1 && y >= 0 && y < Piano::kLowestUntouched;
}

void GrandPiano_Class::drawKey(int key) {
    // Keys whose left edge lies past a narrow window's buffer are skipped.
    if (buff_.isNull() || Piano::keyLeft(key) >= buff_.width()) return;
    QPainter p(&buff_);
    p.drawImage(Piano::keyLeft(key), 0, keyPicture(key, isPressed(key)));
}

void GrandPiano_Class::drawAll() {
    // The background fill shows dark wherever the keys stop short of the window's width.
    buff_.fill(QColor(0x29, 0x29, 0x29));
    QPainter p(&buff_);
    // Ascending order: each white key after the black key on its left,
    // whose place its picture leaves clear.
    for (int key = 0; key < Piano::kKeys && Piano::keyLeft(key) < buff_.width(); ++key)
        p.drawImage(Piano::keyLeft(key), 0, keyPicture(key, isPressed(key)));
}

void GrandPiano_Class::mark(int key, bool refresh) {
    // A white key's picture leaves its black neighbours' places clear, so
    // one key is redrawn alone.
    drawKey(key);
    if (refresh) update(keyRect(key));
}

void GrandPiano_Class::PaintKeyDN(int key, bool refresh) {
    // Keys outside 0-127 are ignored. Only lit_ changes here, so a key the mouse also holds stays
    // drawn pressed after the incoming note ends.
    if (!inRange(key)) return;
    lit_[size_t(key)] = true;
    mark(key, refresh);
}

void GrandPiano_Class::PaintKeyUP(int key, bool refresh) {
    if (!inRange(key)) return;
    lit_[size_t(key)] = false;
    mark(key, refresh);
}

bool GrandPiano_Class::press(int x, int y) {
    if (!inside(x, y)) return false;
    const int key = Piano::PianoZone(x, y);
    if (!inRange(key)) return false;
    xqx_ = x;
    gesture_ = true;
    // Pressing the key the gesture already holds sends nothing again.
    if (key != lastMouse_) {
        Q_EMIT Key_ON(key);
        lastMouse_ = key;
        mouseOn_[size_t(key)] = true;
        mark(key, true);
    }
    return true;
}

void GrandPiano_Class::drag(int x, int y) {
    // Only horizontal movement counts: a move with the same x as the last one acted on is dropped,
    // so sliding straight up or down does not change key.
    if (!gesture_ || !DragMe || x == xqx_ || !inside(x, y)) return;
    xqx_ = x;
    const int key = Piano::PianoZone(x, y);
    if (key == lastMouse_ || !inRange(key)) return;
    Q_EMIT Key_ON(key);
    lastMouse_ = key;
    mouseOn_[size_t(key)] = true;
    mark(key, true);
}

void GrandPiano_Class::releaseAll() {
    if (!gesture_) return;
    gesture_ = false;
    xqx_ = -1;
    lastMouse_ = -1;
    bool any = false;
    // Each mouse-pressed key is redrawn without its own update, and one whole-widget update
    // follows, so a long glissando repaints once.
    for (int key = 0; key < Piano::kKeys; ++key) {
        if (!mouseOn_[size_t(key)]) continue;
        mouseOn_[size_t(key)] = false;
        mark(key, false);
        any = true;
        Q_EMIT Key_OFF(key);
    }
    if (any) update();
}

void GrandPiano_Class::resizeEvent(QResizeEvent*) {
    // The keyboard follows its window's width: a new buffer of the new size.
    buff_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    drawAll();
}

void GrandPiano_Class::paintEvent(QPaintEvent* e) {
    // A paint before the first resize, or after a size change not yet seen, rebuilds the buffer
    // first; only the exposed rectangle is copied.
    if (buff_.size() != size()) resizeEvent(nullptr);
    QPainter p(this);
    p.drawImage(e->rect(), buff_, e->rect());
}

void GrandPiano_Class::mousePressEvent(QMouseEvent* e) {
    // Other buttons, and presses the keyboard does not take, are ignored so the event passes on to
    // the parent.
    if (e->button() != Qt::LeftButton || !press(e->position().toPoint().x(), e->position().toPoint().y())) e->ignore();
}

void GrandPiano_Class::mouseMoveEvent(QMouseEvent* e) {
    drag(e->position().toPoint().x(), e->position().toPoint().y());
}

void GrandPiano_Class::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) releaseAll();
}
