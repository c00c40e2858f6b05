#pragma once
// Reads one rectangle of an 8-bit RGBA or RGB PNG (the knob strips, the
// banner's tile) a row of the picture at a time, so that only the
// rectangle's own pixels are held: the same pixels, in the same format
// (ARGB32, or RGB32 without alpha), as QImage's decoding of the whole
// picture. Null for any other kind of PNG, a broken one or a rectangle
// outside it; the caller then decodes the whole picture.

#include <QImage>
#include <QRect>

namespace PngRect {
QImage read(const uchar* data, qsizetype length, QRect rect);
}  // namespace PngRect
