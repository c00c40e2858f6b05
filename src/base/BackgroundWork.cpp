/*
 * One process-wide State, made on first use, holds the cancel flag, the test's read hook and each
 * module's way to wait for its workers. A Joiner adds its wait to the list when it is made, and
 * finish sets the flag before running every wait, in the order the joiners were made. The reset
 * between tests waits first and only then clears the flag.
 */
#include "base/BackgroundWork.h"

#include "base/StateReset.h"

#include <atomic>
#include <utility>
#include <vector>

namespace BackgroundWork {
namespace {
struct State {
    std::atomic<bool> cancelled{false};
    std::function<void()> readHook;
    std::vector<std::pair<const char*, std::function<void()>>> joiners;

    void init() {}
    // Between tests: every worker joined, and work may start again.
    void reset() {
        joinAll();
        readHook = nullptr;
        cancelled = false;
    }
    void joinAll() {
        for (const auto& [name, join] : joiners) join();
    }
};

State& state() {
    static State work;
    return work;
}

const StateReset::Entry resetState{"BackgroundWork", [] { state().reset(); }};
}  // namespace

// The acquire load pairs with the release store in cancel.
bool cancelled() { return state().cancelled.load(std::memory_order_acquire); }

void beforeRead() {
    if (state().readHook) state().readHook();
}

void cancel() { state().cancelled.store(true, std::memory_order_release); }

void finish() {
    cancel();
    state().joinAll();
}

Joiner::Joiner(const char* name, std::function<void()> join) { state().joiners.emplace_back(name, std::move(join)); }

void setReadHook(std::function<void()> hook) { state().readHook = std::move(hook); }

}  // namespace BackgroundWork
