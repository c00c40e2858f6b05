#pragma once
// Our file of raw pixels: a picture shipped ready to draw, so that the editor
// maps it and draws from the mapping without decoding anything. A 16-byte
// header, then the rows top to bottom without padding, each pixel one 32-bit
// little-endian word 0xffRRGGBB (opaque), the layout of QImage's RGB32 on a
// little-endian machine:
//   bytes 0-3   "Z5PX"
//   bytes 4-7   width in pixels, little-endian
//   bytes 8-11  height in pixels, little-endian
//   bytes 12-15 0 (no other layout is defined)
// The core knows the header only; pictures are the windows' business.

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>

namespace PixelFile {

inline constexpr qsizetype kHeaderBytes = 16;

// The header of a file of `size` pixels.
QByteArray header(QSize size);

// The picture's size when `file` is a whole, well-formed file of ours (its
// length exactly the header and the rows), else empty.
QSize check(QByteArrayView file);

}  // namespace PixelFile
