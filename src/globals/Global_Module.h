#pragma once
// The instrument's global settings, by global index (0-32 used).

#include "globals/VirMainCont.h"

#include <array>
#include <memory>

namespace Global_Module {

inline constexpr int GlobalSlots = 101;  // indices 0-100

// The controls of the global panel, filled by ZERU_5_Module::ConstructMain;
// null until then.
inline std::array<std::shared_ptr<VirMainCont>, GlobalSlots> MprV{};

}  // namespace Global_Module
