/*
 * Holds one process-wide hooks object, made with empty defaults on first use; install replaces it,
 * and the state reset installs null.
 */
#include "base/ViewHooks.h"
#include "base/StateReset.h"

namespace View {
namespace {
std::shared_ptr<ViewHooks> g_hooks;
}
ViewHooks& hooks() {
    if (!g_hooks) g_hooks = std::make_shared<ViewHooks>();
    return *g_hooks;
}
void install(std::shared_ptr<ViewHooks> hooks) { g_hooks = std::move(hooks); }
}  // namespace View

namespace {
StateReset::Entry resetHooks{"ViewHooks", [] { View::install(nullptr); }};
}  // namespace
