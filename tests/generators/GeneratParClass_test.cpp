// The generator engine: its slot table, breeding in the four modes with a
// fixed seed, the exclusions, and the 101 morph steps at the values where
// the order of the double operations shows.
#include "generators/GeneratParClass.h"
#include "model/Declaration_Module.h"
#include "model/ZERU_5_Module.h"
#include "model/Zud_2_Module.h"
#include "sim/ZeruSim.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <set>
#include <utility>

namespace {

// Tests the breeding and morphing engine on programs that differ only where a test sets bytes.
// program() starts from the simulator's default block, makes the sequencer area and category
// depend on a seed, and then applies the given byte overrides. The fixture reloads the parameter
// table before each test. Results are read from Declaration_Module::MW_Kid for bred children and
// from MorpherModule's Morphers for morph steps. breed is always handed an explicitly seeded
// GeneratorRandom, so runs repeat byte for byte.
constexpr int kVolume = 34;  // slot 0, range 0-127
constexpr int kVolumeSlot = 0;
constexpr int kPitchSlot = 3;  // the 16-bit pitch at (2, 4), range 0-1400
// Slot 19 is the 16-bit cutoff, whose low byte is at offset 27 and high byte at 28.
constexpr int kCutoffSlot = 19;
// The category and sequencer offsets hold no slot, so they are only ever copied, never bred.
constexpr int kCategory = 215;
constexpr int kSeqFirst = 231;

// The overrides are applied in order after SetData, so a later pair for the same offset wins.
ProgramPtr program(std::initializer_list<std::pair<int, int>> bytes, int seed = 0) {
    auto p = std::make_shared<QRN_program>();
    QByteArray block = ZeruSim::defaultProgram(0, 0);
    // The sequencer area differs by seed, so a copy from the wrong parent shows.
    for (int j = kSeqFirst; j < QRN_program::BlockSize; ++j) block[j] = char((j + seed) & 0x7F);
    // The category also differs by seed, so a child carrying it shows which parent it was copied
    // from.
    block[kCategory] = char(seed % 20);
    p->SetData(block);
    for (const auto& [at, value] : bytes) p->setByte(at, value);
    return p;
}

class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override { Zud_2_Module::Load_D12_Parameters(); }
    // min and max take a parameter offset, not a slot number.
    static int min(int p) { return Zud_2_Module::ParV[size_t(p)].Min(); }
    static int max(int p) { return Zud_2_Module::ParV[size_t(p)].Max(); }
    static const QRN_program& kid(int i) { return *Declaration_Module::MW_Kid[size_t(i)]; }
    static const QRN_program& step(int i) { return *MorpherModule::state().Morphers[size_t(i)]; }
    void morph(const ProgramPtr& a, const ProgramPtr& b) {
        gen.MOM_D12 = a;
        gen.DAD_D12 = b;
        // Morph_Function reads the two programs from MOM_D12 and DAD_D12, so they are set just
        // before the call.
        ASSERT_TRUE(gen.Morph_Function());
    }
    GeneratParClass gen;
};

}  // namespace

// There are 146 slots, 0 to 145, and each names a distinct offset. A 16-bit value is named by its
// low byte only: slot 3 names offset 2 and slot 4 names offset 3. That is why offsets 4, 5 and 28
// appear in no slot.
TEST_F(GeneratorTest, SlotTableHoldsEveryParameterOnceWith16BitValuesAtTheirLowByte) {
    ASSERT_EQ(gen.GenPar_Inx.size(), size_t(GeneratParClass::kSlots));
    EXPECT_EQ(gen.GenPar_Count, 145);
    EXPECT_EQ(gen.GenUsablePar_Count, 125);
    const std::pair<int, int> slots[] = {{0, 34},   {3, 2},     {4, 3},     {19, 27},  {69, 22},   {70, 109}, {71, 125},
                                         {72, 157}, {117, 172}, {118, 173}, {125, 44}, {126, 195}, {145, 214}};
    for (const auto& [slot, index] : slots) EXPECT_EQ(gen.GenPar_Inx[size_t(slot)], index) << "slot " << slot;
    const std::set<int> distinct(gen.GenPar_Inx.begin(), gen.GenPar_Inx.end());
    EXPECT_EQ(distinct.size(), gen.GenPar_Inx.size());
    for (int notASlot : {4, 5, 28, kCategory, kSeqFirst}) EXPECT_FALSE(distinct.count(notASlot)) << notASlot;
}

TEST_F(GeneratorTest, FilterSettersRefuseIndexesOutsideTheirBlocks) {
    EXPECT_TRUE(gen.set_ParFilter(19, true));
    EXPECT_TRUE(gen.isExcluded(19));
    EXPECT_TRUE(gen.set_ParFilter(19, false));
    EXPECT_FALSE(gen.isExcluded(19));
    const QByteArray filter = gen.GF_FILTER, buttons = gen.GF_BUTSET;
    // Each refused index returns false, and the comparisons that follow prove that neither array
    // was touched.
    EXPECT_FALSE(gen.set_ParFilter(-1, true));
    EXPECT_FALSE(gen.set_ParFilter(1000, true));
    EXPECT_FALSE(gen.set_ButFilter(int(buttons.size()), true));
    EXPECT_FALSE(gen.set_LayerFilter(2, true));
    EXPECT_EQ(gen.GF_FILTER, filter);
    EXPECT_EQ(gen.GF_BUTSET, buttons);
}

TEST_F(GeneratorTest, GroupFilterExcludesExactlyTheSlotsOfTheGroup) {
    const int group = Zud_2_Module::ParV[size_t(kVolume)].Group();
    // Turning a group on sets the lamp's GF_BUTSET byte and excludes exactly the slots whose
    // parameter belongs to the group.
    gen.setGroupFilter(7, group, true);
    EXPECT_EQ(gen.GF_BUTSET.at(7), 1);
    for (int s = 0; s <= gen.GenPar_Count; ++s)
        EXPECT_EQ(gen.isExcluded(s), Zud_2_Module::ParV[size_t(gen.GenPar_Inx[size_t(s)])].Group() == group) << s;
    gen.setGroupFilter(7, group, false);
    // Turning it off leaves no filter byte at 1.
    EXPECT_EQ(gen.GF_FILTER.count('\1'), 0);
}

// Morph breeding: A + floor((B - A) * (i / 99)), the quotient first.
TEST_F(GeneratorTest, MorphBreedingKeepsTheOrderOfItsDoubleOperations) {
    struct Case {
        int a, b, child, expected;
    };
    // For 10 to 0, child 50 gives 50 / 99 = 0.50505..., times -10 = -5.0505..., floored to -6, and
    // 10 - 6 = 4. For 99 to 0, child 13 rounds the product just below -13, so the floor is -14 and
    // the result 85.
    const Case cases[] = {
        {10, 0, 50, 4},   // 10 + floor(-5.05...)
        {0, 10, 50, 5},   //
        {99, 0, 13, 85},  // the product is -13.000000000000002
        {99, 0, 0, 99},   // child 0 is the first parent
        {99, 0, 99, 0},   // child 99 the second
        {0, 127, 99, 127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b << " child " << c.child);
        // Only the volume differs between the parents, so the expected byte depends on the child
        // index alone.
        ASSERT_TRUE(gen.breed(GeneratParClass::Morph, *program({{kVolume, c.a}}), *program({{kVolume, c.b}}),
                              GeneratorRandom::seeded(1)));
        EXPECT_EQ(kid(c.child).byteAt(kVolume), c.expected);
    }
}

TEST_F(GeneratorTest, MixAndMutateTakeEachSlotFromOneParentAndExcludedSlotsFromTheFirst) {
    // The first parent has pitch 5 * 256 + 120 = 1400 and cutoff 256. The second has pitch 0 and
    // cutoff 3 * 256 + 255 = 1023. Seeds 1 and 2 also set their categories and sequencer bytes
    // apart.
    const ProgramPtr first = program({{kVolume, 10}, {2, 120}, {4, 5}, {27, 0}, {28, 1}}, 1);
    const ProgramPtr second = program({{kVolume, 90}, {2, 0}, {4, 0}, {27, 255}, {28, 3}}, 2);
    // With the pitch slot excluded, both of its bytes must come from the first parent in every
    // mode.
    gen.set_ParFilter(kPitchSlot, true);
    for (int mode : {GeneratParClass::Mix, GeneratParClass::Mutate}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(gen.breed(mode, *first, *second, GeneratorRandom::seeded(7)));
        std::set<int> volumes, cutoffs;
        for (int i = 0; i < GeneratParClass::kChildren; ++i) {
            const QRN_program& k = kid(i);
            volumes.insert(k.byteAt(kVolume));
            cutoffs.insert(k.get_CutOff());
            EXPECT_EQ(k.get_PitchFine_1(), 1400) << "excluded, so the first parent's, both bytes";
            EXPECT_EQ(k.byteAt(kCategory), first->byteAt(kCategory));
            // Bytes without a slot come from the first parent, whichever mode runs.
            EXPECT_EQ(k.Data.mid(kSeqFirst), first->Data.mid(kSeqFirst));
        }
        // Across all children, both parent values occur and no others. The cutoff is never a low
        // byte from one parent joined to a high byte from the other.
        EXPECT_EQ(volumes, (std::set<int>{10, 90}));
        EXPECT_EQ(cutoffs, (std::set<int>{256, 1023}));  // 1023 split as 255 and 3
    }
    // The same seed breeds the same children.
    ASSERT_TRUE(gen.breed(GeneratParClass::Mix, *first, *second, GeneratorRandom::seeded(7)));
    const QByteArray once = kid(42).Data;
    // A second run with seed 7 must reproduce child 42 exactly.
    ASSERT_TRUE(gen.breed(GeneratParClass::Mix, *first, *second, GeneratorRandom::seeded(7)));
    EXPECT_EQ(kid(42).Data, once);
}

TEST_F(GeneratorTest, RandomDrawsWithinEachRangeAndClampsEveryMode) {
    const ProgramPtr p = program({{kVolume, 200}, {195, 7}});  // above the volume's range; a control code
    // Random mode ignores the parents' values and draws each slot within its range. The 16-bit
    // slots are read through their getters so that both bytes count.
    ASSERT_TRUE(gen.breed(GeneratParClass::Random, *p, *p, GeneratorRandom::seeded(3)));
    for (int i = 0; i < GeneratParClass::kChildren; ++i)
        for (int s = 0; s <= gen.GenPar_Count; ++s) {
            const int at = gen.GenPar_Inx[size_t(s)];
            const int v = at == 2    ? kid(i).get_PitchFine_1()
                          : at == 3  ? kid(i).get_PitchFine_2()
                          : at == 27 ? kid(i).get_CutOff()
                                     : kid(i).byteAt(at);
            ASSERT_GE(v, min(at)) << "child " << i << " offset " << at;
            ASSERT_LE(v, max(at)) << "child " << i << " offset " << at;
        }
    // With the same program as both parents, Mix changes only what the clamp changes.
    ASSERT_TRUE(gen.breed(GeneratParClass::Mix, *p, *p, GeneratorRandom::seeded(3)));
    // Even in Mix, where both parents are p, the out-of-range volume comes back at the maximum and
    // offset 195 holds 32 instead of 7.
    EXPECT_EQ(kid(0).byteAt(kVolume), max(kVolume));
    EXPECT_EQ(kid(0).byteAt(195), 32);
}

TEST_F(GeneratorTest, MissingParentOrUnknownModeChangesNoChild) {
    const ProgramPtr p = program({});
    ASSERT_TRUE(gen.breed(GeneratParClass::Mix, *p, *p, GeneratorRandom::seeded(1)));
    const ProgramPtr before = Declaration_Module::MW_Kid[0];
    // Mode 4 is not one of the four modes, so breed returns false and MW_Kid[0] keeps its pointer.
    EXPECT_FALSE(gen.breed(4, *p, *p, GeneratorRandom::seeded(1)));
    Declaration_Module::TX5_PROG[0][0] = p;
    Declaration_Module::TX5_PROG[0][1] = nullptr;
    // The second program of the pair is null, so Generate_P3 refuses both calls before breeding
    // anything.
    EXPECT_FALSE(gen.Generate_P3(GeneratParClass::Mix, 0, 0, 0, 1));
    EXPECT_FALSE(gen.Generate_P3(GeneratParClass::Mix, 0, 0, 40, 0));
    EXPECT_EQ(Declaration_Module::MW_Kid[0], before);
    // With both there, the run takes its generator from the module's state.
    int runs = 0;
    // Replaces the module's generator factory so the test can count its calls and fix the seed.
    GeneratorRandom::state().newGenerator = [&runs] {
        ++runs;
        return GeneratorRandom::seeded(5);
    };
    Declaration_Module::TX5_PROG[0][1] = program({}, 3);
    // With both programs present, Generate_P3 asks for exactly one generator and replaces
    // MW_Kid[0].
    EXPECT_TRUE(gen.Generate_P3(GeneratParClass::Mix, 0, 0, 0, 1));
    EXPECT_EQ(runs, 1);
    EXPECT_NE(Declaration_Module::MW_Kid[0], before);
}

// The morph steps: trunc((b - a) * (i / 100.0) + a), the maximum applied
// before the minimum.
TEST_F(GeneratorTest, MorphStepsLandWhereTheirDoubleOrderPutsThem) {
    struct Case {
        int offset, a, b, step, expected;
    };
    // 29 / 100.0 is 0.29, which times 100 gives 28.999999999999996, and trunc makes that 28. For
    // 65 to 90 at step 50, 25 * 0.5 + 65 = 77.5 truncates to 77.
    const Case cases[] = {
        {kVolume, 0, 100, 29, 28},  // 29 / 100.0 * 100 lies just below 29
        {kVolume, 0, 100, 57, 56}, {kVolume, 0, 100, 58, 57}, {kVolume, 0, 100, 100, 100}, {kVolume, 100, 0, 55, 44},
        {kVolume, 100, 0, 56, 43}, {kVolume, 100, 0, 0, 100}, {kVolume, 100, 0, 100, 0},   {195, 65, 90, 50, 77},
        {kVolume, 127, 0, 1, 125}, {kVolume, 200, 0, 0, 127},  // above the range in A: step 0 already holds the maximum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b << " step " << c.step);
        // Each case morphs new programs, so every step is recomputed from that case's bytes.
        morph(program({{c.offset, c.a}}), program({{c.offset, c.b}}));
        EXPECT_EQ(step(c.step).byteAt(c.offset), c.expected);
    }
    // Across all 101 steps from 0 to 100 only 29, 57 and 58 fall short.
    morph(program({{kVolume, 0}}), program({{kVolume, 100}}));
    // There are 101 steps, 0 through 100, and the last one lands on B exactly.
    for (int i = 0; i < GeneratParClass::kMorphSteps; ++i)
        EXPECT_EQ(step(i).byteAt(kVolume), (i == 29 || i == 57 || i == 58) ? i - 1 : i) << "step " << i;
}

TEST_F(GeneratorTest, MorphSplits16BitValuesAndKeepsAEverywhereElse) {
    // Offsets 2 and 4 hold the first pitch and offsets 3 and 5 the second, low byte first.
    const ProgramPtr a = program({{2, 120}, {4, 5}, {3, 120}, {5, 5}}, 1);  // both pitches 1400
    const ProgramPtr b = program({{2, 0}, {4, 0}, {3, 0}, {5, 0}, {kVolume, 3}}, 2);
    // Slot 4 names offset 3, so excluding it keeps both bytes of the second pitch at A's values in
    // every step.
    gen.set_ParFilter(4, true);  // the second pitch
    morph(a, b);
    // Halfway from 1400 to 0 is 700, which is 2 * 256 + 188.
    EXPECT_EQ(step(50).byteAt(2), 188);  // 700
    EXPECT_EQ(step(50).byteAt(4), 2);
    for (int i = 0; i < GeneratParClass::kMorphSteps; ++i) {
        EXPECT_EQ(step(i).byteAt(3), 120) << i;
        EXPECT_EQ(step(i).byteAt(5), 5) << i;
        EXPECT_EQ(step(i).byteAt(kCategory), a->byteAt(kCategory));
        EXPECT_EQ(step(i).Data.mid(kSeqFirst), a->Data.mid(kSeqFirst));
        EXPECT_EQ(step(i).Data.size(), QRN_program::BlockSize);
    }
    EXPECT_EQ(step(100).byteAt(kVolume), 3);
    // Only indexes 0 to 100 are filled; index 101 stays null.
    EXPECT_EQ(MorpherModule::state().Morphers[101], nullptr);

    // The same inputs give the same bytes; every slot excluded gives A throughout.
    const QByteArray once = step(37).Data;
    morph(a, b);
    EXPECT_EQ(step(37).Data, once);
    for (int s = 0; s <= gen.GenPar_Count; ++s) gen.set_ParFilter(s, true);
    morph(a, b);
    // With every slot excluded, each step equals A byte for byte, including the bytes that no slot
    // names.
    for (int i : {0, 50, 100}) EXPECT_EQ(step(i).Data, a->Data) << i;
}

TEST_F(GeneratorTest, MorphWithoutBothProgramsLeavesTheStepsAlone) {
    morph(program({}), program({}));
    const ProgramPtr kept = MorpherModule::state().Morphers[10];
    gen.DAD_D12 = nullptr;
    // With DAD_D12 null the morph returns false and leaves step 10 holding the same pointer.
    EXPECT_FALSE(gen.Morph_Function());
    EXPECT_EQ(MorpherModule::state().Morphers[10], kept);
}

TEST_F(GeneratorTest, PadMenuOffersTheSlotsByGroupAndAnswersSlotNumbers) {
    // ScriptedMenus records each menu shown and answers from its answers list in order.
    auto menus = ScriptedMenus::install();
    const std::vector<Seams::MenuItem> menu = gen.padMenu();
    ASSERT_EQ(menu.size(), 19u);
    EXPECT_EQ(menu[0].text, QStringLiteral("NONE"));
    // The order of the group submenus after NONE. menu[4] is group 1.
    const int groups[] = {2, 3, 4, 1, 5, 10, 6, 7, 8, 9, 11, 12, 20, 19, 15, 13, 14, 17};
    std::set<int> offered;
    for (size_t i = 0; i < std::size(groups); ++i) {
        EXPECT_EQ(menu[i + 1].text, ZERU_5_Module::ParGroupName(groups[i])) << i;
        for (const Seams::MenuItem& item : menu[i + 1].children) offered.insert(item.tag);
    }
    EXPECT_EQ(menu[4].children.at(0).tag, kVolumeSlot) << "MIXER's first item answers its slot, not its index";
    // No name slot is offered in any submenu.
    for (int s = GeneratParClass::kFirstNameSlot; s <= gen.GenPar_Count; ++s) EXPECT_FALSE(offered.count(s)) << s;

    // The three answers are the NONE tag, -1 for a dismissed menu, and the cutoff's slot number.
    menus->answers = {menu[0].tag, -1, kCutoffSlot};
    EXPECT_EQ(gen.Pad_Pop(0, 0), -1) << "NONE";
    EXPECT_EQ(gen.Pad_Pop(0, 0), GeneratParClass::kPadDismissed);
    EXPECT_EQ(gen.Pad_Pop(0, 0), kCutoffSlot);
    EXPECT_EQ(menus->shown.size(), 3u);
    // Pad_Pop leaves Declaration_Module::BaseMenu holding as many items as padMenu builds.
    EXPECT_EQ(Declaration_Module::BaseMenu.size(), menu.size());
}

TEST_F(GeneratorTest, GraphColumnsFitTheWidthAndScaleWideValuesWhole) {
    // A has cutoff 255 + 256 = 511 and B has pitch 2 * 256 + 188 = 700.
    const ProgramPtr a = program({{2, 120}, {4, 5}, {kVolume, 127}, {27, 255}, {28, 1}});  // pitch 1400, cutoff 511
    const ProgramPtr b = program({{2, 188}, {4, 2}, {kVolume, 0}, {27, 0}, {28, 0}});      // pitch 700
    morph(a, b);
    gen.mh_InitializeMe(10, 10, 607, 130);
    ASSERT_TRUE(gen.mh_SetColumns(0));
    ASSERT_EQ(gen.mh_Par_End, GeneratParClass::kSlots - 1);
    // 146 columns across 607 pixels, one per included slot.
    EXPECT_FLOAT_EQ(gen.mh_Spacer, 607.0f / 146.0f) << "the last column lies inside the graph";
    // Each column is scaled to 0 to 127 over the whole 16-bit range: 1400 of 1400 gives 127, and
    // 700 gives 700 * 127 / 1400 = 63.5, which becomes 63. The cutoff gives 511 * 127 / 1023,
    // which is 63.
    EXPECT_EQ(gen.mh_Par_MA[kPitchSlot], 127);
    EXPECT_EQ(gen.mh_Par_DA[kPitchSlot], 63) << "700 of 1400, not its low byte halved";
    EXPECT_EQ(gen.mh_Par_MA[kCutoffSlot], 511 * 127 / 1023);
    EXPECT_EQ(gen.mh_Par_MA[kVolumeSlot], 127);
    for (int slot : {kVolumeSlot, kPitchSlot, kCutoffSlot})
        EXPECT_EQ(gen.mh_Par_RA[size_t(slot)], gen.mh_Par_MA[size_t(slot)]) << "step 0 lies on A";
    EXPECT_EQ(gen.mh_Colour(gen.mh_Par_End), 0xC8C838u) << "the name's section colour";

    // At step 100 the running value RA lies on B.
    ASSERT_TRUE(gen.mh_SetColumns(100));
    EXPECT_EQ(gen.mh_Par_RA[kVolumeSlot], gen.mh_Par_DA[kVolumeSlot]);
    gen.set_ParFilter(kVolumeSlot, true);
    gen.set_ParFilter(kPitchSlot, true);
    ASSERT_TRUE(gen.mh_SetColumns(100));
    // Two excluded slots leave 144 columns, so the last index is 143 and the spacing widens to 607
    // / 144.
    EXPECT_EQ(gen.mh_Par_End, GeneratParClass::kSlots - 3) << "excluded slots leave no gap";
    EXPECT_FLOAT_EQ(gen.mh_Spacer, 607.0f / 144.0f);
}
