#include "model/KLR_Zip.h"

#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace KLR_Zip {
namespace {
constexpr int kGroups = 586;
constexpr int kFullGroups = 585;  // groups 0-584 carry seven data bytes each

// One group at a time as a 64-bit word (little-endian hosts): seven data bytes
// in the low 56 bits. Multiplying by these constants moves each group's seven
// bit-7s into one head byte and back; the shifted copies never overlap, so no
// carry disturbs the result.
constexpr uint64_t kLow7 = 0x007F7F7F7F7F7F7FULL;
constexpr uint64_t kHigh1 = 0x0001010101010101ULL;        // bit 7 of each, shifted down
constexpr uint64_t kGather = 0x0102040810204000ULL;       // bit 8n -> bit 56 + n
constexpr uint64_t kSpread = 0x0000040810204081ULL << 7;  // bit n -> bit 8n + 7
constexpr uint64_t kBit7s = 0x0080808080808080ULL;
constexpr bool kWordWise = std::endian::native == std::endian::little;

uint64_t load(const unsigned char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}
void store(unsigned char* p, uint64_t w) { std::memcpy(p, &w, 8); }

// Four groups per step with AVX2 where the processor has it: 584 of the 585
// full groups, the last full group and the tail then go the word-wise way.
constexpr int kVectorGroups = 584;

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZERU5_HAVE_AVX2_KERNELS 1
__attribute__((target("avx2"))) void packGroupsAvx2(const unsigned char* in, unsigned char* p) {
    // Per 128-bit lane: two groups, a zero where each head byte goes.
    const __m256i spreadData = _mm256_setr_epi8(-128, 0, 1, 2, 3, 4, 5, 6, -128, 7, 8, 9, 10, 11, 12, 13,  //
                                                -128, 0, 1, 2, 3, 4, 5, 6, -128, 7, 8, 9, 10, 11, 12, 13);
    const __m256i placeHeads = _mm256_setr_epi8(0, -128, -128, -128, -128, -128, -128, -128,  //
                                                1, -128, -128, -128, -128, -128, -128, -128,  //
                                                2, -128, -128, -128, -128, -128, -128, -128,  //
                                                3, -128, -128, -128, -128, -128, -128, -128);
    const __m256i low7 = _mm256_set1_epi8(0x7F);
    for (int g = 0; g < kVectorGroups; g += 4, in += 28, p += 32) {
        // Reads 16 bytes at in + 14: at most up to byte 4089 of the block.
        const __m256i v =
            _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in))),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 14)), 1);
        const __m256i laid = _mm256_shuffle_epi8(v, spreadData);
        // Bits 8g+1..8g+7 of the mask are group g's bit-7s: byte g of heads.
        const uint32_t heads = (uint32_t(_mm256_movemask_epi8(laid)) >> 1) & 0x7F7F7F7Fu;
        const __m256i h = _mm256_shuffle_epi8(_mm256_set1_epi32(int(heads)), placeHeads);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_or_si256(_mm256_and_si256(laid, low7), h));
    }
}

__attribute__((target("avx2"))) void unpackGroupsAvx2(const unsigned char* p, unsigned char* d) {
    const __m256i headEverywhere = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, 8,  //
                                                    0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, 8);
    // Byte j of a group (1-7) takes bit j-1 of its head; byte 0 is dropped.
    const __m256i bitOf = _mm256_setr_epi8(0, 1, 2, 4, 8, 16, 32, 64, 0, 1, 2, 4, 8, 16, 32, 64,  //
                                           0, 1, 2, 4, 8, 16, 32, 64, 0, 1, 2, 4, 8, 16, 32, 64);
    const __m256i squeeze = _mm256_setr_epi8(1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, -128, -128,  //
                                             1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, -128, -128);
    const __m256i low7 = _mm256_set1_epi8(0x7F);
    const __m256i bit7 = _mm256_set1_epi8(char(0x80));
    for (int g = 0; g < kVectorGroups; g += 4, p += 32, d += 28) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i heads = _mm256_shuffle_epi8(v, headEverywhere);
        const __m256i set = _mm256_cmpeq_epi8(_mm256_and_si256(heads, bitOf), bitOf);
        const __m256i bytes = _mm256_or_si256(_mm256_and_si256(v, low7), _mm256_and_si256(set, bit7));
        const __m256i packed = _mm256_shuffle_epi8(bytes, squeeze);
        // Two 16-byte stores of 14 bytes each; the two spare bytes of each are
        // overwritten by the next store (the last by the word-wise tail).
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm256_castsi256_si128(packed));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 14), _mm256_extracti128_si256(packed, 1));
    }
}

bool cpuHasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

bool g_vectorKernels = true;
}  // namespace

void setVectorKernels(bool on) { g_vectorKernels = on; }

QByteArray PackData(const QByteArray& block) {
    if (block.size() != BlockSize) return {};
    QByteArray out(PackedSize, Qt::Uninitialized);
    const auto* in = reinterpret_cast<const unsigned char*>(block.constData());
    auto* p = reinterpret_cast<unsigned char*>(out.data());
    if constexpr (kWordWise) {
        int g = 0;
#ifdef ZERU5_HAVE_AVX2_KERNELS
        if (g_vectorKernels && cpuHasAvx2()) {
            packGroupsAvx2(in, p);
            g = kVectorGroups;
            in += 7 * kVectorGroups;
            p += 8 * kVectorGroups;
        }
#endif
        // Each load takes eight bytes and uses seven; the last full group's
        // eighth byte is data byte 4095, still inside the block.
        for (; g < kFullGroups; ++g, in += 7, p += 8) {
            const uint64_t w = load(in);
            const uint64_t head = (((w >> 7) & kHigh1) * kGather) >> 56;
            store(p, ((w & kLow7) << 8) | head);
        }
    } else {
        for (int g = 0; g < kFullGroups; ++g, in += 7, p += 8) {
            unsigned head = 0;
            for (int n = 0; n < 7; ++n) {
                head |= unsigned(in[n] >> 7) << n;
                p[1 + n] = in[n] & 0x7F;
            }
            p[0] = static_cast<unsigned char>(head);
        }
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
    if constexpr (kWordWise) {
        int g = 0;
#ifdef ZERU5_HAVE_AVX2_KERNELS
        if (g_vectorKernels && cpuHasAvx2()) {
            unpackGroupsAvx2(p, d);
            g = kVectorGroups;
            p += 8 * kVectorGroups;
            d += 7 * kVectorGroups;
        }
#endif
        // Each store writes eight bytes for seven; the extra byte is the next
        // group's first, written again by that group (the last by the tail).
        for (; g < kFullGroups; ++g, p += 8, d += 7) {
            const uint64_t w = load(p);
            const uint64_t bits = ((w & 0x7F) * kSpread) & kBit7s;
            store(d, ((w >> 8) & kLow7) | bits);
        }
    } else {
        for (int g = 0; g < kFullGroups; ++g, p += 8, d += 7) {
            const unsigned head = p[0];
            for (int n = 0; n < 7; ++n)
                d[n] = static_cast<unsigned char>((p[1 + n] & 0x7F) | (((head >> n) & 1u) << 7));
        }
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
