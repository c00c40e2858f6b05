#include "model/Zud_2_Module.h"
#include "base/StateReset.h"

#include "model/ZERU_5_Module.h"

namespace Zud_2_Module {

namespace {
// Constant-initialised, so no start-up code builds them before the catalogue
// does. Only buildCatalogue writes the descriptions.
constinit Descriptions described{};
constinit Faces shown{};
}  // namespace

const ParDesc& description(int index) { return described[size_t(index)]; }

const Descriptions& descriptions() { return described; }

ParFace& face(int index) { return shown[size_t(index)]; }

Faces& faces() { return shown; }

void buildCatalogue(const std::function<void(Descriptions&)>& describe) {
    describe(described);
    // Most indices describe nothing: an entry is written only where it
    // changes, so the pages of the tables that hold no parameter are never
    // copied out of the program file.
    for (int i = 0; i < TableSize; ++i) {
        ParFace face = ParFace::of(described[size_t(i)]);
        if (!(shown[size_t(i)] == face)) shown[size_t(i)] = std::move(face);
    }
    PAMP.fill(-1);
    for (int j = 0; j < ParameterCount; ++j) {
        const int n = described[size_t(j)].NRPN;
        if (n > 0 && n < TableSize) PAMP[size_t(n)] = j;
    }
    PAMP[0] = TempoIndex;
}

void Load_D12_Parameters() {
    buildCatalogue([](Descriptions& d) {
        const ParDesc blank{};
        for (int i = 0; i < ParameterCount; ++i)
            if (!(d[size_t(i)] == blank)) d[size_t(i)] = blank;
        ZERU_5_Module::ConstructPar(d);
    });
    ZERU_5_Module::prep_LFO();
}

QrNVirCont* entryAt(int index) {
    if (index < 0 || index >= ParameterCount) return nullptr;
    return &ParV[index];
}

int parameterForNrpn(int nrpn) {
    if (nrpn < 0 || nrpn >= ParameterCount) return -1;
    return PAMP[nrpn];
}

}  // namespace Zud_2_Module

namespace {
// The catalogue as before it is built, and the panels' controls with no
// gesture. The tables are put back to fresh entries rather than to a copy
// taken at start: a copy of the whole table would cost every launch a large
// allocation it never uses.
StateReset::Entry resetCatalogue{"Zud_2_Module", [] {
                                     using namespace Zud_2_Module;
                                     for (auto& entry : described) entry = ParDesc{};
                                     for (auto& f : shown) f = ParFace{};
                                     for (auto& control : ParV) control = QrNVirCont(control.xIndex);
                                     PAMP.fill(-1);
                                     VolCntr = SeqPlayCntr = SeqRecCntr = HoldCntr = FactCntr = BankCntr = nullptr;
                                     ProgCntr.fill(nullptr);
                                 }};
}  // namespace
