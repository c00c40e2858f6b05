#pragma once
// Spot checks of the parameter catalogue: a few entries of each panel section
// and of each LFO layout, written out in full. Every other entry is held to
// the invariants in Catalogue_test.cpp. Top is the value before the caption
// row is taken off (the entry stores it 16 less).

struct ExpectedEntry {
    int index;
    const char* label;
    int section, left, top, width, height, min, max, kind, display, nrpn, group;
    const char* altLabel;
    bool visible;
};

// clang-format off
// The first entry of each panel section, the last entry and a hidden one.
inline constexpr ExpectedEntry kExpectedVoice[] = {
    {0, "OCTAVE", 1, 24, 17, 82, 90, 0, 4, 9, 223, 8, 2, "OSC 1 OCTAVE", true},
    {8, "GLIDE RATE 1", 16, 24, 43, 65, 56, 0, 127, 3, 0, 2, 4, "OSC 1 GLIDE RATE", true},
    {23, "OSC 1", 2, 14, 43, 72, 56, 0, 127, 3, 0, 36, 1, "OSC 1 LEVEL", true},
    {43, "VINTAGE", 5, 14, 328, 66, 56, 0, 127, 3, 0, 34, 9, "", true},
    {27, "CUTOFF", 4, 108, 43, 116, 140, 0, 1023, 3, 0, 29, 5, "", true},
    {83, "AMOUNT", 7, 378, 43, 65, 56, 0, 255, 3, 21, 46, 7, "ENV 1 AMOUNT", true},
    {100, "", 6, 14, 82, 80, 20, 0, 55, 0, 7, 40, 7, "ENV AUX DESTINATION", false},
    {109, "SOURCE", 13, 10, 54, 100, 20, 0, 19, 0, 17, 77, 17, "MOD 1 SOURCE", true},
    {45, "ON", 10, 14, 64, 40, 21, 0, 1, 101, 12, 16, 11, "FX ON", true},
    {54, "ON", 11, 14, 50, 40, 21, 0, 1, 101, 12, 23, 12, "REVERB ON", true},
    {31, "KEY>LPF FREQ", 3, 158, 138, 80, 56, 0, 127, 3, 0, 33, 5, "", true},
    {35, "UNISON", 17, 24, 124, 65, 21, 0, 1, 101, 12, 56, 15, "UNISON ON", true},
    {173, "BPM", 14, 3, 52, 80, 56, 30, 250, 3, 6, 0, 19, "TEMPO BPM", true},
    {218, "ON", 15, 12, 56, 58, 21, 0, 1, 101, 12, 162, 20, "ARP ON", true},
    {228, "LOW SPLIT", 20, 370, 20, 21, 19, 0, 1, 101, 12, 228, 16, "", true},
    {230, "LOW SPLIT", 20, 310, 20, 21, 19, 0, 1, 101, 12, 230, 16, "", true},
};

// The LFOs where the form is not the module (keyboard layout).
inline constexpr ExpectedEntry kExpectedLfoKeyboard[] = {
    {63, "FREQUENCY", 12, 53, 52, 72, 56, 0, 255, 3, 0, 61, 13, "LFO 1 FREQUENCY", true},
    {67, "SHAPE", 12, 13, 37, 40, 100, 0, 4, 40, 11, 63, 13, "LFO 1 SHAPE", true},
    {69, "CLK SYNC", 12, 74, 151, 60, 21, 0, 1, 101, 12, 64, 13, "LFO 1 CLOCK SYNC", true},
    {74, "FREQUENCY", 12, 368, 52, 72, 56, 0, 15, 3, 10, 72, 14, "LFO 2  FREQUENCY SYNC", true},
};

// The LFOs of the module form.
inline constexpr ExpectedEntry kExpectedLfoModule[] = {
    {63, "FREQUENCY", 12, 100, 52, 72, 56, 0, 255, 3, 0, 61, 13, "LFO 1 FREQUENCY", true},
    {67, "SHAPE", 12, 262, 44, 30, 100, 0, 4, 40, 11, 63, 13, "LFO 1 SHAPE", true},
    {69, "SYNC", 12, 10, 64, 80, 21, 0, 1, 101, 12, 64, 13, "LFO 1 CLOCK SYNC", true},
    {74, "FREQUENCY", 12, 415, 52, 72, 56, 0, 15, 3, 10, 72, 14, "LFO 2  FREQUENCY SYNC", true},
};
// clang-format on

// The voice indices that hold a panel control (LFOs included), as inclusive
// ranges; every other index below 231 but name and category is a fresh entry.
struct IndexRange {
    int first, last;
};
inline constexpr IndexRange kControlIndices[] = {{0, 3},     {6, 12},    {19, 27},   {29, 31},   {34, 37},   {43, 52},
                                                 {54, 54},   {56, 60},   {63, 78},   {83, 84},   {86, 87},   {89, 90},
                                                 {92, 93},   {95, 96},   {98, 100},  {107, 107}, {109, 140}, {157, 175},
                                                 {177, 179}, {181, 182}, {218, 223}, {228, 230}};
