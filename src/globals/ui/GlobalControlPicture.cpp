/*
 * Renders one control into an image of its own size. paint first tiles the panel texture using the
 * control's place on the page as origin, so the piece matches the page around it. It then draws
 * the body chosen by CntType, then the caption. tileBackground is also used by the panel for the
 * whole page and behind the frame caption.
 */
#include "globals/ui/GlobalControlPicture.h"

#include "widgets/ui/KnobPictures.h"
#include "widgets/ui/Pictures.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace GlobalControlPicture {
namespace {
constexpr int kLedW = 21, kLedH = 19;
constexpr int kLabelBoxW = 200, kLabelBoxH = 20, kLabelEndW = 4;
constexpr int kKnobSize = 52, kShadowSize = 56;

QFont pixelFont(const QString& family, int px) {
    QFont f(family);
    f.setPixelSize(px);
    return f;
}

// Left offset that centres text in width; negative when the text is wider. With width 60 and a 40
// px text it is 10.
int centred(const QPainter& g, const QString& text, float width) {
    return int((width - float(g.fontMetrics().horizontalAdvance(text))) / 2.0f);
}

void drawLabel(QPainter& g, const VirMainCont& c) {
    const QImage& box = Pictures::LabelPro2();
    if (!box.isNull()) {
        // The box is drawn in two parts: its left part up to 200 px, then its last 4 px at the
        // control's right edge. For Width 150 that is 150 px of box, then the end cap at x 146.
        g.drawImage(QRect(0, 0, std::min(kLabelBoxW, c.Width), kLabelBoxH), box,
                    QRect(0, 0, std::min(kLabelBoxW, c.Width), kLabelBoxH));
        g.drawImage(QPoint(c.Width - kLabelEndW, 0), box, QRect(box.width() - kLabelEndW, 0, kLabelEndW, kLabelBoxH));
    }
    g.setFont(pixelFont(QStringLiteral("Arial"), 11));
    g.setPen(QColor(0xBB, 0xCC, 0xF4));
    g.drawText(centred(g, c.xCaption, c.mWidth), 13, c.xCaption);
}

void drawLed(QPainter& g, const VirMainCont& c, QPoint at) {
    // A dark patch 2 px down and right serves as the LED's shadow and stays even when no LED is
    // drawn.
    g.fillRect(QRect(at + QPoint(2, 2), QSize(kLedW, kLedH)), QColor(0x0A, 0x0A, 0x0A));
    // Only values 0, 1 and 2 draw a LED: 0 draws it off, 1 and 2 draw it on.
    if (c.xValue != 0 && c.xValue != 1 && c.xValue != 2) return;
    const QImage& led = c.xValue == 0 ? Pictures::Ledpro3_off() : Pictures::Ledpro3_on();
    if (!led.isNull()) g.drawImage(at, led, QRect(0, 0, kLedW, kLedH));
}

void drawKnob(QPainter& g, const VirMainCont& c) {
    // Horizontal place of the knob: with Width 60 it is 7 + 3 = 10.
    const int a = (c.Width - 46) / 2 + 3;
    KnobPictures::knobPicturesReady();
    const QImage& shadow = Declaration_Module::ShadowSm;
    if (!shadow.isNull())
        g.drawImage(QRect(a, 0, kShadowSize, kShadowSize), shadow, QRect(0, 0, kShadowSize, kShadowSize));
    const QImage& strip = Additions_Module::KnobFilmImage_sm;
    if (!strip.isNull())
        g.drawImage(QRect(a, 0, kKnobSize, kKnobSize), strip,
                    QRect(Additions_Module::SmallFramePitch * c.KnobIndex, 0, kKnobSize, kKnobSize));
    g.setFont(pixelFont(QStringLiteral("System"), 10));
    g.setPen(Qt::white);
    g.drawText(centred(g, c.xCaption, c.mWidth), 48, c.xCaption);
}

void drawCaption(QPainter& g, const VirMainCont& c) {
    g.setFont(pixelFont(QStringLiteral("System"), 11));
    g.setPen(Qt::white);
    switch (c.CntType) {
        case VirMainCont::kLed:
            // LED captions sit to the right of the LED, 30 px in.
            g.drawText(30, 16, c.Caption);
            break;
        case VirMainCont::kKnob:
            g.drawText(centred(g, c.Caption, c.mWidth), 61, c.Caption);
            break;
        case VirMainCont::kCentredLed:
            // The centred LED's caption is drawn with its baseline on the control's bottom edge.
            g.drawText(centred(g, c.Caption, c.mWidth), c.Height, c.Caption);
            break;
        // Value labels get no caption here; the panel prints theirs to the left.
        default:
            break;
    }
}
}  // namespace

void tileBackground(QPainter& g, const QRect& area, int originX, int originY) {
    const QImage& tile = Pictures::ParGBack();
    if (tile.isNull()) {
        // Without the texture a flat dark fill stands in, so the area is still covered.
        g.fillRect(area, QColor(0x24, 0x24, 0x26));
        return;
    }
    const QPixmap pix = QPixmap::fromImage(tile);
    // The offset is taken modulo the tile size so that pieces drawn separately line up with the
    // page's tiling.
    g.drawTiledPixmap(area, pix, QPoint(originX % tile.width(), originY % tile.height()));
}

QImage paint(const VirMainCont& c) {
    // A null image for a hidden or empty control; the panel draws nothing for it.
    if (!c.Visible || c.Width <= 0 || c.Height <= 0) return {};
    QImage image(c.Width, c.Height, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&image);
    tileBackground(g, image.rect(), c.Left, c.Top);
    switch (c.CntType) {
        case VirMainCont::kLabel:
            drawLabel(g, c);
            break;
        case VirMainCont::kLed:
            drawLed(g, c, QPoint(0, 3));
            break;
        case VirMainCont::kCentredLed:
            drawLed(g, c, QPoint((c.Width - kLedW) / 2, 0));
            break;
        case VirMainCont::kKnob:
            drawKnob(g, c);
            break;
        default:
            break;
    }
    drawCaption(g, c);
    return image;
}

}  // namespace GlobalControlPicture
