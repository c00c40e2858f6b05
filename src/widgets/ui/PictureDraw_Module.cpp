/*
 * Drawing helpers that hold no state: painting a picture, a brightness-shifted copy, a transparent
 * off-screen picture sized to the widget's pixel ratio, a system font at a pixel size, and drawing
 * in clipped row bands.
 */
#include "widgets/ui/PictureDraw_Module.h"

#include <QFontDatabase>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace PictureDraw_Module {

void draw_picture(QPainter& g, const QImage& picture, int x, int y) {
    if (!picture.isNull()) g.drawImage(QPoint(x, y), picture);
}

QImage ChangeBrightnessAbsolutePX(const QImage& picture, int delta) {
    // Not premultiplied, so the channels are the colour whatever the alpha.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    out.setDevicePixelRatio(picture.devicePixelRatio());
    // Each channel is shifted and held within range: with delta 40, a red of 230 becomes 255.
    auto clamp = [delta](int c) { return std::clamp(c + delta, 0, 255); };
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(clamp(qRed(p)), clamp(qGreen(p)), clamp(qBlue(p)), qAlpha(p));
        }
    }
    return out;
}

QImage offscreen(const QWidget& w, int width, int height) {
    const qreal dpr = w.devicePixelRatioF();
    // At ratio 1.5, a width of 10 gives 15 pixels; qMax keeps at least one pixel for a zero size.
    QImage img(qMax(1, qCeil(width * dpr)), qMax(1, qCeil(height * dpr)), QImage::Format_ARGB32);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    return img;
}

QFont systemFont(int pixelSize, bool bold) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPixelSize(qMax(1, pixelSize));
    f.setBold(bold);
    return f;
}

void inRowBands(QPainter& g, const QRect& area, const std::function<void()>& draw) {
    constexpr int kRows = 64;
    for (int top = area.top(); top <= area.bottom(); top += kRows) {
        // IntersectClip narrows the current clip, so each band restores it before the next.
        g.save();
        // The last band is shorter: rows 0 to 99 give bands of 64 and 36 rows.
        g.setClipRect(QRect(area.left(), top, area.width(), std::min(kRows, area.bottom() + 1 - top)),
                      Qt::IntersectClip);
        draw();
        g.restore();
    }
}

}  // namespace PictureDraw_Module
