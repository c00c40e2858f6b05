#pragma once
// What the bank manager's source files share: the library and the bank the
// window shows.

#include "library/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "midi/Program_Module.h"

namespace BankManagerParts {

inline Library_Class* lib() { return NewLibrary_Module::PLIB.get(); }
inline int bank() { return Program_Module::Cur_SBn; }
inline int currentCat() { return lib() ? lib()->Current_Cat : 0; }

}  // namespace BankManagerParts
