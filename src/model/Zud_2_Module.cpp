#include "model/Zud_2_Module.h"
#include "base/StateReset.h"

#include "model/ZERU_5_Module.h"

namespace Zud_2_Module {

void Load_D12_Parameters() {
    for (int i = 0; i < ParameterCount; ++i) {
        ParV[i] = QrNVirCont{};
        PAMP[i] = -1;
    }
    ZERU_5_Module::ConstructPar();
    for (int j = 0; j < ParameterCount; ++j) {
        const int n = ParV[j].NRPN;
        if (n > 0 && n < TableSize) PAMP[n] = j;
    }
    PAMP[0] = TempoIndex;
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
// The catalogue as before it is built. The table is put back to fresh
// entries rather than to a copy taken at start: a copy of the whole table
// would cost every launch a large allocation it never uses.
StateReset::Entry resetCatalogue{"Zud_2_Module", [] {
                                     using namespace Zud_2_Module;
                                     for (auto& entry : ParV) entry = QrNVirCont{};
                                     PAMP.fill(-1);
                                     VolCntr = SeqPlayCntr = SeqRecCntr = HoldCntr = FactCntr = BankCntr = nullptr;
                                     ProgCntr.fill(nullptr);
                                 }};
}  // namespace
