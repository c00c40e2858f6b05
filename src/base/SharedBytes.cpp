#include "base/SharedBytes.h"

#include <mutex>
#include <vector>

namespace SharedBytes {
namespace {

// What is kept for the run is never let go, not even by a state reset: a
// program cut from it may be held by anyone until the process ends.
struct Kept {
    std::mutex lock;
    std::vector<QByteArrayView> ranges;
    std::vector<std::shared_ptr<const void>> keepers;
};

// Never destroyed, so that the bytes stay valid through the static
// destructors too.
Kept& kept() {
    static Kept* k = new Kept;
    return *k;
}

}  // namespace

void keptForTheRun(QByteArrayView bytes, std::shared_ptr<const void> keeper) {
    Kept& k = kept();
    const std::lock_guard<std::mutex> hold(k.lock);
    k.ranges.push_back(bytes);
    if (keeper) k.keepers.push_back(std::move(keeper));
}

bool isKeptForTheRun(QByteArrayView part) {
    if (part.isNull()) return false;
    Kept& k = kept();
    const std::lock_guard<std::mutex> hold(k.lock);
    for (const QByteArrayView& r : k.ranges)
        if (part.data() >= r.data() && part.data() + part.size() <= r.data() + r.size()) return true;
    return false;
}

}  // namespace SharedBytes
