/*
 * Turns QImage pictures into file bytes. file picks BMP or PNG by extension, and scaledCopy
 * rescales an opaque shipped picture into a BMP. pngOfLength pads a PNG to an exact byte count
 * with a private chunk, whose CRC comes from crc32 and whose length and CRC are written by
 * appendBigEndian. backPack joins two such fixed-length PNGs behind a zero-filled header. A
 * failure in scaledCopy, pngOfLength or backPack returns an empty array and, when error is given,
 * a reason.
 */
#include "Encode.h"

#include <QBuffer>
#include <QImageWriter>
#include <array>

namespace Encode {
namespace {

// Standard CRC-32 with the reflected polynomial 0xEDB88320, as PNG chunks use. The 256-entry table
// is built once, on the first call.
uint32_t crc32(const QByteArray& bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : bytes) c = table[(c ^ uint8_t(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void appendBigEndian(QByteArray& out, uint32_t v) {
    out.append(char((v >> 24) & 0xFF));
    out.append(char((v >> 16) & 0xFF));
    out.append(char((v >> 8) & 0xFF));
    out.append(char(v & 0xFF));
}

QByteArray encode(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0) writer.setQuality(quality);
    // A failed write gives an empty array; quality -1 keeps the writer's default.
    if (!writer.write(image)) return {};
    return bytes;
}

constexpr int kChunkOverhead = 12;  // length, type, CRC

}  // namespace

QByteArray file(const QImage& image, const QString& fileName) {
    if (fileName.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
        return encode(image.convertToFormat(QImage::Format_RGB32), "bmp", -1);
    return encode(image, "png", -1);
}

QByteArray scaledCopy(const QByteArray& shipped, QSize size, QString* error) {
    const QImage picture = QImage::fromData(shipped);
    const QImage copy = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Accepts only a decodable picture whose smooth scale comes out as RGB32 at exactly size.
    if (picture.isNull() || copy.format() != QImage::Format_RGB32 || copy.size() != size) {
        if (error) *error = QStringLiteral("the picture is not opaque RGB, so a BMP cannot hold its copy");
        return {};
    }
    return encode(copy, "bmp", -1);
}

QByteArray pngOfLength(const QImage& image, int length, QString* error) {
    QByteArray png = encode(image, "png", 0);  // quality 0: the strongest compression
    // For a length of 1000 and a 900-byte PNG, the gap is 100. The padding chunk then holds 88
    // zero data bytes plus 12 bytes of length, type and CRC. A gap of 1 to 11 bytes cannot hold
    // even an empty chunk.
    const int gap = length - int(png.size());
    const QByteArray iend = QByteArray::fromHex("0000000049454E44AE426082");
    if (png.size() < kChunkOverhead || !png.endsWith(iend)) {
        if (error) *error = QStringLiteral("the PNG encoder gave no complete image");
        return {};
    }
    if (gap == 0) return png;
    if (gap < 0) {
        if (error)
            *error = QStringLiteral("the encoded picture is %1 bytes, over its room of %2").arg(png.size()).arg(length);
        return {};
    }
    if (gap < kChunkOverhead) {
        if (error) *error = QStringLiteral("a gap of %1 bytes is too small for a padding chunk").arg(gap);
        return {};
    }
    QByteArray typeAndData("zpAd");  // ancillary, private, safe to copy: decoders skip it
    typeAndData.append(QByteArray(gap - kChunkOverhead, '\0'));
    QByteArray chunk;
    appendBigEndian(chunk, uint32_t(gap - kChunkOverhead));
    chunk += typeAndData;
    appendBigEndian(chunk, crc32(typeAndData));
    // The chunk goes just before the closing IEND chunk, which must stay last.
    png.insert(png.size() - iend.size(), chunk);
    return png;
}

QByteArray backPack(const QImage& smallStrip, const QImage& largeStrip, QString* error) {
    QByteArray head("ZERU5 knob film strips: small at 4096, large at 63454.\n");
    // Pads the header with zeros to 4096 bytes. With the small strip's 59358 bytes next, the large
    // strip starts at 63454, which is kBackPackLargeOffset.
    head.append(QByteArray(kBackPackSmallOffset - head.size(), '\0'));
    const QByteArray small = pngOfLength(smallStrip, kBackPackSmallLength, error);
    if (small.isEmpty()) return {};
    const QByteArray large = pngOfLength(largeStrip, kBackPackLargeLength, error);
    if (large.isEmpty()) return {};
    return head + small + large;
}

}  // namespace Encode
