#pragma once
// The knob film strips' masks.

#include <QImage>

namespace KnobPictures {

// Turns a mask picture (black opaque, white transparent) repeated at `step`
// pixels `count` times into the alpha channel of `target`, premultiplied.
void applyRepeatedMask(QImage& target, const QImage& mask, int step, int count);

}  // namespace KnobPictures
