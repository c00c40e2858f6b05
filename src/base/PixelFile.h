#pragma once
// Our file of raw pixels: a picture shipped ready to draw, so that the editor
// maps it and draws from the mapping without decoding anything. A 16-byte
// header, then the rows top to bottom without padding, each pixel one 32-bit
// little-endian word in the layout the header names:
//   bytes 0-3   "Z5PX"
//   bytes 4-7   width in pixels, little-endian
//   bytes 8-11  height in pixels, little-endian
//   bytes 12-15 the layout, little-endian: 0 opaque, 0xffRRGGBB (QImage's
//               RGB32); 1 with alpha, premultiplied, 0xAARRGGBB (QImage's
//               ARGB32_Premultiplied)
// The core knows the header only; pictures are the windows' business.

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>

namespace PixelFile {

inline constexpr qsizetype kHeaderBytes = 16;

enum class Layout : quint32 { Opaque = 0, Premultiplied = 1 };

// The header of a file of `size` pixels in `layout`.
QByteArray header(QSize size, Layout layout = Layout::Opaque);

// The picture's size when `file` is a whole, well-formed file of ours in
// `layout` (its length exactly the header and the rows), else empty.
QSize check(QByteArrayView file, Layout layout = Layout::Opaque);

}  // namespace PixelFile
