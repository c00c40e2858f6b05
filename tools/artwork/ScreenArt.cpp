// The splash, window backgrounds, LCD-style rows and labels, and graph grounds.
#include "Artwork.h"
#include "Look.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace Artwork {
namespace {

using namespace Look;

QImage splash() {
    // 600 x 430: the version line sits at (200, 32), the credits strip at
    // (42, 136) 152 x 80, the maker line near y 370, the support caption and
    // link at x 240, y 340-380, the OK button at (420, 400). Those places stay plain.
    constexpr int kW = 600, kH = 430;
    // The two colours and the number are passed straight to brushedMetal, and everything after
    // this is painted over that metal on the same image, so later drawing covers earlier drawing.
    QImage img = brushedMetal(kW, kH, 0x5E1A5u, QColor(0x24, 0x27, 0x2d), QColor(0x0e, 0x0f, 0x12));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // accent glow behind the knob
    QRadialGradient glow(QPointF(430, 170), 170);
    glow.setColorAt(0, QColor(0x4f, 0xa3, 0xe0, 70));
    glow.setColorAt(1, QColor(0x4f, 0xa3, 0xe0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRect(img.rect());
    // a large knob on its scale, the picture's emblem
    knobScale(p, QPointF(430, 180), 74, 92, 31);
    knob(p, QPointF(430, 180), 70, 0.72);
    // name plate
    QFont f = font(54, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    p.setFont(f);
    // The name is drawn twice: first in the groove colour, shifted 2 pixels right and down, then
    // in the label colour, which leaves a dark edge under the letters.
    p.setPen(kGroove);
    p.drawText(QRectF(42, 46, 260, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZERU 5"));
    p.setPen(kLabel);
    p.drawText(QRectF(40, 44, 260, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZERU 5"));
    engrave(p, QRectF(42, 108, 260, 20), QStringLiteral("EDITOR  \u00B7  LIBRARIAN"), 12,
            Qt::AlignLeft | Qt::AlignVCenter, kAccent);
    // the dark window the credits scroll over
    lcd(p, QRectF(42, 136, 152, 80), 4);
    // a row of lamps along the lower edge of the artwork
    for (int i = 0; i < 16; ++i) led(p, QRectF(42 + 18 * i, 250, 10, 10), i % 4 == 0 ? kLedRed : kLedAmber, i % 5 == 0);
    p.setPen(QColor(0x3a, 0x3e, 0x46));
    // The half-pixel y puts the 1-pixel antialiased line on a single pixel row instead of smearing
    // it over rows 300 and 301.
    p.drawLine(QPointF(30, 300.5), QPointF(kW - 30, 300.5));
    for (QPointF c : {QPointF(12, 12), QPointF(kW - 12, 12), QPointF(12, kH - 12), QPointF(kW - 12, kH - 12)})
        screw(p, c, 4.5);
    // The bevel is painted last so the frame edge stays above the glow, the knob and the screws.
    bevel(p, QRectF(0, 0, kW, kH), true, 0);
    return img;
}

QImage wood(bool left) {
    QImage img(22, 740, QImage::Format_RGB32);
    Grain g(left ? 0x17u : 0x29u);
    // The two strips get different Grain numbers and a phase of 0 or 1.7, so the left and right
    // pieces do not show the same pattern.
    const double phase = left ? 0.0 : 1.7;
    for (int y = 0; y < 740; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < 22; ++x) {
            // The ring value mixes a steep x term, a gentle slope in y and a slow wave in y. Shade
            // maps it from -1..1 onto 0..1, so at shade 1 red is 142+n, green 78+n/2 and blue 38.
            const double ring = std::sin(0.9 * x + 0.045 * y + 2.5 * std::sin(0.011 * y + phase) + phase);
            const double shade = 0.5 + 0.5 * ring;
            const int n = g.next(5);
            const int r = int(96 + 46 * shade) + n, gg = int(52 + 26 * shade) + n / 2, b = int(26 + 12 * shade);
            // Columns 0 and 21 are scaled to 60%. The clamps then keep every channel in 0..255,
            // whatever the noise adds.
            const double edge = (x == 0 || x == 21) ? 0.6 : 1.0;  // dark rims
            line[x] = qRgb(std::clamp(int(r * edge), 0, 255), std::clamp(int(gg * edge), 0, 255),
                           std::clamp(int(b * edge), 0, 255));
        }
    }
    return img;
}

QImage lcdPicture(int w, int h) {
    QImage img = newImage(w, h, false);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, kLcdTop);
    g.setColorAt(1, kLcdBottom);
    p.fillRect(img.rect(), g);
    // faint pixel grid of a display
    p.setPen(QColor(255, 255, 255, 10));
    // The vertical lines fall every 3 pixels, so a 240-wide picture gets 80 lines, at x 0 to 237.
    for (int x = 0; x < w; x += 3) p.drawLine(x, 0, x, h);
    p.setPen(QColor(255, 255, 255, 22));
    p.drawLine(0, 0, w - 1, 0);
    return img;
}

QImage rowPicture() {
    QImage img = newImage(208, 45, false);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 45);
    g.setColorAt(0, QColor(0x34, 0x37, 0x3e));
    g.setColorAt(1, QColor(0x22, 0x24, 0x29));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(0x44, 0x48, 0x50));
    // The single lighter line along row 0 gives the row a top highlight above its dark gradient.
    p.drawLine(0, 0, 207, 0);
    return img;
}

QImage graphGround(int w, int h, int cols, int rows) {
    QImage img = newImage(w, h, false);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(0x10, 0x1c, 0x26));
    g.setColorAt(1, QColor(0x08, 0x0e, 0x14));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(0x1e, 0x34, 0x46));
    // Multiplying before the integer division spreads the lines evenly. For 58 pixels and 4 rows,
    // the row lines land at y 14, 29 and 43, and there is no line at either edge.
    for (int i = 1; i < cols; ++i) p.drawLine(w * i / cols, 0, w * i / cols, h);
    for (int i = 1; i < rows; ++i) p.drawLine(0, h * i / rows, w, h * i / rows);
    p.setPen(QColor(0x2a, 0x4a, 0x64));
    // The border uses w-1 and h-1 so its stroke stays inside the image.
    p.drawRect(0, 0, w - 1, h - 1);
    return img;
}

QImage keyColumn() {
    // One octave, 12 rows of 10 pixels, C at the bottom; 27 pixels wide.
    QImage img = newImage(27, 120, false);
    QPainter p(&img);
    p.fillRect(img.rect(), QColor(0xe8, 0xe8, 0xe4));
    // True marks notes 1, 3, 6, 8 and 10. These are drawn 17 pixels wide in near-black, with a
    // lighter inset 2 pixels in from the row's top and bottom.
    static const bool kBlack[12] = {false, true, false, true, false, false, true, false, true, false, true, false};
    for (int note = 0; note < 12; ++note) {
        // Note n fills rows 110-10n to 119-10n, so C takes the bottom rows 110-119 and note 11
        // takes the top rows 0-9.
        const int y = 110 - 10 * note;
        if (kBlack[note]) {
            p.fillRect(0, y, 17, 10, QColor(0x1a, 0x1b, 0x1e));
            p.fillRect(1, y + 2, 14, 6, QColor(0x32, 0x34, 0x3a));
        }
    }
    // borders between white keys: below C, between E and F, and so on
    p.setPen(QColor(0x80, 0x82, 0x86));
    // These two lines cross the full width at y 119 and y 69. Notes 2, 7 and 9 add short segments
    // from x 17 to 26 at y 104, 54 and 34, and notes 4 and 11 add them at y 79 and 9.
    for (int note : {0, 5}) p.drawLine(0, 119 - 10 * note, 26, 119 - 10 * note);
    for (int note : {2, 4, 7, 9, 11})
        p.drawLine(17, 119 - 10 * note + (note == 4 || note == 11 ? 0 : 5), 26,
                   119 - 10 * note + (note == 4 || note == 11 ? 0 : 5));
    p.setPen(QColor(0x40, 0x42, 0x46));
    p.drawLine(26, 0, 26, 119);
    return img;
}

QImage valueLabel() {
    QImage img = newImage(240, 40);
    QPainter p(&img);
    lcd(p, QRectF(0, 0, 240, 40), 6);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kGroove, 1.5));
    p.setBrush(Qt::NoBrush);
    // Insetting by 0.75 puts the outer edge of the 1.5-pixel stroke on the image border.
    p.drawRoundedRect(QRectF(0.75, 0.75, 238.5, 38.5), 6, 6);
    return img;
}

QImage captionBox() {
    QImage img = newImage(204, 20, false);
    // The fill shows as a one-pixel rim around the lcd panel, which is inset by 1, and the bevel
    // is then drawn over the outer edge.
    img.fill(QColor(0x1d, 0x1f, 0x24));
    QPainter p(&img);
    lcd(p, QRectF(1, 1, 202, 18), 3);
    bevel(p, QRectF(0, 0, 204, 20), false, 3);
    return img;
}

QImage background() {
    // Tiled at steps of 960 x 630 and copied from at control places: 960 x 630.
    QImage img = brushedMetal(960, 630, 0xBAC6u, QColor(0x22, 0x24, 0x29), QColor(0x19, 0x1b, 0x1f));
    return img;
}

}  // namespace

// Twelve entries are appended after anything already in out, each pairing a file name with its
// freshly drawn image. lcdPicture and graphGround are each used twice, with different sizes.
void addScreenPictures(std::vector<Picture>& out) {
    out.push_back({QStringLiteral("Zeru5_Splash.png"), splash()});
    out.push_back({QStringLiteral("ParGBack.bmp"), background()});
    out.push_back({QStringLiteral("m_wood_L.bmp"), wood(true)});
    out.push_back({QStringLiteral("m_wood_R.bmp"), wood(false)});
    out.push_back({QStringLiteral("MoLCD.bmp"), lcdPicture(240, 62)});
    out.push_back({QStringLiteral("MoLCD_sm.bmp"), lcdPicture(240, 22)});
    out.push_back({QStringLiteral("Plistrow.bmp"), rowPicture()});
    out.push_back({QStringLiteral("EnvBkNew.png"), graphGround(256, 58, 8, 4)});
    out.push_back({QStringLiteral("morphpic.png"), graphGround(607, 170, 16, 6)});
    out.push_back({QStringLiteral("SeqKeyImg.bmp"), keyColumn()});
    out.push_back({QStringLiteral("Label_LCD.png"), valueLabel()});
    out.push_back({QStringLiteral("LabelPro2.bmp"), captionBox()});
}

}  // namespace Artwork
