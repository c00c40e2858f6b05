#include "model/ZERU_5_Module.h"

#include "app/Declaration_Module.h"
#include "model/Zud_2_Module.h"

namespace ZERU_5_Module {

namespace {
constexpr int kNameFirst = 195;
constexpr int kNameLast = 214;
constexpr int kCategory = 215;
constexpr int kModuleForm = 54;
}  // namespace

void initializeRow(const ParRow& row) {
    QrNVirCont& e = Zud_2_Module::ParV[row.index];
    e.InitializeMe(row.index, row.section, QString::fromLatin1(row.label), row.left, row.top, row.width, row.height,
                   row.min, row.max, row.kind, row.display, row.nrpn);
    if (row.altLabel) e.altLabel = QString::fromLatin1(row.altLabel);
    e.Group = row.group;
    if (!row.visible) e.Visible = false;
}

void initializeRows(std::span<const ParRow> table, std::initializer_list<int> order) {
    for (int index : order)
        for (const ParRow& row : table)
            if (row.index == index) initializeRow(row);
}

void ConstructPar() {
    // The NRPN assembly's "nothing received yet" state (255) is the initial
    // value of MIDI_Module::PAR_MSB and PAR_LSB, set before any port opens.
    prep_OSC();
    prep_GLIDE();
    prep_MIX();
    prep_FILTER();
    prep_OVERD();
    prep_LFO();
    prep_ARP();
    prep_FX();
    prep_REV();
    prep_CLOCK();
    prep_MOD();
    prep_ENV();
    prep_UNISON();
    prep_SQS();
    prep_LCD();
    prep_PROGRAMMER();

    for (int i = kNameFirst; i <= kNameLast; ++i)
        Zud_2_Module::ParV[i].Reserved(i, 100, QStringLiteral("Name Char ") + QString::number(i - 194), 32, 126);
    Zud_2_Module::ParV[kCategory].Reserved(kCategory, 101, QStringLiteral("Category"), 0, 127);

    ConstructSeq();
    ConstructMain();
}

void prep_LFO() {
    if (ModelSelect::MODEL_ID == kModuleForm)
        prep_LFO_M();
    else
        prep_LFO_K();
}

void Reset_Model(int model) {
    ModelSelect::MODEL_ID = model;
    prep_LFO();
    if (RescaleLfoPanel) RescaleLfoPanel();
}

QString SectionName(int section) {
    switch (section) {
        case 1: return QStringLiteral("OSCILLATORS");
        case 2: return QStringLiteral("MIXER");
        case 4: return QStringLiteral("FILTER");
        case 6: return QStringLiteral("ENVELOPES");
        case 7: return QStringLiteral("ENVELOPE 1");
        case 8: return QStringLiteral("ENVELOPE 2");
        case 10: return QStringLiteral("EFFECT");
        case 11: return QStringLiteral("REVERB");
        case 12: return QStringLiteral("LFO");
        case 13: return QStringLiteral("MODULATION");
        case 14: return QStringLiteral("CLOCK");
        case 15: return QStringLiteral("ARP");
        case 16: return QStringLiteral("GLIDE");
        case 17: return QStringLiteral("UNISON");
        case 18: return QStringLiteral("SEQUENCER");
        default: return {};
    }
}

QString ParGroupName(int group) {
    switch (group) {
        case 1: return QStringLiteral("MIXER");
        case 2: return QStringLiteral("OSCILLATOR 1");
        case 3: return QStringLiteral("OSCILLATOR 2");
        case 4: return QStringLiteral("GLIDE");
        case 5: return QStringLiteral("FILTER");
        case 6: return QStringLiteral("ENV ROUTING");
        case 7: return QStringLiteral("ENVELOPE 1");
        case 8: return QStringLiteral("ENVELOPE 2");
        case 9: return QStringLiteral("VINTAGE");
        case 10: return QStringLiteral("OVERDRIVE");
        case 11: return QStringLiteral("EFFECT");
        case 12: return QStringLiteral("REVERB");
        case 13: return QStringLiteral("LFO 1");
        case 14: return QStringLiteral("LFO 2");
        case 15: return QStringLiteral("UNISON");
        case 16: return QStringLiteral("KEY SPLIT");
        case 17: return QStringLiteral("MODULATION");
        case 18: return QStringLiteral("MISCELLANEOUS");
        case 19: return QStringLiteral("CLOCK");
        case 20: return QStringLiteral("ARP");
        case 21: return QStringLiteral("SEQ SETTINGS");
        case 22: return QStringLiteral("SEQUENCER");
        case 100: return QStringLiteral("PROGRAM NAME");
        case 101: return QStringLiteral("CATEGORY");
        default: return {};
    }
}

}  // namespace ZERU_5_Module
