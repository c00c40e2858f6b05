/*
 * Fills the parameter description table given to ConstructPar, running each section's routine,
 * then the twenty name characters, the category and the sequencer entries. Section routines apply
 * ParRow tables through initializeRows and initializeRow in an order each routine picks. LFO faces
 * are laid out apart from the descriptions, by prep_LFO, which reads ModelSelect::MODEL_ID.
 * SectionName and ParGroupName turn numbers into captions through lookup tables.
 */
#include "model/ZERU_5_Module.h"
#include "base/StateReset.h"

#include "model/Declaration_Module.h"
#include "model/Zud_2_Module.h"

namespace ZERU_5_Module {

namespace {
constexpr int kNameFirst = 195;
constexpr int kNameLast = 214;
constexpr int kCategory = 215;
constexpr int kModuleForm = 54;
}  // namespace

// altLabel is written only when the row has one, and Visible is only ever cleared. So a null
// altLabel or a visible row leaves whatever InitializeMe set.
void initializeRow(ParDesc& e, const ParRow& row) {
    e.InitializeMe(row.index, row.section, QString::fromLatin1(row.label), row.left, row.top, row.width, row.height,
                   row.min, row.max, row.kind, row.display, row.nrpn);
    if (row.altLabel) e.altLabel = QString::fromLatin1(row.altLabel);
    e.Group = row.group;
    if (!row.visible) e.Visible = false;
}

// The order list drives the outer loop, so entries are initialised in that order rather than the
// table's. An index with no row is skipped, and each row writes the entry at its own index.
void initializeRows(Descriptions& d, std::span<const ParRow> table, std::initializer_list<int> order) {
    for (int index : order)
        for (const ParRow& row : table)
            if (row.index == index) initializeRow(d[size_t(row.index)], row);
}

void ConstructPar(Descriptions& d) {
    // The catalogue touches no MIDI state: the NRPN assembly starts from its
    // own "nothing received" state before any port opens.
    prep_OSC(d);
    prep_GLIDE(d);
    prep_MIX(d);
    prep_FILTER(d);
    prep_OVERD(d);
    describeLfo(d);
    prep_ARP(d);
    prep_FX(d);
    prep_REV(d);
    prep_CLOCK(d);
    prep_MOD(d);
    prep_ENV(d);
    prep_UNISON(d);
    prep_SQS(d);
    prep_LCD(d);
    prep_PROGRAMMER(d);

    // Indices 195 to 214 become Name Char 1 to Name Char 20 (i - 194), each limited to 32..126.
    // The 100 and 101 passed here match the PROGRAM NAME and CATEGORY entries of kGroupNames.
    for (int i = kNameFirst; i <= kNameLast; ++i)
        d[size_t(i)].Reserved(i, 100, QStringLiteral("Name Char ") + QString::number(i - 194), 32, 126);
    d[kCategory].Reserved(kCategory, 101, QStringLiteral("Category"), 0, 127);

    ConstructSeq(d);
}

void prep_LFO() {
    // Only 54 selects the module form; 53 and any other ID get the keyboard form.
    if (ModelSelect::MODEL_ID == kModuleForm)
        prep_LFO_M();
    else
        prep_LFO_K();
}

void Reset_Model(int model) {
    ModelSelect::MODEL_ID = model;
    // The faces are laid out again before rescaleLfoPanel, so the panel reads the new places.
    prep_LFO();
    lfoLayoutPort().rescaleLfoPanel();
}

namespace {
struct NumberedName {
    int number;
    const char* name;
};

// clang-format off
constexpr NumberedName kSectionNames[] = {
    {1, "OSCILLATORS"},
    {2, "MIXER"},
    {4, "FILTER"},
    {6, "ENVELOPES"},
    {7, "ENVELOPE 1"},
    {8, "ENVELOPE 2"},
    {10, "EFFECT"},
    {11, "REVERB"},
    {12, "LFO"},
    {13, "MODULATION"},
    {14, "CLOCK"},
    {15, "ARP"},
    {16, "GLIDE"},
    {17, "UNISON"},
    {18, "SEQUENCER"},
};

constexpr NumberedName kGroupNames[] = {
    {1, "MIXER"},
    {2, "OSCILLATOR 1"},
    {3, "OSCILLATOR 2"},
    {4, "GLIDE"},
    {5, "FILTER"},
    {6, "ENV ROUTING"},
    {7, "ENVELOPE 1"},
    {8, "ENVELOPE 2"},
    {9, "VINTAGE"},
    {10, "OVERDRIVE"},
    {11, "EFFECT"},
    {12, "REVERB"},
    {13, "LFO 1"},
    {14, "LFO 2"},
    {15, "UNISON"},
    {16, "KEY SPLIT"},
    {17, "MODULATION"},
    {18, "MISCELLANEOUS"},
    {19, "CLOCK"},
    {20, "ARP"},
    {21, "SEQ SETTINGS"},
    {22, "SEQUENCER"},
    {100, "PROGRAM NAME"},
    {101, "CATEGORY"},
};
// clang-format on

QString nameOf(std::span<const NumberedName> table, int number) {
    // The first match wins. A number with no entry, such as section 3, gives an empty QString.
    for (const NumberedName& n : table)
        if (n.number == number) return QString::fromLatin1(n.name);
    return {};
}
}  // namespace

QString SectionName(int section) { return nameOf(kSectionNames, section); }

QString ParGroupName(int group) { return nameOf(kGroupNames, group); }

}  // namespace ZERU_5_Module
