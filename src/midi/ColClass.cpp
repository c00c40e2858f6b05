/*
 * A fixed-capacity FIFO of number/value pairs: Add writes at Count, and Remove shifts every later
 * pair down one slot.
 */
#include "midi/ColClass.h"

#include <algorithm>

bool ColClass::Add(int number, int value) {
    if (Count >= kSlots) return false;
    A[Count] = number;
    B[Count] = value;
    ++Count;
    return true;
}

void ColClass::Remove() {
    if (Count == 0) return;
    std::copy(A.begin() + 1, A.begin() + Count, A.begin());
    std::copy(B.begin() + 1, B.begin() + Count, B.begin());
    --Count;
}
