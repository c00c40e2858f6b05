#pragma once
// A first-in first-out list of (number, value) pairs: the received NRPNs and
// the received control changes wait here until they are applied.

#include <array>

class ColClass {
public:
    static constexpr int kSlots = 2001;

    std::array<int, kSlots> A{};  // numbers; A[0] is the oldest
    std::array<int, kSlots> B{};  // values, in step with A
    int Count = 0;

    // Appends a pair; a pair that finds the list full is dropped (false).
    bool Add(int number, int value);
    // Drops the oldest pair; nothing when empty.
    void Remove();
};
