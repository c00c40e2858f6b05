#pragma once
// The parameter table and the NRPN map, built once at start-up.
//
//   Load_D12_Parameters: fresh entries 0-4095, PAMP -1
//     -> ZERU_5_Module::ConstructPar fills the entries section by section
//     -> PAMP[NRPN] = index for every entry with an NRPN above 0, ascending,
//        so a number carried by two entries ends with the higher index
//     -> PAMP[0] = 173 (the tempo, whose NRPN is 0)
//
// Both arrays are indexed directly: a control finds its NRPN in its entry,
// a received NRPN finds its entry through PAMP, neither with a search.

#include "model/QrNVirCont.h"

#include <array>
#include <memory>

namespace Zud_2_Module {

inline constexpr int TableSize = 4097;  // indices 0-4096; 4096 holds no parameter
inline constexpr int ParameterCount = 4096;
inline constexpr int TempoIndex = 173;

using Table = std::array<QrNVirCont, TableSize>;
// One entry per parameter index (the byte offset in the program block). The
// objects never move, so a control may keep a pointer to its entry. Held in
// the executable's initialised data, so no start-up code builds it.
constinit inline Table ParV{};
// NRPN number -> parameter index, -1 where no entry carries the number.
inline std::array<int, TableSize> PAMP = [] {
    std::array<int, TableSize> a{};
    a.fill(-1);
    return a;
}();

// Front-panel controls that are not program parameters.
inline std::shared_ptr<QrNOtherCont> VolCntr;
inline std::shared_ptr<QrNOtherCont> SeqPlayCntr;
inline std::shared_ptr<QrNOtherCont> SeqRecCntr;
inline std::shared_ptr<QrNOtherCont> HoldCntr;
inline std::shared_ptr<QrNOtherCont> FactCntr;
inline std::shared_ptr<QrNOtherCont> BankCntr;
inline std::array<std::shared_ptr<QrNOtherCont>, 16> ProgCntr{};

void Load_D12_Parameters();

// Bounds-checked access for callers holding an index or a number from outside.
QrNVirCont* entryAt(int index);  // null outside 0-4095
int parameterForNrpn(int nrpn);  // -1 outside 0-4095 or where none

}  // namespace Zud_2_Module
