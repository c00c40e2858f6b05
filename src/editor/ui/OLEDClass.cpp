/*
 * Draws the display mirror: the LCD picture stretched to the widget, with the category, number and
 * name placed at design positions multiplied by the zoom. Texts arrive through setLCD and the zoom
 * through ScaleMe, and both repaint through update. A press followed by a release anywhere opens
 * the rename dialog.
 */
#include "editor/ui/OLEDClass.h"

#include "editor/ui/FrameLinks.h"
#include "widgets/ui/FramePaint.h"
#include "widgets/ui/Pictures.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

OLEDClass::OLEDClass(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    // ScaleWN starts at 0, so this first ScaleMe(1.0) gets past its early return and sets the
    // design geometry 60, 10, 240, 62.
    Event_Open();
}

void OLEDClass::Event_Open() { ScaleMe(1.0f); }

void OLEDClass::setLCD(const QString& name, const QString& category, const QString& number) {
    CurSndT = name.trimmed();
    CurSndC = category;
    CurSndN = number;
    reDraw(false);
}

void OLEDClass::ScaleMe(float factor) {
    if (factor == ScaleWN) return;
    ScaleWN = factor;
    // Each value is truncated toward zero: at factor 0.75, top 10 becomes 7 and height 62 becomes
    // 46.
    const auto scaled = [factor](int v) { return int(std::trunc(float(v) * factor)); };
    setGeometry(scaled(kLeft), scaled(kTop), scaled(kWidth), scaled(kHeight));
    reDraw(false);
}

void OLEDClass::reDraw(bool) { update(); }

void OLEDClass::PaintLCD(QPainter& g) {
    const double s = ScaleWN;
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(QRect(0, 0, width(), height()), Pictures::MoLCD(), QRect(0, 0, kWidth, kHeight));
    g.setPen(QColor(0xDD, 0xDD, 0xDD));
    g.setFont(FramePaint::systemFont(11 * s, true));
    g.drawText(QPointF(76 * s, 53 * s), CurSndC);
    g.setFont(FramePaint::systemFont(14 * s, true));
    g.drawText(QPointF(10 * s, 18 * s), CurSndN);
    g.drawText(QPointF(10 * s, 36 * s), CurSndT);
}

// Accepting the press makes this widget receive the matching release, wherever the pointer is
// then.
bool OLEDClass::Event_MouseDown(int, int) { return true; }

// Wherever the button goes up, the rename dialog opens: the press already
// chose the mirror.
void OLEDClass::Event_MouseUp(int, int) { frameLinks().openRename(); }

void OLEDClass::paintEvent(QPaintEvent*) {
    QPainter g(this);
    PaintLCD(g);
}

void OLEDClass::mousePressEvent(QMouseEvent* e) {
    if (Event_MouseDown(int(e->position().x()), int(e->position().y()))) e->accept();
}

void OLEDClass::mouseReleaseEvent(QMouseEvent* e) { Event_MouseUp(int(e->position().x()), int(e->position().y())); }
