#pragma once
// What the phantom banks window's source files share: the store it shows.

#include "banks/PhantomClass.h"

namespace PhanSndParts {

inline PhantomClass* store() { return FileH::PhC.get(); }

}  // namespace PhanSndParts
