// Effect, reverb, clock, arpeggiator, unison, the display panel's two knobs
// and the programmer row. Each table lists its rows by index; the routine
// initialises them in its own order.

#include "model/ZERU_5_Module.h"
#include "model/Zud_2_Module.h"

namespace ZERU_5_Module {

namespace {
// clang-format off
// {index, label, section, left, top, width, height, min, max, kind, display, nrpn, group, altLabel, visible}
constexpr ParRow kEffectAndReverb[] = {
    {45, "ON", 10, 14, 64, 40, 21, 0, 1, 101, 12, 16, 11, "FX ON", true},
    {46, "TYPE", 10, 62, 64, 80, 20, 0, 12, 0, 400, 17, 11, "FX TYPE", true},
    {47, "DEPTH/MIX", 10, 232, 52, 80, 56, 0, 127, 3, 0, 19, 11, "FX DEPTH/MIX", true},
    {48, "TIME", 10, 148, 52, 80, 56, 0, 255, 3, 0, 18, 11, "FX TIME", true},
    {49, "FBACK/MISC", 10, 316, 52, 80, 56, 0, 255, 3, 0, 20, 11, "FX FBACK/MISC", true},
    {50, "SYNC", 10, 401, 64, 80, 21, 0, 1, 101, 12, 21, 11, "FX SYNC", true},
    {51, "SYNC RATE", 10, 148, 52, 80, 56, 0, 10, 3, 0, 22, 11, "FX SYNC RATE", false},
    {54, "ON", 11, 14, 50, 40, 21, 0, 1, 101, 12, 23, 12, "REVERB ON", true},
    {56, "MIX", 11, 62, 39, 80, 56, 0, 127, 3, 0, 24, 12, "REVERB MIX", true},
    {57, "SIZE", 11, 148, 39, 80, 56, 0, 255, 3, 0, 25, 12, "REVERB SIZE", true},
    {58, "PREDELAY", 11, 231, 39, 80, 56, 0, 255, 3, 0, 26, 12, "REVERB PREDELAY", true},
    {59, "DECAY", 11, 316, 39, 80, 56, 0, 255, 3, 0, 27, 12, "REVERB DECAY", true},
    {60, "TONE", 11, 401, 39, 80, 56, 0, 255, 3, 0, 28, 12, "REVERB TONE", true},
};

// Rows of sections 3, 14, 15, 17 and 20 share this table. BPM (173) has NRPN 0, which
// buildCatalogue's n > 0 test skips, since that function sets PAMP[0] to TempoIndex itself. The
// two LOW SPLIT rows carry NRPNs equal to their indices, 228 and 230.
constexpr ParRow kClockArpUnisonProgrammer[] = {
    {31, "KEY>LPF FREQ", 3, 158, 138, 80, 56, 0, 127, 3, 0, 33, 5, nullptr, true},
    {34, "PROGRAM VOL", 3, 52, 138, 80, 56, 0, 127, 3, 0, 1, 1, nullptr, true},
    {35, "UNISON", 17, 24, 124, 65, 21, 0, 1, 101, 12, 56, 15, "UNISON ON", true},
    {36, "VOICES", 17, 116, 43, 65, 56, 0, 5, 3, 191, 57, 15, "UNISON VOICES", true},
    {37, "DETUNE", 17, 24, 43, 65, 56, 0, 7, 3, 0, 58, 15, "UNISON DETUNE", true},
    {173, "BPM", 14, 3, 52, 80, 56, 30, 250, 3, 6, 0, 19, "TEMPO BPM", true},
    {174, "KEY MODE", 17, 16, 212, 81, 20, 0, 2, 0, 19, 59, 15, "UNISON KEY MODE", true},
    {175, "ENV RETRIG", 17, 116, 212, 65, 21, 0, 1, 101, 0, 60, 15, "UNISON ENV RETRIG", true},
    {218, "ON", 15, 12, 56, 58, 21, 0, 1, 101, 12, 162, 20, "ARP ON", true},
    {219, "MODE", 15, 12, 168, 58, 20, 0, 4, 0, 2, 163, 20, "ARP MODE", true},
    {220, "OCTAVE", 15, 76, 46, 100, 62, 0, 2, 33, 3, 164, 20, "ARP OCTAVE", true},
    {221, "REPEAT", 15, 76, 133, 100, 62, 0, 3, 33, 4, 165, 20, "ARP REPEAT", true},
    {222, "CLK DIVIDE", 14, 85, 52, 80, 56, 0, 7, 3, 5, 166, 19, "CLOCK DIVIDE", true},
    {223, "RELATCH", 15, 12, 110, 58, 21, 0, 1, 101, 12, 167, 20, "ARP RELATCH", true},
    {228, "LOW SPLIT", 20, 370, 20, 21, 19, 0, 1, 101, 12, 228, 16, nullptr, true},
    {229, "SPLIT NOTE", 20, 250, 20, 40, 21, 0, 127, 0, 13, 181, 16, nullptr, true},
    {230, "LOW SPLIT", 20, 310, 20, 21, 19, 0, 1, 101, 12, 230, 16, nullptr, true},
};
// clang-format on

constexpr int kHoldCode = 7775;
// These codes are passed where a parameter's index goes and lie above the parameter indices used
// in these tables.
constexpr int kFactoryCode = 5555;
constexpr int kBankCode = 9999;
constexpr int kProgramCode = 10000;  // + n for PROGRAM n + 1
// The same number as the section of the split rows 228 to 230, so these buttons share their panel.
constexpr int kProgrammerPanel = 20;
constexpr int kFirstProgramLeft = 670;
constexpr int kProgramStep = 44;
constexpr int kProgramGroupGap = 6;  // after every fourth button

// Every call makes a new control: a 0..1 toggle (kind 101, display 12), 21 by 19, at top 20, the
// same face as the LOW SPLIT rows. Assigning it replaces any control built earlier.
std::shared_ptr<QrNOtherCont> frontButton(int code, const char* label, int left) {
    auto c = std::make_shared<QrNOtherCont>();
    c->InitializeMe(code, kProgrammerPanel, QString::fromLatin1(label), left, 20, 21, 19, 0, 1, 101, 12);
    return c;
}
}  // namespace

// TIME (48) is set before DEPTH/MIX (47). SYNC RATE (51) is hidden and shares TIME's place at 148,
// 52.
void prep_FX(Descriptions& d) { initializeRows(d, kEffectAndReverb, {45, 46, 48, 47, 49, 50, 51}); }

// Index 55 has no row, so this routine leaves it untouched.
void prep_REV(Descriptions& d) { initializeRows(d, kEffectAndReverb, {54, 56, 57, 58, 59, 60}); }

void prep_CLOCK(Descriptions& d) { initializeRows(d, kClockArpUnisonProgrammer, {173, 222}); }

void prep_ARP(Descriptions& d) { initializeRows(d, kClockArpUnisonProgrammer, {218, 223, 219, 220, 221}); }

void prep_UNISON(Descriptions& d) { initializeRows(d, kClockArpUnisonProgrammer, {37, 35, 36, 175, 174}); }

// Program volume (34) and KEY>LPF FREQ (31), both in section 3.
void prep_LCD(Descriptions& d) { initializeRows(d, kClockArpUnisonProgrammer, {34, 31}); }

// The split rows come first, then the HOLD, FACTORY and BANK buttons at left 440, 510 and 570.
// Last come sixteen PROGRAM buttons with codes 10000 to 10015.
void prep_PROGRAMMER(Descriptions& d) {
    initializeRows(d, kClockArpUnisonProgrammer, {229, 230, 228});
    Zud_2_Module::HoldCntr = frontButton(kHoldCode, "HOLD", 440);
    Zud_2_Module::FactCntr = frontButton(kFactoryCode, "FACTORY", 510);
    Zud_2_Module::BankCntr = frontButton(kBankCode, "BANK", 570);
    for (int n = 0; n < 16; ++n) {
        // Each button is 44 right of the last, plus 6 after every fourth. So n = 3 gives 670 + 132
        // = 802, n = 4 gives 670 + 176 + 6 = 852, and n = 15 gives 670 + 660 + 18 = 1348.
        const int left = kFirstProgramLeft + kProgramStep * n + kProgramGroupGap * (n / 4);
        Zud_2_Module::ProgCntr[n] = frontButton(kProgramCode + n, "PROGRAM", left);
    }
}

}  // namespace ZERU_5_Module
