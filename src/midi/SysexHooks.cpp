#include "midi/SysexHooks.h"
#include "base/StateReset.h"

#include "app/Declaration_Module.h"

void SysexHooks::resetModel(int model) {
    // Without the catalogue the least a model switch must do is remember the form.
    ModelSelect::MODEL_ID = model;
}

namespace Sysex {
namespace {
std::shared_ptr<SysexHooks> g_hooks;
}
SysexHooks& hooks() {
    if (!g_hooks) g_hooks = std::make_shared<SysexHooks>();
    return *g_hooks;
}
void install(std::shared_ptr<SysexHooks> hooks) { g_hooks = std::move(hooks); }
}  // namespace Sysex

namespace {
StateReset::Entry resetHooks{"SysexHooks", [] { Sysex::install(nullptr); }};
}  // namespace
