#pragma once
// The knob film strips' masks, shared by the editor and the artwork tool,
// which ships the small strip already masked.

#include <QImage>

namespace KnobPictures {

// Turns a mask picture (black opaque, white transparent) repeated at `step`
// pixels `count` times into the alpha channel of `target`, premultiplied.
void applyRepeatedMask(QImage& target, const QImage& mask, int step, int count);

// The small strip as the knobs draw it, masked, shipped as raw pixels with
// alpha (PixelFile): the editor draws it from the mapped file.
inline constexpr char kShippedSmallStrip[] = "kn_strip_sm.pixels";

}  // namespace KnobPictures
