// The contact sheet: every picture at a glance, with its file name.
#include "Artwork.h"
#include "Look.h"

#include <QPainter>
#include <algorithm>

namespace Artwork {
namespace {

// Layout constants in pixels: the sheet is 1600 wide, and a cell is at most 360 by 220, except for
// tall narrow pictures. Each label takes 16 pixels below its image, and cells and rows are 14
// apart.
constexpr int kSheetW = 1600, kMargin = 16, kCellMaxW = 360, kCellMaxH = 220, kLabelH = 16, kGap = 14;

// Fills r with 8-pixel squares in two greys, alternating by column plus row, so that transparent
// parts of a picture show against the pattern. The clip keeps the last squares, which may run past
// the right or bottom edge, inside r. save and restore undo the clip for the caller.
void checker(QPainter& p, const QRect& r) {
    p.save();
    p.setClipRect(r);
    for (int y = r.top(); y < r.bottom(); y += 8)
        for (int x = r.left(); x < r.right(); x += 8)
            p.fillRect(
                x, y, 8, 8,
                ((x - r.left()) / 8 + (y - r.top()) / 8) % 2 ? QColor(0x5a, 0x5a, 0x5a) : QColor(0x6a, 0x6a, 0x6a));
    p.restore();
}

// shown is the size the image is drawn at on the sheet, which can differ from the image's own
// size.
struct Item {
    QString label;
    QImage image;
    QSize shown;
};

// Linear search for an exact file name. It returns a pointer into the vector, valid only while
// `pictures` lives, or nullptr when the name is absent, in which case the previews leave that part
// out.
const QImage* find(const std::vector<Picture>& pictures, const QString& file) {
    for (const Picture& p : pictures)
        if (p.file == file) return &p.image;
    return nullptr;
}

// Two octaves of the on-screen piano put together the way the piano paints
// them (key by key, in key order), with E and F sharp held down.
QImage pianoPreview(const std::vector<Picture>& pictures) {
    // kLeft is each key's x inside one 126-pixel octave. Keys named "S" are looked up as .bmp and
    // all others as .png. For example, key 13 gives k 1, is not held down and looks up
    // "key_Su.bmp", drawn at x 126 + 11 = 137.
    static const int kLeft[12] = {0, 11, 18, 32, 36, 54, 65, 72, 84, 90, 104, 108};
    static const char* const kName[12] = {"C", "S", "D", "S", "E", "F", "S", "G", "S", "A", "S", "B"};
    // 252 is two octaves of 126 pixels.
    QImage img(252, 92, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // Drawing in key order lets a later key paint over an earlier one where they overlap, as on
    // the piano.
    for (int key = 0; key < 24; ++key) {
        const int k = key % 12;
        const bool down = key == 4 || key == 18;
        const QString ext =
            QLatin1String(kName[k]) == QLatin1String("S") ? QStringLiteral(".bmp") : QStringLiteral(".png");
        const QImage* pic =
            find(pictures, QStringLiteral("key_%1%2%3")
                               .arg(QLatin1String(kName[k]), down ? QStringLiteral("d") : QStringLiteral("u"), ext));
        if (pic) p.drawImage(126 * (key / 12) + kLeft[k], 0, *pic);
    }
    return img;
}

// The banner at zoom 1 the way its painter builds it: the display panel's
// left 125 x 100 tiled at 100 x 80, the logo at 0.7, the border along the
// bottom and the program display "b01" in seven-segment digits at x 604.
QImage bannerPreview(const std::vector<Picture>& pictures) {
    // The background is opaque black, so parts whose pictures are missing leave black.
    QImage img(1000, 80, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (const QImage* tile = find(pictures, QStringLiteral("z5_08_misc.png")))
        for (int x = 0; x <= 1000; x += 100) p.drawImage(QRect(x, 0, 100, 80), *tile, QRect(0, 0, 125, 100));
    if (const QImage* logo = find(pictures, QStringLiteral("zirodero.png")))
        p.drawImage(QRectF(10, 10, logo->width() * 0.7, logo->height() * 0.7), *logo);
    if (const QImage* border = find(pictures, QStringLiteral("border1.png")))
        p.drawImage(QRect(0, 80 - border->height(), 1000, border->height()), *border);
    if (const QImage* digits = find(pictures, QStringLiteral("Seg_7_21x30.png"))) {
        const double f = 0.7;
        // Each glyph comes from a 24 by 33 source cell starting at y = 35 times the glyph number
        // plus 1. For i 1 the target is x 604 + 25 × 0.7 = 621.5, and the truncated size is 16 by
        // 23.
        const int glyphs[3] = {11, 0, 1};
        for (int i = 0; i < 3; ++i)
            p.drawImage(QRectF(604 + (2 + 23 * i) * f, 4 * f, int(24 * f), int(33 * f)), *digits,
                        QRectF(0, 35 * glyphs[i] + 1, 24, 33));
    }
    return img;
}

}  // namespace

QImage contactSheet(const std::vector<Picture>& pictures, const QImage& smallStrip, const QImage& largeStrip) {
    std::vector<Item> items;
    for (const Picture& pic : pictures) {
        // Small pictures are enlarged so their pixels can be judged; tall narrow ones keep their height.
        const int w = pic.image.width(), h = pic.image.height();
        // Choosing the scale. For a 32 by 32 icon, zoom is 3 and s = min(3, 11.25, 6.875) = 3,
        // giving 96 by 96. For 20 by 200 (tall and narrow), maxH is 600 and s = min(1, 18, 3) = 1.
        // For 720 by 100, s = 0.5, giving 360 by 50.
        const double zoom = std::max(w, h) <= 64 ? 3.0 : 1.0;
        const int maxH = (w <= 40 && h > 4 * w) ? 600 : kCellMaxH;
        const double s = std::min({zoom, double(kCellMaxW) / w, double(maxH) / h});
        // Each side is at least 1 pixel, so a very thin picture still gets a cell.
        const QSize shown(std::max(1, int(pic.image.width() * s)), std::max(1, int(pic.image.height() * s)));
        items.push_back({QStringLiteral("%1  %2x%3").arg(pic.file).arg(pic.image.width()).arg(pic.image.height()),
                         pic.image, shown});
    }
    const QImage banner = bannerPreview(pictures);
    items.push_back({QStringLiteral("banner, put together"), banner, banner.size()});
    const QImage piano = pianoPreview(pictures);
    // The piano preview is shown at twice its size.
    items.push_back({QStringLiteral("piano, put together (E and F sharp down)"), piano, piano.size() * 2});
    // The knob strips: their first frames at full size, then each whole strip.
    const int wide = kSheetW - 2 * kMargin;
    // Only the first 21 frames are copied, at kSmallPitch apart. shown is left empty here and set
    // by the loop below.
    items.push_back(
        {QStringLiteral("BackPack small strip, frames 0-20"), smallStrip.copy(0, 0, 21 * kSmallPitch, kSmallSize), {}});
    items.push_back(
        {QStringLiteral("BackPack large strip, frames 0-11"), largeStrip.copy(0, 0, 12 * kLargeSize, kLargeSize), {}});
    items.push_back({QStringLiteral("BackPack small strip, all 61 frames"), smallStrip, {}});
    items.push_back({QStringLiteral("BackPack large strip, all 60 frames"), largeStrip, {}});
    // The last four items are the strips. Each is scaled down to fit the 1568-pixel inner width,
    // and none is enlarged.
    for (size_t i = items.size() - 4; i < items.size(); ++i) {
        const double s = std::min(1.0, double(wide) / items[i].image.width());
        items[i].shown = QSize(int(items[i].image.width() * s), int(items[i].image.height() * s));
    }

    // Flow layout in rows.
    std::vector<QPoint> places;
    int x = kMargin, y = kMargin, rowH = 0;
    for (const Item& it : items) {
        // Cells narrower than 150 still take 150, so their labels have room.
        const int w = std::max(it.shown.width(), 150);
        // Wrap when the cell would pass the right margin. A strip 1568 wide exactly fills 16 +
        // 1568 = 1584.
        if (x + w > kSheetW - kMargin) {
            x = kMargin;
            y += rowH + kGap;
            rowH = 0;
        }
        places.push_back(QPoint(x, y));
        x += w + kGap;
        // A row is as tall as its tallest image, plus the label and 4 pixels.
        rowH = std::max(rowH, it.shown.height() + kLabelH + 4);
    }
    // The sheet's height is known only after the layout pass, which is why placing and painting
    // are two loops.
    const int height = y + rowH + kMargin;

    QImage sheet(kSheetW, height, QImage::Format_RGB32);
    sheet.fill(QColor(0x30, 0x32, 0x36));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setFont(Look::font(11));
    for (size_t i = 0; i < items.size(); ++i) {
        const QRect r(places[i], items[i].shown);
        // The checker goes under the image, so alpha shows against it.
        checker(p, r);
        p.drawImage(r, items[i].image);
        p.setPen(Look::kLabel);
        // The label's baseline sits kLabelH below the image's bottom edge.
        p.drawText(QPoint(r.left(), r.bottom() + kLabelH), items[i].label);
    }
    return sheet;
}

}  // namespace Artwork
