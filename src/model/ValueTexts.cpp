/*
 * Turns parameter values into display text. Fixed tables are read through pick, which answers
 * empty for any value outside the table. SndValDes chooses a table or a formula by display code,
 * and the value menus build their lists from it, stopping at the first empty text. Sequencer
 * destinations combine a table for the low values with texts built from a prefix and a number, and
 * KeyListCol names a key by pitch and octave.
 */
#include "model/ValueTexts.h"

#include <iterator>

namespace {

// The text at `value` of a fixed list; empty outside it.
template <size_t N>
QString pick(const char* const (&texts)[N], int value) {
    // Negative values and values past the last row answer empty, which is where a generic value
    // menu stops listing.
    if (value < 0 || value >= int(N)) return {};
    // Table rows are ASCII literals, read as Latin-1.
    return QString::fromLatin1(texts[value]);
}

// Plain decimal text, used for every numeric reading below.
QString num(int value) { return QString::number(value); }

// The tables are laid out in runs of related values.
// clang-format off
const char* const kGlideModes[] = {"Fixed Rate", "Fixed Rate A", "Fixed Time", "Fixed Time A"};

const char* const kLfoShapes[] = {"Triangle", "Sawtooth", "Rev. Saw", "Square", "Random"};

// Value 0 reads "32 Steps" and value 15 reads "1/16 Step"; 16 and up are empty.
const char* const kLfoSyncs[] = {
    "32 Steps", "16 Steps",  "8 Steps",  "6 Steps",  "4 Steps",  "3 Steps",  "2 Steps",  "1.5 Steps",
    "1 Step",   "2/3 Steps", "1/2 Step", "1/3 Step", "1/4 Step", "1/6 Step", "1/8 Step", "1/16 Step"};

const char* const kDestinations[] = {
    "Off",
    "Osc 1 Octave", "Osc 2 Octave", "Osc 1 Fine", "Osc 2 Fine", "Osc All Fine",
    "Osc 1 Shape", "Osc 2 Shape", "Osc All Shape",
    "Osc 1 Level", "Osc 2 Level", "Osc FM Lev", "Osc Sub Lev", "Noise",
    "Drive", "Cutoff", "Resonance", "Overdrive", "Panning",
    "FX Mix", "FX Time", "FX Misc",
    "Rev Mix", "Rev Size", "Rev PreDly", "Rev Decay", "Rev Tone",
    "LFO 1 Freq", "LFO 2 Freq", "LFO 1 Amt", "LFO 2 Amt",
    "Env 1 Amt", "Env 2 Amt", "Env 1 Attack", "Env 2 Attack",
    "Env 1 Decay", "Env 2 Decay", "Env 1 Release", "Env 2 Release",
    "Mod 1 Amt", "Mod 2 Amt", "Mod 3 Amt", "Mod 4 Amt", "Mod 5 Amt", "Mod 6 Amt",
    "Mod 7 Amt", "Mod 8 Amt", "Mod 9 Amt", "Mod 10 Amt", "Mod 11 Amt", "Mod 12 Amt",
    "Mod 13 Amt", "Mod 14 Amt", "Mod 15 Amt", "Mod 16 Amt",
    "Vintage Amt"};
// The count pins the table to values 0-55; 55 is the highest value the destination menu lists.
static_assert(std::size(kDestinations) == 56);

const char* const kSources[] = {
    "Off",       "Osc 2",    "Noise",      "LFO 1",      "LFO 2",      "Envel 1",  "Envel 2",
    "Voice Spread", "Pitch Bend", "Mod Wheel", "Pressure", "Breath",   "Foot Pedal", "Expression",
    "Velocity",  "Note Number", "Filter Out", "Random",   "DC",         "Audio Out"};
// Twenty rows match the source menu's loop over 0-19, so every item there has a text.
static_assert(std::size(kSources) == 20);

const char* const kKeyAssign[] = {"Low Note", "High Note", "Last Note"};

const char* const kArpModes[] = {"Up", "Down", "Up+Down", "Random", "Assign"};

const char* const kClockDivisions[] = {"Half Note", "Quarter Note", "8th",        "8 Triplet",
                                       "16th",      "16 Triplet",   "32nd",       "64th"};

const char* const kEffectTypes[] = {"OFF",     "DELAY",     "BBD DELAY", "TAPE 1",     "TAPE 2",
                                    "CHORUS",  "FLANGER",   "PHASER",    "HP FILTER", "DISTORTION",
                                    "RING MOD", "ROTAR SPKR", "LO-FI"};
static_assert(std::size(kEffectTypes) == 13);

const char* const kArpOctaves[] = {"1 Octave", "2 Octaves", "3 Octaves"};

const char* const kVoiceScope[] = {"1 Voice", "All Voices"};

// The overdrive-mix switch names the instrument form its value stands for.
const char* const kModelNames[] = {"ZERU 5", "ZERU 5 Kbd"};

const char* const kEnvelopeRepeat[] = {"OFF", "Env 1", "Env 2", "Env1 + Env2 "};

// The index is the pitch within the octave, 0 for C to 11 for B, sharps only.
const char* const kNoteNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// Sequencer destinations without the two note-channel runs (108-139),
// which are built from a prefix and the channel number.
const char* const kSeqDestLow[] = {
    "Off",
    "Osc 1 Coarse Freq", "Osc 2 Coarse Freq", "Osc 3 Coarse Freq", "Osc All Coarse",
    "Osc 1 Fine Freq", "Osc 2 Fine Freq", "Osc 3 Fine Freq", "Osc All Fine Freq",
    "Osc 1 Shape", "Osc 2 Shape", "Osc 1 Shape Mod", "Osc 2 Shape Mod", "Osc 3 Shape Mod",
    "Osc 1 Slop", "Osc 2 Slop", "Osc 3 Slop", "Osc All Slop",
    "Osc 1 Level", "Osc 2 Level", "Osc 3 Level", "Noise", "Ext Audio Level",
    "Drive", "Cutoff", "Resonance", "SV LP-N-HP", "SV Norm-BP",
    "Feedback Amount", "Feedback Tune", "Distortion", "Panning",
    "FX1 Mix", "FX2 Mix", "FX1 Parameter 1", "FX2 Parameter 1",
    "FX1 Parameter 2", "FX2 Parameter 2", "FX1 Parameter 3", "FX2 Parameter 3",
    "LFO 1 Freq", "LFO 2 Freq", "LFO 3 Freq", "LFO All Freq",
    "LFO 1 Amount", "LFO 2 Amount", "LFO 3 Amount", "LFO All Amt",
    "Env Filter Amount", "Env VCA Amount", "Env Aux 1 Amount", "Env Aux 2 Amount", "Env All Amt",
    "Env Filter Attack", "Env VCA Attack", "Env Aux 1 Attack", "Env Aux 2 Attack", "Env All Attack",
    "Env Filter Decay", "Env VCA Decay", "Env Aux 1 Decay", "Env Aux 2 Decay", "Env All Decay",
    "Env Filter Release", "Env VCA Release", "Env Aux 1 Release", "Env Aux 2 Release",
    "Env All Release",
    "Mod 1 Amount", "Mod 2 Amount", "Mod 3 Amount", "Mod 4 Amount",
    "Mod 5 Amount", "Mod 6 Amount", "Mod 7 Amount", "Mod 8 Amount",
    "Mod 9 Amount", "Mod 10 Amount", "Mod 11 Amount", "Mod 12 Amount",
    "Mod 13 Amount", "Mod 14 Amount", "Mod 15 Amount", "Mod 16 Amount",
    "Mod 17 Amount", "Mod 18 Amount", "Mod 19 Amount", "Mod 20 Amount",
    "Mod 21 Amount", "Mod 22 Amount", "Mod 23 Amount", "Mod 24 Amount",
    "Mod 25 Amount", "Mod 26 Amount", "Mod 27 Amount", "Mod 28 Amount",
    "Mod 29 Amount", "Mod 30 Amount", "Mod 31 Amount", "Mod 32 Amount",
    "CV Out 1", "CV Out 2", "CV Out 3", "CV Out 4",
    "CV Trig Out 1", "CV Trig Out 2", "CV Trig Out 3", "CV Trig Out 4"};
// Values 0-107 come from this table; 108 and up are built from a prefix or taken from the tables
// below.
static_assert(std::size(kSeqDestLow) == 108);

// 140-155 and 156-171: the same sixteen controller numbers on each port.
const char* const kSeqDestCC[] = {"1",  "2",  "4",   "11",  "13",  "14",  "15",  "37",
                                  "57", "74", "102", "103", "104", "117", "118", "119"};

// Values 172-174, read at value - 172.
const char* const kSeqDestHigh[] = {"Int Note", "Duration", "Ratchet"};
// clang-format on

}  // namespace

namespace Zud_2_Module {

QString ValDes_GlideMode(int value) { return pick(kGlideModes, value); }

// 12 and 24 are named before the semitone range is tested, so 1-23 without 12 reads semitones (7
// reads "7 ST"). 25 and up are empty, which ends a menu list at 24.
QString ValDes_PitchBR_Dn(int value) {
    if (value == 0) return QStringLiteral("OFF");
    if (value == 12) return QStringLiteral("1 OCT");
    if (value == 24) return QStringLiteral("2 OCT");
    if (value >= 1 && value <= 23) return num(value) + QStringLiteral(" ST");
    return {};
}

// The upward range stops at one octave: 13 and up are empty.
QString ValDes_PitchBR_up(int value) {
    if (value == 0) return QStringLiteral("OFF");
    if (value == 12) return QStringLiteral("1 OCT");
    if (value >= 1 && value <= 11) return num(value) + QStringLiteral(" ST");
    return {};
}

QString ValDes_LfoShape(int value) { return pick(kLfoShapes, value); }
QString ValDes_LfoFrqSync(int value) { return pick(kLfoSyncs, value); }
QString ValDes_Destination(int value) { return pick(kDestinations, value); }
QString ValDes_Sources(int value) { return pick(kSources, value); }
QString ValDes_uKeyAss(int value) { return pick(kKeyAssign, value); }
QString ValDes_arpmode(int value) { return pick(kArpModes, value); }
QString ValDes_arpTimeSig(int value) { return pick(kClockDivisions, value); }
QString ValDes_FX_type1(int value) { return pick(kEffectTypes, value); }

QString ValDes_SeqDestination(int value) {
    // Each run is numbered from 1: 110 reads "MIDI 1 Note Chn 3", and 145 reads "MIDI 1 CC 14"
    // from row 5 of the controller table.
    if (value >= 0 && value <= 107) return pick(kSeqDestLow, value);
    if (value >= 108 && value <= 123) return QStringLiteral("MIDI 1 Note Chn ") + num(value - 107);
    if (value >= 124 && value <= 139) return QStringLiteral("MIDI 2 Note Chn ") + num(value - 123);
    if (value >= 140 && value <= 155) return QStringLiteral("MIDI 1 CC ") + pick(kSeqDestCC, value - 140);
    if (value >= 156 && value <= 171) return QStringLiteral("MIDI 2 CC ") + pick(kSeqDestCC, value - 156);
    // Above 174, and below 0, the text is empty.
    if (value >= 172 && value <= 174) return pick(kSeqDestHigh, value - 172);
    return {};
}

// Codes without a case answer empty for every value, so Menu_Parameter lists nothing for them
// unless it hands the code to a menu of its own. Codes whose text is never empty, such as 0, 6,
// 12, 21 to 23, 223 and 224, list every value up to the menu's last.
QString SndValDes(int code, int value) {
    switch (code) {
        case 0:
            return num(value);
        case 2:
            return ValDes_arpmode(value);
        case 3:
            return pick(kArpOctaves, value);
        case 4:
            // Only 0-3 have a text.
            return value < 4 ? num(value) : QString();
        case 5:
            return ValDes_arpTimeSig(value);
        case 6:
            return num(value) + QStringLiteral(" bpm");
        case 7:
            return ValDes_Destination(value);
        case 9:
            return ValDes_GlideMode(value);
        case 10:
            return ValDes_LfoFrqSync(value);
        case 11:
            return ValDes_LfoShape(value);
        case 12:
            // Any value above 0 reads ON.
            return value > 0 ? QStringLiteral("ON") : QStringLiteral("OFF");
        case 13:
            // The key-name code; Menu_Parameter lists it up to key 127 when no entry maximum is
            // given.
            return CaptionModule::KeyListCol(value);
        case 16:
            return ValDes_PitchBR_Dn(value);
        case 17:
            return ValDes_Sources(value);
        case 19:
            return ValDes_uKeyAss(value);
        case 20:
            return pick(kVoiceScope, value);
        case 21:
            // Offset codes shift the stored value to a signed reading: under 21, 127 reads 0 and 0
            // reads -127; under 23, 64 reads 0.
            return num(value - 127);
        case 22:
            return num(value - 50);
        case 23:
            return num(value - 64);
        case 119:
            return pick(kModelNames, value);
        case 161:
            return ValDes_PitchBR_up(value);
        case 191:
            if (value == 0) return QStringLiteral("1 Voice");
            // Values 1-4 read the voice count value + 1, 5 reads Chord, and 6 and up are empty.
            if (value < 5) return num(value + 1) + QStringLiteral("Voices");
            if (value == 5) return QStringLiteral("Chord");
            return {};
        case 223:
            // Under 223 a stored 2 reads 0; under 224 a stored 700 reads 0.
            return num(value - 2);
        case 224:
            return num(value - 700);
        case 400:
            return ValDes_FX_type1(value);
        case 477:
            // Values 0-127 read as numbers; Menu_Parameter hands this code to the slew menu
            // instead of listing it.
            return value < 128 ? num(value) : QString();
        case 484:
            return pick(kEnvelopeRepeat, value);
        default:
            return {};
    }
}

}  // namespace Zud_2_Module

namespace CaptionModule {

QString KeyListCol(int key) {
    // Division truncates toward zero, so keys -1 to -11 fall outside the
    // table while -12 reads C-1.
    const int octave = key / 12;
    // position is the key minus the truncated multiple of 12: 60 gives octave 5 and position 0,
    // which reads C5; -13 gives octave -1 and position -1, which is empty; -24 gives C-2.
    const int position = key - 12 * octave;
    if (position < 0 || position > 11) return {};
    return QString::fromLatin1(kNoteNames[position]) + num(octave);
}

}  // namespace CaptionModule
