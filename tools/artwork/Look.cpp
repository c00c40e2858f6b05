/*
 * Shared drawing helpers for the artwork: blank images, the label font, a brushed-metal texture,
 * and painter routines for bevels, screws, engraved text, LEDs, LCD windows, knobs and knob
 * scales. Every painter routine wraps its work in save/restore, so callers can draw several in a
 * row without resetting pen, brush or render hints. The texture takes its noise from a seeded
 * Grain, so the same seed gives the same pixels.
 */
#include "Look.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <vector>

namespace Look {

// Alpha pictures start fully transparent in premultiplied ARGB; opaque ones are RGB32 and start
// black.
QImage newImage(int w, int h, bool alpha) {
    QImage img(w, h, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    img.fill(alpha ? Qt::transparent : Qt::black);
    return img;
}

QFont font(qreal pixelSize, bool bold) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // The size is rounded to whole pixels, at least 1. Hinting is off so glyph shapes follow their
    // outlines.
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Linear blend of one channel, rounded: mixc(43, 24, 0.5) is lround(33.5) = 34.
static int mixc(int a, int b, double t) { return int(std::lround(a + (b - a) * t)); }

QImage brushedMetal(int w, int h, uint32_t seed, QColor top, QColor bottom) {
    QImage img(w, h, QImage::Format_RGB32);
    Grain g(seed);
    std::vector<int> streak(static_cast<size_t>(h));
    // All row streaks are drawn from the generator before any pixel noise, so every pixel depends
    // on this order. A streak of -3..3 shifts a whole row; each pixel adds -2..2 more, and blue
    // gets one extra.
    for (int y = 0; y < h; ++y) streak[size_t(y)] = g.next(3);
    for (int y = 0; y < h; ++y) {
        // A 1-row picture takes the top colour, avoiding a division by zero.
        const double t = h > 1 ? double(y) / (h - 1) : 0.0;
        const int r = mixc(top.red(), bottom.red(), t), gg = mixc(top.green(), bottom.green(), t),
                  b = mixc(top.blue(), bottom.blue(), t);
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int n = streak[size_t(y)] + g.next(2);
            line[x] = qRgb(std::clamp(r + n, 0, 255), std::clamp(gg + n, 0, 255), std::clamp(b + n + 1, 0, 255));
        }
    }
    return img;
}

// Two outlines one pixel apart, one offset up-left and one down-right. Raised puts the light
// colour up-left and the groove down-right; sunken swaps them.
void bevel(QPainter& p, const QRectF& r, bool raised, qreal radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(raised ? kEdgeLight : kGroove, 1));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -1.5, -1.5), radius, radius);
    p.setPen(QPen(raised ? kGroove : kEdgeLight, 1));
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -0.5, -0.5), radius, radius);
    p.restore();
}

void screw(QPainter& p, QPointF c, qreal r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient centre sits up-left of the screw's centre, so the head looks lit from there.
    QRadialGradient g(c - QPointF(r * 0.4, r * 0.4), r * 1.6);
    g.setColorAt(0, QColor(0x9a, 0x9f, 0xa8));
    g.setColorAt(1, QColor(0x30, 0x33, 0x38));
    p.setPen(QPen(kGroove, 1));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    // The slot is a quarter of the radius wide but at least 1 px, and it tilts up to the right.
    p.setPen(QPen(QColor(0x22, 0x24, 0x28), std::max<qreal>(1, r / 4)));
    p.drawLine(c + QPointF(-r * 0.6, r * 0.3), c + QPointF(r * 0.6, -r * 0.3));
    p.restore();
}

void engrave(QPainter& p, const QRectF& r, const QString& text, qreal px, Qt::Alignment align, QColor c) {
    p.save();
    p.setFont(font(px, true));
    p.setPen(kGroove);
    // A groove-coloured copy one pixel lower sits behind the text, giving the engraved look.
    p.drawText(r.translated(0, 1), int(align), text);
    p.setPen(c);
    p.drawText(r, int(align), text);
    p.restore();
}

void led(QPainter& p, const QRectF& r, QColor c, bool lit, bool round) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF ctr = r.center();
    const qreal rad = std::min(r.width(), r.height()) / 2;
    // bezel
    p.setPen(Qt::NoPen);
    p.setBrush(kGroove);
    if (round)
        p.drawEllipse(ctr, rad, rad);
    else
        p.drawRoundedRect(r, 2, 2);
    // The bezel fills r, round or as a rectangle, and the lens sits 1.5 px inside it.
    const QRectF lens = r.adjusted(1.5, 1.5, -1.5, -1.5);
    QRadialGradient g(lens.center() - QPointF(lens.width() * 0.15, lens.height() * 0.2),
                      std::max(lens.width(), lens.height()) * 0.7);
    if (lit) {
        g.setColorAt(0, c.lighter(170));
        g.setColorAt(0.45, c);
        g.setColorAt(1, c.darker(160));
    } else {
        // An unlit lamp keeps its hue but loses 90 of saturation (not below 0) and takes value 70,
        // so unlit lamps of every colour are equally dark.
        QColor off = QColor::fromHsv(c.hsvHue(), std::max(0, c.hsvSaturation() - 90), 70);
        g.setColorAt(0, off.lighter(130));
        g.setColorAt(1, off.darker(200));
    }
    p.setBrush(g);
    if (round)
        p.drawEllipse(lens);
    else
        p.drawRoundedRect(lens, 1.5, 1.5);
    // glint
    p.setBrush(QColor(255, 255, 255, lit ? 150 : 60));
    const QRectF glint(lens.left() + lens.width() * 0.22, lens.top() + lens.height() * 0.15, lens.width() * 0.3,
                       lens.height() * 0.22);
    p.drawEllipse(glint);
    p.restore();
}

void lcd(QPainter& p, const QRectF& r, qreal radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, kLcdTop);
    g.setColorAt(1, kLcdBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
    // a faint glass sheen across the upper part
    QLinearGradient s(r.topLeft(), QPointF(r.left(), r.top() + r.height() * 0.5));
    s.setColorAt(0, QColor(255, 255, 255, 28));
    s.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(s);
    // The sheen covers only the upper half, fading to clear at the middle.
    p.drawRoundedRect(r.adjusted(1, 1, -1, -r.height() * 0.5), radius, radius);
    p.restore();
}

void knob(QPainter& p, QPointF c, qreal r, double frac) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // skirt: dark ring with a lit upper-left edge
    QLinearGradient skirt(c - QPointF(r, r), c + QPointF(r, r));
    skirt.setColorAt(0, QColor(0x5a, 0x5f, 0x68));
    skirt.setColorAt(0.5, QColor(0x24, 0x26, 0x2b));
    skirt.setColorAt(1, QColor(0x0e, 0x0f, 0x12));
    p.setBrush(skirt);
    p.drawEllipse(c, r, r);
    // cap: shaded dome
    const qreal cr = r * 0.78;
    QRadialGradient cap(c - QPointF(cr * 0.35, cr * 0.45), cr * 1.5);
    cap.setColorAt(0, QColor(0x6c, 0x71, 0x7b));
    cap.setColorAt(0.5, QColor(0x34, 0x37, 0x3e));
    cap.setColorAt(1, QColor(0x16, 0x17, 0x1a));
    p.setBrush(cap);
    p.drawEllipse(c, cr, cr);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 120), std::max<qreal>(1, r * 0.04)));
    p.drawEllipse(c, cr, cr);
    // pointer: from near the centre to the cap's edge
    const double deg = -135.0 + 270.0 * std::clamp(frac, 0.0, 1.0);  // 0 at twelve o'clock
    const double a = deg * M_PI / 180.0;
    // The angle spans -135 to 135 degrees. Frac 0.5 gives dir (0, -1), straight up; frac 0 gives
    // about (-0.71, 0.71), down and to the left. The pointer runs from 0.28 to 0.9 of the cap
    // radius.
    const QPointF dir(std::sin(a), -std::cos(a));
    QPen pen(QColor(0xf4, 0xf6, 0xfa), std::max<qreal>(1.6, r * 0.11), Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(c + dir * (cr * 0.28), c + dir * (cr * 0.9));
    p.restore();
}

void knobScale(QPainter& p, QPointF c, qreal inner, qreal outer, int ticks) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A dark band under the ticks, open below the knob like the ticks, so the
    // value text there stays on the plain panel.
    const qreal mid = (inner + outer) / 2;
    p.setPen(QPen(QColor(0x10, 0x11, 0x14), outer - inner + 2, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree. Starting at 225 and sweeping -270 runs
    // clockwise from lower left over the top to lower right, matching the ticks and leaving the
    // bottom open.
    p.drawArc(QRectF(c.x() - mid, c.y() - mid, 2 * mid, 2 * mid), 225 * 16, -270 * 16);
    for (int i = 0; i < ticks; ++i) {
        // Ticks spread evenly over 270 degrees. With 11 ticks they are 27 degrees apart, and ticks
        // 0, 5 and 10 are major. Major ticks are brighter and thicker and reach 2 px further out.
        const double a = (-135.0 + 270.0 * i / (ticks - 1)) * M_PI / 180.0;
        const QPointF dir(std::sin(a), -std::cos(a));
        const bool major = (i % 5 == 0) || i == ticks - 1;
        p.setPen(QPen(major ? kLabel : kLabelDim, major ? 1.6 : 1.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + dir * (inner + 1.5), c + dir * (outer - (major ? 1.0 : 3.0)));
    }
    p.restore();
}

}  // namespace Look
