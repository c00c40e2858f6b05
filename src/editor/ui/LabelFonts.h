#pragma once
// The three text styles of the virtual controls and the banner: each sets
// the font, its size and the drawing colour on a painter, and nothing else.
// Sizes are in panel pixels (11 × scale, fractions kept), whatever the
// device's resolution.

#include <QPainter>

namespace LabelFonts {
// "Arial" 11 × scale, white: captions.
void set_FontLabel(QPainter& g, float scale);
// "Arial" 10 × scale, white: the value texts of knobs.
void set_FontCaption(QPainter& g, float scale);
// "Arial" 11 × scale, light blue: the texts of value labels.
void set_FontLabelLab(QPainter& g, float scale);
// A font of `family` whose size is `pixels` panel pixels on g's device.
void setFontPixels(QPainter& g, const QString& family, double pixels);
}  // namespace LabelFonts
