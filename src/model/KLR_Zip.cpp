#include "model/KLR_Zip.h"

namespace KLR_Zip {
namespace {
constexpr int kGroups = 586;
constexpr int kFullGroups = 585;  // groups 0-584 carry seven data bytes each
}  // namespace

QByteArray PackData(const QByteArray& block) {
    if (block.size() != BlockSize) return {};
    QByteArray out(PackedSize, Qt::Uninitialized);
    const auto* in = reinterpret_cast<const unsigned char*>(block.constData());
    auto* p = reinterpret_cast<unsigned char*>(out.data());
    for (int g = 0; g < kFullGroups; ++g, in += 7, p += 8) {
        unsigned head = 0;
        for (int n = 0; n < 7; ++n) {
            head |= unsigned(in[n] >> 7) << n;
            p[1 + n] = in[n] & 0x7F;
        }
        p[0] = static_cast<unsigned char>(head);
    }
    // The last group holds only data byte 4095; the rest is zero fill.
    p[0] = in[0] >> 7;
    p[1] = in[0] & 0x7F;
    for (int n = 2; n < 8; ++n) p[n] = 0;
    return out;
}

QByteArray UnPackBlock(const char* packed, qsizetype size) {
    if (!packed || size != PackedSize) return {};
    QByteArray out(BlockSize, Qt::Uninitialized);
    const auto* p = reinterpret_cast<const unsigned char*>(packed);
    auto* d = reinterpret_cast<unsigned char*>(out.data());
    for (int g = 0; g < kFullGroups; ++g, p += 8, d += 7) {
        const unsigned head = p[0];
        for (int n = 0; n < 7; ++n) d[n] = static_cast<unsigned char>((p[1 + n] & 0x7F) | (((head >> n) & 1u) << 7));
    }
    // Of the last group only its first data byte belongs to the block; the
    // fill bytes are dropped whatever they hold.
    d[0] = static_cast<unsigned char>((p[1] & 0x7F) | ((p[0] & 1u) << 7));
    static_assert(kFullGroups * 7 + 1 == BlockSize && kGroups * 8 == PackedSize);
    return out;
}

QByteArray UnPackData(const QByteArray& message) {
    if (message.size() == EditDumpSize) return UnPackBlock(message.constData() + EditDumpOffset, PackedSize);
    if (message.size() == ProgramDumpSize) return UnPackBlock(message.constData() + ProgramDumpOffset, PackedSize);
    return {};
}

}  // namespace KLR_Zip
