// Oscillators, glide and pitch bend, mixer, overdrive panel, filter and
// envelopes. Each table lists its rows by index, as the panel's parameters
// stand in the program block; the routine initialises them in its own order.

#include "model/ZERU_5_Module.h"
#include "model/Zud_2_Module.h"

namespace ZERU_5_Module {

namespace {
// clang-format off
// {index, label, section, left, top, width, height, min, max, kind, display, nrpn, group, altLabel, visible}
constexpr ParRow kOscillators[] = {
    {0, "OCTAVE", 1, 24, 17, 82, 90, 0, 4, 9, 223, 8, 2, "OSC 1 OCTAVE", true},
    {1, "OCTAVE", 1, 24, 102, 82, 90, 0, 4, 9, 223, 13, 3, "OSC 2 OCTAVE", true},
    {2, "PITCH", 1, 118, 43, 78, 56, 0, 1400, 3, 224, 9, 2, "OSC 1 PITCH", true},
    {3, "PITCH", 1, 118, 128, 78, 56, 0, 1400, 3, 224, 14, 3, "OSC 2 PITCH", true},
    {6, "SHAPE", 1, 242, 43, 70, 56, 0, 255, 3, 21, 10, 2, "OSC 1 SHAPE", true},
    {7, "SHAPE", 1, 242, 128, 70, 56, 0, 255, 3, 21, 15, 3, "OSC 2 SHAPE", true},
    {10, "KEY FOLLOW", 1, 312, 39, 84, 21, 0, 1, 101, 12, 7, 2, "OSC 1 KEY FOLLOW", true},
    {11, "KEY FOLLOW", 1, 312, 157, 80, 21, 0, 1, 101, 12, 12, 3, "OSC 2 KEY FOLLOW", true},
    {12, "SYNC 2->1", 1, 185, 92, 66, 21, 0, 1, 101, 12, 6, 2, "OSC SYNC 2->1", true},
    {182, "FILTER BYPASS", 1, 312, 92, 84, 21, 0, 1, 101, 12, 126, 3, "OSC 2 FILTER BYPASS", true},
};

// The pitch bend ranges 21 and 22 sit in this panel (section 16) but in group 18, MISCELLANEOUS.
// 22 has an empty caption, so only its altLabel names it. Its range, 0..24, is twice the upward
// range of 0..12.
constexpr ParRow kGlide[] = {
    {8, "GLIDE RATE 1", 16, 24, 43, 65, 56, 0, 127, 3, 0, 2, 4, "OSC 1 GLIDE RATE", true},
    {9, "GLIDE RATE 2", 16, 116, 43, 65, 56, 0, 127, 3, 0, 3, 4, "OSC 2 GLIDE RATE", true},
    {19, "GLIDE MODE", 16, 106, 124, 81, 20, 0, 3, 0, 9, 5, 4, nullptr, true},
    {20, "GLIDE", 16, 24, 124, 65, 21, 0, 1, 101, 12, 4, 4, "GLIDE ON", true},
    {21, "P. B. RANGE", 16, 36, 212, 37, 20, 0, 12, 0, 161, 75, 18, "P. B. RANGE UP", true},
    {22, "", 16, 134, 212, 37, 20, 0, 24, 0, 16, 76, 18, "P. B. RANGE DOWN", true},
};

// NOISE has no altLabel and keeps its long name. FM 2->1 is a 0..1 toggle at top 92, between the
// two oscillator rows.
constexpr ParRow kMixer[] = {
    {23, "OSC 1", 2, 14, 43, 72, 56, 0, 127, 3, 0, 36, 1, "OSC 1 LEVEL", true},
    {24, "OSC 2", 2, 14, 128, 72, 56, 0, 127, 3, 0, 37, 1, "OSC 2 LEVEL", true},
    {25, "OSC 1 SUB", 2, 106, 43, 72, 56, 0, 127, 3, 0, 38, 1, "OSC 1 SUB LEVEL", true},
    {26, "NOISE", 2, 106, 128, 72, 56, 0, 127, 3, 0, 39, 1, nullptr, true},
    {177, "FM 2->1", 2, 83, 92, 30, 21, 0, 1, 101, 12, 11, 1, "FM 2->1 ON", true},
};

// All three share section 5 but not a group: VINTAGE is 9, OVERDRIVE 10 and OVDR MIX 11, the
// EFFECT group.
constexpr ParRow kOverdrive[] = {
    {43, "VINTAGE", 5, 14, 328, 66, 56, 0, 127, 3, 0, 34, 9, nullptr, true},
    {44, "OVERDRIVE", 5, 14, 137, 66, 56, 0, 127, 3, 0, 35, 10, nullptr, true},
    {52, "OVDR MIX", 5, 14, 220, 60, 20, 0, 1, 0, 119, 130, 11, "OVERDRIVE MIX", true},
};

// CUTOFF spans 0..1023 on a 116 by 140 face. ENV 1 AMOUNT runs 0..255 with display 21, the display
// the LFO amounts use, while ENV 2 AMOUNT is 0..127. ENV AUX DESTINATION (100) is described but
// hidden, and index 28 has no row.
constexpr ParRow kFilterAndEnvelopes[] = {
    {27, "CUTOFF", 4, 108, 43, 116, 140, 0, 1023, 3, 0, 29, 5, nullptr, true},
    {29, "RESONANCE", 4, 10, 43, 80, 56, 0, 255, 3, 0, 31, 5, nullptr, true},
    {30, "DRIVE", 4, 10, 128, 80, 56, 0, 127, 3, 0, 32, 5, nullptr, true},
    {83, "AMOUNT", 7, 378, 43, 65, 56, 0, 255, 3, 21, 46, 7, "ENV 1 AMOUNT", true},
    {84, "AMOUNT", 7, 378, 129, 65, 56, 0, 127, 3, 0, 53, 8, "ENV 2 AMOUNT", true},
    {86, "VELOCITY", 7, 461, 59, 40, 21, 0, 1, 101, 0, 47, 7, "ENV 1 VELOCITY", true},
    {87, "VELOCITY", 7, 461, 145, 40, 21, 0, 1, 101, 0, 54, 8, "ENV 2 VELOCITY", true},
    {89, "ATTACK", 7, 10, 43, 65, 56, 0, 127, 3, 0, 42, 7, "ENV 1 ATTACK", true},
    {90, "ATTACK", 7, 10, 129, 65, 56, 0, 127, 3, 0, 49, 8, "ENV 2 ATTACK", true},
    {92, "DECAY", 7, 104, 43, 65, 56, 0, 127, 3, 0, 43, 7, "ENV 1 DECAY", true},
    {93, "DECAY", 7, 104, 129, 65, 56, 0, 127, 3, 0, 50, 8, "ENV 2 DECAY", true},
    {95, "SUSTAIN", 7, 194, 43, 65, 56, 0, 127, 3, 0, 44, 7, "ENV 1 SUSTAIN", true},
    {96, "SUSTAIN", 7, 194, 129, 65, 56, 0, 127, 3, 0, 51, 8, "ENV 2 SUSTAIN", true},
    {98, "RELEASE", 7, 286, 43, 65, 56, 0, 127, 3, 0, 45, 7, "ENV 1 RELEASE", true},
    {99, "RELEASE", 7, 286, 129, 65, 56, 0, 127, 3, 0, 52, 8, "ENV 2 RELEASE", true},
    {100, "", 6, 14, 82, 80, 20, 0, 55, 0, 7, 40, 7, "ENV AUX DESTINATION", false},
    {107, "ENV ROUTING", 6, 12, 38, 84, 180, 0, 2, 51, 7, 55, 6, nullptr, true},
    {178, "DELAY", 7, 790, 43, 65, 56, 0, 127, 3, 0, 41, 7, "ENV 1 DELAY", true},
    {179, "DELAY", 7, 790, 129, 65, 56, 0, 127, 3, 0, 48, 8, "ENV 2 DELAY", true},
    {181, "ENV REPEAT", 7, 600, 196, 85, 20, 0, 3, 0, 484, 125, 6, "ENVELOPE REPEAT", true},
};
// clang-format on

constexpr int kVolumeCode = 9998;
}  // namespace

// SYNC 2->1 (12) comes before the two KEY FOLLOW toggles, ahead of its place in the table.
void prep_OSC(Descriptions& d) { initializeRows(d, kOscillators, {0, 1, 2, 3, 6, 7, 12, 10, 11, 182}); }

void prep_GLIDE(Descriptions& d) { initializeRows(d, kGlide, {8, 9, 19, 20, 21, 22}); }

void prep_MIX(Descriptions& d) { initializeRows(d, kMixer, {23, 24, 25, 26, 177}); }

void prep_OVERD(Descriptions& d) {
    // OVERDRIVE is set before the volume control is built, and the mix and VINTAGE rows after it.
    initializeRows(d, kOverdrive, {44});
    // The front-panel volume is no program parameter: it goes out as control
    // change 7, so it has no entry and no NRPN.
    Zud_2_Module::VolCntr = std::make_shared<QrNOtherCont>();
    // Ten arguments: unlike the table rows, no NRPN is passed. It sits at top 52, above OVERDRIVE
    // at 137.
    Zud_2_Module::VolCntr->InitializeMe(kVolumeCode, 5, QStringLiteral("VOLUME"), 14, 52, 66, 56, 0, 127, 3, 0);
    initializeRows(d, kOverdrive, {52, 43});
}

// Only cutoff, resonance and drive; the rest of this table belongs to prep_ENV.
void prep_FILTER(Descriptions& d) { initializeRows(d, kFilterAndEnvelopes, {27, 29, 30}); }

void prep_ENV(Descriptions& d) {
    // The hidden AUX destination and the routing selector come first. Then the stages follow in
    // ENV 1 and ENV 2 pairs, then the amounts, velocity toggles and delays, with ENV REPEAT last.
    initializeRows(d, kFilterAndEnvelopes, {100, 107, 89, 90, 92, 93, 95, 96, 98, 99, 83, 84, 86, 87, 178, 179, 181});
}

}  // namespace ZERU_5_Module
