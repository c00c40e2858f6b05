/*
 * Keeps a list of named reset functions and runs them lowest order first, ties in registration
 * order.
 */
#include "base/StateReset.h"

#include <algorithm>
#include <vector>

namespace StateReset {
namespace {
struct Item {
    const char* name;
    std::function<void()> reset;
    int order;
};
// Function-local, so registrations from other static initialisers find it built.
std::vector<Item>& items() {
    static std::vector<Item> all;
    return all;
}
}  // namespace

void add(const char* name, std::function<void()> reset, int order) {
    items().push_back({name, std::move(reset), order});
}

void resetAll() {
    // Sorting a copy leaves the registry in registration order, and a reset that adds an entry
    // cannot disturb this loop.
    auto sorted = items();
    std::stable_sort(sorted.begin(), sorted.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
    for (auto& item : sorted)
        if (item.reset) item.reset();
}

}  // namespace StateReset
