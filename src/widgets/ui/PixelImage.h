#pragma once
// Pictures in our file of raw pixels (PixelFile): written by the artwork tool,
// drawn by the editor straight from the mapped file.

#include "base/PixelFile.h"

#include <QByteArray>
#include <QImage>

namespace PixelImage {

// The file's bytes for `image`, in `layout` (an opaque picture's alpha is
// dropped; a picture with alpha is premultiplied).
QByteArray encode(const QImage& image, PixelFile::Layout layout);

// The picture `file` holds, as an image over its bytes: nothing is copied,
// so the bytes must stay as long as the image or any copy of it (a mapping
// kept for the run). Null when the file is not a whole one in `layout`, or
// where this machine's words are not little-endian.
QImage view(const QByteArray& file, PixelFile::Layout layout);

}  // namespace PixelImage
