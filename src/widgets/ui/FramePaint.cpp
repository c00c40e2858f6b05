/*
 * Turns pixel text sizes into fonts and makes transparent off-screen pictures at the widget's
 * device pixel ratio, then paints a horizontal scroll track, its thumb and a centred caption into
 * one.
 */
#include "widgets/ui/FramePaint.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cmath>

namespace FramePaint {

QFont systemFont(double pixelSize, bool bold) {
    QFont f = QGuiApplication::font();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen 96 dpi is assumed.
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // Point sizes keep the fraction a pixel size would drop.
    f.setPointSizeF(qMax(0.5, pixelSize * 72.0 / dpi));
    f.setBold(bold);
    return f;
}

QImage canvas(const QWidget* on, int w, int h) {
    // Without a widget the ratio is 1.
    const qreal ratio = on ? on->devicePixelRatioF() : 1.0;
    // The physical size is rounded and at least one pixel, so 100 by 16 at ratio 1.5 gives 150 by
    // 24, and a zero width still makes a valid image.
    QImage img(qMax(1, qRound(w * ratio)), qMax(1, qRound(h * ratio)), QImage::Format_ARGB32_Premultiplied);
    // Setting the ratio lets painters keep to logical coordinates.
    img.setDevicePixelRatio(ratio);
    img.fill(Qt::transparent);
    return img;
}

QImage horizontalTrack(const QWidget* on, int w, qint64 value, qint64 max, const QImage& thumb, int thumbLength,
                       const QString& caption, const QColor& captionColour) {
    QImage img = canvas(on, w, 16);
    QPainter g(&img);
    g.fillRect(QRect(0, 0, w, 16), QColor(0x80, 0x80, 0x80));
    g.setPen(QColor(0x61, 0x61, 0x61));
    // The half-pixel offset puts the one-pixel outline on pixel centres.
    g.drawRect(QRectF(0.5, 0.5, w - 1, 15));
    // No range places no thumb offset (and divides by nothing).
    const int t = max < 1 ? 0 : int(std::trunc(double(value) * float(double(w - thumbLength) / double(max))));
    g.drawImage(t, 0, thumb);
    if (!caption.isEmpty()) {
        const QFont f = systemFont(11);
        g.setFont(f);
        g.setPen(captionColour);
        // The caption is centred across the thumb with its baseline at y 12.
        g.drawText(t + (thumbLength - QFontMetrics(f).horizontalAdvance(caption)) / 2, 12, caption);
    }
    return img;
}

}  // namespace FramePaint
