#pragma once
// The section clipboard: one stored program per editor section 0-20. Copy
// keeps the whole block; Paste picks the section's bytes out of it. Section
// 18 (the sequencer) goes through the sequencer clipboard instead and only
// sets its flag here.

#include "model/QRN_program.h"

#include <array>

namespace Extra_FunctionsModule {
inline constexpr int SectionCount = 21;
inline std::array<ProgramPtr, SectionCount> Copy_Group{};
// True once the section has been copied; never set back.
inline std::array<bool, SectionCount> Copy_OK_GRP{};
}  // namespace Extra_FunctionsModule
