// The morph graph's columns and colours, and the parameter picker menu:
// what the generator reads and decides; the windows paint it.
#include "generators/GeneratParClass.h"

#include "model/Declaration_Module.h"
#include "model/ZERU_5_Module.h"
#include "model/Zud_2_Module.h"

namespace {

constexpr unsigned kSectionColours[32] = {
    0xFFFFFF, 0x11EEE9, 0xEDCE96, 0xFF8000, 0xFFFF00, 0x00FFFF, 0x00FF40, 0xFD93BB, 0xFF8040, 0xC0C0C0, 0x20B7FF,
    0xFFA54A, 0x35FF35, 0xFF9DCE, 0x9F9FFF, 0xC2BFF0, 0xF0F000, 0xCCCCFF, 0xDDEEEA, 0xC0C0C0, 0xC0C0C0, 0x11EEE9,
    0xEDCE96, 0xFF8000, 0xFFFF00, 0x00FFFF, 0x00FF40, 0xFD93BB, 0xFF8040, 0xC0C0C0, 0x20B7FF, 0xFFA54A};

// The graph's scale is 0-127 from the top edge.
constexpr int kPlotMax = 127;

// A value as the graph plots it. The 16-bit parameters are scaled from their
// whole value: their low byte alone would jump back to the top at every 256.
int plotted(const QRN_program& p, int offset, int max) {
    int whole = -1;
    if (offset == 2) whole = p.get_PitchFine_1();
    if (offset == 3) whole = p.get_PitchFine_2();
    if (offset == 27) whole = p.get_CutOff();
    if (whole >= 0) return max > 0 ? qBound(0, int(qint64(whole) * kPlotMax / max), kPlotMax) : 0;
    const int byte = p.byteAt(offset);
    return max < 128 ? byte : byte / 2;
}

// The picker menu's groups, top to bottom; the key split, miscellaneous
// and name groups are left out.
constexpr int kMenuGroups[] = {2, 3, 4, 1, 5, 10, 6, 7, 8, 9, 11, 12, 20, 19, 15, 13, 14, 17};
constexpr int kMenuGroupCount = 21;
// "NONE" travels under a tag of its own: the menu answers -1 when dismissed.
constexpr int kNoneTag = 9999;

}  // namespace

void GeneratParClass::mh_InitializeMe(int left, int top, int width, int height) {
    mh_Left = left;
    mh_Top = top;
    mh_Width = width;
    mh_Height = height;
    mh_Kolory.fill(0);
    for (int i = 0; i < 32; ++i) mh_Kolory[size_t(i)] = kSectionColours[i];
    for (unsigned i = 32; i < 128; ++i) mh_Kolory[i] = (2 * i) << 16 | (2 * i) << 8 | (256 - 2 * i);
}

bool GeneratParClass::mh_SetColumns(int step) {
    mh_Par_G.clear();
    mh_Par_MA.clear();
    mh_Par_DA.clear();
    mh_Par_RA.clear();
    const auto& table = MorpherModule::state().Morphers;
    if (step < 0 || step >= kMorphSteps || !table[size_t(step)] || !MOM_D12 || !DAD_D12) {
        mh_SetParams();
        return false;
    }
    const QRN_program& s = *table[size_t(step)];
    for (int k = 0; k <= GenPar_Count; ++k) {
        if (isExcluded(k)) continue;
        const int m = GenPar_Inx[size_t(k)];
        const QrNVirCont& e = Zud_2_Module::ParV[size_t(m)];
        mh_Par_G.push_back(e.Section());
        mh_Par_MA.push_back(plotted(*MOM_D12, m, e.Max()));
        mh_Par_DA.push_back(plotted(*DAD_D12, m, e.Max()));
        mh_Par_RA.push_back(plotted(s, m, e.Max()));
    }
    mh_SetParams();
    return true;
}

void GeneratParClass::mh_SetParams() {
    const int columns = int(mh_Par_MA.size());
    mh_Par_End = columns - 1;
    // Every column inside the width, the last one included.
    mh_Spacer = columns > 0 ? float(double(mh_Width) / double(columns)) : 0.0f;
}

unsigned GeneratParClass::mh_Colour(int column) const {
    const int section = mh_Par_G[size_t(column)];
    return section >= 0 && section < int(mh_Kolory.size()) ? mh_Kolory[size_t(section)] : 0;
}

std::vector<Seams::MenuItem> GeneratParClass::padMenu() const {
    std::vector<Seams::MenuItem> groups(kMenuGroupCount);
    for (int g = 0; g < kMenuGroupCount; ++g) groups[size_t(g)].text = ZERU_5_Module::ParGroupName(g);
    for (int s = 0; s <= GenPar_Count; ++s) {
        const QrNVirCont& e = Zud_2_Module::ParV[size_t(GenPar_Inx[size_t(s)])];
        // A slot of a group without a submenu is not offered.
        if (e.Group() < 0 || e.Group() >= kMenuGroupCount) continue;
        Seams::MenuItem item;
        item.text = e.get_Label();
        item.tag = s;
        groups[size_t(e.Group())].children.push_back(item);
    }
    std::vector<Seams::MenuItem> root;
    Seams::MenuItem none;
    none.text = QStringLiteral("NONE");
    none.tag = kNoneTag;
    root.push_back(none);
    for (int g : kMenuGroups) root.push_back(groups[size_t(g)]);
    return root;
}

int GeneratParClass::Pad_Pop(int /*x*/, int /*y*/) {
    Declaration_Module::BaseMenu = padMenu();
    const int tag = Seams::menus().popup(Declaration_Module::BaseMenu);
    if (tag == kNoneTag) return -1;
    if (tag < 0 || tag > GenPar_Count) return kPadDismissed;
    return tag;
}
