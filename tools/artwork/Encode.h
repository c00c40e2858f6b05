#pragma once
// Encoding pictures into file bytes.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace Encode {

// The picture as the bytes of a .png or .bmp file, by the name's extension.
QByteArray file(const QImage& image, const QString& fileName);

// The opaque picture in the file bytes `shipped`, decoded and scaled smoothly
// to `size` exactly as the editor scales it, as a BMP. Empty, with the
// reason, for a picture with alpha.
QByteArray scaledCopy(const QByteArray& shipped, QSize size, QString* error);

// The picture as a PNG of exactly `length` bytes: encoded as small as the
// encoder can, then padded with a private ancillary chunk before IEND that
// decoders skip. Empty when the picture does not fit.
QByteArray pngOfLength(const QImage& image, int length, QString* error);

// "BackPack": 4096 filler bytes, then the two knob strips at their fixed
// offsets and lengths.
inline constexpr int kBackPackSmallOffset = 4096, kBackPackSmallLength = 59358;
inline constexpr int kBackPackLargeOffset = 63454, kBackPackLargeLength = 158529;
QByteArray backPack(const QImage& smallStrip, const QImage& largeStrip, QString* error);

}  // namespace Encode
