/*
 * Writes and checks the 16-byte header of the raw pixel file, whose width, height and layout words
 * are little-endian.
 */
#include "base/PixelFile.h"

#include <QtEndian>

namespace PixelFile {
namespace {

constexpr char kMagic[4] = {'Z', '5', 'P', 'X'};
// A shipped panel is a few hundred pixels a side; this bounds the arithmetic.
constexpr quint32 kLargestSide = 16384;

}  // namespace

QByteArray header(QSize size, Layout layout) {
    QByteArray bytes(kHeaderBytes, '\0');
    std::copy(std::begin(kMagic), std::end(kMagic), bytes.data());
    qToLittleEndian<quint32>(quint32(size.width()), bytes.data() + 4);
    qToLittleEndian<quint32>(quint32(size.height()), bytes.data() + 8);
    qToLittleEndian<quint32>(quint32(layout), bytes.data() + 12);
    return bytes;
}

QSize check(QByteArrayView file, Layout layout) {
    if (file.size() < kHeaderBytes || !file.startsWith(QByteArrayView(kMagic, 4))) return {};
    const quint32 w = qFromLittleEndian<quint32>(file.data() + 4);
    const quint32 h = qFromLittleEndian<quint32>(file.data() + 8);
    const quint32 named = qFromLittleEndian<quint32>(file.data() + 12);
    // A zero side, or a layout other than the one asked for, rejects the file: a check for opaque
    // pixels refuses a premultiplied file.
    if (named != quint32(layout) || w == 0 || h == 0 || w > kLargestSide || h > kLargestSide) return {};
    // The length must match exactly: a 2 by 3 picture is 16 + 2*3*4 = 40 bytes. With both sides
    // capped at 16384, the product is at most 2^30 bytes.
    if (file.size() != kHeaderBytes + qsizetype(w) * qsizetype(h) * 4) return {};
    return QSize(int(w), int(h));
}

}  // namespace PixelFile
