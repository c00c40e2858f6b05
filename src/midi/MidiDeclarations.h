#pragma once
// The table of control-change names. The platform road is
// MidiTransport::state().MACX; echo suppression GONOT and its guard live in
// base/Declarations.h.

#include "base/Declarations.h"
#include "midi/MidiTransport.h"

#include <QString>
#include <array>

namespace Declarations {
// Start-up: fills Declaration_Module::CCCol.
void LoadLabels();
void LoadCCLabels();
}  // namespace Declarations

namespace Declaration_Module {
// The names of the 128 control-change numbers, filled once at start-up.
inline std::array<QString, 128> CCCol{};
}  // namespace Declaration_Module
