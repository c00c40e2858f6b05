// The two LFOs, in the keyboard's and the module's panel layout, and the
// sixteen slots of the modulation matrix.

#include "model/ZERU_5_Module.h"
#include "model/Zud_2_Module.h"

namespace ZERU_5_Module {

namespace {
// Where a cell of the LFO table holds two values, K is the keyboard's and M
// the module's; every LFO 2 control sits half the panel's width (315) right
// of its LFO 1 partner.
struct LfoRow {
    int index;
    const char* labelK;
    const char* labelM;
    int section, leftK, leftM, topK, topM, widthK, widthM, height, min, max, kind, display, nrpn, group;
    const char* altLabel;
};

// clang-format off
// {index, label K, label M, section, left K, left M, top K, top M, width K, width M, height, min, max, kind, display, nrpn, group, altLabel}
constexpr LfoRow kLfo[] = {
    {63, "FREQUENCY", "FREQUENCY", 12, 53, 100, 52, 52, 72, 72, 56, 0, 255, 3, 0, 61, 13, "LFO 1 FREQUENCY"},
    {64, "FREQUENCY", "FREQUENCY", 12, 368, 415, 52, 52, 72, 72, 56, 0, 255, 3, 0, 68, 14, "LFO 2 FREQUENCY"},
    {65, "AMOUNT", "AMOUNT", 12, 138, 100, 52, 137, 72, 72, 56, 0, 254, 3, 21, 62, 13, "LFO 1 AMOUNT"},
    {66, "AMOUNT", "AMOUNT", 12, 453, 415, 52, 137, 72, 72, 56, 0, 254, 3, 21, 69, 14, "LFO 2 AMOUNT"},
    {67, "SHAPE", "SHAPE", 12, 13, 262, 37, 44, 40, 30, 100, 0, 4, 40, 11, 63, 13, "LFO 1 SHAPE"},
    {68, "SHAPE", "SHAPE", 12, 328, 577, 37, 44, 40, 30, 100, 0, 4, 40, 11, 70, 14, "LFO 2 SHAPE"},
    {69, "CLK SYNC", "SYNC", 12, 74, 10, 151, 64, 60, 80, 21, 0, 1, 101, 12, 64, 13, "LFO 1 CLOCK SYNC"},
    {70, "CLK SYNC", "SYNC", 12, 389, 325, 151, 64, 60, 80, 21, 0, 1, 101, 12, 71, 14, "LFO 2 CLOCK SYNC"},
    {71, "DESTINATION", "DESTINATION", 12, 176, 10, 151, 151, 80, 80, 20, 0, 55, 0, 7, 67, 13, "LFO 1 DESTINATION"},
    {72, "DESTINATION", "DESTINATION", 12, 491, 325, 151, 151, 80, 80, 20, 0, 55, 0, 7, 74, 14, "LFO 2 DESTINATION"},
    {73, "FREQUENCY", "FREQUENCY", 12, 53, 100, 52, 52, 72, 72, 56, 0, 15, 3, 10, 65, 13, "LFO 1 FREQUENCY SYNC"},
    {74, "FREQUENCY", "FREQUENCY", 12, 368, 415, 52, 52, 72, 72, 56, 0, 15, 3, 10, 72, 14, "LFO 2  FREQUENCY SYNC"},
    {75, "RESET", "RESET", 12, 14, 198, 151, 151, 60, 60, 21, 0, 1, 101, 12, 66, 13, "LFO 1 RESET"},
    {76, "RESET", "RESET", 12, 329, 513, 151, 151, 60, 60, 21, 0, 1, 101, 12, 73, 14, "LFO 2 RESET"},
    {77, "SLEW", "SLEW", 12, 222, 198, 52, 52, 72, 60, 56, 0, 127, 3, 477, 127, 13, "LFO 1 SLEW"},
    {78, "SLEW", "SLEW", 12, 537, 513, 52, 52, 72, 60, 56, 0, 127, 3, 477, 128, 14, "LFO 2 SLEW"},
};
// clang-format on

// The row of an LFO control in one form.
ParRow lfoRow(const LfoRow& r, bool keyboard) {
    return ParRow{r.index,
                  keyboard ? r.labelK : r.labelM,
                  r.section,
                  keyboard ? r.leftK : r.leftM,
                  keyboard ? r.topK : r.topM,
                  keyboard ? r.widthK : r.widthM,
                  r.height,
                  r.min,
                  r.max,
                  r.kind,
                  r.display,
                  r.nrpn,
                  r.group,
                  r.altLabel,
                  true};
}

// Each control's face as the form's row describes it; the scaled rectangle
// keeps its zoom until the panel scales it again.
void layOutLfo(bool keyboard, std::initializer_list<int> order) {
    for (int index : order)
        for (const LfoRow& r : kLfo) {
            if (r.index != index) continue;
            ParDesc form = Zud_2_Module::description(index);
            initializeRow(form, lfoRow(r, keyboard));
            ParFace& f = Zud_2_Module::face(index);
            const float zoom = f.ScaleP;
            f = ParFace::of(form);
            f.ScaleP = zoom;
        }
}

constexpr int kModSlots = 16;
constexpr int kSlotsPerRow = 8;
constexpr int kSlotStep = 134;
constexpr int kLowerRowY = 200;
}  // namespace

void describeLfo(Descriptions& d) {
    for (const LfoRow& r : kLfo) initializeRow(d[size_t(r.index)], lfoRow(r, true));
}

void prep_LFO_K() { layOutLfo(true, {69, 70, 63, 73, 64, 74, 65, 66, 67, 68, 71, 72, 75, 76, 77, 78}); }

void prep_LFO_M() { layOutLfo(false, {69, 70, 63, 64, 73, 74, 65, 66, 67, 68, 71, 72, 75, 76, 77, 78}); }

void prep_MOD(Descriptions& d) {
    int x = 10;
    int y = 0;
    for (int i = 0; i < kModSlots; ++i) {
        const QString slot = QStringLiteral("MOD ") + QString::number(i + 1);
        ParDesc& source = d[size_t(109 + i)];
        source.InitializeMe(109 + i, 13, QStringLiteral("SOURCE"), x, y + 54, 100, 20, 0, 19, 0, 17, 77 + i);
        source.altLabel = slot + QStringLiteral(" SOURCE");
        source.Group = 17;
        ParDesc& amount = d[size_t(125 + i)];
        amount.InitializeMe(125 + i, 13, QStringLiteral("AMOUNT"), x + 20, y + 96, 63, 56, 0, 254, 3, 21, 93 + i);
        amount.altLabel = slot + QStringLiteral(" AMOUNT");
        amount.Group = 17;
        ParDesc& dest = d[size_t(157 + i)];
        dest.InitializeMe(157 + i, 13, QStringLiteral(" DESTINATION"), x, y + 166, 100, 20, 0, 55, 0, 7, 109 + i);
        dest.altLabel = slot + QStringLiteral(" DESTINATION");
        dest.Group = 17;
        x += kSlotStep;
        if (i == kSlotsPerRow - 1) {
            y = kLowerRowY;
            x = 10;
        }
    }
}

}  // namespace ZERU_5_Module
