#pragma once
// Calls a link (a std::function or anything testable for being set) only when
// it is set: an empty link means nobody listens, which is not an error.

#include <utility>

namespace Callback {

template <typename F, typename... Args>
void call(const F& f, Args&&... args) {
    if (f) f(std::forward<Args>(args)...);
}

}  // namespace Callback
