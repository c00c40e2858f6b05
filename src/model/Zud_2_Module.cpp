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
// The catalogue as before it is built.
StateReset::Entry resetCatalogue{
    "Zud_2_Module",
    StateReset::restoreInitial(Zud_2_Module::ParV, Zud_2_Module::PAMP, Zud_2_Module::VolCntr, Zud_2_Module::SeqPlayCntr,
                               Zud_2_Module::SeqRecCntr, Zud_2_Module::HoldCntr, Zud_2_Module::FactCntr,
                               Zud_2_Module::BankCntr, Zud_2_Module::ProgCntr)};
}  // namespace
