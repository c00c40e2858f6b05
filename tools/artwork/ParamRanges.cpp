#include "ParamRanges.h"

#include "model/Zud_2_Module.h"

namespace ParamRanges {

void ensureCatalogue() {
    // Built once, on first use: the catalogue of the editor is the one source of the ranges.
    static const bool built = [] {
        Zud_2_Module::Load_D12_Parameters();
        return true;
    }();
    (void)built;
}

Range of(int index) {
    ensureCatalogue();
    const QrNVirCont* entry = Zud_2_Module::entryAt(index);
    return entry ? Range{entry->Min(), entry->Max()} : Range{};
}

bool isHighByte(int index) {
    for (const auto& p : kWidePairs)
        if (p[1] == index) return true;
    return false;
}

int highByteOf(int lowIndex) {
    for (const auto& p : kWidePairs)
        if (p[0] == lowIndex) return p[1];
    return -1;
}

}  // namespace ParamRanges
