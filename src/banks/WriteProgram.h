#pragma once
// Writing the edit buffer into one slot of the instrument under a new name
// and category: the edit buffer takes them, the program dump goes to
// (bank, slot), and once it has left the bank mirror and its displays
// follow and the slot becomes the current program without the instrument
// being told to select it. Typed names are brought to printable ASCII first.

#include <QString>

namespace WriteProgram {

inline constexpr int kLastBank = 31;
inline constexpr int kLastSlot = 15;

// False, changing nothing, without a bank 0-31 and a slot 0-15 or on an
// output that reaches nothing (ProgramTransfer::notWrittenText); *why then
// says which.
bool toInstrument(const QString& name, int category, int bank, int slot, QString* why = nullptr);

}  // namespace WriteProgram
