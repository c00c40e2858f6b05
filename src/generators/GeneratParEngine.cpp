// The generator's slot table, exclusions, breeding and morph steps.
//
// The Morph blends are computed in double in a fixed order and then cut to
// integers, so a product that lands just below a whole number gives the
// number below it (0 -> 100 at step 29 gives 28). This file is built with
// -ffp-contract=off: a fused multiply-add would round differently and move
// those edges.
#include "generators/GeneratParClass.h"

#include "base/StateReset.h"
#include "model/Declaration_Module.h"
#include "model/Zud_2_Module.h"

#include <cmath>
#include <memory>
#include <random>

namespace GeneratorRandom {

Draw seeded(std::uint64_t seed) {
    auto engine = std::make_shared<std::mt19937_64>(seed);
    // Our own bounded draw (rejection of the top remainder), so a seed gives
    // the same numbers whichever standard library the build uses.
    return [engine](int lo, int hi) {
        if (hi <= lo) return lo;
        const std::uint64_t span = std::uint64_t(std::int64_t(hi) - lo) + 1;
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
        std::uint64_t r;
        do r = (*engine)();
        while (r >= limit);
        return int(std::int64_t(lo) + std::int64_t(r % span));
    };
}

void State::init() {
    newGenerator = [] { return seeded((std::uint64_t(std::random_device{}()) << 32) ^ std::random_device{}()); };
}
void State::reset() { init(); }

State& state() {
    static State s;
    return s;
}

static StateReset::Entry resetRandom{"GeneratorRandom", [] { state().reset(); }};

}  // namespace GeneratorRandom

namespace MorpherModule {

void State::init() {
    Morphers.fill(nullptr);
    UseCurMph.fill(0);
}
void State::reset() { init(); }

State& state() {
    static State s;
    return s;
}

static StateReset::Entry resetMorphs{"MorpherModule", [] { state().reset(); }};

}  // namespace MorpherModule

namespace {

// The sound parameters of slots 0-69, in slot order.
constexpr int kFirstSlots[] = {34, 0,  1,  2,  3,  6,   7,   12, 10, 11, 23,  24,  25,  26, 177, 18, 17, 8,
                               9,  27, 29, 30, 31, 107, 100, 89, 92, 95, 98,  83,  178, 90, 93,  96, 99, 179,
                               84, 45, 46, 48, 47, 49,  50,  51, 54, 56, 57,  58,  59,  60, 43,  63, 65, 67,
                               69, 71, 75, 64, 66, 68,  70,  73, 76, 35, 174, 175, 36,  37, 21,  22};
constexpr int kLastSoundSlots[] = {173, 222, 218, 219, 223, 220, 221, 44};

// The 16-bit parameters' (low, high) offsets, split in this order.
constexpr std::pair<int, int> kWide[] = {{2, 4}, {3, 5}, {27, 28}};

using Values = std::array<int, QRN_program::BlockSize>;

// A program's bytes as values, the three 16-bit parameters whole at their
// low offsets.
void readOrigin(const QRN_program& p, Values& row) {
    for (int j = 0; j < QRN_program::BlockSize; ++j) row[size_t(j)] = p.byteAt(j);
    row[2] = p.get_PitchFine_1();
    row[3] = p.get_PitchFine_2();
    row[27] = p.get_CutOff();
}

// Splits the 16-bit values into their bytes and makes the program.
ProgramPtr makeProgram(Values& v) {
    for (const auto& [low, high] : kWide) {
        const int whole = v[size_t(low)];
        v[size_t(high)] = whole / 256;
        v[size_t(low)] = whole - 256 * v[size_t(high)];
    }
    QByteArray block(QRN_program::BlockSize, Qt::Uninitialized);
    char* out = block.data();
    for (int j = 0; j < QRN_program::BlockSize; ++j) out[j] = char(v[size_t(j)] & 0xFF);
    auto p = std::make_shared<QRN_program>();
    p->SetData(std::move(block));
    return p;
}

// The parameter's range now: the maximum applies first, the minimum last.
int clampToRange(int value, int min, int max) {
    if (value > max) value = max;
    if (value < min) value = min;
    return value;
}

bool whole(const ProgramPtr& p) { return p && p->hasBlock(); }

}  // namespace

void GeneratParClass::Init_Generator() {
    GenPar_Inx.clear();
    GenPar_Inx.reserve(kSlots);
    GenPar_Inx.assign(std::begin(kFirstSlots), std::end(kFirstSlots));
    for (int k = 0; k < 16; ++k) {
        GenPar_Inx.push_back(109 + k);
        GenPar_Inx.push_back(125 + k);
        GenPar_Inx.push_back(157 + k);
    }
    GenPar_Inx.insert(GenPar_Inx.end(), std::begin(kLastSoundSlots), std::end(kLastSoundSlots));
    GenUsablePar_Count = int(GenPar_Inx.size()) - 1;
    for (int k = 0; k < QRN_program::NameLength; ++k) GenPar_Inx.push_back(QRN_program::NameOffset + k);
    GenPar_Count = int(GenPar_Inx.size()) - 1;
}

namespace {
bool setFlag(QByteArray& block, int index, bool on) {
    if (index < 0 || index >= block.size()) return false;
    block[index] = on ? 1 : 0;
    return true;
}
}  // namespace

bool GeneratParClass::set_ButFilter(int index, bool on) { return setFlag(GF_BUTSET, index, on); }

bool GeneratParClass::set_ParFilter(int slot, bool on) { return setFlag(GF_FILTER, slot, on); }

bool GeneratParClass::set_LayerFilter(int index, bool on) {
    if (index < 0 || index >= int(LAY_F.size())) return false;
    LAY_F[size_t(index)] = on;
    return true;
}

void GeneratParClass::setGroupFilter(int ledIndex, int group, bool on) {
    set_ButFilter(ledIndex, on);
    for (int s = 0; s <= GenPar_Count; ++s) {
        const QrNVirCont& e = Zud_2_Module::ParV[size_t(GenPar_Inx[size_t(s)])];
        // No group carries the name characters; their section does.
        if (group == kNameGroup ? e.Section() == kNameGroup : e.Group() == group) set_ParFilter(s, on);
    }
}

bool GeneratParClass::Generate_P3(int mode, int bank1, int prog1, int bank2, int prog2) {
    const ProgramPtr first = Declaration_Module::mirrorSlot(bank1, prog1);
    const ProgramPtr second = Declaration_Module::mirrorSlot(bank2, prog2);
    if (!whole(first) || !whole(second)) return false;
    return breed(mode, *first, *second, GeneratorRandom::state().newGenerator());
}

bool GeneratParClass::breed(int mode, const QRN_program& first, const QRN_program& second,
                            const GeneratorRandom::Draw& draw) {
    if (mode < Mix || mode > Random) return false;
    // Both parents' values by offset (4096 ints each: off the stack).
    auto rows = std::make_unique<std::array<Values, 2>>();
    readOrigin(first, (*rows)[0]);
    readOrigin(second, (*rows)[1]);
    const Values& a = (*rows)[0];
    auto child = std::make_unique<Values>();
    std::array<ProgramPtr, kChildren> kids;
    for (int i = 0; i < kChildren; ++i) {
        *child = a;
        // The child's share of the way from the first parent to the second.
        const double share = double(i) / 99.0;
        for (int s = 0; s <= GenPar_Count; ++s) {
            if (isExcluded(s)) continue;
            const size_t p = size_t(GenPar_Inx[size_t(s)]);
            const QrNVirCont& par = Zud_2_Module::ParV[p];
            int v = 0;
            switch (mode) {
                case Mix:
                case Mutate:
                    v = (*rows)[size_t(draw(0, 1))][p];
                    break;
                case Morph:
                    v = a[p] + int(std::floor(double((*rows)[1][p] - a[p]) * share));
                    break;
                default:
                    v = draw(std::min(par.Min(), par.Max()), par.Max());
                    break;
            }
            (*child)[p] = clampToRange(v, par.Min(), par.Max());
        }
        kids[size_t(i)] = makeProgram(*child);
    }
    std::copy(kids.begin(), kids.end(), Declaration_Module::MW_Kid.begin());
    return true;
}

bool GeneratParClass::Morph_Function() {
    if (!whole(MOM_D12) || !whole(DAD_D12)) return false;
    auto rows = std::make_unique<std::array<Values, 2>>();
    readOrigin(*MOM_D12, (*rows)[0]);
    readOrigin(*DAD_D12, (*rows)[1]);
    const Values& a = (*rows)[0];
    const Values& b = (*rows)[1];
    auto step = std::make_unique<Values>();
    auto& table = MorpherModule::state().Morphers;
    for (int i = 0; i < kMorphSteps; ++i) {
        *step = a;
        const double q = double(i) / 100.0;
        for (int k = 0; k <= GenPar_Count; ++k) {
            if (isExcluded(k)) continue;
            const size_t u = size_t(GenPar_Inx[size_t(k)]);
            const double v = double(b[u] - a[u]) * q + double(a[u]);
            const QrNVirCont& par = Zud_2_Module::ParV[u];
            (*step)[u] = clampToRange(int(std::trunc(v)), par.Min(), par.Max());
        }
        table[size_t(i)] = makeProgram(*step);
    }
    return true;
}
