/*
 * Recipes write programs through Block, whose byte array starts as kBlockSize zeros and changes
 * only through set and set16; each grouped helper just calls set for several indices in a row.
 * Dice supplies every random choice, so the bytes a recipe writes depend only on the seed and on
 * the order and number of rolls. The enums give byte positions and the values written into them.
 * Nothing here checks a value against its parameter range; clampToRanges does that after a recipe
 * has run.
 */
#pragma once
// What the program recipes are written with: a fixed-seed die, the
// parameter indices and values of the program block, and a block with
// helpers that set a whole envelope, mixer or modulation slot at once.

#include "ParamRanges.h"
#include "Programs.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Programs {

inline constexpr int kNameOffset = 195;
inline constexpr int kNameLength = 20;
inline constexpr int kCategoryOffset = 215;

// A small generator of our own: the standard distributions may differ
// between libraries, and the factory bytes must not.
class Dice {
public:
    // A zero seed becomes 1, because an xorshift state of 0 stays 0 forever and every roll would
    // then be 0.
    explicit Dice(uint32_t seed) : s_(seed ? seed : 1u) {}
    // One 32-bit xorshift step with shifts 13, 17 and 5; each call advances the state, so the
    // count and order of calls decide every later value.
    uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    // Inclusive range by remainder: in(-12, 12) takes next() % 25 and adds -12, giving -12..12.
    int in(int lo, int hi) { return lo + int(next() % uint32_t(hi - lo + 1)); }
    // in(0, 99) has 100 outcomes, so chance(15) is true for 15 of them; the bool is stored as 0 or
    // 1 when passed to set.
    bool chance(int percent) { return in(0, 99) < percent; }

private:
    uint32_t s_;
};

// Parameter indices of the program block.
enum : int {
    Osc1Oct = 0,
    Osc2Oct = 1,
    Osc1Pitch = 2,
    Osc2Pitch = 3,
    Osc1Shape = 6,
    Osc2Shape = 7,
    Glide1 = 8,
    Glide2 = 9,
    KeyFollow1 = 10,
    KeyFollow2 = 11,
    Sync = 12,
    GlideMode = 19,
    GlideOn = 20,
    BendUp = 21,
    BendDown = 22,
    Osc1Level = 23,
    Osc2Level = 24,
    SubLevel = 25,
    Noise = 26,
    Cutoff = 27,
    Resonance = 29,
    FiltDrive = 30,
    KeyLpf = 31,
    ProgVol = 34,
    UnisonOn = 35,
    UnisonVoices = 36,
    UnisonDetune = 37,
    Vintage = 43,
    Overdrive = 44,
    FxOn = 45,
    FxType = 46,
    FxMix = 47,
    FxTime = 48,
    FxFback = 49,
    FxSync = 50,
    RevOn = 54,
    RevMix = 56,
    RevSize = 57,
    RevPredelay = 58,
    RevDecay = 59,
    RevTone = 60,
    Lfo1Freq = 63,
    Lfo1Amt = 65,
    Lfo1Shape = 67,
    Lfo1ClkSync = 69,
    Lfo1Dest = 71,
    Lfo1SyncFreq = 73,
    Env1Amt = 83,
    Env2Amt = 84,
    Env1Vel = 86,
    Env2Vel = 87,
    Env1Att = 89,
    Env2Att = 90,
    Env1Dec = 92,
    Env2Dec = 93,
    Env1Sus = 95,
    Env2Sus = 96,
    Env1Rel = 98,
    Env2Rel = 99,
    ModSource = 109,
    ModAmount = 125,
    Tempo = 173,
    KeyMode = 174,
    EnvRetrig = 175,
    FmOn = 177,
    Env1Delay = 178,
    EnvRepeat = 181,
    ModDest = 157,
    ArpOn = 218,
    ArpMode = 219,
    ArpOctave = 220,
    ArpRepeat = 221,
    ClockDivide = 222,
    SplitNote = 229,
    SeqLength = 231,
    SeqNotes = 313,
    SeqVels = 377,
};

// Modulation sources and destinations by their value.
enum : int {
    SrcLfo1 = 3,
    SrcLfo2 = 4,
    SrcEnv1 = 5,
    SrcEnv2 = 6,
    SrcModWheel = 9,
    SrcPressure = 10,
    SrcVelocity = 14,
    SrcNote = 15,
    SrcRandom = 17
};
enum : int {
    DstOsc1Fine = 3,
    DstOsc2Fine = 4,
    DstOscAllFine = 5,
    DstShapeAll = 8,
    DstNoise = 13,
    DstCutoff = 15,
    DstResonance = 16,
    DstPan = 18,
    DstFxMix = 19,
    DstLfo1Amt = 29
};
enum : int {
    FxDelay = 1,
    FxTape = 3,
    FxChorus = 5,
    FxFlanger = 6,
    FxPhaser = 7,
    FxDistortion = 9,
    FxRingMod = 10,
    FxRotary = 11,
    FxLoFi = 12
};

inline constexpr int kCenter = 127;  // bipolar amounts, shapes: 127 is zero
// Written to the 16-bit pitch pairs when no detune is wanted; detune adds its offset to this
// value.
inline constexpr int kPitchCenter = 700;

class Block {
public:
    // Starts as kBlockSize zero bytes, so any byte that no helper touches stays 0.
    QByteArray d = QByteArray(kBlockSize, '\0');

    // Only the low 8 bits are kept: set(i, 300) stores 44.
    void set(int i, int v) { d[i] = char(uint8_t(v)); }
    // lo must be the low byte of a kWidePairs pair (2, 3 or 27), because the high byte's index
    // comes from highByteOf. set16(Cutoff, 1023) writes 255 at 27 and 3 at 28.
    void set16(int lo, int v) {
        set(lo, v & 0xFF);
        set(ParamRanges::highByteOf(lo), (v >> 8) & 0xFF);
    }
    int get(int i) const { return uint8_t(d.at(i)); }
    // Reverses set16: bytes 255 and 3 read back as 255 + 256 x 3 = 1023.
    int get16(int lo) const { return get(lo) + 256 * get(ParamRanges::highByteOf(lo)); }

    // The amplifier envelope is envelope 2; filtEnv writes envelope 1 together with its amount.
    void ampEnv(int a, int dec, int s, int r) {
        set(Env2Att, a);
        set(Env2Dec, dec);
        set(Env2Sus, s);
        set(Env2Rel, r);
    }
    void filtEnv(int amount, int a, int dec, int s, int r) {
        set(Env1Amt, amount);
        set(Env1Att, a);
        set(Env1Dec, dec);
        set(Env1Sus, s);
        set(Env1Rel, r);
    }
    // Octave offsets are stored plus 2, so -2..2 becomes 0..4; octaves(-1, -1) writes 1 and 1.
    void octaves(int o1, int o2) {
        set(Osc1Oct, o1 + 2);
        set(Osc2Oct, o2 + 2);
    }
    // Only oscillator 2 is detuned: detune(8) writes 708, split into 196 at byte 3 and 2 at byte
    // 5.
    void detune(int fine) { set16(Osc2Pitch, kPitchCenter + fine); }
    void filter(int cutoff, int res) {
        set16(Cutoff, cutoff);
        set(Resonance, res);
    }
    void mix(int o1, int o2, int sub, int noise) {
        set(Osc1Level, o1);
        set(Osc2Level, o2);
        set(SubLevel, sub);
        set(Noise, noise);
    }
    // slot indexes three arrays. ModSource and ModAmount lie 16 apart, so slot must stay in 0..15,
    // or a source would overwrite amount slot 0.
    void mod(int slot, int source, int amount, int dest) {
        set(ModSource + slot, source);
        set(ModAmount + slot, amount);
        set(ModDest + slot, dest);
    }
    // n picks LFO 1 (0) or LFO 2 (1). The LFO fields interleave in steps of two, so n = 2 would
    // land on Lfo1Amt.
    void lfo(int n, int freq, int amount, int shape, int dest) {
        set(Lfo1Freq + n, freq);
        set(Lfo1Amt + n, amount);
        set(Lfo1Shape + n, shape);
        set(Lfo1Dest + n, dest);
    }
    // This also switches the effect on; calling it twice keeps only the second call's type and
    // settings.
    void fx(int type, int mixAmt, int time, int fback) {
        set(FxOn, 1);
        set(FxType, type);
        set(FxMix, mixAmt);
        set(FxTime, time);
        set(FxFback, fback);
    }
    void reverb(int mixAmt, int size, int decay) {
        set(RevOn, 1);
        set(RevMix, mixAmt);
        set(RevSize, size);
        set(RevDecay, decay);
    }
    void unison(int voices, int detuneAmt) {
        set(UnisonOn, 1);
        set(UnisonVoices, voices);
        set(UnisonDetune, detuneAmt);
    }
    // Exactly kNameLength bytes are written, with no terminator: longer names are cut at 20 and
    // shorter ones padded with spaces, so "Basic Program" takes 13 letters and 7 spaces.
    void name(const char* n) {
        const std::string s(n);
        for (int i = 0; i < kNameLength; ++i) set(kNameOffset + i, i < int(s.size()) ? s[size_t(i)] : ' ');
    }
    // Track 1 of the step sequencer plays the given notes; the other tracks stay silent.
    void sequence(const std::vector<int>& notes, int velocity, Dice& dice) {
        set(SeqLength, int(notes.size()));
        // notes.size() must not exceed 64, because the velocities start at SeqVels, 64 bytes after
        // SeqNotes. Each step takes one roll, so a velocity of 100 comes out as 88..112; the cap
        // only acts on the top end.
        for (int s = 0; s < int(notes.size()); ++s) {
            set(SeqNotes + s, notes[size_t(s)]);
            set(SeqVels + s, std::min(127, velocity + dice.in(-12, 12)));
        }
    }
};

// The recipe of a category, applied over the basic program; k is the
// program's place within its category.
void applyRecipe(Block& b, int category, int k, Dice& d);

}  // namespace Programs
