// Lamps, buttons, scroll bars, knobs and the on-screen piano.
#include "Artwork.h"
#include "Look.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace Artwork {
namespace {

using namespace Look;

const QColor kSilverTop{0xd6, 0xd9, 0xde};
const QColor kSilverBottom{0x8c, 0x91, 0x99};

// Lays `frames` knob pictures side by side. Frame n is centred at n * pitch + size / 2 and turned
// to n / (frames - 1), so the first frame shows the lowest value and the last the highest. With 5
// frames the steps are 0, 0.25, 0.5, 0.75 and 1. The step divides by frames - 1, so at least two
// frames are needed.
QImage knobStrip(int frames, int pitch, int size, qreal centreY, qreal radius) {
    QImage img = newImage(frames * pitch, size);
    QPainter p(&img);
    for (int n = 0; n < frames; ++n)
        knob(p, QPointF(n * pitch + size / 2.0, centreY), radius, double(n) / (frames - 1));
    return img;
}

// A mask picture: black where the picture shows, white where it does not.
QImage discMask(int w, int h, QPointF c, qreal r) {
    // The picture is opaque RGB32, and the disc's antialiased edge leaves grey pixels between the
    // black inside and the white outside.
    QImage img = newImage(w, h, false);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(c, r, r);
    return img;
}

// Each pixel's grey is 255 minus a strength of 170 * t * t, measured from the pixel's centre (x +
// 0.5, y + 0.5). A pixel 2.5 px inside the edge has t = 0.5, strength lround(42.5) = 43 and grey
// 212. Deep inside, t = 1 gives grey 85. Beyond the edge the picture stays white.
QImage shadowMask() {
    // Soft round shadow, a little below and right of the knob it lies under.
    QImage img = newImage(56, 56, false);
    const QPointF c(kSmallSize / 2.0 + 1, kSmallKnobCentreY + 1.5);
    const double edge = kSmallKnobRadius + 1.5;
    for (int y = 0; y < 56; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < 56; ++x) {
            const double d = std::hypot(x + 0.5 - c.x(), y + 0.5 - c.y());
            const double t = std::clamp((edge - d) / 5.0, 0.0, 1.0);  // 1 inside, fading over 5 px
            const int alpha = int(std::lround(170 * t * t));
            const int grey = 255 - alpha;
            line[x] = qRgb(grey, grey, grey);
        }
    }
    return img;
}

// A flat, nearly black fill with no shape of its own. The soft outline lies only in shadowMask,
// which has the same 56 x 56 size.
QImage shadowPicture() {
    QImage img = newImage(56, 56, false);
    img.fill(QColor(0x05, 0x05, 0x07));
    return img;
}

// The lamp fills the whole square, bezel included.
QImage roundLed(int size, QColor c, bool lit) {
    QImage img = newImage(size, size);
    QPainter p(&img);
    led(p, QRectF(0, 0, size, size), c, lit);
    return img;
}

QImage ledButton(bool lit) {
    // The LED push-button: a dark key with a wide lamp window across it.
    QImage img = newImage(21, 19);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 19);
    g.setColorAt(0, QColor(0x4a, 0x4e, 0x56));
    g.setColorAt(1, QColor(0x1c, 0x1e, 0x22));
    p.setPen(QPen(kGroove, 1));
    p.setBrush(g);
    // The 0.5 inset puts the 1-pixel outline on whole pixels, so the 21 x 19 key keeps a sharp
    // edge.
    p.drawRoundedRect(QRectF(0.5, 0.5, 20, 18), 3, 3);
    // With round = false, the lamp's bezel and lens are rounded rectangles.
    led(p, QRectF(4, 5, 13, 7), kLedRed, lit, false);
    return img;
}

QImage rectLamp(bool lit) {
    QImage img = newImage(20, 12);
    QPainter p(&img);
    led(p, QRectF(0, 0, 20, 12), kLedAmber, lit, false);
    return img;
}

// Four 12-pixel cells: the top row is red off then on, and the bottom row is green off then on.
QImage octaveLeds() {
    QImage img = newImage(24, 24);
    QPainter p(&img);
    led(p, QRectF(0, 0, 12, 12), kLedRed, false);
    led(p, QRectF(12, 0, 12, 12), kLedRed, true);
    led(p, QRectF(0, 12, 12, 12), kLedGreen, false);
    led(p, QRectF(12, 12, 12, 12), kLedGreen, true);
    return img;
}

// The middle stop, the top colour darkened to 110, bends the gradient so the face looks curved
// rather than evenly shaded. The half-pixel inset keeps the 1-pixel outline inside r. save/restore
// leaves the caller's pen, brush and hints as they were.
void silverFace(QPainter& p, const QRectF& r, qreal radius, QColor top = kSilverTop, QColor bottom = kSilverBottom) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(0.5, top.darker(110));
    g.setColorAt(1, bottom);
    p.setPen(QPen(QColor(0x3a, 0x3d, 0x44), 1));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.restore();
}

// The two pictures of a button face: a long left part, and a 10-pixel right end.
void buttonPair(std::vector<Picture>& out, const QString& left, const QString& right, int h, QColor top,
                QColor bottom) {
    QImage l = newImage(400, h);
    {
        QPainter p(&l);
        silverFace(p, QRectF(0, 0, 420, h), 3, top, bottom);  // runs past the right edge: no right corners
    }
    QImage r = newImage(10, h);
    {
        // Drawn from x = -20, so the left corners fall outside the 10-pixel picture and only the
        // rounded right end shows. Both parts share height and colours, so they join without a
        // seam.
        QPainter p(&r);
        silverFace(p, QRectF(-20, 0, 30, h), 3, top, bottom);
    }
    out.push_back({left, l});
    out.push_back({right, r});
}

// newImage without alpha starts black, so the square is first filled with a dark panel colour;
// otherwise the corners around the round lamp would show black.
QImage checkLed(bool lit) {
    QImage img = newImage(12, 12, false);
    img.fill(QColor(0x1d, 0x1f, 0x24));
    QPainter p(&img);
    led(p, QRectF(0, 0, 12, 12), kLedGreen, lit);
    return img;
}

// The key is 28 x 31. The triangle's point is at x 9 (left) or x 19 (right) on the middle row, y
// 15.5, and its base spans y 9 to 22.
QImage arrowButton(bool left) {
    QImage img = newImage(28, 31);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 31);
    g.setColorAt(0, QColor(0x4a, 0x4e, 0x56));
    g.setColorAt(1, QColor(0x1a, 0x1c, 0x20));
    p.setPen(QPen(kGroove, 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, 27, 30), 4, 4);
    QPainterPath tri;
    if (left) {
        tri.moveTo(9, 15.5);
        tri.lineTo(18, 9);
        tri.lineTo(18, 22);
    } else {
        tri.moveTo(19, 15.5);
        tri.lineTo(10, 9);
        tri.lineTo(10, 22);
    }
    tri.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kLabel);
    p.drawPath(tri);
    return img;
}

// Two 12-pixel cells: the left holds an open, dim padlock and the right a closed amber one.
QImage lockButton() {
    QImage img = newImage(24, 12);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int cell = 0; cell < 2; ++cell) {
        const bool locked = cell == 1;
        const qreal x = 12 * cell;
        const QColor c = locked ? kLedAmber : kLabelDim;
        p.setPen(QPen(c, 1.4));
        p.setBrush(Qt::NoBrush);
        QPainterPath shackle;
        shackle.moveTo(x + 3.5, 6);
        shackle.lineTo(x + 3.5, 3.5);
        // The arc sweeps clockwise from 180 to 0 degrees over the top of a 5 x 5 square, forming
        // the shackle's bow.
        shackle.arcTo(QRectF(x + 3.5, 1, 5, 5), 180, -180);
        // The locked shackle's right leg reaches the body top at y 6. The unlocked one stops at
        // 4.5, leaving a visible gap.
        shackle.lineTo(x + 8.5, locked ? 6 : 4.5);
        p.drawPath(shackle);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(x + 2, 6, 8, 5.5), 1, 1);
    }
    return img;
}

// A 24 x 15 blue badge with a right-pointing arrow: a shaft from x 6 to 12 and a head whose tip is
// at x 18.5.
QImage sendIcon() {
    QImage img = newImage(24, 15);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kAccent.darker(140), 1));
    p.setBrush(QColor(0x1b, 0x3a, 0x55));
    p.drawRoundedRect(QRectF(0.5, 0.5, 23, 14), 3, 3);
    QPainterPath arrow;
    arrow.moveTo(6, 5.5);
    arrow.lineTo(12, 5.5);
    arrow.lineTo(12, 2.5);
    arrow.lineTo(18.5, 7.5);
    arrow.lineTo(12, 12.5);
    arrow.lineTo(12, 9.5);
    arrow.lineTo(6, 9.5);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kLabel);
    p.drawPath(arrow);
    return img;
}

// The orientation follows the longer side, and the gradient runs across the shorter one. Opaque
// thumbs are first filled with mid grey so the pixels outside the rounded corners are not black.
QImage thumb(int w, int h, bool alpha, bool grip = true) {
    QImage img = newImage(w, h, alpha);
    if (!alpha) img.fill(QColor(0x80, 0x80, 0x80));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const bool vertical = h > w;
    QLinearGradient g(0, 0, vertical ? w : 0, vertical ? 0 : h);
    g.setColorAt(0, QColor(0x5c, 0x61, 0x6a));
    g.setColorAt(1, QColor(0x26, 0x28, 0x2d));
    p.setPen(QPen(kGroove, 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 3, 3);
    p.setPen(QPen(QColor(0x8a, 0x90, 0x9c), 1));
    const QPointF c(w / 2.0, h / 2.0);
    for (int i = -1; i <= 1 && grip; ++i) {  // grip lines
        if (vertical)
            p.drawLine(QPointF(4, c.y() + 3 * i + 0.5), QPointF(w - 4, c.y() + 3 * i + 0.5));
        else
            p.drawLine(QPointF(c.x() + 3 * i + 0.5, 4), QPointF(c.x() + 3 * i + 0.5, h - 4));
    }
    return img;
}

// An arrow cap of a scroll bar; dir 0 up, 1 down, 2 left, 3 right.
void arrowCap(QPainter& p, const QRectF& r, int dir, bool pressed) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    // Pressed reverses the gradient's light and dark, so the cap looks pushed in. The glyph then
    // moves half a pixel down and right and turns accent-coloured.
    g.setColorAt(0, pressed ? QColor(0x20, 0x22, 0x26) : QColor(0x4e, 0x52, 0x5a));
    g.setColorAt(1, pressed ? QColor(0x34, 0x37, 0x3d) : QColor(0x22, 0x24, 0x29));
    p.setPen(QPen(kGroove, 1));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    const QPointF c = r.center() + (pressed ? QPointF(0.5, 0.5) : QPointF());
    // The triangle scales with the cap. For 16 x 16, s is 3.52: the tip lies s from the centre,
    // the base 0.7 s behind it, and each base corner 1.2 s to the side.
    const qreal s = std::min(r.width(), r.height()) * 0.22;
    QPainterPath tri;
    switch (dir) {
        case 0:
            tri.moveTo(c.x(), c.y() - s);
            tri.lineTo(c.x() + s * 1.2, c.y() + s * 0.7);
            tri.lineTo(c.x() - s * 1.2, c.y() + s * 0.7);
            break;
        case 1:
            tri.moveTo(c.x(), c.y() + s);
            tri.lineTo(c.x() + s * 1.2, c.y() - s * 0.7);
            tri.lineTo(c.x() - s * 1.2, c.y() - s * 0.7);
            break;
        case 2:
            tri.moveTo(c.x() - s, c.y());
            tri.lineTo(c.x() + s * 0.7, c.y() - s * 1.2);
            tri.lineTo(c.x() + s * 0.7, c.y() + s * 1.2);
            break;
        // Any dir other than 0, 1 or 2 draws the right-pointing arrow.
        default:
            tri.moveTo(c.x() + s, c.y());
            tri.lineTo(c.x() - s * 0.7, c.y() - s * 1.2);
            tri.lineTo(c.x() - s * 0.7, c.y() + s * 1.2);
            break;
    }
    tri.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(pressed ? kAccent : kLabel);
    p.drawPath(tri);
    p.restore();
}

// Only the unpressed look, filling the whole w x h picture.
QImage cap(int w, int h, int dir) {
    QImage img = newImage(w, h);
    QPainter p(&img);
    arrowCap(p, QRectF(0, 0, w, h), dir, false);
    return img;
}

// Two 18 x 18 cells side by side: the normal cap on the left and the pressed cap on the right.
QImage capCells(int dir) {
    QImage img = newImage(36, 18);
    QPainter p(&img);
    arrowCap(p, QRectF(0, 0, 18, 18), dir, false);
    arrowCap(p, QRectF(18, 0, 18, 18), dir, true);
    return img;
}

QImage knobIndicator() {
    // Drawn at 0.8 x zoom from 12 right of and 10 above the knob control's
    // corner, so its centre meets the centre of a knob 80 wide: 48 right of
    // the corner, and as far down as the knob sits in its frame.
    QImage img = newImage(90, 90);
    QPainter p(&img);
    // Dividing by 0.8 undoes the zoom. The centre x is (48 - 12) / 0.8 = 45. The scale's radii,
    // kSmallKnobRadius + 3 and + 9 before division, come out at those sizes around the knob once
    // drawn at 0.8.
    const QPointF centre((48 - 12) / 0.8, (kSmallKnobCentreY + 10) / 0.8);
    knobScale(p, centre, (kSmallKnobRadius + 3) / 0.8, (kSmallKnobRadius + 9) / 0.8, 11);
    return img;
}

// White key of the piano, 18 x 92, with transparent notches where the black
// keys of its neighbours lie (the keys are drawn one by one, in key order).
QImage whiteKey(int notchLeft, int notchRight, bool down) {
    constexpr int kW = 18, kH = 92, kBlackH = 60;
    QImage img = newImage(kW, kH);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.moveTo(notchLeft, 0);
    shape.lineTo(kW - notchRight, 0);
    shape.lineTo(kW - notchRight, kBlackH);
    shape.lineTo(kW, kBlackH);
    shape.lineTo(kW, kH - 2);
    shape.quadTo(kW, kH, kW - 2, kH);
    shape.lineTo(2, kH);
    shape.quadTo(0, kH, 0, kH - 2);
    shape.lineTo(0, kBlackH);
    shape.lineTo(notchLeft, kBlackH);
    shape.closeSubpath();
    QLinearGradient g(0, 0, 0, kH);
    g.setColorAt(0, down ? QColor(0xb8, 0xd4, 0xec) : QColor(0xf4, 0xf4, 0xf2));
    g.setColorAt(0.85, down ? QColor(0x9c, 0xc0, 0xe0) : QColor(0xe2, 0xe2, 0xde));
    g.setColorAt(1, down ? QColor(0x7c, 0x9c, 0xba) : QColor(0xb8, 0xb8, 0xb4));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(shape);
    // the gap to the next key: a dark line down the right edge
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0x40, 0x42, 0x46));
    p.drawLine(kW - 1, notchRight ? kBlackH : 0, kW - 1, kH - 3);
    return img;
}

// Opaque 11 x 60. The black outline covers the edge pixels. The lighter strip near the bottom is
// lower and shorter when pressed (y 53, 5 high) than at rest (y 50, 8 high).
QImage blackKey(bool down) {
    QImage img = newImage(11, 60, false);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 60);
    g.setColorAt(0, down ? QColor(0x1f, 0x3c, 0x58) : QColor(0x2c, 0x2e, 0x33));
    g.setColorAt(1, down ? QColor(0x2a, 0x5a, 0x86) : QColor(0x0b, 0x0b, 0x0d));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(0x00, 0x00, 0x00));
    p.drawRect(QRectF(0, 0, 10, 59));
    p.fillRect(QRectF(2, down ? 53 : 50, 7, down ? 5 : 8), down ? QColor(0x3a, 0x6e, 0xa0) : QColor(0x48, 0x4b, 0x52));
    return img;
}

// The dark background is filled first because the picture has no alpha. The rounded track, 14 wide
// at x 2.5, is darkest at both sides and brightest in the middle.
QImage wheelTrack() {
    QImage img = newImage(19, 90, false);
    QPainter p(&img);
    p.fillRect(img.rect(), QColor(0x1d, 0x1f, 0x24));
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 19, 0);
    g.setColorAt(0, QColor(0x06, 0x10, 0x1a));
    g.setColorAt(0.5, QColor(0x12, 0x2c, 0x44));
    g.setColorAt(1, QColor(0x06, 0x10, 0x1a));
    p.setPen(QPen(kGroove, 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(2.5, 0.5, 14, 89), 4, 4);
    p.setPen(QPen(QColor(0x2a, 0x5a, 0x86), 1));
    // Tick lines every 8 px at y 8, 16 and so on up to 88, eleven in all.
    for (int y = 8; y < 90; y += 8) p.drawLine(QPointF(6, y + 0.5), QPointF(13, y + 0.5));
    return img;
}

QImage wheelThumb() {
    QImage img = newImage(11, 14, false);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 14);
    g.setColorAt(0, QColor(0x9c, 0xd2, 0xff));
    g.setColorAt(0.5, kLedBlue);
    g.setColorAt(1, QColor(0x1c, 0x5a, 0x94));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(0x0a, 0x1e, 0x30));
    p.drawRect(QRectF(0, 0, 10, 13));
    p.setPen(QColor(0xe8, 0xf4, 0xff));
    // The pale line across row 7 marks the thumb's centre.
    p.drawLine(2, 7, 8, 7);
    return img;
}

}  // namespace

QImage smallKnobStrip() {
    return knobStrip(kSmallFrames, kSmallPitch, kSmallSize, kSmallKnobCentreY, kSmallKnobRadius);
}
// The large strip uses the frame size as its pitch, so its frames abut; the small strip has its
// own pitch.
QImage largeKnobStrip() { return knobStrip(kLargeFrames, kLargeSize, kLargeSize, kLargeKnobCentreY, kLargeKnobRadius); }

void addControlPictures(std::vector<Picture>& out) {
    // The mask disc is half a pixel wider than the knob, so it also covers the knob's antialiased
    // rim.
    out.push_back(
        {QStringLiteral("kn_mask.png"),
         discMask(kSmallSize, kSmallSize, QPointF(kSmallSize / 2.0, kSmallKnobCentreY), kSmallKnobRadius + 0.5)});
    out.push_back(
        {QStringLiteral("kn_lg_mask.png"),
         discMask(kLargeSize, kLargeSize, QPointF(kLargeSize / 2.0, kLargeKnobCentreY), kLargeKnobRadius + 0.5)});
    out.push_back({QStringLiteral("Shadow_sm.bmp"), shadowPicture()});
    out.push_back({QStringLiteral("shadow_sm_mask.bmp"), shadowMask()});
    out.push_back({QStringLiteral("Knob_Indic_plain_dark.png"), knobIndicator()});

    out.push_back({QStringLiteral("IledR0.png"), roundLed(14, kLedRed, false)});
    out.push_back({QStringLiteral("IledR1.png"), roundLed(14, kLedRed, true)});
    // A third state: a darker red, drawn lit.
    out.push_back({QStringLiteral("IledR2.png"), roundLed(14, kLedRed.darker(130), true)});
    out.push_back({QStringLiteral("Ledpro3_off.png"), ledButton(false)});
    out.push_back({QStringLiteral("Ledpro3_on.png"), ledButton(true)});
    out.push_back({QStringLiteral("LED_Rect0.png"), rectLamp(false)});
    out.push_back({QStringLiteral("LED_Rect1.png"), rectLamp(true)});
    out.push_back({QStringLiteral("octaveLed.png"), octaveLeds()});
    out.push_back({QStringLiteral("LED_Ch0.bmp"), checkLed(false)});
    out.push_back({QStringLiteral("LED_Ch1.bmp"), checkLed(true)});

    // The silver pairs are 15 and 18 high; the blue-tinted pairs below are 16 and 18.
    buttonPair(out, QStringLiteral("ButtSlvL.png"), QStringLiteral("ButtSlvR.png"), 15, kSilverTop, kSilverBottom);
    buttonPair(out, QStringLiteral("ButtSlvL18.png"), QStringLiteral("ButtSlvR18.png"), 18, kSilverTop, kSilverBottom);
    const QColor blueTop(0xc6, 0xd6, 0xe6), blueBottom(0x7a, 0x8e, 0xa4);
    buttonPair(out, QStringLiteral("msButtSlvL.png"), QStringLiteral("msButtSlvR.png"), 16, blueTop, blueBottom);
    buttonPair(out, QStringLiteral("msButtSlvL18.png"), QStringLiteral("msButtSlvR18.png"), 18, blueTop, blueBottom);
    out.push_back({QStringLiteral("Arrowleft.png"), arrowButton(true)});
    out.push_back({QStringLiteral("Arrowright.png"), arrowButton(false)});
    out.push_back({QStringLiteral("lockBut.png"), lockButton()});
    out.push_back({QStringLiteral("SendPh_up.png"), sendIcon()});

    // The morpher's step bar writes its step ("41 %") across this thumb:
    // grip lines would run through the text.
    out.push_back({QStringLiteral("Thumb_Hor.bmp"), thumb(42, 16, false, false)});
    // The .bmp thumbs are opaque on grey; the two .png thumbs keep alpha. All three have grip
    // lines.
    out.push_back({QStringLiteral("Thumb_Ver.bmp"), thumb(16, 42, false)});
    out.push_back({QStringLiteral("Thumb_Hor_60.png"), thumb(60, 18, true)});
    out.push_back({QStringLiteral("ButtSver.png"), thumb(15, 42, true)});
    out.push_back({QStringLiteral("Top_Ver.png"), cap(16, 16, 0)});
    out.push_back({QStringLiteral("Bottom_Ver.png"), cap(16, 16, 1)});
    out.push_back({QStringLiteral("Left_Hor.png"), cap(16, 16, 2)});
    out.push_back({QStringLiteral("right_Hor.png"), cap(16, 16, 3)});
    out.push_back({QStringLiteral("ButtSver_T.png"), cap(15, 16, 0)});
    out.push_back({QStringLiteral("ButtSver_B.png"), cap(15, 16, 1)});
    // capCells directions: 2 is left, 3 right, 0 up and 1 down.
    out.push_back({QStringLiteral("Scroll_Slv_HL.png"), capCells(2)});
    out.push_back({QStringLiteral("Scroll_Slv_HR.png"), capCells(3)});
    out.push_back({QStringLiteral("Scroll_Slv_VT.png"), capCells(0)});
    out.push_back({QStringLiteral("Scroll_Slv_VB.png"), capCells(1)});

    // White keys with their notches: left notch from the black key before, right from the one after.
    struct White {
        const char* letter;
        int notchLeft, notchRight;
    };
    // Neighbouring notches always add up to the black key's width of 11: C's right 7 plus D's left
    // 4, D 4 plus E 7, F 7 plus G 4, G 6 plus A 5, and A 4 plus B 7. E and B have no right notch,
    // and C and F no left one, since no black key lies there.
    const White whites[] = {{"C", 0, 7}, {"D", 4, 4}, {"E", 7, 0}, {"F", 0, 7}, {"G", 4, 6}, {"A", 5, 4}, {"B", 7, 0}};
    for (const White& w : whites) {
        // Each letter yields key_<letter>d.png for the pressed key and key_<letter>u.png for the
        // key at rest.
        out.push_back(
            {QStringLiteral("key_%1d.png").arg(QLatin1String(w.letter)), whiteKey(w.notchLeft, w.notchRight, true)});
        out.push_back(
            {QStringLiteral("key_%1u.png").arg(QLatin1String(w.letter)), whiteKey(w.notchLeft, w.notchRight, false)});
    }
    // Only one pressed and one resting black key picture are made.
    out.push_back({QStringLiteral("key_Sd.bmp"), blackKey(true)});
    out.push_back({QStringLiteral("key_Su.bmp"), blackKey(false)});
    out.push_back({QStringLiteral("SliderVBlue.bmp"), wheelTrack()});
    out.push_back({QStringLiteral("ThumbBlue.bmp"), wheelThumb()});
}

}  // namespace Artwork
