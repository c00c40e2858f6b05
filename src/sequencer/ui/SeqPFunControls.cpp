/*
 * Draws the functions window's captions and LED boxes. SimpleLabel keeps its settings from
 * InitializeMe and renders each caption into an off-screen image at the label's current size. An
 * opaque label paints that image; a transparent one draws the text itself from x = 2.
 * GF_CheckClass paints one of two LED pictures chosen by Value.
 */
#include "sequencer/ui/SeqPFunControls.h"

#include "widgets/ui/PictureDraw_Module.h"
#include "widgets/ui/Pictures.h"

#include <QFontMetrics>
#include <QPainter>

SimpleLabel::SimpleLabel(QWidget* parent) : QWidget(parent) {}

QFont SimpleLabel::captionFont() const {
    QFont f(TextFont);
    // The size is at least 1 pixel, so the zero FontSize of an uninitialised label still gives a
    // usable font.
    f.setPixelSize(qMax(1, FontSize));
    f.setBold(Bold);
    return f;
}

void SimpleLabel::InitializeMe(const QString& caption, const QString& font, int size, bool bold, QColor back,
                               QColor fore, bool transparent) {
    xCaption = caption;
    TextFont = font;
    FontSize = size;
    Bold = bold;
    BackColor = back;
    ForeColor = fore;
    Transp = transparent;
    Caption(caption);
}

void SimpleLabel::Caption(const QString& text) {
    // The image is made again for each caption, so a label resized afterwards keeps its old image
    // until its next caption.
    PPP = QImage(qMax(1, width()), qMax(1, height()), QImage::Format_ARGB32);
    xCaption = text;
    PPP.fill(BackColor);
    QPainter g(&PPP);
    const QFont f = captionFont();
    g.setFont(f);
    g.setPen(ForeColor);
    // Truncated toward zero: a caption wider than the label starts left of it.
    const int x = int((width() - QFontMetrics(f).horizontalAdvance(text)) / 2.0);
    g.drawText(x, baseline(), text);
    reDraw(false);
}

void SimpleLabel::PaintMe(QPainter& g) { PictureDraw_Module::draw_picture(g, PPP, 0, 0); }

void SimpleLabel::reDraw(bool) { update(); }

void SimpleLabel::paintEvent(QPaintEvent*) {
    if (PPP.isNull()) return;  // not initialised
    QPainter g(this);
    if (!Transp) return PaintMe(g);
    g.setFont(captionFont());
    g.setPen(ForeColor);
    g.drawText(2, baseline(), xCaption);
}

void GF_CheckClass::PaintMe(QPainter& g) {
    PictureDraw_Module::draw_picture(g, Value ? Pictures::LED_Ch1() : Pictures::LED_Ch0(), 0, 0);
}

void GF_CheckClass::paintEvent(QPaintEvent*) {
    QPainter g(this);
    PaintMe(g);
}
