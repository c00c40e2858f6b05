#pragma once
// The value range of every byte of the program block, as the generated
// programs must respect it. A 16-bit value (pitch 1 and 2, cutoff) is held as
// a low byte plus 256 x a high byte; its range applies to the whole value,
// and the high byte has no range of its own.

#include <array>

namespace ParamRanges {

struct Range {
    int min = 0;
    int max = 0;
};

// Builds the editor's parameter catalogue once; safe to call again.
void ensureCatalogue();

// Range of the parameter at a byte index 0-4095, from the editor's parameter
// catalogue (Min..Max of its entry); bytes that carry no parameter have 0..0.
Range of(int index);

// The 16-bit pairs: low byte index and high byte index.
inline constexpr std::array<std::array<int, 2>, 3> kWidePairs{{{2, 4}, {3, 5}, {27, 28}}};
bool isHighByte(int index);
int highByteOf(int lowIndex);  // -1 when the index is no low byte of a pair

}  // namespace ParamRanges
