/*
 * Assembles the shipped program data. basicBlock sets what the factory programs share.
 * factoryPayload starts each program from a fresh copy of it, lets applyRecipe change it, then
 * writes the name and category and brings the bytes into range. One Dice seeded with kFactorySeed
 * runs through all programs in the order of categories(), so reordering categories or changing any
 * roll changes every later program. The 25 categories of 10 plus 6 in category 0 give 256 blocks,
 * the 16 x 16 that reserve expects; factoryData wraps them in the two markers.
 */
#include "Programs.h"

#include "ProgramBlock.h"

#include <array>
#include <vector>

namespace Programs {
namespace {

constexpr char kStartMarker[] = "ZERU5   Data>";
constexpr char kEndMarker[] = "<ZERU5   Data";
constexpr int kFactorySeed = 0x5A45;  // any fixed value: the same programs on every build

// These are the defaults under every recipe. Each factory program starts from a fresh copy, so
// nothing one recipe sets carries over to the next.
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
    // Both LFOs start with amount kCenter, the zero of a bipolar amount, and sync division 8.
    for (int n = 0; n < 2; ++n) {
        b.lfo(n, 80, kCenter, 0, 0);
        b.set(Lfo1SyncFreq + n, 8);
    }
    b.filtEnv(kCenter, 0, 64, 64, 20);
    b.set(Env2Amt, 127);
    b.ampEnv(0, 64, 127, 20);
    // All 16 modulation slots start with source 0, amount kCenter and destination 0.
    for (int slot = 0; slot < 16; ++slot) b.mod(slot, 0, kCenter, 0);
    b.set(Tempo, 120);
    b.set(KeyMode, 2);
    b.set(EnvRetrig, 1);
    b.set(ClockDivide, 4);
    b.set(SplitNote, 60);
    b.set(SeqLength, 16);
    // Tracks begin 128 bytes apart; track 1's velocities start at SeqVels, 64 bytes after its
    // notes.
    for (int t = 0; t < 5; ++t)
        for (int s = 0; s < 64; ++s) b.set(SeqNotes + 128 * t + s, 60);  // middle C, silent (velocity 0)
    b.set(kCategoryOffset, 0);
    b.name("Basic Program");
    return b;
}

// count says how many entries of names are used; category 0 fills only 6 of the 10 and pads the
// rest with empty strings.
struct Category {
    int number;
    std::array<const char*, 10> names;
    int count;
};

// The factory categories, in bank order; "- Not Assigned -" closes the set.
const std::vector<Category>& categories() {
    // Built once, on the first call, as a function-local static.
    static const std::vector<Category> c = {
        {1,
         {"Electric Tines", "Velvet Keys", "Glass Piano", "Warm Suitcase", "Clav Funk", "Bell Piano", "Soft Wurly",
          "Digital Keys", "Toy Piano", "Dusty Upright"},
         10},
        {2,
         {"Warm Blanket", "Slow Horizon", "Analog Choir Pad", "Silver Clouds", "Deep Ocean Pad", "Sunrise Pad",
          "Frozen Lake", "Soft Velvet Pad", "Night Drive Pad", "Amber Glow"},
         10},
        {3,
         {"Drawbar Full", "Gospel Organ", "Church Pipes", "Percussive Organ", "Rotary Jazz", "Combo Organ",
          "Reed Organ", "Cathedral", "Soft Flutes", "Rock Organ"},
         10},
        {4,
         {"String Machine", "Lush Ensemble", "Slow Strings", "Pizzicato Synth", "Chamber Strings", "Octave Strings",
          "Bright Section", "Cinema Strings", "Vintage Ensemble", "Tremolo Strings"},
         10},
        {5,
         {"Gentle Flute Lead", "Whistle Lead", "Soft Sine Lead", "Mellow Glide", "Ocarina", "Breathy Lead",
          "Round Lead", "Velvet Solo", "Warm Triangle", "Quiet Voice Lead"},
         10},
        {6,
         {"Screaming Saw", "Laser Lead", "Overdrive Solo", "Fat Unison Lead", "Bright Square Lead", "Razor Lead",
          "Stadium Lead", "Chrome Lead", "Sharp Edge", "Neon Lead"},
         10},
        {7,
         {"Resonant Squelch", "Acid Lead", "Wah Lead", "Talking Lead", "Peak Lead", "Res Sweep Lead", "Liquid Lead",
          "Whistling Res", "Bubble Lead", "Vocal Res Lead"},
         10},
        {8,
         {"Classic Sync", "Sync Sweep", "Sync Brass", "Tearing Sync", "Sync Bells", "Sync Pad", "Sync Bass",
          "Ripping Sync", "Sync Stab", "Soft Sync Lead"},
         10},
        {9,
         {"Round Bass", "Deep Soft Bass", "Fingered Bass", "Warm Pluck Bass", "Velvet Bass", "Smooth Bass",
          "Rubber Bass", "Dub Bass", "Felt Bass", "Sine Bass"},
         10},
        {10,
         {"Punchy Saw Bass", "Bright Pick Bass", "Funk Bass", "Growl Bass", "Edge Bass", "Driven Bass", "Square Bass",
          "Attack Bass", "Buzz Bass", "Hard Bass"},
         10},
        {11,
         {"Acid Bass", "Squelch Bass", "Res Pluck Bass", "Wobble Bass", "Liquid Bass", "Zap Bass", "Res Sweep Bass",
          "Bounce Bass", "Resonant Low", "Chirp Bass"},
         10},
        {12,
         {"Sub Floor", "Deep Sub", "Sub Pulse", "Triangle Sub", "Octave Sub", "Sub Thump", "Pure Sub", "Rumble",
          "Low Drone Sub", "Sub Glide"},
         10},
        {13,
         {"Synth Brass", "Brass Stab", "Soft Horns", "Fanfare", "Big Brass", "Brass Swell", "Poly Brass",
          "Trumpet Lead", "Muted Brass", "Horn Section"},
         10},
        {14,
         {"Nylon Guitar", "Harp Pluck", "Marimba", "Kalimba", "Steel Pan", "Harpsichord", "Clarinet", "Oboe",
          "Banjo Pluck", "Music Box"},
         10},
        {15,
         {"Shifting Sands", "Slow Bloom", "Morphing Tides", "Evolving Glass", "Aurora", "Drifting Colors", "Time Lapse",
          "Long Journey", "Changing Skies", "Metamorphosis"},
         10},
        {16,
         {"Pulse Motion", "Gated Pad", "Rhythmic Filter", "Tempo Wobble", "Stepping Stones", "Chopper", "Moving Sweep",
          "Pumping Chords", "Ticking Clock", "Trance Gate"},
         10},
        {17,
         {"Poly Synth", "Classic Analog", "Fat Stack", "Retro Chords", "Hollow Synth", "Detuned Saws", "Sharp Stab",
          "Pulse Poly", "Wide Poly", "Synth Comp"},
         10},
        {18,
         {"Choir Aah", "Vocal Pad", "Ooh Voices", "Whisper Vox", "Robot Voice", "Formant Lead", "Angel Choir",
          "Vox Humana", "Breath Choir", "Chant"},
         10},
        {19,
         {"Crystal Bells", "Tubular Bell", "FM Bell", "Glass Chimes", "Church Bell", "Bell Pad", "Temple Bell",
          "Ice Bells", "Celesta", "Wind Chimes"},
         10},
        {20,
         {"Harmonic Series", "Overtone Pad", "Metallic Tones", "Ring Harmonics", "FM Harmonics", "Glassy Partials",
          "Spectral Drift", "Hollow Harmonics", "Digital Shimmer", "Bright Overtones"},
         10},
        {21,
         {"Step Runner", "Bass Sequence", "Berlin School", "Pulse Pattern", "Octave Steps", "Minor Groove",
          "Sequenced Pluck", "Night Train", "Ostinato", "Clockwork"},
         10},
        {22,
         {"Analog Kick", "Snare Noise", "Closed Hat", "Tom Drum", "Clap Burst", "Rim Shot", "Cowbell", "Conga",
          "Zap Drum", "Metal Hit"},
         10},
        {23,
         {"White Wind", "Ocean Surf", "Noise Sweep", "Rain", "Static", "Breath Noise", "Steam", "Filtered Noise",
          "Pink Haze", "Noise Riser"},
         10},
        {24,
         {"Laser Shot", "Alarm", "Space Drone", "UFO", "Bubbles", "Siren", "Robot Talk", "Thunder", "Sci-Fi Sweep",
          "Glitch"},
         10},
        {25,
         {"Arp Classic Up", "Arp Down Pluck", "Arp Bounce", "Arp Random", "Arp Octaves", "Arp Bells", "Arp Bass",
          "Arp Trance", "Arp Slow Pad", "Arp Sparkle"},
         10},
        {0,
         {"Basic Saw", "Basic Square", "Two Osc Init", "Filter Sweep Init", "Mod Wheel Demo", "Blank Pulse", "", "", "",
          ""},
         6},
    };
    return c;
}

}  // namespace

void clampToRanges(QByteArray& block) {
    // Shorter input is zero-padded and longer input cut to kBlockSize, so the loop below can index
    // every byte.
    if (block.size() != kBlockSize) block.resize(kBlockSize, '\0');
    auto byte = [&](int i) { return int(uint8_t(block.at(i))); };
    for (int i = 0; i < kBlockSize; ++i) {
        // A high byte is handled together with its low byte in the branch below, never on its own.
        if (ParamRanges::isHighByte(i)) continue;
        const ParamRanges::Range r = ParamRanges::of(i);
        const int hi = ParamRanges::highByteOf(i);
        // A 16-bit pair is clamped as one value. Bytes 255 and 3 make 1023, which is clamped to
        // the range of the low byte's entry and split back into v & 0xFF and v >> 8.
        if (hi >= 0) {
            const int v = std::clamp(byte(i) + 256 * byte(hi), r.min, r.max);
            block[i] = char(v & 0xFF);
            block[hi] = char((v >> 8) & 0xFF);
        } else {
            // A single byte cannot hold more than 255, so a wider catalogue maximum is capped at
            // 255. A byte whose Range is the default 0..0 becomes 0.
            block[i] = char(std::clamp(byte(i), r.min, std::min(r.max, 255)));
        }
    }
}

// The basic program is clamped too, so it keeps the same catalogue ranges as the factory programs.
QByteArray basicProgram() {
    QByteArray d = basicBlock().d;
    clampToRanges(d);
    return d;
}

QByteArray factoryPayload() {
    QByteArray out;
    out.reserve(kBanks * kProgramsPerBank * kBlockSize);
    Dice dice(kFactorySeed);
    // Order matters: every program draws from the same dice, so a program's bytes depend on all
    // the rolls made before it.
    for (const Category& c : categories()) {
        for (int k = 0; k < c.count; ++k) {
            Block b = basicBlock();
            applyRecipe(b, c.number, k, dice);
            // Name and category are written after the recipe, so no recipe can change them;
            // names[k] exists because k < count, and count is at most 10.
            b.name(c.names[size_t(k)]);
            b.set(kCategoryOffset, c.number);
            QByteArray d = b.d;
            // Clamping comes after naming, so the name and category bytes also pass through
            // clampToRanges.
            clampToRanges(d);
            out += d;
        }
    }
    return out;
}

// The result is the start marker, 256 x 4096 = 1048576 payload bytes and the end marker; it
// carries no length field or checksum.
QByteArray factoryData() { return QByteArray(kStartMarker) + factoryPayload() + QByteArray(kEndMarker); }

}  // namespace Programs
