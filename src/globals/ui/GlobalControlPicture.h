#pragma once
// The picture of one global-panel control at its own size: the panel's
// texture behind it, then a value label, an LED button or a knob with its
// value text, then its caption (value labels get theirs from the panel).

#include "globals/VirMainCont.h"

#include <QImage>

namespace GlobalControlPicture {
QImage paint(const VirMainCont& control);
// Tiles the panel texture over an area whose top-left corner stands at
// (originX, originY) of the panel, so that pieces line up with the page.
void tileBackground(QPainter& g, const QRect& area, int originX, int originY);
}  // namespace GlobalControlPicture
