#include "Programs.h"

#include "ParamRanges.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Programs {
namespace {

constexpr char kStartMarker[] = "ZERU5   Data>";
constexpr char kEndMarker[] = "<ZERU5   Data";
constexpr int kNameOffset = 195;
constexpr int kNameLength = 20;
constexpr int kCategoryOffset = 215;
constexpr int kFactorySeed = 0x5A45;  // any fixed value: the same programs on every build

// A small generator of our own: the standard distributions may differ
// between libraries, and the factory bytes must not.
class Dice {
public:
    explicit Dice(uint32_t seed) : s_(seed ? seed : 1u) {}
    uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    int in(int lo, int hi) { return lo + int(next() % uint32_t(hi - lo + 1)); }
    bool chance(int percent) { return in(0, 99) < percent; }

private:
    uint32_t s_;
};

// Parameter indices of the program block.
enum : int {
    Osc1Oct = 0, Osc2Oct = 1, Osc1Pitch = 2, Osc2Pitch = 3, Osc1Shape = 6, Osc2Shape = 7,
    Glide1 = 8, Glide2 = 9, KeyFollow1 = 10, KeyFollow2 = 11, Sync = 12, GlideMode = 19,
    GlideOn = 20, BendUp = 21, BendDown = 22, Osc1Level = 23, Osc2Level = 24, SubLevel = 25,
    Noise = 26, Cutoff = 27, Resonance = 29, FiltDrive = 30, KeyLpf = 31, ProgVol = 34,
    UnisonOn = 35, UnisonVoices = 36, UnisonDetune = 37, Vintage = 43, Overdrive = 44,
    FxOn = 45, FxType = 46, FxMix = 47, FxTime = 48, FxFback = 49, FxSync = 50,
    RevOn = 54, RevMix = 56, RevSize = 57, RevPredelay = 58, RevDecay = 59, RevTone = 60,
    Lfo1Freq = 63, Lfo1Amt = 65, Lfo1Shape = 67, Lfo1ClkSync = 69, Lfo1Dest = 71, Lfo1SyncFreq = 73,
    Env1Amt = 83, Env2Amt = 84, Env1Vel = 86, Env2Vel = 87, Env1Att = 89, Env2Att = 90,
    Env1Dec = 92, Env2Dec = 93, Env1Sus = 95, Env2Sus = 96, Env1Rel = 98, Env2Rel = 99,
    ModSource = 109, ModAmount = 125, Tempo = 173, KeyMode = 174, EnvRetrig = 175, FmOn = 177,
    Env1Delay = 178, EnvRepeat = 181, ModDest = 157, ArpOn = 218, ArpMode = 219, ArpOctave = 220,
    ArpRepeat = 221, ClockDivide = 222, SplitNote = 229, SeqLength = 231, SeqNotes = 313,
    SeqVels = 377,
};

// Modulation sources and destinations by their value.
enum : int { SrcLfo1 = 3, SrcLfo2 = 4, SrcEnv1 = 5, SrcEnv2 = 6, SrcModWheel = 9, SrcPressure = 10,
             SrcVelocity = 14, SrcNote = 15, SrcRandom = 17 };
enum : int { DstOsc1Fine = 3, DstOsc2Fine = 4, DstOscAllFine = 5, DstShapeAll = 8, DstNoise = 13,
             DstCutoff = 15, DstResonance = 16, DstPan = 18, DstFxMix = 19, DstLfo1Amt = 29 };
enum : int { FxDelay = 1, FxTape = 3, FxChorus = 5, FxFlanger = 6, FxPhaser = 7, FxDistortion = 9,
             FxRingMod = 10, FxRotary = 11, FxLoFi = 12 };

constexpr int kCenter = 127;  // bipolar amounts, shapes: 127 is zero
constexpr int kPitchCenter = 700;

class Block {
public:
    QByteArray d = QByteArray(kBlockSize, '\0');

    void set(int i, int v) { d[i] = char(uint8_t(v)); }
    void set16(int lo, int v) {
        set(lo, v & 0xFF);
        set(ParamRanges::highByteOf(lo), (v >> 8) & 0xFF);
    }
    int get(int i) const { return uint8_t(d.at(i)); }
    int get16(int lo) const { return get(lo) + 256 * get(ParamRanges::highByteOf(lo)); }

    void ampEnv(int a, int dec, int s, int r) { set(Env2Att, a); set(Env2Dec, dec); set(Env2Sus, s); set(Env2Rel, r); }
    void filtEnv(int amount, int a, int dec, int s, int r) {
        set(Env1Amt, amount); set(Env1Att, a); set(Env1Dec, dec); set(Env1Sus, s); set(Env1Rel, r);
    }
    void octaves(int o1, int o2) { set(Osc1Oct, o1 + 2); set(Osc2Oct, o2 + 2); }
    void detune(int fine) { set16(Osc2Pitch, kPitchCenter + fine); }
    void filter(int cutoff, int res) { set16(Cutoff, cutoff); set(Resonance, res); }
    void mix(int o1, int o2, int sub, int noise) { set(Osc1Level, o1); set(Osc2Level, o2); set(SubLevel, sub); set(Noise, noise); }
    void mod(int slot, int source, int amount, int dest) {
        set(ModSource + slot, source); set(ModAmount + slot, amount); set(ModDest + slot, dest);
    }
    void lfo(int n, int freq, int amount, int shape, int dest) {
        set(Lfo1Freq + n, freq); set(Lfo1Amt + n, amount); set(Lfo1Shape + n, shape); set(Lfo1Dest + n, dest);
    }
    void fx(int type, int mixAmt, int time, int fback) {
        set(FxOn, 1); set(FxType, type); set(FxMix, mixAmt); set(FxTime, time); set(FxFback, fback);
    }
    void reverb(int mixAmt, int size, int decay) {
        set(RevOn, 1); set(RevMix, mixAmt); set(RevSize, size); set(RevDecay, decay);
    }
    void unison(int voices, int detuneAmt) { set(UnisonOn, 1); set(UnisonVoices, voices); set(UnisonDetune, detuneAmt); }
    void name(const char* n) {
        const std::string s(n);
        for (int i = 0; i < kNameLength; ++i) set(kNameOffset + i, i < int(s.size()) ? s[size_t(i)] : ' ');
    }
    // Track 1 of the step sequencer plays the given notes; the other tracks stay silent.
    void sequence(const std::vector<int>& notes, int velocity, Dice& dice) {
        set(SeqLength, int(notes.size()));
        for (int s = 0; s < int(notes.size()); ++s) {
            set(SeqNotes + s, notes[size_t(s)]);
            set(SeqVels + s, std::min(127, velocity + dice.in(-12, 12)));
        }
    }
};

Block basicBlock() {
    Block b;
    b.octaves(0, 0);
    b.set16(Osc1Pitch, kPitchCenter);
    b.set16(Osc2Pitch, kPitchCenter);
    b.set(Osc1Shape, kCenter);
    b.set(Osc2Shape, kCenter);
    b.set(KeyFollow1, 1);
    b.set(KeyFollow2, 1);
    b.set(BendUp, 2);
    b.set(BendDown, 2);
    b.mix(110, 0, 0, 0);
    b.filter(1023, 0);
    b.set(ProgVol, 100);
    b.set(UnisonDetune, 2);
    b.set(FxMix, 64);
    b.set(FxTime, 64);
    b.set(FxFback, 64);
    b.set(RevMix, 40);
    b.set(RevSize, 128);
    b.set(RevPredelay, 20);
    b.set(RevDecay, 128);
    b.set(RevTone, 128);
    for (int n = 0; n < 2; ++n) {
        b.lfo(n, 80, kCenter, 0, 0);
        b.set(Lfo1SyncFreq + n, 8);
    }
    b.filtEnv(kCenter, 0, 64, 64, 20);
    b.set(Env2Amt, 127);
    b.ampEnv(0, 64, 127, 20);
    for (int slot = 0; slot < 16; ++slot) b.mod(slot, 0, kCenter, 0);
    b.set(Tempo, 120);
    b.set(KeyMode, 2);
    b.set(EnvRetrig, 1);
    b.set(ClockDivide, 4);
    b.set(SplitNote, 60);
    b.set(SeqLength, 16);
    for (int t = 0; t < 5; ++t)
        for (int s = 0; s < 64; ++s) b.set(SeqNotes + 128 * t + s, 60);  // middle C, silent (velocity 0)
    b.set(kCategoryOffset, 0);
    b.name("Basic Program");
    return b;
}

struct Category {
    int number;
    std::array<const char*, 10> names;
    int count;
};

// The factory categories, in bank order; "- Not Assigned -" closes the set.
const std::vector<Category>& categories() {
    static const std::vector<Category> c = {
        {1, {"Electric Tines", "Velvet Keys", "Glass Piano", "Warm Suitcase", "Clav Funk", "Bell Piano",
             "Soft Wurly", "Digital Keys", "Toy Piano", "Dusty Upright"}, 10},
        {2, {"Warm Blanket", "Slow Horizon", "Analog Choir Pad", "Silver Clouds", "Deep Ocean Pad", "Sunrise Pad",
             "Frozen Lake", "Soft Velvet Pad", "Night Drive Pad", "Amber Glow"}, 10},
        {3, {"Drawbar Full", "Gospel Organ", "Church Pipes", "Percussive Organ", "Rotary Jazz", "Combo Organ",
             "Reed Organ", "Cathedral", "Soft Flutes", "Rock Organ"}, 10},
        {4, {"String Machine", "Lush Ensemble", "Slow Strings", "Pizzicato Synth", "Chamber Strings",
             "Octave Strings", "Bright Section", "Cinema Strings", "Vintage Ensemble", "Tremolo Strings"}, 10},
        {5, {"Gentle Flute Lead", "Whistle Lead", "Soft Sine Lead", "Mellow Glide", "Ocarina", "Breathy Lead",
             "Round Lead", "Velvet Solo", "Warm Triangle", "Quiet Voice Lead"}, 10},
        {6, {"Screaming Saw", "Laser Lead", "Overdrive Solo", "Fat Unison Lead", "Bright Square Lead",
             "Razor Lead", "Stadium Lead", "Chrome Lead", "Sharp Edge", "Neon Lead"}, 10},
        {7, {"Resonant Squelch", "Acid Lead", "Wah Lead", "Talking Lead", "Peak Lead", "Res Sweep Lead",
             "Liquid Lead", "Whistling Res", "Bubble Lead", "Vocal Res Lead"}, 10},
        {8, {"Classic Sync", "Sync Sweep", "Sync Brass", "Tearing Sync", "Sync Bells", "Sync Pad", "Sync Bass",
             "Ripping Sync", "Sync Stab", "Soft Sync Lead"}, 10},
        {9, {"Round Bass", "Deep Soft Bass", "Fingered Bass", "Warm Pluck Bass", "Velvet Bass", "Smooth Bass",
             "Rubber Bass", "Dub Bass", "Felt Bass", "Sine Bass"}, 10},
        {10, {"Punchy Saw Bass", "Bright Pick Bass", "Funk Bass", "Growl Bass", "Edge Bass", "Driven Bass",
              "Square Bass", "Attack Bass", "Buzz Bass", "Hard Bass"}, 10},
        {11, {"Acid Bass", "Squelch Bass", "Res Pluck Bass", "Wobble Bass", "Liquid Bass", "Zap Bass",
              "Res Sweep Bass", "Bounce Bass", "Resonant Low", "Chirp Bass"}, 10},
        {12, {"Sub Floor", "Deep Sub", "Sub Pulse", "Triangle Sub", "Octave Sub", "Sub Thump", "Pure Sub",
              "Rumble", "Low Drone Sub", "Sub Glide"}, 10},
        {13, {"Synth Brass", "Brass Stab", "Soft Horns", "Fanfare", "Big Brass", "Brass Swell", "Poly Brass",
              "Trumpet Lead", "Muted Brass", "Horn Section"}, 10},
        {14, {"Nylon Guitar", "Harp Pluck", "Marimba", "Kalimba", "Steel Drum", "Harpsichord", "Clarinet",
              "Oboe", "Banjo Pluck", "Music Box"}, 10},
        {15, {"Shifting Sands", "Slow Bloom", "Morphing Tides", "Evolving Glass", "Aurora", "Drifting Colors",
              "Time Lapse", "Long Journey", "Changing Skies", "Metamorphosis"}, 10},
        {16, {"Pulse Motion", "Gated Pad", "Rhythmic Filter", "Tempo Wobble", "Stepping Stones", "Chopper",
              "Moving Sweep", "Pumping Chords", "Ticking Clock", "Trance Gate"}, 10},
        {17, {"Poly Synth", "Classic Analog", "Fat Stack", "Retro Chords", "Hollow Synth", "Detuned Saws",
              "Sharp Stab", "Pulse Poly", "Wide Poly", "Synth Comp"}, 10},
        {18, {"Choir Aah", "Vocal Pad", "Ooh Voices", "Whisper Vox", "Robot Voice", "Formant Lead",
              "Angel Choir", "Vox Humana", "Breath Choir", "Chant"}, 10},
        {19, {"Crystal Bells", "Tubular Bell", "FM Bell", "Glass Chimes", "Church Bell", "Bell Pad",
              "Temple Bell", "Ice Bells", "Celesta", "Wind Chimes"}, 10},
        {20, {"Harmonic Series", "Overtone Pad", "Metallic Tones", "Ring Harmonics", "FM Harmonics",
              "Glassy Partials", "Spectral Drift", "Hollow Harmonics", "Digital Shimmer", "Bright Overtones"}, 10},
        {21, {"Step Runner", "Bass Sequence", "Berlin School", "Pulse Pattern", "Octave Steps", "Minor Groove",
              "Sequenced Pluck", "Night Train", "Ostinato", "Clockwork"}, 10},
        {22, {"Analog Kick", "Snare Noise", "Closed Hat", "Tom Drum", "Clap Burst", "Rim Shot", "Cowbell",
              "Conga", "Zap Drum", "Metal Hit"}, 10},
        {23, {"White Wind", "Ocean Surf", "Noise Sweep", "Rain", "Static", "Breath Noise", "Steam",
              "Filtered Noise", "Pink Haze", "Noise Riser"}, 10},
        {24, {"Laser Shot", "Alarm", "Space Drone", "UFO", "Bubbles", "Siren", "Robot Talk", "Thunder",
              "Sci-Fi Sweep", "Glitch"}, 10},
        {25, {"Arp Classic Up", "Arp Down Pluck", "Arp Bounce", "Arp Random", "Arp Octaves", "Arp Bells",
              "Arp Bass", "Arp Trance", "Arp Slow Pad", "Arp Sparkle"}, 10},
        {0, {"Basic Saw", "Basic Square", "Two Osc Init", "Filter Sweep Init", "Mod Wheel Demo", "Blank Pulse",
             "", "", "", ""}, 6},
    };
    return c;
}

// A few scales for the sequences and riffs (semitones above the root).
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10, 12};
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11, 12};

std::vector<int> pattern(Dice& dice, int root, int length, const std::vector<int>& scale) {
    std::vector<int> notes;
    for (int s = 0; s < length; ++s) {
        const int degree = (s % 4 == 0) ? 0 : dice.in(0, int(scale.size()) - 1);
        notes.push_back(root + scale[size_t(degree)] + (dice.chance(15) ? 12 : 0));
    }
    return notes;
}

void vibrato(Block& b, Dice& d, int slot) { b.mod(slot, SrcModWheel, kCenter + d.in(8, 20), DstOscAllFine); b.lfo(1, d.in(120, 150), kCenter, 0, 0); }

// One recipe per category; k is the program's place within its category.
void applyRecipe(Block& b, int category, int k, Dice& d) {
    b.set(Osc1Shape, d.in(0, 255));
    b.set(Osc2Shape, d.in(0, 255));
    b.set(Env1Vel, d.chance(50));
    switch (category) {
    case 1:  // Keys: struck, decaying, velocity-bright
        b.ampEnv(0, d.in(60, 90), d.in(20, 60), d.in(20, 45));
        b.filtEnv(d.in(160, 205), 0, d.in(40, 70), d.in(20, 50), d.in(20, 40));
        b.filter(d.in(450, 800), d.in(0, 60));
        b.mix(110, d.in(40, 90), 0, 0);
        b.detune(d.in(2, 8));
        b.set(Env1Vel, 1); b.set(Env2Vel, 1);
        if (k % 3 == 0) b.fx(FxChorus, d.in(40, 70), d.in(60, 120), d.in(20, 60));
        if (k % 4 == 1) b.fx(FxPhaser, d.in(40, 70), d.in(40, 100), d.in(40, 90));
        b.reverb(d.in(25, 50), d.in(90, 150), d.in(80, 130));
        break;
    case 2:  // Pads: slow attack, long release, wide
        b.ampEnv(d.in(60, 100), d.in(60, 90), d.in(100, 127), d.in(70, 110));
        b.filtEnv(d.in(140, 185), d.in(50, 90), d.in(70, 100), d.in(60, 100), d.in(60, 100));
        b.filter(d.in(300, 600), d.in(10, 80));
        b.mix(100, d.in(90, 110), d.in(0, 40), d.in(0, 15));
        b.detune(d.in(6, 16));
        b.lfo(0, d.in(30, 60), kCenter + d.in(10, 30), 0, DstCutoff);
        if (k % 2 == 0) b.unison(d.in(1, 3), d.in(2, 5));
        b.fx(FxChorus, d.in(50, 90), d.in(80, 160), d.in(30, 70));
        b.reverb(d.in(60, 95), d.in(180, 240), d.in(170, 230));
        break;
    case 3:  // Organs: gate envelope, stacked octaves
        b.ampEnv(0, 64, 127, d.in(5, 15));
        b.filtEnv(kCenter, 0, 64, 127, 10);
        b.filter(d.in(700, 1023), 0);
        b.octaves(0, d.in(0, 1));
        b.mix(110, d.in(70, 110), d.in(60, 110), 0);
        b.set(Osc1Shape, kCenter); b.set(Osc2Shape, kCenter + d.in(-20, 20));
        if (k % 2 == 0) b.fx(FxRotary, d.in(60, 100), d.in(40, 200), d.in(40, 90));
        b.reverb(d.in(20, 60), d.in(120, 230), d.in(100, 200));
        break;
    case 4:  // Strings: bowed attack, detuned ensemble
        b.ampEnv(d.in(40, 70), 70, d.in(100, 120), d.in(50, 80));
        b.filtEnv(d.in(140, 170), d.in(30, 60), 70, 90, 60);
        b.filter(d.in(400, 750), d.in(0, 40));
        b.mix(105, 100, 0, 0);
        b.detune(d.in(8, 14));
        if (k == 3) { b.ampEnv(0, 30, 0, 25); b.filtEnv(190, 0, 25, 0, 20); }  // pizzicato
        if (k == 5) b.octaves(0, 1);
        b.lfo(0, d.in(110, 140), kCenter + d.in(3, 8), 0, DstOscAllFine);
        b.fx(FxChorus, d.in(60, 100), d.in(100, 180), d.in(30, 70));
        b.reverb(d.in(50, 80), d.in(170, 230), d.in(150, 210));
        break;
    case 5:  // Soft leads: gentle, gliding, vibrato on the wheel
        b.ampEnv(d.in(5, 20), 70, 110, d.in(25, 45));
        b.filtEnv(d.in(140, 170), d.in(5, 20), 60, 80, 30);
        b.filter(d.in(350, 600), d.in(10, 60));
        b.mix(110, d.in(0, 50), 0, d.in(0, 20));
        b.set(GlideOn, 1); b.set(Glide1, d.in(20, 50)); b.set(Glide2, b.get(Glide1));
        b.set(KeyMode, 2);
        vibrato(b, d, 0);
        b.fx(FxDelay, d.in(30, 55), d.in(100, 180), d.in(50, 100));
        break;
    case 6:  // Bright leads: open filter, drive
        b.ampEnv(0, 70, 120, d.in(15, 35));
        b.filtEnv(d.in(150, 190), 0, d.in(40, 70), 90, 30);
        b.filter(d.in(800, 1023), d.in(20, 90));
        b.mix(120, 110, d.in(0, 60), 0);
        b.detune(d.in(4, 12));
        b.set(Overdrive, d.in(40, 90));
        if (k == 3) b.unison(d.in(2, 4), d.in(3, 6));
        vibrato(b, d, 0);
        b.fx(FxDelay, d.in(30, 60), d.in(90, 170), d.in(60, 110));
        break;
    case 7:  // Resonant leads: high resonance, filter envelope
        b.ampEnv(0, 70, 110, d.in(20, 35));
        b.filtEnv(d.in(180, 230), 0, d.in(40, 80), d.in(30, 70), 30);
        b.filter(d.in(300, 600), d.in(180, 240));
        b.mix(115, d.in(60, 100), 0, 0);
        b.set(GlideOn, d.chance(50)); b.set(Glide1, d.in(10, 40)); b.set(Glide2, b.get(Glide1));
        b.mod(0, SrcModWheel, kCenter + d.in(30, 60), DstCutoff);
        break;
    case 8:  // Sync: oscillator 2 synced and swept by the envelope
        b.set(Sync, 1);
        b.octaves(0, d.in(1, 2));
        b.mix(40, 120, 0, 0);
        b.ampEnv(0, 70, d.in(90, 120), d.in(20, 40));
        b.mod(0, SrcEnv1, kCenter + d.in(50, 110), DstOsc2Fine);
        b.filtEnv(d.in(150, 180), 0, d.in(50, 90), d.in(40, 80), 30);
        b.filter(d.in(600, 950), d.in(0, 60));
        if (k == 6) b.octaves(-1, 0);
        break;
    case 9:  // Soft basses: low, round, short release
        b.octaves(-1, -1);
        b.ampEnv(0, d.in(50, 80), d.in(70, 110), d.in(8, 18));
        b.filtEnv(d.in(140, 170), 0, d.in(30, 60), 40, 15);
        b.filter(d.in(180, 400), d.in(0, 50));
        b.mix(110, d.in(0, 60), d.in(60, 110), 0);
        break;
    case 10:  // Bright basses: driven, snappy filter envelope
        b.octaves(-1, -1);
        b.ampEnv(0, d.in(50, 80), d.in(60, 100), d.in(8, 20));
        b.filtEnv(d.in(180, 215), 0, d.in(25, 50), d.in(30, 60), 15);
        b.filter(d.in(450, 800), d.in(20, 90));
        b.mix(120, 110, d.in(30, 80), 0);
        b.detune(d.in(3, 9));
        b.set(Overdrive, d.in(30, 80));
        break;
    case 11:  // Resonant basses: squelchy sweeps
        b.octaves(-1, -1);
        b.ampEnv(0, d.in(40, 70), d.in(50, 100), d.in(8, 20));
        b.filtEnv(d.in(195, 245), 0, d.in(25, 55), d.in(10, 40), 15);
        b.filter(d.in(150, 400), d.in(170, 230));
        b.mix(120, d.in(0, 80), d.in(20, 70), 0);
        b.set(GlideOn, d.chance(50)); b.set(Glide1, d.in(5, 25)); b.set(Glide2, b.get(Glide1));
        if (k == 3) b.lfo(0, d.in(90, 120), kCenter + 60, 0, DstCutoff);
        break;
    case 12:  // Sub basses: one low oscillator and the sub
        b.octaves(-2, -2);
        b.mix(127, 0, 127, 0);
        b.set(Osc1Shape, kCenter);
        b.ampEnv(0, 64, d.in(100, 127), d.in(8, 20));
        b.filtEnv(kCenter + d.in(0, 20), 0, 40, 60, 10);
        b.filter(d.in(120, 300), 0);
        if (k == 9) { b.set(GlideOn, 1); b.set(Glide1, 40); b.set(Glide2, 40); }
        break;
    case 13:  // Brass: swelling filter, bright sustain
        b.ampEnv(d.in(8, 25), 70, d.in(100, 120), d.in(25, 40));
        b.filtEnv(d.in(170, 210), d.in(15, 30), d.in(50, 70), d.in(70, 100), 35);
        b.filter(d.in(400, 620), d.in(0, 40));
        b.mix(115, 110, 0, 0);
        b.detune(d.in(5, 12));
        b.set(Env1Vel, 1);
        if (k == 1) b.ampEnv(0, 40, 50, 20);  // stab
        b.reverb(d.in(25, 45), 150, 130);
        break;
    case 14:  // Instruments: plucked and blown imitations
        if (k % 2 == 0) { b.ampEnv(0, d.in(40, 75), 0, d.in(30, 60)); b.filtEnv(d.in(170, 210), 0, d.in(30, 60), 0, 30); }
        else { b.ampEnv(d.in(10, 25), 70, 100, 30); b.filtEnv(d.in(150, 175), d.in(10, 20), 60, 80, 30); vibrato(b, d, 0); }
        b.filter(d.in(350, 700), d.in(0, 70));
        b.mix(115, d.in(0, 80), 0, d.in(0, 10));
        if (k == 2 || k == 3) { b.set(FmOn, 1); b.octaves(0, 2); }
        b.reverb(d.in(25, 55), d.in(100, 170), d.in(90, 150));
        break;
    case 15:  // Evolution: slow, moving textures
        b.ampEnv(d.in(70, 110), 90, 120, d.in(90, 120));
        b.filtEnv(d.in(150, 200), d.in(80, 120), 100, 80, 100);
        b.filter(d.in(250, 550), d.in(40, 140));
        b.mix(100, 100, d.in(0, 40), d.in(0, 30));
        b.detune(d.in(10, 25));
        b.lfo(0, d.in(10, 30), kCenter + d.in(30, 70), d.in(0, 4), DstCutoff);
        b.lfo(1, d.in(5, 25), kCenter + d.in(20, 60), 0, DstShapeAll);
        b.fx(k % 2 ? FxPhaser : FxFlanger, d.in(50, 90), d.in(30, 90), d.in(60, 120));
        b.reverb(d.in(70, 110), d.in(200, 250), d.in(200, 250));
        break;
    case 16:  // Motion: tempo-synced modulation
        b.ampEnv(d.in(0, 30), 70, 110, d.in(30, 60));
        b.filter(d.in(300, 600), d.in(60, 150));
        b.mix(110, 100, 0, 0);
        b.detune(d.in(5, 12));
        b.set(Tempo, d.in(100, 135));
        b.set(Lfo1ClkSync, 1);
        b.set(Lfo1SyncFreq, d.in(8, 12));
        b.lfo(0, 80, kCenter + d.in(50, 100), d.in(0, 3), DstCutoff);
        b.fx(FxDelay, d.in(30, 60), d.in(80, 140), d.in(60, 100));
        b.set(FxSync, 1);
        break;
    case 17:  // Synth: classic polyphonic synthesizer sounds
        b.ampEnv(d.in(0, 10), d.in(60, 90), d.in(80, 115), d.in(25, 50));
        b.filtEnv(d.in(160, 200), 0, d.in(40, 80), d.in(40, 80), 35);
        b.filter(d.in(400, 800), d.in(10, 90));
        b.mix(110, 105, d.in(0, 50), 0);
        b.detune(d.in(5, 15));
        if (k == 2) b.unison(3, 4);
        b.fx(FxChorus, d.in(40, 80), d.in(80, 150), d.in(30, 60));
        b.reverb(d.in(25, 50), 150, 140);
        break;
    case 18:  // Vox: formant-like band, breathy
        b.ampEnv(d.in(20, 60), 80, 115, d.in(50, 80));
        b.filtEnv(d.in(135, 160), d.in(30, 60), 70, 100, 60);
        b.filter(d.in(450, 700), d.in(90, 160));
        b.mix(100, 90, 0, d.in(10, 35));
        b.detune(d.in(6, 12));
        b.lfo(0, d.in(110, 140), kCenter + d.in(3, 8), 0, DstOscAllFine);
        b.fx(FxChorus, d.in(60, 100), 140, 50);
        b.reverb(d.in(60, 90), 210, 200);
        break;
    case 19:  // Bells: frequency modulation, long decay
        b.set(FmOn, 1);
        b.octaves(0, d.in(1, 2));
        b.set16(Osc2Pitch, kPitchCenter + d.in(-40, 40));
        b.ampEnv(0, d.in(90, 115), 0, d.in(80, 110));
        b.filtEnv(d.in(150, 180), 0, d.in(70, 100), 0, 80);
        b.filter(d.in(700, 1023), 0);
        b.mix(115, d.in(60, 100), 0, 0);
        b.reverb(d.in(50, 85), d.in(170, 230), d.in(170, 230));
        break;
    case 20:  // Harmonics: ring and FM partials
        b.set(FmOn, d.chance(60));
        b.octaves(0, d.in(0, 2));
        b.set16(Osc2Pitch, kPitchCenter + 100 * d.in(-3, 3));
        b.ampEnv(d.in(0, 50), 90, 110, d.in(50, 90));
        b.filter(d.in(600, 1023), d.in(0, 80));
        b.mix(105, 105, 0, 0);
        b.lfo(0, d.in(15, 40), kCenter + d.in(20, 50), 0, DstShapeAll);
        if (k % 3 == 0) b.fx(FxRingMod, d.in(40, 80), d.in(60, 200), d.in(40, 100));
        b.reverb(d.in(40, 80), 200, 190);
        break;
    case 21: {  // Sequences: the step sequencer plays a riff
        b.ampEnv(0, d.in(30, 60), d.in(0, 40), d.in(10, 25));
        b.filtEnv(d.in(170, 210), 0, d.in(25, 50), 20, 15);
        b.filter(d.in(300, 600), d.in(60, 160));
        b.mix(115, 90, d.in(0, 60), 0);
        b.set(Tempo, d.in(100, 130));
        const int length = (k % 3 == 0) ? 32 : 16;
        b.sequence(pattern(d, 48 + d.in(-5, 7), length, k % 2 ? kMajor : kMinor), 100, d);
        b.fx(FxDelay, d.in(25, 50), d.in(80, 140), d.in(50, 90));
        b.set(FxSync, 1);
        break;
    }
    case 22:  // Percussion: short hits, noise and pitch drops
        b.ampEnv(0, d.in(10, 35), 0, d.in(5, 15));
        b.filtEnv(d.in(170, 230), 0, d.in(10, 30), 0, 10);
        b.filter(d.in(200, 900), d.in(0, 120));
        b.mix(d.in(60, 120), d.in(0, 60), 0, (k == 1 || k == 2 || k == 4) ? 127 : d.in(0, 40));
        b.mod(0, SrcEnv1, kCenter + d.in(30, 80), DstOscAllFine);
        b.set(KeyFollow1, k % 2); b.set(KeyFollow2, k % 2);
        break;
    case 23:  // Noise: noise through the filter
        b.mix(0, 0, 0, 127);
        b.ampEnv(d.in(0, 80), 80, 120, d.in(30, 90));
        b.filter(d.in(200, 800), d.in(60, 200));
        b.lfo(0, d.in(10, 60), kCenter + d.in(30, 80), d.in(0, 4), DstCutoff);
        b.reverb(d.in(40, 90), 220, 200);
        break;
    case 24:  // Sound effects: wild modulation
        b.ampEnv(d.in(0, 40), 90, d.in(60, 127), d.in(40, 100));
        b.filter(d.in(300, 900), d.in(60, 200));
        b.mix(110, 100, 0, d.in(0, 60));
        b.lfo(0, d.in(60, 200), kCenter + d.in(60, 120), d.in(0, 4), DstOscAllFine);
        b.mod(0, SrcRandom, kCenter + d.in(30, 90), DstCutoff);
        b.set(EnvRepeat, d.in(0, 3));
        b.fx(k % 2 ? FxLoFi : FxRingMod, d.in(50, 100), d.in(40, 200), d.in(40, 120));
        break;
    case 25:  // Arpeggiator: the arpeggiator on, at a tempo
        b.set(ArpOn, 1);
        b.set(ArpMode, d.in(0, 4));
        b.set(ArpOctave, d.in(0, 2));
        b.set(ArpRepeat, d.in(0, 3));
        b.set(ClockDivide, d.in(2, 5));
        b.set(Tempo, d.in(100, 140));
        b.ampEnv(0, d.in(30, 60), d.in(20, 60), d.in(15, 30));
        b.filtEnv(d.in(170, 200), 0, d.in(30, 50), 30, 20);
        b.filter(d.in(400, 800), d.in(40, 130));
        b.mix(115, 90, 0, 0);
        b.fx(FxDelay, d.in(25, 45), d.in(80, 140), d.in(50, 90));
        b.set(FxSync, 1);
        break;
    default:  // Not assigned: plain starting points
        b.set(Osc1Shape, kCenter + 40 * (k % 3 - 1));
        b.filter(d.in(500, 1023), d.in(0, 40));
        if (k == 2) b.mix(110, 110, 0, 0);
        if (k == 3) b.filtEnv(210, 0, 70, 30, 30);
        if (k == 4) b.mod(0, SrcModWheel, kCenter + 60, DstCutoff);
        break;
    }
}

}  // namespace

void clampToRanges(QByteArray& block) {
    if (block.size() != kBlockSize) block.resize(kBlockSize, '\0');
    auto byte = [&](int i) { return int(uint8_t(block.at(i))); };
    for (int i = 0; i < kBlockSize; ++i) {
        if (ParamRanges::isHighByte(i)) continue;
        const ParamRanges::Range r = ParamRanges::of(i);
        const int hi = ParamRanges::highByteOf(i);
        if (hi >= 0) {
            const int v = std::clamp(byte(i) + 256 * byte(hi), r.min, r.max);
            block[i] = char(v & 0xFF);
            block[hi] = char((v >> 8) & 0xFF);
        } else {
            block[i] = char(std::clamp(byte(i), r.min, std::min(r.max, 255)));
        }
    }
}

bool inRanges(const QByteArray& block, QString* firstFault) {
    QByteArray copy = block;
    clampToRanges(copy);
    if (copy == block) return true;
    if (firstFault) {
        for (int i = 0; i < std::min(block.size(), copy.size()); ++i)
            if (block.at(i) != copy.at(i)) {
                *firstFault = QStringLiteral("byte %1 is %2").arg(i).arg(int(uint8_t(block.at(i))));
                break;
            }
        if (firstFault->isEmpty()) *firstFault = QStringLiteral("length %1").arg(block.size());
    }
    return false;
}

QByteArray basicProgram() {
    QByteArray d = basicBlock().d;
    clampToRanges(d);
    return d;
}

QByteArray factoryPayload() {
    QByteArray out;
    out.reserve(kBanks * kProgramsPerBank * kBlockSize);
    Dice dice(kFactorySeed);
    for (const Category& c : categories()) {
        for (int k = 0; k < c.count; ++k) {
            Block b = basicBlock();
            applyRecipe(b, c.number, k, dice);
            b.name(c.names[size_t(k)]);
            b.set(kCategoryOffset, c.number);
            QByteArray d = b.d;
            clampToRanges(d);
            out += d;
        }
    }
    return out;
}

QByteArray factoryData() {
    return QByteArray(kStartMarker) + factoryPayload() + QByteArray(kEndMarker);
}

}  // namespace Programs
