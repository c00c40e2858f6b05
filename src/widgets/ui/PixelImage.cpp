/*
 * Converts between QImage and the raw-pixel file. encode turns the image into a 32-bit format,
 * writes PixelFile's header, then writes each pixel as a little-endian word with no row padding.
 * view checks the file and wraps the bytes after the header as an image in place, using the same
 * two formats.
 */
#include "widgets/ui/PixelImage.h"

#include <QSysInfo>
#include <QtEndian>

namespace PixelImage {

QByteArray encode(const QImage& image, PixelFile::Layout layout) {
    const bool opaque = layout == PixelFile::Layout::Opaque;
    const QImage words = image.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    QByteArray bytes = PixelFile::header(words.size(), layout);
    bytes.reserve(PixelFile::kHeaderBytes + qsizetype(words.width()) * words.height() * 4);
    for (int y = 0; y < words.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(words.constScanLine(y));
        for (int x = 0; x < words.width(); ++x) {
            char word[4];
            // RGB32's top byte is forced to 0xff, so every word of an opaque file carries full
            // alpha.
            qToLittleEndian<quint32>(opaque ? quint32(row[x]) | 0xff000000u : quint32(row[x]), word);
            bytes.append(word, 4);
        }
    }
    return bytes;
}

QImage view(const QByteArray& file, PixelFile::Layout layout) {
    const QSize size = PixelFile::check(file, layout);
    // The words are stored little-endian, so only a little-endian machine can read them in place
    // as QRgb. The stride of width * 4 matches encode's unpadded rows.
    if (size.isEmpty() || QSysInfo::ByteOrder != QSysInfo::LittleEndian) return {};
    return QImage(reinterpret_cast<const uchar*>(file.constData()) + PixelFile::kHeaderBytes, size.width(),
                  size.height(), qsizetype(size.width()) * 4,
                  layout == PixelFile::Layout::Opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
}

}  // namespace PixelImage
