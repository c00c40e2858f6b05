/*
 * Builds the slot-to-parameter table once, on first use, and answers lookups from it.
 */
#include "model/GeneratorSlots.h"

namespace GeneratorSlots {

const std::array<int, kSlots>& GenPar_Inx() {
    static const std::array<int, kSlots> table = [] {
        std::array<int, kSlots> t{};
        // Slots 0-69 take these 70 indices in order.
        constexpr int kFirst[] = {34, 0,  1,  2,  3,  6,   7,   12, 10, 11, 23,  24,  25,  26, 177, 18, 17, 8,
                                  9,  27, 29, 30, 31, 107, 100, 89, 92, 95, 98,  83,  178, 90, 93,  96, 99, 179,
                                  84, 45, 46, 48, 47, 49,  50,  51, 54, 56, 57,  58,  59,  60, 43,  63, 65, 67,
                                  69, 71, 75, 64, 66, 68,  70,  73, 76, 35, 174, 175, 36,  37, 21,  22};
        int s = 0;
        for (int p : kFirst) t[size_t(s++)] = p;
        // Sixteen triples of the sequencer's lanes.
        for (int i = 0; i < 16; ++i) {
            // Slot 70+3i holds 109+i, then 125+i, then 157+i: i=2 fills slots 76-78 with 111, 127
            // and 159; the 48 lane slots end at 117.
            t[size_t(s++)] = 109 + i;
            t[size_t(s++)] = 125 + i;
            t[size_t(s++)] = 157 + i;
        }
        // Slots 118-125 take these eight, and the name bytes then fill 126-145, 146 in all.
        for (int p : {173, 222, 218, 219, 223, 220, 221, 44}) t[size_t(s++)] = p;
        // The program name's characters.
        for (int p = 195; p <= 214; ++p) t[size_t(s++)] = p;
        return t;
    }();
    return table;
}

// -1 for any slot outside 0-145, such as 146.
int parameterOf(int slot) { return slot >= 0 && slot < kSlots ? GenPar_Inx()[size_t(slot)] : -1; }

}  // namespace GeneratorSlots
