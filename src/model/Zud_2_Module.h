#pragma once
// The parameter table and the NRPN map, built once at start-up.
//
//   Load_D12_Parameters: fresh descriptions 0-4095, PAMP -1
//     -> ZERU_5_Module::ConstructPar describes the entries section by section
//     -> every face starts as its description says; the LFO layout places
//        the LFO controls for the model
//     -> PAMP[NRPN] = index for every entry with an NRPN above 0, ascending,
//        so a number carried by two entries ends with the higher index
//     -> PAMP[0] = 173 (the tempo, whose NRPN is 0)
//
// The arrays are indexed directly: a control finds its NRPN in its
// description, a received NRPN finds its entry through PAMP, neither with a
// search. The descriptions are read-only once built; what changes while the
// editor runs is in the faces, and each control keeps its own gestures.

#include "model/QrNVirCont.h"

#include <array>
#include <functional>
#include <memory>

namespace Zud_2_Module {

inline constexpr int TableSize = 4097;  // indices 0-4096; 4096 holds no parameter
inline constexpr int ParameterCount = 4096;
inline constexpr int TempoIndex = 173;

using Table = std::array<QrNVirCont, TableSize>;
using Descriptions = std::array<ParDesc, TableSize>;
using Faces = std::array<ParFace, TableSize>;

// Every parameter index's description, constant once the catalogue is built;
// index 0-4096, anything else is a programming error.
const ParDesc& description(int index);
const Descriptions& descriptions();
// What each parameter shows now: range, caption, visibility, place, value.
ParFace& face(int index);
Faces& faces();

// The editor panels' control of every parameter index (the byte offset in
// the program block), each with its own gesture state. The objects never
// move, so a panel may keep a pointer to its control. Numbered by the
// compiler, so no start-up code touches them.
struct Controls : Table {
    constexpr Controls() : Table{} {
        for (int i = 0; i < TableSize; ++i) (*this)[size_t(i)].xIndex = i;
    }
};
inline constinit Controls ParV{};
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

// The catalogue's build: the descriptions of ConstructPar, the faces as they
// describe, the LFO placed for the model, PAMP.
void Load_D12_Parameters();
// A build with `describe` in place of the catalogue's routines (a test's or
// a benchmark's own catalogue): it is handed the table as it stands, and the
// faces and PAMP then follow what it describes.
void buildCatalogue(const std::function<void(Descriptions&)>& describe);

// Bounds-checked access for callers holding an index or a number from outside.
QrNVirCont* entryAt(int index);  // the panel control; null outside 0-4095
int parameterForNrpn(int nrpn);  // -1 outside 0-4095 or where none

}  // namespace Zud_2_Module
