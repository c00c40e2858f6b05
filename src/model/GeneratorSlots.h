#pragma once
// The generator slots: the program parameters the sound generators (program
// genetics, morpher) and the XY pads work on, each slot standing for one
// parameter index (the parameter's byte offset in the program block).

#include <array>

namespace GeneratorSlots {

inline constexpr int kSlots = 146;
// The last slot before the program name's twenty characters.
inline constexpr int GenUsablePar_Count = 125;

// Slot -> parameter index.
const std::array<int, kSlots>& GenPar_Inx();
// The parameter index of a slot; -1 for a slot outside the table.
int parameterOf(int slot);

}  // namespace GeneratorSlots
