#pragma once
// Flags of the MIDI transport that many parts read: the platform road (echo
// suppression GONOT and its guard live in base/Declarations.h), and the
// table of control-change names.

#include "base/Declarations.h"

#include <QString>
#include <array>

namespace Declarations {
// The platform road: true the packet road (short SysEx whole, long SysEx in
// 3- or 12-byte chunks), false the long-message road (128-byte chunks).
// Start-up sets it true on every platform.
inline bool MACX = true;

// Start-up: fills Declaration_Module::CCCol.
void LoadLabels();
void LoadCCLabels();
}  // namespace Declarations

namespace Declaration_Module {
// The names of the 128 control-change numbers, filled once at start-up.
inline std::array<QString, 128> CCCol{};
}  // namespace Declaration_Module
