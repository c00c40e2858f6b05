/*
 * Helpers for crisp drawing on the widget's screen: a font sized in pixels, and canvases at the
 * device pixel ratio.
 */
#include "editor/ui/FramePaint.h"

#include <QGuiApplication>
#include <QScreen>

namespace FramePaint {

QFont systemFont(double pixelSize, bool bold) {
    QFont f = QGuiApplication::font();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // Point sizes keep the fraction a pixel size would drop.
    f.setPointSizeF(qMax(0.5, pixelSize * 72.0 / dpi));
    f.setBold(bold);
    return f;
}

QImage canvas(const QWidget* on, int w, int h) {
    const qreal ratio = on ? on->devicePixelRatioF() : 1.0;
    // At ratio 2 a 256 x 58 canvas is 512 x 116 real pixels, never below 1 x 1, while painters
    // still draw on it in logical pixels.
    QImage img(qMax(1, qRound(w * ratio)), qMax(1, qRound(h * ratio)), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(ratio);
    img.fill(Qt::transparent);
    return img;
}

}  // namespace FramePaint
