#pragma once
// The on-screen piano keyboard: keys drawn from the key pictures into one
// off-screen buffer, mouse presses and drags turned into key presses, and the
// keys its host lights for notes that arrive from elsewhere.
//
// Keys the mouse pressed and keys lit by incoming notes are kept apart: a
// click on a lit key still plays it, and the release of a mouse gesture ends
// only the keys that gesture pressed, never a note held on the instrument or
// on a controller keyboard. A key shows pressed while either holds it.

#include "perform/Piano.h"

#include <QImage>
#include <QWidget>
#include <array>

class GrandPiano_Class : public QWidget {
    Q_OBJECT
public:
    explicit GrandPiano_Class(QWidget* parent = nullptr);

    // Drags press every key the pointer enters (off unless the host sets it).
    bool DragMe = false;

    // Lights or darkens a key for an incoming note; raises nothing.
    void PaintKeyDN(int key, bool refresh);
    void PaintKeyUP(int key, bool refresh);

    bool isPressed(int key) const { return inRange(key) && (mouseOn_[size_t(key)] || lit_[size_t(key)]); }
    bool isLit(int key) const { return inRange(key) && lit_[size_t(key)]; }
    bool isMousePressed(int key) const { return inRange(key) && mouseOn_[size_t(key)]; }
    // The rectangle a key's picture covers.
    QRect keyRect(int key) const;

    // The gesture, in control coordinates; press answers whether it was taken.
    bool press(int x, int y);
    void drag(int x, int y);
    void releaseAll();

Q_SIGNALS:
    void Key_ON(int key);
    void Key_OFF(int key);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    static bool inRange(int key) { return key >= 0 && key < Piano::kKeys; }
    bool inside(int x, int y) const;
    void drawKey(int key);
    void drawAll();
    void mark(int key, bool refresh);

    std::array<bool, Piano::kKeys> mouseOn_{};
    std::array<bool, Piano::kKeys> lit_{};
    int lastMouse_ = -1;  // the key the current gesture pressed last
    int xqx_ = -1;        // x of the last mouse event acted on
    bool gesture_ = false;
    QImage buff_;
};
