/*
 * Pins the value texts. SndValDes maps a parameter code and value to its display text, either
 * through per-code tables such as ValDes_Destination or through offsets and units for numeric
 * codes. KeyListCol names MIDI notes and ValDes_SeqDestination covers the sequencer destinations.
 * QRN_program builds the arpeggiator labels from bytes 219 and 222. Out-of-range values and codes
 * without texts read empty, which the menu tests rely on to end their lists.
 */
#include "model/ValueTexts.h"
#include "model/QRN_program.h"

#include <gtest/gtest.h>
#include <QStringList>

using namespace Zud_2_Module;

namespace {

// One expected text per code and value; an empty text means the value lies outside the code's
// table.
struct TextCase {
    int code;
    int value;
    const char* text;
};

// One row per behaviour worth pinning: offsets and units, both ends of every
// table, the first value past each end, and the odd spellings and blanks.
// clang-format off
const TextCase kTextCases[] = {
    {0, 0, "0"}, {0, 1023, "1023"}, {0, 1400, "1400"}, {0, -5, "-5"},
    {2, 0, "Up"}, {2, 2, "Up+Down"}, {2, 4, "Assign"}, {2, 5, ""}, {2, -1, ""},
    {3, 0, "1 Octave"}, {3, 2, "3 Octaves"}, {3, 3, ""},
    {4, 0, "0"}, {4, 3, "3"}, {4, 4, ""},
    {5, 0, "Half Note"}, {5, 3, "8 Triplet"}, {5, 7, "64th"}, {5, 8, ""},
    {6, 120, "120 bpm"}, {6, 30, "30 bpm"},
    {7, 0, "Off"}, {7, 11, "Osc FM Lev"}, {7, 17, "Overdrive"}, {7, 24, "Rev PreDly"},
    {7, 39, "Mod 1 Amt"}, {7, 54, "Mod 16 Amt"}, {7, 55, "Vintage Amt"}, {7, 56, ""}, {7, -1, ""},
    {9, 0, "Fixed Rate"}, {9, 3, "Fixed Time A"}, {9, 4, ""},
    {10, 0, "32 Steps"}, {10, 7, "1.5 Steps"}, {10, 8, "1 Step"}, {10, 9, "2/3 Steps"},
    {10, 15, "1/16 Step"}, {10, 16, ""},
    {11, 0, "Triangle"}, {11, 2, "Rev. Saw"}, {11, 4, "Random"}, {11, 5, ""},
    {12, 0, "OFF"}, {12, -3, "OFF"}, {12, 1, "ON"}, {12, 2, "ON"},
    {13, 0, "C0"}, {13, 60, "C5"}, {13, 61, "C#5"}, {13, 101, "F8"}, {13, 127, "G10"},
    {16, 0, "OFF"}, {16, 1, "1 ST"}, {16, 11, "11 ST"}, {16, 12, "1 OCT"}, {16, 13, "13 ST"},
    {16, 23, "23 ST"}, {16, 24, "2 OCT"}, {16, 25, ""}, {16, -1, ""},
    {17, 0, "Off"}, {17, 5, "Envel 1"}, {17, 7, "Voice Spread"}, {17, 19, "Audio Out"}, {17, 20, ""},
    {19, 0, "Low Note"}, {19, 2, "Last Note"}, {19, 3, ""},
    {20, 0, "1 Voice"}, {20, 1, "All Voices"}, {20, 2, ""},
    {21, 0, "-127"}, {21, 127, "0"}, {21, 254, "127"}, {21, 255, "128"},
    {22, 0, "-50"}, {22, 50, "0"}, {23, 0, "-64"}, {23, 127, "63"},
    {119, 0, "ZERU 5"}, {119, 1, "ZERU 5 Kbd"}, {119, 2, ""},
    {161, 0, "OFF"}, {161, 11, "11 ST"}, {161, 12, "1 OCT"}, {161, 13, ""}, {161, 24, ""},
    {191, 0, "1 Voice"}, {191, 1, "2Voices"}, {191, 4, "5Voices"}, {191, 5, "Chord"}, {191, 6, ""},
    {223, 0, "-2"}, {223, 2, "0"}, {223, 4, "2"},
    {224, 0, "-700"}, {224, 700, "0"}, {224, 1400, "700"},
    {400, 0, "OFF"}, {400, 2, "BBD DELAY"}, {400, 11, "ROTAR SPKR"}, {400, 12, "LO-FI"}, {400, 13, ""},
    {477, 0, "0"}, {477, 127, "127"}, {477, 128, ""},
    {484, 0, "OFF"}, {484, 1, "Env 1"}, {484, 3, "Env1 + Env2 "}, {484, 4, ""},
};
// clang-format on

}  // namespace

// Offset codes subtract a centre: code 21 turns 0 into "-127" and 255 into "128", and code 224
// turns 0 into "-700". Code 12 reads "ON" for any positive value and "OFF" otherwise. Code 16
// spells each twelfth semitone as octaves: 12 is "1 OCT" and 13 is "13 ST".
TEST(SndValDes, TextsByCodeAndValue) {
    for (const TextCase& c : kTextCases)
        EXPECT_EQ(SndValDes(c.code, c.value), QString::fromLatin1(c.text)) << "code " << c.code << " value " << c.value;
}

TEST(SndValDes, CodesWithoutTextsReadEmptyForEveryValue) {
    // Covers codes that fall between table codes (8, 14) and codes far outside them (500, -1).
    for (int code : {1, 8, 14, 15, 18, 24, 31, 77, 99, 500, -1})
        for (int v : {-1, 0, 1, 5, 127, 255})
            EXPECT_TRUE(SndValDes(code, v).isEmpty()) << "code " << code << " value " << v;
}

TEST(SndValDes, TableCodesAgreeWithTheirTablesEverywhere) {
    struct Table {
        int code;
        QString (*fn)(int);
    };
    const Table tables[] = {{9, ValDes_GlideMode},  {16, ValDes_PitchBR_Dn}, {161, ValDes_PitchBR_up},
                            {11, ValDes_LfoShape},  {10, ValDes_LfoFrqSync}, {7, ValDes_Destination},
                            {17, ValDes_Sources},   {19, ValDes_uKeyAss},    {2, ValDes_arpmode},
                            {5, ValDes_arpTimeSig}, {400, ValDes_FX_type1}};
    // The range -2 to 60 covers negative values, every table end and the first value past it; the
    // longest table, code 7, ends at 55.
    for (const Table& t : tables)
        for (int v = -2; v <= 60; ++v) EXPECT_EQ(SndValDes(t.code, v), t.fn(v)) << "code " << t.code << " value " << v;
}

TEST(SndValDes, TablesHaveNoHolesBeforeTheirEnd) {
    // The generic menu stops at the first empty text, so a gap would cut it short.
    const std::pair<int, int> lastValues[] = {{2, 4},   {3, 2},   {5, 7},  {7, 55},   {9, 3},   {10, 15},  {11, 4},
                                              {16, 24}, {17, 19}, {19, 2}, {161, 12}, {191, 5}, {400, 12}, {484, 3}};
    // Each last value must have text and the one after must not, so the generic menu lists exactly
    // 0 to last.
    for (auto [code, last] : lastValues) {
        for (int v = 0; v <= last; ++v) EXPECT_FALSE(SndValDes(code, v).isEmpty()) << "code " << code << " value " << v;
        EXPECT_TRUE(SndValDes(code, last + 1).isEmpty()) << "code " << code;
    }
}

TEST(KeyListCol, NamesSharpsAndOctavesFromZero) {
    const std::pair<int, const char*> cases[] = {{0, "C0"},    {1, "C#0"},  {11, "B0"},   {12, "C1"},    {60, "C5"},
                                                 {69, "A5"},   {70, "A#5"}, {127, "G10"}, {128, "G#10"}, {-12, "C-1"},
                                                 {-24, "C-2"}, {-1, ""},    {-11, ""},    {-13, ""}};
    // Octaves count from 0 at note 0, so 60 is C5 and 128 is G#10. Below zero only whole octaves
    // have names: -12 is "C-1", while -1, -11 and -13 read empty.
    for (auto [key, name] : cases) EXPECT_EQ(CaptionModule::KeyListCol(key), QString::fromLatin1(name)) << key;
    for (int key = 0; key <= 127; ++key) EXPECT_FALSE(CaptionModule::KeyListCol(key).isEmpty()) << key;
}

TEST(ValDes_SeqDestination, TextsAcrossTheTable) {
    const std::pair<int, const char*> cases[] = {
        {0, "Off"},
        {1, "Osc 1 Coarse Freq"},
        {4, "Osc All Coarse"},
        {8, "Osc All Fine Freq"},
        {17, "Osc All Slop"},
        {22, "Ext Audio Level"},
        {26, "SV LP-N-HP"},
        {31, "Panning"},
        {39, "FX2 Parameter 3"},
        {47, "LFO All Amt"},
        {52, "Env All Amt"},
        {67, "Env All Release"},
        {68, "Mod 1 Amount"},
        {99, "Mod 32 Amount"},
        {107, "CV Trig Out 4"},
        {108, "MIDI 1 Note Chn 1"},
        {123, "MIDI 1 Note Chn 16"},
        {124, "MIDI 2 Note Chn 1"},
        {139, "MIDI 2 Note Chn 16"},
        {140, "MIDI 1 CC 1"},
        {142, "MIDI 1 CC 4"},
        {155, "MIDI 1 CC 119"},
        {156, "MIDI 2 CC 1"},
        {171, "MIDI 2 CC 119"},
        {172, "Int Note"},
        {174, "Ratchet"},
        {175, ""},
        {-1, ""},
    };
    for (auto [v, text] : cases) EXPECT_EQ(ValDes_SeqDestination(v), QString::fromLatin1(text)) << v;
}

TEST(ValDes_SeqDestination, EveryValueHasItsOwnText) {
    QStringList seen;
    // Covers 175 values, 0 to 174, each non-empty and distinct from all before it.
    for (int v = 0; v <= 174; ++v) {
        const QString t = ValDes_SeqDestination(v);
        EXPECT_FALSE(t.isEmpty()) << v;
        EXPECT_FALSE(seen.contains(t)) << v << " repeats " << t.toStdString();
        seen << t;
    }
}

TEST(QRN_program, ArpeggiatorTextsReadTheirBytes) {
    QRN_program p;
    // A block of BlockSize zero bytes, then the mode byte 219 and the clock division byte 222 are
    // set.
    p.SetData(QByteArray(QRN_program::BlockSize, '\0'));
    p.setByte(219, 2);
    p.setByte(222, 5);
    // Mode 2 reads "Up+Down" and division 5 reads "16 Triplet", each behind its prefix.
    EXPECT_EQ(p.Arp_Mode(), QStringLiteral("Mode: Up+Down"));
    EXPECT_EQ(p.Arp_ClockDiv(), QStringLiteral(" : 16 Triplet"));
    p.setByte(219, 9);
    p.setByte(222, 8);
    // Values past each table leave only the prefix.
    EXPECT_EQ(p.Arp_Mode(), QStringLiteral("Mode: "));
    EXPECT_EQ(p.Arp_ClockDiv(), QStringLiteral(" : "));

    QRN_program none;  // no block: the bytes read 0
    // The bytes read as 0, which gives the first entry of each table.
    EXPECT_EQ(none.Arp_Mode(), QStringLiteral("Mode: Up"));
    EXPECT_EQ(none.Arp_ClockDiv(), QStringLiteral(" : Half Note"));
}
