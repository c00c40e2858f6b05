/*
 * Checks the parameter table that Load_D12_Parameters builds: the ParV entries read through their
 * accessors, the NRPN-to-index map PAMP, the front-panel controls, and the section and group
 * names. Most cases use the fixture, which selects model 54 and rebuilds the table first.
 * Reset_Model moves between models 53 and 54, and the tests expect it to change only the LFO
 * entries 63 to 78. Spot checks compare whole entries against the tables in CatalogueExpected.h.
 * Loops hold every other index to shared rules: controls placed and named, defaults where nothing
 * is filled, and sequencer bytes numbered by formula.
 */
#include "model/CatalogueExpected.h"
#include "model/Declaration_Module.h"
#include "model/ZERU_5_Module.h"
#include "model/Zud_2_Module.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using Zud_2_Module::PAMP;
using Zud_2_Module::ParV;

namespace {

// MODEL_ID has to be 54 before Load_D12_Parameters runs, because the model chosen at build time
// decides which LFO layout the table starts with.
class Catalogue : public ::testing::Test {
protected:
    void SetUp() override {
        ModelSelect::MODEL_ID = 54;  // start-up's form, set before the catalogue
        Zud_2_Module::Load_D12_Parameters();
    }
};

// Converts the Latin-1 C strings of the expected tables into QString for comparison.
QString latin(const char* s) { return QString::fromLatin1(s); }

// Compares every field of one entry with its expected row. Top, and mTop, are stored 16 less than
// the row gives, so a row top of 17 is stored as 1. Each float field must equal its integer field,
// and the value must still be 0.
void expectEntry(const ExpectedEntry& x) {
    SCOPED_TRACE(testing::Message() << "entry " << x.index);
    const QrNVirCont& e = ParV[x.index];
    EXPECT_EQ(e.xIndex, x.index);
    EXPECT_EQ(e.Label(), latin(x.label));
    EXPECT_EQ(e.altLabel(), latin(x.altLabel));
    EXPECT_EQ(e.Section(), x.section);
    EXPECT_EQ(e.Left(), x.left);
    EXPECT_EQ(e.Top(), x.top - 16);
    EXPECT_EQ(e.Width(), x.width);
    EXPECT_EQ(e.Height(), x.height);
    EXPECT_EQ(e.mLeft(), float(x.left));
    EXPECT_EQ(e.mTop(), float(x.top - 16));
    EXPECT_EQ(e.mWidth(), float(x.width));
    EXPECT_EQ(e.mHeight(), float(x.height));
    EXPECT_EQ(e.Min(), x.min);
    EXPECT_EQ(e.Max(), x.max);
    EXPECT_EQ(e.CntType(), x.kind);
    EXPECT_EQ(e.Param(), x.display);
    EXPECT_EQ(e.NRPN(), x.nrpn);
    EXPECT_EQ(e.Group(), x.group);
    EXPECT_EQ(e.Visible(), x.visible);
    EXPECT_EQ(e.xValue(), 0);
}

// Indices some routine fills: the voice tables, the LFOs, name and category,
// the sequencer bytes.
std::set<int> controls() {
    // Expands the inclusive ranges into single indices. For example, {6, 12} yields 6 through 12.
    std::set<int> s;
    for (const auto& r : kControlIndices)
        for (int i = r.first; i <= r.last; ++i) s.insert(i);
    return s;
}

// Adds the name and category indices 195 to 215 and the sequencer bytes 231 to 952 to the panel
// controls, giving every index some routine fills.
std::set<int> catalogued() {
    std::set<int> s = controls();
    for (int i = 195; i <= 215; ++i) s.insert(i);
    for (int i = 231; i <= 952; ++i) s.insert(i);
    return s;
}

}  // namespace

// Checks the hand-written entries: the first entry of each section, the last entry and a hidden
// one.
TEST_F(Catalogue, SpotChecksOfEachSection) {
    for (const auto& x : kExpectedVoice) expectEntry(x);
}

// What the panel and the NRPN map rely on, for every control of both forms.
TEST_F(Catalogue, EveryControlIsWholeAndPlaced) {
    // The set of seen NRPNs restarts for each model, so an NRPN must be unique among the controls
    // within one model.
    for (int model : {53, 54}) {
        ZERU_5_Module::Reset_Model(model);
        std::set<int> nrpns;
        for (int i : controls()) {
            SCOPED_TRACE(testing::Message() << "model " << model << " entry " << i);
            const QrNVirCont& e = ParV[i];
            EXPECT_EQ(e.xIndex, i);
            EXPECT_FALSE(e.Label().isEmpty() && e.altLabel().isEmpty()) << "a control has a name";
            EXPECT_GE(e.Section(), 1);
            EXPECT_LE(e.Section(), 20);
            EXPECT_GE(e.Group(), 1);
            EXPECT_GE(e.CntType(), 0);
            EXPECT_LT(e.Min(), e.Max());
            EXPECT_GE(e.Left(), 0);
            EXPECT_GE(e.Top(), 0);
            EXPECT_GT(e.Width(), 0);
            EXPECT_GT(e.Height(), 0);
            EXPECT_EQ(e.mLeft(), float(e.Left()));
            EXPECT_EQ(e.mTop(), float(e.Top()));
            EXPECT_EQ(e.mWidth(), float(e.Width()));
            EXPECT_EQ(e.mHeight(), float(e.Height()));
            EXPECT_EQ(e.xValue(), 0);
            EXPECT_GE(e.NRPN(), 0);
            EXPECT_TRUE(nrpns.insert(e.NRPN()).second) << "NRPN " << e.NRPN() << " carried twice";
        }
    }
}

// Right after a build with model 54, the LFO entries hold the module layout. Entry 69 is labelled
// "SYNC", with a left of 10 and a stored top of 48.
TEST_F(Catalogue, StartsWithTheModuleLayoutOfTheLfos) {
    for (const auto& x : kExpectedLfoModule) expectEntry(x);
    EXPECT_EQ(ParV[69].Label(), "SYNC");
    EXPECT_EQ(ParV[69].Left(), 10);
    EXPECT_EQ(ParV[69].Top(), 64 - 16);
}

TEST_F(Catalogue, ResetModelSwitchesOnlyTheLfoLayout) {
    // Counts rescale calls, so the test can see that each Reset_Model asks the LFO panel to
    // rescale exactly once.
    struct LfoPanel : LfoLayoutPort {
        int rescaled = 0;
        void rescaleLfoPanel() override { ++rescaled; }
    } panel;
    const Registration joined = ZERU_5_Module::lfoLayoutPort.install(panel);
    const int& rescaled = panel.rescaled;
    // Snapshots every entry and the NRPN map before any model change, so they can be compared
    // afterwards.
    std::map<int, std::pair<ParDesc, ParFace>> before;
    for (int i = 0; i < Zud_2_Module::ParameterCount; ++i)
        before[i] = {Zud_2_Module::description(i), Zud_2_Module::face(i)};
    const auto mapBefore = PAMP;
    // One value is set inside the LFO range and one outside it. The reset should zero 63 and keep
    // 23.
    ParV[63].face().xValue = 200;
    ParV[23].face().xValue = 100;

    ZERU_5_Module::Reset_Model(53);
    EXPECT_EQ(ModelSelect::MODEL_ID, 53);
    EXPECT_EQ(rescaled, 1);
    for (const auto& x : kExpectedLfoKeyboard) expectEntry(x);  // also: values back to 0
    EXPECT_EQ(ParV[69].Label(), "CLK SYNC");
    EXPECT_EQ(ParV[23].xValue(), 100) << "entries outside the LFOs keep their value";
    for (int i = 0; i < Zud_2_Module::ParameterCount; ++i) {
        // Only the LFO entries 63 to 78 may differ between models, so they are skipped here.
        if (i >= 63 && i <= 78) continue;
        const QrNVirCont& e = ParV[i];
        const auto& [d, f] = before[i];
        ASSERT_TRUE(e.Label() == f.Label && e.Left() == f.Left && e.Top() == f.Top && e.NRPN() == d.NRPN &&
                    e.Group() == d.Group && e.Section() == d.Section)
            << "entry " << i << " changed with the model";
    }
    EXPECT_EQ(PAMP, mapBefore) << "both forms give the LFOs the same NRPNs";

    // Switching back to 54 restores the module layout and rescales once more.
    ZERU_5_Module::Reset_Model(54);
    for (const auto& x : kExpectedLfoModule) expectEntry(x);
    EXPECT_EQ(rescaled, 2);
}

// Runs without the fixture. Model 0 at build time, and an unknown model such as 99 at reset, both
// give the keyboard layout.
TEST(CatalogueModel, AnyFormButTheModuleGetsTheKeyboardLayout) {
    ModelSelect::MODEL_ID = 0;
    Zud_2_Module::Load_D12_Parameters();
    for (const auto& x : kExpectedLfoKeyboard) expectEntry(x);
    ZERU_5_Module::Reset_Model(99);
    for (const auto& x : kExpectedLfoKeyboard) expectEntry(x);
}

TEST_F(Catalogue, LfoTwoSitsHalfThePanelRightOfLfoOneInBothForms) {
    for (int model : {53, 54}) {
        ZERU_5_Module::Reset_Model(model);
        // Each LFO 1 entry at an odd index from 63 to 77 pairs with the next index. The partner
        // must sit 315 to the right at the same top and width, with LFO 1 in group 13 and LFO 2 in
        // group 14.
        for (int lfo1 : {63, 65, 67, 69, 71, 73, 75, 77}) {
            const int lfo2 = lfo1 == 73 ? 74 : lfo1 + 1;
            SCOPED_TRACE(testing::Message() << "model " << model << " entry " << lfo1);
            EXPECT_EQ(ParV[lfo2].Left(), ParV[lfo1].Left() + 315);
            EXPECT_EQ(ParV[lfo2].Top(), ParV[lfo1].Top());
            EXPECT_EQ(ParV[lfo2].Width(), ParV[lfo1].Width());
            EXPECT_EQ(ParV[lfo1].Group(), 13);
            EXPECT_EQ(ParV[lfo2].Group(), 14);
        }
    }
}

// Every index not in catalogued() must hold a fresh entry. The count expects 4097 indices in all,
// 0 to 4096.
TEST_F(Catalogue, IndicesWithoutAnEntryKeepTheDefaults) {
    const std::set<int> filled = catalogued();
    int empty = 0;
    for (int i = 0; i < Zud_2_Module::TableSize; ++i) {
        if (filled.count(i)) continue;
        const QrNVirCont& e = ParV[i];
        ASSERT_TRUE(e.CntType() == -1 && e.NRPN() == -1 && e.Section() == 0 && e.Group() == 0 && e.Min() == 0 &&
                    e.Max() == 0 && !e.Visible() && e.Label().isEmpty() && e.altLabel().isEmpty())
            << "index " << i << " should hold a fresh entry";
        ++empty;
    }
    // 4, 5 and 28 (high bytes), the gaps of the voice area, and 953-4096.
    for (int i : {4, 5, 13, 18, 28, 32, 53, 55, 61, 85, 101, 141, 156, 176, 180, 183, 194, 216, 217, 224, 227, 953})
        EXPECT_EQ(ParV[i].CntType(), -1) << i;
    EXPECT_EQ(empty, 4097 - int(filled.size()));
}

TEST_F(Catalogue, NameAndCategoryEntriesHaveNoControlAndNoNrpn) {
    // The name characters are numbered from 1: index 195 is "Name Char 1" and 214 is "Name Char
    // 20". They use section 100 and the printable range 32 to 126, with no control and no NRPN.
    for (int i = 195; i <= 214; ++i) {
        const QrNVirCont& e = ParV[i];
        EXPECT_EQ(e.Label(), QStringLiteral("Name Char %1").arg(i - 194));
        EXPECT_EQ(e.Section(), 100);
        EXPECT_EQ(e.Min(), 32);
        EXPECT_EQ(e.Max(), 126);
        EXPECT_EQ(e.NRPN(), -1);
        EXPECT_EQ(e.CntType(), -1);
        EXPECT_EQ(e.Group(), 0);
        EXPECT_FALSE(e.Visible());
    }
    EXPECT_EQ(ParV[195].Label(), "Name Char 1");
    EXPECT_EQ(ParV[214].Label(), "Name Char 20");
    // The category byte uses section 101 and has no NRPN.
    const QrNVirCont& cat = ParV[215];
    EXPECT_EQ(cat.Label(), "Category");
    EXPECT_EQ(cat.Section(), 101);
    EXPECT_EQ(cat.Max(), 127);
    EXPECT_EQ(cat.NRPN(), -1);
    EXPECT_FALSE(cat.Visible());
}

TEST_F(Catalogue, NamesOutsideThePanel) {
    struct Case {
        int index;
        const char* name;
    } cases[] = {{22, "P. B. RANGE DOWN"},
                 {26, "NOISE"},
                 {43, "VINTAGE"},
                 {44, "OVERDRIVE"},
                 {89, "ENV 1 ATTACK"},
                 {100, "ENV AUX DESTINATION"},
                 {228, "LOW SPLIT"},
                 {230, "LOW SPLIT"},
                 {229, "SPLIT NOTE"},
                 {74, "LFO 2  FREQUENCY SYNC"},
                 {172, "MOD 16 DESTINATION"},
                 {231, "Sequencer Length"}};
    // The cases expect get_Label to give the alternative name where one is set and the panel label
    // otherwise. Entry 89 shows the two differ ("ATTACK" against "ENV 1 ATTACK"), and entry 22 has
    // no panel label at all.
    for (const auto& c : cases) EXPECT_EQ(ParV[c.index].get_Label(), latin(c.name)) << c.index;
    EXPECT_TRUE(ParV[22].Label().isEmpty());
    EXPECT_EQ(ParV[89].Label(), "ATTACK");
}

TEST_F(Catalogue, SectionsAndGroupsInUse) {
    std::set<int> sections, groups;
    // Only non-zero sections and groups are collected, because 0 marks an entry without one.
    for (int i = 0; i < Zud_2_Module::ParameterCount; ++i) {
        if (ParV[i].Section()) sections.insert(ParV[i].Section());
        if (ParV[i].Group()) groups.insert(ParV[i].Group());
    }
    EXPECT_EQ(sections, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 20, 100, 101}));
    // Group 21 has a name but no entry carries it.
    EXPECT_EQ(groups, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22}));
    // The patch maker's EFFECT group reaches the overdrive mix on panel 5.
    std::set<int> effect;
    // Group 11 covers the effect entries 45 to 52.
    for (int i = 0; i < Zud_2_Module::ParameterCount; ++i)
        if (ParV[i].Group() == 11) effect.insert(i);
    EXPECT_EQ(effect, (std::set<int>{45, 46, 47, 48, 49, 50, 51, 52}));
}

// ---- sequencer bytes ----

TEST_F(Catalogue, SequencerRowsAsListed) {
    // A sample of sequencer rows with the exact label, range and NRPN of each. Every row must be
    // in group 22.
    struct Row {
        int index;
        const char* label;
        int min, max, nrpn;
    } rows[] = {
        {231, "Sequencer Length", 1, 64, 171},    {232, "eM_MainNull", 0, 1, -1},
        {233, "eM_Seq1RestFlags 1", 0, 255, 173}, {272, "eM_Seq5RestFlags 8", 0, 255, 212},
        {273, "eM_Seq1TieFlags 1", 0, 255, 213},  {289, "eM_Seq3TieFlags 1", 0, 255, 229},
        {312, "eM_Seq5TieFlags 8", 0, 255, 252},  {313, "eM_Step1Note1_1", 0, 255, 253},
        {377, "eM_Step1Vel1_1", 0, 127, 317},     {441, "eM_StepNote2_1", 0, 255, 381},
        {578, "eM_StepNote3_10", 0, 255, 518},    {697, "eM_StepNote4_1", 0, 255, 637},
        {888, "eM_StepNote5_64", 0, 255, 828},    {952, "eM_StepVel5_64", 0, 127, 892},
    };
    for (const auto& r : rows) {
        const QrNVirCont& e = ParV[r.index];
        SCOPED_TRACE(r.index);
        EXPECT_EQ(e.Label(), latin(r.label));
        EXPECT_EQ(e.Min(), r.min);
        EXPECT_EQ(e.Max(), r.max);
        EXPECT_EQ(e.NRPN(), r.nrpn);
        EXPECT_EQ(e.Group(), 22);
    }
}

TEST_F(Catalogue, EverySequencerByteHasItsRangeNameAndNrpn) {
    for (int i = 233; i <= 952; ++i) {
        const QrNVirCont& e = ParV[i];
        // Each sequencer byte from 233 to 952 carries NRPN index - 60, so 313 carries 253 and 952
        // carries 892. None of these bytes has a panel position or a control.
        ASSERT_EQ(e.NRPN(), i - 60) << i;
        ASSERT_EQ(e.xIndex, i);
        ASSERT_TRUE(e.Section() == 0 && e.CntType() == -1 && e.Param() == 0 && !e.Visible() && e.Left() == 0 &&
                    e.Top() == 0 && e.Width() == 0 && e.Height() == 0 && e.Group() == 22)
            << i;
    }
    // Each of the five tracks has 8 rest-flag bytes from 233 and 8 tie-flag bytes from 273. Its 64
    // notes start at 313 + 128 × (t - 1), with the velocities 64 bytes after them. For t = 3 and s
    // = 9, the note index is 313 + 256 + 9 = 578, "eM_StepNote3_10". Track 1 uses its own label
    // pattern.
    for (int t = 1; t <= 5; ++t) {
        for (int b = 0; b < 8; ++b) {
            EXPECT_EQ(ParV[233 + 8 * (t - 1) + b].Label(), QStringLiteral("eM_Seq%1RestFlags %2").arg(t).arg(b + 1));
            EXPECT_EQ(ParV[273 + 8 * (t - 1) + b].Label(), QStringLiteral("eM_Seq%1TieFlags %2").arg(t).arg(b + 1));
        }
        for (int s = 0; s < 64; ++s) {
            const QrNVirCont& note = ParV[313 + 128 * (t - 1) + s];
            const QrNVirCont& vel = ParV[377 + 128 * (t - 1) + s];
            const QString n = t == 1 ? QStringLiteral("eM_Step1Note1_") : QStringLiteral("eM_StepNote%1_").arg(t);
            const QString v = t == 1 ? QStringLiteral("eM_Step1Vel1_") : QStringLiteral("eM_StepVel%1_").arg(t);
            EXPECT_EQ(note.Label(), n + QString::number(s + 1));
            EXPECT_EQ(vel.Label(), v + QString::number(s + 1));
            EXPECT_EQ(note.Max(), 255);
            EXPECT_EQ(vel.Max(), 127);
        }
    }
}

// ---- the NRPN map ----

namespace {
// NRPN -> {programmer entry, sequencer flag byte}: the numbers carried twice.
const std::map<int, std::pair<int, int>> kSharedNumbers = {{181, {229, 241}}, {228, {228, 288}}, {230, {230, 290}}};
}  // namespace

TEST_F(Catalogue, NrpnMapLeadsBackToTheEntryThatCarriesTheNumber) {
    // Collects, for each NRPN, every index that carries it, so numbers carried by more than one
    // index can be found.
    std::map<int, std::vector<int>> carriers;
    for (int i = 0; i < Zud_2_Module::ParameterCount; ++i)
        if (ParV[i].NRPN() >= 0) carriers[ParV[i].NRPN()].push_back(i);

    for (const auto& [nrpn, idx] : carriers) {
        if (kSharedNumbers.count(nrpn)) continue;
        ASSERT_EQ(idx.size(), 1u) << "NRPN " << nrpn << " carried twice";
        // A number carried by a single entry must map back to that entry.
        EXPECT_EQ(PAMP[nrpn], idx[0]) << "NRPN " << nrpn;
    }
    for (const auto& [nrpn, pair] : kSharedNumbers)
        EXPECT_EQ(carriers[nrpn], (std::vector<int>{pair.first, pair.second})) << nrpn;
    // A number that no entry carries must map to -1.
    for (int n = 1; n < Zud_2_Module::TableSize; ++n) {
        if (carriers.count(n)) continue;
        ASSERT_EQ(PAMP[n], -1) << "NRPN " << n;
    }
    // NRPN 0 is checked on its own: only the tempo, index 173, carries it.
    EXPECT_EQ(PAMP[0], 173);
    EXPECT_EQ(carriers[0], std::vector<int>{173}) << "the tempo alone carries NRPN 0";
}

// Split note (229), key split (228) and -2 OCT (230) go out under 181, 228
// and 230, but the sequencer flag bytes 241, 288 and 290 carry the same
// numbers and stand higher in the table, so those numbers coming in reach the
// sequencer bytes. This is how the map is built today; change it only
// together with the instrument's own numbering.
TEST_F(Catalogue, SharedNumbersComingInReachTheSequencerBytes) {
    // Both entries of each pair carry the number, but the map points at the sequencer byte.
    for (const auto& [nrpn, pair] : kSharedNumbers) {
        EXPECT_EQ(ParV[pair.first].NRPN(), nrpn);
        EXPECT_EQ(ParV[pair.second].NRPN(), nrpn);
        EXPECT_EQ(PAMP[nrpn], pair.second) << "NRPN " << nrpn;
    }
}

TEST_F(Catalogue, NrpnMapSamples) {
    const std::pair<int, int> map[] = {{29, 27},  {31, 29},   {32, 30},   {40, 100},  {41, 178},  {48, 179},
                                       {55, 107}, {125, 181}, {65, 73},   {72, 74},   {127, 77},  {128, 78},
                                       {77, 109}, {92, 124},  {93, 125},  {108, 140}, {109, 157}, {124, 172},
                                       {18, 48},  {19, 47},   {171, 231}, {892, 952}, {1, 34},    {0, 173}};
    // The samples cover panel entries, the LFOs, modulation, and both ends of the sequencer range
    // (171 maps to 231 and 892 to 952). Numbers past 892, as well as negative ones, give -1, and
    // entryAt returns null outside the table.
    for (auto [nrpn, index] : map) EXPECT_EQ(Zud_2_Module::parameterForNrpn(nrpn), index) << nrpn;
    for (int n : {893, 4095, 4096, -1, 5000}) EXPECT_EQ(Zud_2_Module::parameterForNrpn(n), -1) << n;
    EXPECT_EQ(Zud_2_Module::entryAt(4096), nullptr);
    EXPECT_EQ(Zud_2_Module::entryAt(-1), nullptr);
    EXPECT_EQ(Zud_2_Module::entryAt(27), &ParV[27]);
}

// Builds twice. Between the builds it plants a changed description, a value and a map slot, and
// the second build must clear all three.
TEST(CatalogueBuild, ASecondBuildStartsFromFreshEntries) {
    ModelSelect::MODEL_ID = 54;
    Zud_2_Module::Load_D12_Parameters();
    // Stray state a second build must not keep.
    Zud_2_Module::buildCatalogue([](Zud_2_Module::Descriptions& d) { d[13].NRPN = 3000; });
    ParV[27].face().xValue = 500;
    Zud_2_Module::PAMP[3000] = 13;
    Zud_2_Module::Load_D12_Parameters();
    EXPECT_EQ(ParV[13].NRPN(), -1);
    EXPECT_EQ(ParV[27].xValue(), 0);
    EXPECT_EQ(Zud_2_Module::PAMP[3000], -1);
}

// ---- front-panel controls ----

TEST_F(Catalogue, FrontPanelControls) {
    // The front-panel buttons sit outside ParV and are told apart by fixed codes such as 9998 and
    // 8888. Their tops are stored 16 less, like the entries'.
    struct Case {
        const QrNOtherCont* c;
        int code, group;
        const char* caption;
        int left, top, width, height, max, kind, display;
    } cases[] = {
        {Zud_2_Module::VolCntr.get(), 9998, 5, "VOLUME", 14, 52, 66, 56, 127, 3, 0},
        {Zud_2_Module::SeqRecCntr.get(), 8888, 18, "RECORD", 18, 61, 52, 21, 1, 101, 12},
        {Zud_2_Module::SeqPlayCntr.get(), 7777, 18, "PLAY", 18, 149, 52, 21, 1, 101, 12},
        {Zud_2_Module::HoldCntr.get(), 7775, 20, "HOLD", 440, 20, 21, 19, 1, 101, 12},
        {Zud_2_Module::FactCntr.get(), 5555, 20, "FACTORY", 510, 20, 21, 19, 1, 101, 12},
        {Zud_2_Module::BankCntr.get(), 9999, 20, "BANK", 570, 20, 21, 19, 1, 101, 12},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.c, nullptr) << c.caption;
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.c->xIndex, c.code);
        EXPECT_EQ(c.c->Group, c.group);
        EXPECT_EQ(c.c->Caption, latin(c.caption));
        EXPECT_EQ(c.c->Left, c.left);
        EXPECT_EQ(c.c->Top, c.top - 16);
        EXPECT_EQ(c.c->Width, c.width);
        EXPECT_EQ(c.c->Height, c.height);
        EXPECT_EQ(c.c->Min, 0);
        EXPECT_EQ(c.c->Max, c.max);
        EXPECT_EQ(c.c->CntType, c.kind);
        EXPECT_EQ(c.c->Param, c.display);
        EXPECT_TRUE(c.c->Visible);
    }
    // The program buttons step 44 to the right within a group of four and 50 from one group to the
    // next, as in 802 to 852. Their top of 4 is compared without the 16 offset.
    const int lefts[16] = {670, 714, 758, 802, 852, 896, 940, 984, 1034, 1078, 1122, 1166, 1216, 1260, 1304, 1348};
    for (int n = 0; n < 16; ++n) {
        const auto& p = Zud_2_Module::ProgCntr[n];
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->xIndex, 10000 + n);
        EXPECT_EQ(p->Caption, "PROGRAM");
        EXPECT_EQ(p->Left, lefts[n]) << n;
        EXPECT_EQ(p->Top, 4);
        EXPECT_EQ(p->Group, 20);
    }
}

// ---- names ----

TEST(CatalogueNames, SectionNames) {
    const std::map<int, const char*> names = {
        {1, "OSCILLATORS"}, {2, "MIXER"},   {4, "FILTER"},  {6, "ENVELOPES"}, {7, "ENVELOPE 1"},
        {8, "ENVELOPE 2"},  {10, "EFFECT"}, {11, "REVERB"}, {12, "LFO"},      {13, "MODULATION"},
        {14, "CLOCK"},      {15, "ARP"},    {16, "GLIDE"},  {17, "UNISON"},   {18, "SEQUENCER"}};
    // The test probes from -5 to 200. Any number without a name, including sections 3, 5 and 20
    // that entries use, must give an empty string.
    for (int s = -5; s <= 200; ++s) {
        const auto it = names.find(s);
        EXPECT_EQ(ZERU_5_Module::SectionName(s), it == names.end() ? QString() : latin(it->second)) << s;
    }
}

TEST(CatalogueNames, GroupNames) {
    const std::map<int, const char*> names = {
        {1, "MIXER"},         {2, "OSCILLATOR 1"}, {3, "OSCILLATOR 2"},   {4, "GLIDE"},     {5, "FILTER"},
        {6, "ENV ROUTING"},   {7, "ENVELOPE 1"},   {8, "ENVELOPE 2"},     {9, "VINTAGE"},   {10, "OVERDRIVE"},
        {11, "EFFECT"},       {12, "REVERB"},      {13, "LFO 1"},         {14, "LFO 2"},    {15, "UNISON"},
        {16, "KEY SPLIT"},    {17, "MODULATION"},  {18, "MISCELLANEOUS"}, {19, "CLOCK"},    {20, "ARP"},
        {21, "SEQ SETTINGS"}, {22, "SEQUENCER"},   {100, "PROGRAM NAME"}, {101, "CATEGORY"}};
    // As with sections, every group number missing from the list must give an empty name. This
    // includes the negative numbers and the gaps up to 200.
    for (int g = -5; g <= 200; ++g) {
        const auto it = names.find(g);
        EXPECT_EQ(ZERU_5_Module::ParGroupName(g), it == names.end() ? QString() : latin(it->second)) << g;
    }
}
