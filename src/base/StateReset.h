#pragma once
// Module state that can be put back as it was at start. Every module that
// keeps state between calls registers a reset (usually from a static
// initialiser in its .cpp); the test listener runs them all before each
// case, so a test program also passes when all its cases run in one process.

#include <functional>
#include <memory>
#include <tuple>

namespace StateReset {

// Adds a reset; `order` sorts them (lower first), same order by registration.
void add(const char* name, std::function<void()> reset, int order = 0);
// Runs every registered reset.
void resetAll();

// Registers at static-initialisation time:
//     static StateReset::Entry resetMe{"Library", [] { ... }};
struct Entry {
    Entry(const char* name, std::function<void()> reset, int order = 0) { add(name, std::move(reset), order); }
};

// A reset that puts each variable back to the value it holds now. Made from
// a static initialiser placed after the variables' definitions, it keeps
// their initial values:
//     static StateReset::Entry resetMe{"Module", StateReset::restoreInitial(A, B, C)};
template <class... T>
std::function<void()> restoreInitial(T&... vars) {
    auto saved = std::make_shared<std::tuple<T...>>(vars...);
    return [saved, &vars...] { std::tie(vars...) = *saved; };
}

}  // namespace StateReset
