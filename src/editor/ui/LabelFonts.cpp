#include "editor/ui/LabelFonts.h"

#include "widgets/ui/Fonts.h"

#include <QPaintDevice>

namespace LabelFonts {
namespace {
constexpr double kPointsPerInch = 72;

void setStyle(QPainter& g, double size, float scale, QColor colour) {
    setFontPixels(g, QStringLiteral("Arial"), float(size * double(scale)));
    g.setPen(colour);
}
}  // namespace

void setFontPixels(QPainter& g, const QString& family, double pixels) {
    Fonts::installSubstitutes();
    QFont font = g.font();
    font.setFamily(family);
    // A size is a count of pixels: Qt's point sizes grow with the device's
    // logical resolution, so convert back through it.
    const int dpi = g.device() ? g.device()->logicalDpiY() : 96;
    if (pixels > 0) font.setPointSizeF(pixels * kPointsPerInch / dpi);
    g.setFont(font);
}

void set_FontLabel(QPainter& g, float scale) { setStyle(g, 11, scale, QColor(0xFF, 0xFF, 0xFF)); }
void set_FontCaption(QPainter& g, float scale) { setStyle(g, 10, scale, QColor(0xFF, 0xFF, 0xFF)); }
void set_FontLabelLab(QPainter& g, float scale) { setStyle(g, 11, scale, QColor(0xBB, 0xCC, 0xF4)); }

}  // namespace LabelFonts
