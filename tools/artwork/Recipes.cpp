// One recipe per factory category: what makes a pad a pad and a bass a bass.
#include "ProgramBlock.h"

namespace Programs {
namespace {

// A few scales for the sequences and riffs (semitones above the root).
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10, 12};
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11, 12};

// Builds length notes from root. Steps 0, 4, 8 and so on always take degree 0; every other step
// takes a random degree of scale. Any step rises 12 semitones with chance 15. With root 48 and
// kMinor, degree 2 gives 51, or 63 when raised.
std::vector<int> pattern(Dice& dice, int root, int length, const std::vector<int>& scale) {
    std::vector<int> notes;
    for (int s = 0; s < length; ++s) {
        // Steps on the beat skip the degree roll, so they use one roll and the others use two; the
        // length therefore decides how far the dice moves.
        const int degree = (s % 4 == 0) ? 0 : dice.in(0, int(scale.size()) - 1);
        notes.push_back(root + scale[size_t(degree)] + (dice.chance(15) ? 12 : 0));
    }
    return notes;
}

// Puts the mod wheel on the fine pitch of all oscillators in the given slot, with amount 135..147.
// It also sets LFO 2's rate to 120..150 with amount kCenter and destination 0. That is two rolls,
// the mod roll first.
void vibrato(Block& b, Dice& d, int slot) {
    b.mod(slot, SrcModWheel, kCenter + d.in(8, 20), DstOscAllFine);
    b.lfo(1, d.in(120, 150), kCenter, 0, 0);
}

}  // namespace

// One recipe per category; k is the program's place within its category.
// A call never takes two rolls of the dice as arguments: the order in which
// arguments are evaluated is the compiler's own, so such rolls go into
// named locals first and every build ships the same factory programs.
void applyRecipe(Block& b, int category, int k, Dice& d) {
    // Three rolls happen before any case, for every category: both shapes, and Env1Vel as 0 or 1.
    // Cases that set these bytes again have still used up the rolls, which keeps every later roll
    // in place.
    b.set(Osc1Shape, d.in(0, 255));
    b.set(Osc2Shape, d.in(0, 255));
    b.set(Env1Vel, d.chance(50));
    // Each case draws its rolls in a fixed order. Adding, removing or moving one roll changes this
    // program and every program after it in factoryPayload.
    switch (category) {
        case 1: {  // Keys: struck, decaying, velocity-bright
            const int ampDecay = d.in(60, 90);
            const int ampSustain = d.in(20, 60);
            const int ampRelease = d.in(20, 45);
            b.ampEnv(0, ampDecay, ampSustain, ampRelease);
            const int filtAmount = d.in(160, 205);
            const int filtDecay = d.in(40, 70);
            const int filtSustain = d.in(20, 50);
            const int filtRelease = d.in(20, 40);
            b.filtEnv(filtAmount, 0, filtDecay, filtSustain, filtRelease);
            const int cutoff = d.in(450, 800);
            const int resonance = d.in(0, 60);
            b.filter(cutoff, resonance);
            // One roll inside a call keeps the order fixed, because no other argument rolls.
            b.mix(110, d.in(40, 90), 0, 0);
            b.detune(d.in(2, 8));
            // Overrides the Env1Vel roll made before the switch; that roll was still consumed.
            b.set(Env1Vel, 1);
            b.set(Env2Vel, 1);
            // k 0, 3, 6, 9 get chorus and k 1, 5, 9 get phaser. For k = 9 both run, six rolls are
            // used, and the phaser call overwrites the chorus type and settings.
            if (k % 3 == 0) {
                const int fxMix = d.in(40, 70);
                const int fxTime = d.in(60, 120);
                const int fxFeedback = d.in(20, 60);
                b.fx(FxChorus, fxMix, fxTime, fxFeedback);
            }
            if (k % 4 == 1) {
                const int fxMix = d.in(40, 70);
                const int fxTime = d.in(40, 100);
                const int fxFeedback = d.in(40, 90);
                b.fx(FxPhaser, fxMix, fxTime, fxFeedback);
            }
            // The reverb rolls come after the optional effect rolls, so their values depend on
            // which effect branches ran for this k.
            const int reverbMix = d.in(25, 50);
            const int reverbSize = d.in(90, 150);
            const int reverbDecay = d.in(80, 130);
            b.reverb(reverbMix, reverbSize, reverbDecay);
            break;
        }
        case 2: {  // Pads: slow attack, long release, wide
            const int ampAttack = d.in(60, 100);
            const int ampDecay = d.in(60, 90);
            const int ampSustain = d.in(100, 127);
            const int ampRelease = d.in(70, 110);
            b.ampEnv(ampAttack, ampDecay, ampSustain, ampRelease);
            const int filtAmount = d.in(140, 185);
            const int filtAttack = d.in(50, 90);
            const int filtDecay = d.in(70, 100);
            const int filtSustain = d.in(60, 100);
            const int filtRelease = d.in(60, 100);
            b.filtEnv(filtAmount, filtAttack, filtDecay, filtSustain, filtRelease);
            const int cutoff = d.in(300, 600);
            const int resonance = d.in(10, 80);
            b.filter(cutoff, resonance);
            const int osc2Level = d.in(90, 110);
            const int subLevel = d.in(0, 40);
            const int noiseLevel = d.in(0, 15);
            b.mix(100, osc2Level, subLevel, noiseLevel);
            // Oscillator 2 is set to 706..716, 6..16 above kPitchCenter.
            b.detune(d.in(6, 16));
            const int lfo1Freq = d.in(30, 60);
            const int lfo1Amount = kCenter + d.in(10, 30);
            // LFO 1 moves the cutoff with amount 137..157, 10..30 above kCenter.
            b.lfo(0, lfo1Freq, lfo1Amount, 0, DstCutoff);
            // Even k get unison with 1..3 voices; odd k skip those two rolls.
            if (k % 2 == 0) {
                const int unisonVoices = d.in(1, 3);
                const int unisonDetune = d.in(2, 5);
                b.unison(unisonVoices, unisonDetune);
            }
            const int fxMix = d.in(50, 90);
            const int fxTime = d.in(80, 160);
            const int fxFeedback = d.in(30, 70);
            b.fx(FxChorus, fxMix, fxTime, fxFeedback);
            const int reverbMix = d.in(60, 95);
            const int reverbSize = d.in(180, 240);
            const int reverbDecay = d.in(170, 230);
            b.reverb(reverbMix, reverbSize, reverbDecay);
            break;
        }
        case 3: {  // Organs: gate envelope, stacked octaves
            b.ampEnv(0, 64, 127, d.in(5, 15));
            b.filtEnv(kCenter, 0, 64, 127, 10);
            b.filter(d.in(700, 1023), 0);
            // Oscillator 2 is stored as 2 or 3: the same octave or one above.
            b.octaves(0, d.in(0, 1));
            const int osc2Level = d.in(70, 110);
            const int subLevel = d.in(60, 110);
            b.mix(110, osc2Level, subLevel, 0);
            // Shape 1 is forced to kCenter, discarding the roll made before the switch; shape 2
            // lands within 20 of it, at 107..147.
            b.set(Osc1Shape, kCenter);
            b.set(Osc2Shape, kCenter + d.in(-20, 20));
            // The rotary effect is used only for even k.
            if (k % 2 == 0) {
                const int fxMix = d.in(60, 100);
                const int fxTime = d.in(40, 200);
                const int fxFeedback = d.in(40, 90);
                b.fx(FxRotary, fxMix, fxTime, fxFeedback);
            }
            const int reverbMix = d.in(20, 60);
            const int reverbSize = d.in(120, 230);
            const int reverbDecay = d.in(100, 200);
            b.reverb(reverbMix, reverbSize, reverbDecay);
            break;
        }
        case 4: {  // Strings: bowed attack, detuned ensemble
            const int ampAttack = d.in(40, 70);
            const int ampSustain = d.in(100, 120);
            const int ampRelease = d.in(50, 80);
            b.ampEnv(ampAttack, 70, ampSustain, ampRelease);
            const int filtAmount = d.in(140, 170);
            const int filtAttack = d.in(30, 60);
            b.filtEnv(filtAmount, filtAttack, 70, 90, 60);
            const int cutoff = d.in(400, 750);
            const int resonance = d.in(0, 40);
            b.filter(cutoff, resonance);
            b.mix(105, 100, 0, 0);
            // Detune of 8..14 writes 708..714 into the oscillator 2 pitch pair.
            b.detune(d.in(8, 14));
            // The pizzicato and octave variants use no rolls, so every program in this category
            // consumes the same number of rolls. The pizzicato variant overwrites envelopes that
            // were already set above.
            if (k == 3) {
                b.ampEnv(0, 30, 0, 25);
                b.filtEnv(190, 0, 25, 0, 20);
            }  // pizzicato
            if (k == 5) b.octaves(0, 1);
            // LFO 1 moves all fine pitch by a small amount, 3..8 above kCenter.
            const int lfo1Freq = d.in(110, 140);
            const int lfo1Amount = kCenter + d.in(3, 8);
            b.lfo(0, lfo1Freq, lfo1Amount, 0, DstOscAllFine);
            const int fxMix = d.in(60, 100);
            const int fxTime = d.in(100, 180);
            const int fxFeedback = d.in(30, 70);
            b.fx(FxChorus, fxMix, fxTime, fxFeedback);
            const int reverbMix = d.in(50, 80);
            const int reverbSize = d.in(170, 230);
            const int reverbDecay = d.in(150, 210);
            b.reverb(reverbMix, reverbSize, reverbDecay);
            break;
        }
        case 5: {  // Soft leads: gentle, gliding, vibrato on the wheel
            const int ampAttack = d.in(5, 20);
            const int ampRelease = d.in(25, 45);
            b.ampEnv(ampAttack, 70, 110, ampRelease);
            const int filtAmount = d.in(140, 170);
            const int filtAttack = d.in(5, 20);
            b.filtEnv(filtAmount, filtAttack, 60, 80, 30);
            const int cutoff = d.in(350, 600);
            const int resonance = d.in(10, 60);
            b.filter(cutoff, resonance);
            const int osc2Level = d.in(0, 50);
            const int noiseLevel = d.in(0, 20);
            b.mix(110, osc2Level, 0, noiseLevel);
            b.set(GlideOn, 1);
            b.set(Glide1, d.in(20, 50));
            // Glide 2 copies glide 1 through get, so both glides match with a single roll.
            b.set(Glide2, b.get(Glide1));
            b.set(KeyMode, 2);
            // Uses mod slot 0 and LFO 2, and leaves LFO 1 as basicBlock set it.
            vibrato(b, d, 0);
            const int fxMix = d.in(30, 55);
            const int fxTime = d.in(100, 180);
            const int fxFeedback = d.in(50, 100);
            b.fx(FxDelay, fxMix, fxTime, fxFeedback);
            break;
        }
        case 6: {  // Bright leads: open filter, drive
            // The release is the only roll inside this call.
            b.ampEnv(0, 70, 120, d.in(15, 35));
            const int filtAmount = d.in(150, 190);
            const int filtDecay = d.in(40, 70);
            b.filtEnv(filtAmount, 0, filtDecay, 90, 30);
            const int cutoff = d.in(800, 1023);
            const int resonance = d.in(20, 90);
            b.filter(cutoff, resonance);
            b.mix(120, 110, d.in(0, 60), 0);
            b.detune(d.in(4, 12));
            b.set(Overdrive, d.in(40, 90));
            // Only k = 3 takes the two unison rolls.
            if (k == 3) {
                const int unisonVoices = d.in(2, 4);
                const int unisonDetune = d.in(3, 6);
                b.unison(unisonVoices, unisonDetune);
            }
            vibrato(b, d, 0);
            const int fxMix = d.in(30, 60);
            const int fxTime = d.in(90, 170);
            const int fxFeedback = d.in(60, 110);
            b.fx(FxDelay, fxMix, fxTime, fxFeedback);
            break;
        }
        case 7: {  // Resonant leads: high resonance, filter envelope
            b.ampEnv(0, 70, 110, d.in(20, 35));
            const int filtAmount = d.in(180, 230);
            const int filtDecay = d.in(40, 80);
            const int filtSustain = d.in(30, 70);
            b.filtEnv(filtAmount, 0, filtDecay, filtSustain, 30);
            const int cutoff = d.in(300, 600);
            const int resonance = d.in(180, 240);
            b.filter(cutoff, resonance);
            b.mix(115, d.in(60, 100), 0, 0);
            // chance returns a bool, stored as 0 or 1 in GlideOn.
            b.set(GlideOn, d.chance(50));
            b.set(Glide1, d.in(10, 40));
            b.set(Glide2, b.get(Glide1));
            // The mod wheel moves the cutoff in slot 0, with amount 30..60 above kCenter.
            b.mod(0, SrcModWheel, kCenter + d.in(30, 60), DstCutoff);
            break;
        }
        case 8: {  // Sync: oscillator 2 synced and swept by the envelope
            b.set(Sync, 1);
            // Oscillator 2 sits one or two octaves up (stored 3 or 4), and slot 0 below sweeps its
            // fine pitch from envelope 1.
            b.octaves(0, d.in(1, 2));
            b.mix(40, 120, 0, 0);
            const int ampSustain = d.in(90, 120);
            const int ampRelease = d.in(20, 40);
            b.ampEnv(0, 70, ampSustain, ampRelease);
            b.mod(0, SrcEnv1, kCenter + d.in(50, 110), DstOsc2Fine);
            const int filtAmount = d.in(150, 180);
            const int filtDecay = d.in(50, 90);
            const int filtSustain = d.in(40, 80);
            b.filtEnv(filtAmount, 0, filtDecay, filtSustain, 30);
            const int cutoff = d.in(600, 950);
            const int resonance = d.in(0, 60);
            b.filter(cutoff, resonance);
            // k = 6 replaces the octaves with -1 and 0 after the octave roll above was used, so
            // the roll count stays equal across the category.
            if (k == 6) b.octaves(-1, 0);
            break;
        }
        case 9: {  // Soft basses: low, round, short release
            // Both oscillators go one octave down, stored as 1.
            b.octaves(-1, -1);
            const int ampDecay = d.in(50, 80);
            const int ampSustain = d.in(70, 110);
            const int ampRelease = d.in(8, 18);
            b.ampEnv(0, ampDecay, ampSustain, ampRelease);
            const int filtAmount = d.in(140, 170);
            const int filtDecay = d.in(30, 60);
            b.filtEnv(filtAmount, 0, filtDecay, 40, 15);
            const int cutoff = d.in(180, 400);
            const int resonance = d.in(0, 50);
            b.filter(cutoff, resonance);
            const int osc2Level = d.in(0, 60);
            const int subLevel = d.in(60, 110);
            b.mix(110, osc2Level, subLevel, 0);
            break;
        }
        case 10: {  // Bright basses: driven, snappy filter envelope
            b.octaves(-1, -1);
            const int ampDecay = d.in(50, 80);
            const int ampSustain = d.in(60, 100);
            const int ampRelease = d.in(8, 20);
            b.ampEnv(0, ampDecay, ampSustain, ampRelease);
            const int filtAmount = d.in(180, 215);
            const int filtDecay = d.in(25, 50);
            const int filtSustain = d.in(30, 60);
            b.filtEnv(filtAmount, 0, filtDecay, filtSustain, 15);
            const int cutoff = d.in(450, 800);
            const int resonance = d.in(20, 90);
            b.filter(cutoff, resonance);
            b.mix(120, 110, d.in(30, 80), 0);
            b.detune(d.in(3, 9));
            b.set(Overdrive, d.in(30, 80));
            break;
        }
        case 11: {  // Resonant basses: squelchy sweeps
            b.octaves(-1, -1);
            const int ampDecay = d.in(40, 70);
            const int ampSustain = d.in(50, 100);
            const int ampRelease = d.in(8, 20);
            b.ampEnv(0, ampDecay, ampSustain, ampRelease);
            const int filtAmount = d.in(195, 245);
            const int filtDecay = d.in(25, 55);
            const int filtSustain = d.in(10, 40);
            b.filtEnv(filtAmount, 0, filtDecay, filtSustain, 15);
            const int cutoff = d.in(150, 400);
            const int resonance = d.in(170, 230);
            b.filter(cutoff, resonance);
            const int osc2Level = d.in(0, 80);
            const int subLevel = d.in(20, 70);
            b.mix(120, osc2Level, subLevel, 0);
            b.set(GlideOn, d.chance(50));
            b.set(Glide1, d.in(5, 25));
            b.set(Glide2, b.get(Glide1));
            // Only k = 3 takes the LFO roll, so every later program in this category draws from a
            // dice one step further on; the fixed amount kCenter + 60 is 187.
            if (k == 3) b.lfo(0, d.in(90, 120), kCenter + 60, 0, DstCutoff);
            break;
        }
        case 12: {  // Sub basses: one low oscillator and the sub
            // Both oscillators go two octaves down, the lowest offset, stored as 0; the mix then
            // uses only oscillator 1 and the sub.
            b.octaves(-2, -2);
            b.mix(127, 0, 127, 0);
            // Replaces the shape 1 roll made before the switch.
            b.set(Osc1Shape, kCenter);
            const int ampSustain = d.in(100, 127);
            const int ampRelease = d.in(8, 20);
            b.ampEnv(0, 64, ampSustain, ampRelease);
            // The filter envelope amount is 127..147, at most 20 above kCenter.
            b.filtEnv(kCenter + d.in(0, 20), 0, 40, 60, 10);
            b.filter(d.in(120, 300), 0);
            // Only k = 9 gets a fixed glide, with no rolls.
            if (k == 9) {
                b.set(GlideOn, 1);
                b.set(Glide1, 40);
                b.set(Glide2, 40);
            }
            break;
        }
        case 13: {  // Brass: swelling filter, bright sustain
            const int ampAttack = d.in(8, 25);
            const int ampSustain = d.in(100, 120);
            const int ampRelease = d.in(25, 40);
            b.ampEnv(ampAttack, 70, ampSustain, ampRelease);
            const int filtAmount = d.in(170, 210);
            const int filtAttack = d.in(15, 30);
            const int filtDecay = d.in(50, 70);
            const int filtSustain = d.in(70, 100);
            b.filtEnv(filtAmount, filtAttack, filtDecay, filtSustain, 35);
            const int cutoff = d.in(400, 620);
            const int resonance = d.in(0, 40);
            b.filter(cutoff, resonance);
            b.mix(115, 110, 0, 0);
            b.detune(d.in(5, 12));
            b.set(Env1Vel, 1);
            // k = 1 replaces the envelope set above with a short stab; the rolls for the replaced
            // envelope were still used.
            if (k == 1) b.ampEnv(0, 40, 50, 20);  // stab
            b.reverb(d.in(25, 45), 150, 130);
            break;
        }
        case 14: {  // Instruments: plucked and blown imitations
            // Even k are plucked, with sustain 0, and use four rolls. Odd k get a filter attack
            // and vibrato and use five rolls, so the rolls after this branch depend on the parity
            // of k.
            if (k % 2 == 0) {
                const int ampDecay = d.in(40, 75);
                const int ampRelease = d.in(30, 60);
                b.ampEnv(0, ampDecay, 0, ampRelease);
                const int filtAmount = d.in(170, 210);
                const int filtDecay = d.in(30, 60);
                b.filtEnv(filtAmount, 0, filtDecay, 0, 30);
            } else {
                b.ampEnv(d.in(10, 25), 70, 100, 30);
                const int filtAmount = d.in(150, 175);
                const int filtAttack = d.in(10, 20);
                b.filtEnv(filtAmount, filtAttack, 60, 80, 30);
                vibrato(b, d, 0);
            }
            const int cutoff = d.in(350, 700);
            const int resonance = d.in(0, 70);
            b.filter(cutoff, resonance);
            const int osc2Level = d.in(0, 80);
            const int noiseLevel = d.in(0, 10);
            b.mix(115, osc2Level, 0, noiseLevel);
            // k = 2 and 3 turn FM on and set oscillator 2 two octaves up, stored as 4.
            if (k == 2 || k == 3) {
                b.set(FmOn, 1);
                b.octaves(0, 2);
            }
            const int reverbMix = d.in(25, 55);
            const int reverbSize = d.in(100, 170);
            const int reverbDecay = d.in(90, 150);
            b.reverb(reverbMix, reverbSize, reverbDecay);
            break;
        }
        case 15: {  // Evolution: slow, moving textures
            const int ampAttack = d.in(70, 110);
            const int ampRelease = d.in(90, 120);
            b.ampEnv(ampAttack, 90, 120, ampRelease);
            const int filtAmount = d.in(150, 200);
            const int filtAttack = d.in(80, 120);
            b.filtEnv(filtAmount, filtAttack, 100, 80, 100);
            const int cutoff = d.in(250, 550);
            const int resonance = d.in(40, 140);
            b.filter(cutoff, resonance);
            const int subLevel = d.in(0, 40);
            const int noiseLevel = d.in(0, 30);
            b.mix(100, 100, subLevel, noiseLevel);
            b.detune(d.in(10, 25));
            const int lfo1Freq = d.in(10, 30);
            const int lfo1Amount = kCenter + d.in(30, 70);
            const int lfo1Shape = d.in(0, 4);
            b.lfo(0, lfo1Freq, lfo1Amount, lfo1Shape, DstCutoff);
            const int lfo2Freq = d.in(5, 25);
            const int lfo2Amount = kCenter + d.in(20, 60);
            // LFO 2 (n = 1) drives all shapes while LFO 1 drives the cutoff.
            b.lfo(1, lfo2Freq, lfo2Amount, 0, DstShapeAll);
            const int fxMix = d.in(50, 90);
            const int fxTime = d.in(30, 90);
            const int fxFeedback = d.in(60, 120);
            // Odd k get the phaser and even k the flanger; the ternary rolls nothing.
            b.fx(k % 2 ? FxPhaser : FxFlanger, fxMix, fxTime, fxFeedback);
            const int reverbMix = d.in(70, 110);
            const int reverbSize = d.in(200, 250);
            const int reverbDecay = d.in(200, 250);
            b.reverb(reverbMix, reverbSize, reverbDecay);
            break;
        }
        case 16: {  // Motion: tempo-synced modulation
            const int ampAttack = d.in(0, 30);
            const int ampRelease = d.in(30, 60);
            b.ampEnv(ampAttack, 70, 110, ampRelease);
            const int cutoff = d.in(300, 600);
            const int resonance = d.in(60, 150);
            b.filter(cutoff, resonance);
            b.mix(110, 100, 0, 0);
            b.detune(d.in(5, 12));
            b.set(Tempo, d.in(100, 135));
            // LFO 1 is clock-synced. Its sync division replaces the 8 from basicBlock, and its
            // free rate stays at 80.
            b.set(Lfo1ClkSync, 1);
            b.set(Lfo1SyncFreq, d.in(8, 12));
            const int lfo1Amount = kCenter + d.in(50, 100);
            const int lfo1Shape = d.in(0, 3);
            b.lfo(0, 80, lfo1Amount, lfo1Shape, DstCutoff);
            const int fxMix = d.in(30, 60);
            const int fxTime = d.in(80, 140);
            const int fxFeedback = d.in(60, 100);
            b.fx(FxDelay, fxMix, fxTime, fxFeedback);
            // fx() does not touch FxSync, so it is set here.
            b.set(FxSync, 1);
            break;
        }
        case 17: {  // Synth: classic polyphonic synthesizer sounds
            const int ampAttack = d.in(0, 10);
            const int ampDecay = d.in(60, 90);
            const int ampSustain = d.in(80, 115);
            const int ampRelease = d.in(25, 50);
            b.ampEnv(ampAttack, ampDecay, ampSustain, ampRelease);
            const int filtAmount = d.in(160, 200);
            const int filtDecay = d.in(40, 80);
            const int filtSustain = d.in(40, 80);
            b.filtEnv(filtAmount, 0, filtDecay, filtSustain, 35);
            const int cutoff = d.in(400, 800);
            const int resonance = d.in(10, 90);
            b.filter(cutoff, resonance);
            b.mix(110, 105, d.in(0, 50), 0);
            b.detune(d.in(5, 15));
            // k = 2 gets a fixed unison of 3 voices, with no rolls.
            if (k == 2) b.unison(3, 4);
            const int fxMix = d.in(40, 80);
            const int fxTime = d.in(80, 150);
            const int fxFeedback = d.in(30, 60);
            b.fx(FxChorus, fxMix, fxTime, fxFeedback);
            b.reverb(d.in(25, 50), 150, 140);
            break;
        }
        case 18: {  // Vox: formant-like band, breathy
            const int ampAttack = d.in(20, 60);
            const int ampRelease = d.in(50, 80);
            b.ampEnv(ampAttack, 80, 115, ampRelease);
            const int filtAmount = d.in(135, 160);
            const int filtAttack = d.in(30, 60);
            b.filtEnv(filtAmount, filtAttack, 70, 100, 60);
            const int cutoff = d.in(450, 700);
            const int resonance = d.in(90, 160);
            b.filter(cutoff, resonance);
            b.mix(100, 90, 0, d.in(10, 35));
            b.detune(d.in(6, 12));
            const int lfo1Freq = d.in(110, 140);
            const int lfo1Amount = kCenter + d.in(3, 8);
            b.lfo(0, lfo1Freq, lfo1Amount, 0, DstOscAllFine);
            b.fx(FxChorus, d.in(60, 100), 140, 50);
            b.reverb(d.in(60, 90), 210, 200);
            break;
        }
        case 19: {  // Bells: frequency modulation, long decay
            b.set(FmOn, 1);
            b.octaves(0, d.in(1, 2));
            // The oscillator 2 pitch pair takes 660..740, within 40 of kPitchCenter, and both
            // bytes 3 and 5 are written.
            b.set16(Osc2Pitch, kPitchCenter + d.in(-40, 40));
            const int ampDecay = d.in(90, 115);
            const int ampRelease = d.in(80, 110);
            b.ampEnv(0, ampDecay, 0, ampRelease);
            const int filtAmount = d.in(150, 180);
            const int filtDecay = d.in(70, 100);
            b.filtEnv(filtAmount, 0, filtDecay, 0, 80);
            b.filter(d.in(700, 1023), 0);
            b.mix(115, d.in(60, 100), 0, 0);
            const int reverbMix = d.in(50, 85);
            const int reverbSize = d.in(170, 230);
            const int reverbDecay = d.in(170, 230);
            b.reverb(reverbMix, reverbSize, reverbDecay);
            break;
        }
        case 20: {  // Harmonics: ring and FM partials
            // FM is on with chance 60, stored as 0 or 1.
            b.set(FmOn, d.chance(60));
            b.octaves(0, d.in(0, 2));
            // Steps of 100 around kPitchCenter: a roll of -2 gives 500, and the whole range is
            // 400..1000.
            b.set16(Osc2Pitch, kPitchCenter + 100 * d.in(-3, 3));
            const int ampAttack = d.in(0, 50);
            const int ampRelease = d.in(50, 90);
            b.ampEnv(ampAttack, 90, 110, ampRelease);
            const int cutoff = d.in(600, 1023);
            const int resonance = d.in(0, 80);
            b.filter(cutoff, resonance);
            b.mix(105, 105, 0, 0);
            const int lfo1Freq = d.in(15, 40);
            const int lfo1Amount = kCenter + d.in(20, 50);
            b.lfo(0, lfo1Freq, lfo1Amount, 0, DstShapeAll);
            // The ring modulator is used only for k 0, 3, 6, 9.
            if (k % 3 == 0) {
                const int fxMix = d.in(40, 80);
                const int fxTime = d.in(60, 200);
                const int fxFeedback = d.in(40, 100);
                b.fx(FxRingMod, fxMix, fxTime, fxFeedback);
            }
            b.reverb(d.in(40, 80), 200, 190);
            break;
        }
        case 21: {  // Sequences: the step sequencer plays a riff
            const int ampDecay = d.in(30, 60);
            const int ampSustain = d.in(0, 40);
            const int ampRelease = d.in(10, 25);
            b.ampEnv(0, ampDecay, ampSustain, ampRelease);
            const int filtAmount = d.in(170, 210);
            const int filtDecay = d.in(25, 50);
            b.filtEnv(filtAmount, 0, filtDecay, 20, 15);
            const int cutoff = d.in(300, 600);
            const int resonance = d.in(60, 160);
            b.filter(cutoff, resonance);
            b.mix(115, 90, d.in(0, 60), 0);
            b.set(Tempo, d.in(100, 130));
            // k 0, 3, 6, 9 get 32 steps and the rest 16; both fit in the 64 note bytes of track 1.
            const int length = (k % 3 == 0) ? 32 : 16;
            // The root roll (43..55) is made before pattern runs, and pattern's rolls come before
            // sequence adds one velocity roll per step. Odd k use kMajor. Notes stay within
            // 43..79, since the highest degree adds 12 and the raise adds another 12.
            b.sequence(pattern(d, 48 + d.in(-5, 7), length, k % 2 ? kMajor : kMinor), 100, d);
            const int fxMix = d.in(25, 50);
            const int fxTime = d.in(80, 140);
            const int fxFeedback = d.in(50, 90);
            b.fx(FxDelay, fxMix, fxTime, fxFeedback);
            b.set(FxSync, 1);
            break;
        }
        case 22: {  // Percussion: short hits, noise and pitch drops
            const int ampDecay = d.in(10, 35);
            const int ampRelease = d.in(5, 15);
            b.ampEnv(0, ampDecay, 0, ampRelease);
            const int filtAmount = d.in(170, 230);
            const int filtDecay = d.in(10, 30);
            b.filtEnv(filtAmount, 0, filtDecay, 0, 10);
            const int cutoff = d.in(200, 900);
            const int resonance = d.in(0, 120);
            b.filter(cutoff, resonance);
            const int osc1Level = d.in(60, 120);
            const int osc2Level = d.in(0, 60);
            // k 1, 2, 4 get full noise without a roll and the others roll 0..40, so the roll count
            // differs with k.
            const int noiseLevel = (k == 1 || k == 2 || k == 4) ? 127 : d.in(0, 40);
            b.mix(osc1Level, osc2Level, 0, noiseLevel);
            // Envelope 1 bends the fine pitch of all oscillators in slot 0, with amount 30..80
            // above kCenter.
            b.mod(0, SrcEnv1, kCenter + d.in(30, 80), DstOscAllFine);
            // Odd k keep key follow on; even k write 0 to both oscillators.
            b.set(KeyFollow1, k % 2);
            b.set(KeyFollow2, k % 2);
            break;
        }
        case 23: {  // Noise: noise through the filter
            // Noise alone is mixed in at 127, with both oscillators and the sub at 0.
            b.mix(0, 0, 0, 127);
            const int ampAttack = d.in(0, 80);
            const int ampRelease = d.in(30, 90);
            b.ampEnv(ampAttack, 80, 120, ampRelease);
            const int cutoff = d.in(200, 800);
            const int resonance = d.in(60, 200);
            b.filter(cutoff, resonance);
            const int lfo1Freq = d.in(10, 60);
            const int lfo1Amount = kCenter + d.in(30, 80);
            const int lfo1Shape = d.in(0, 4);
            // LFO 1's shape is rolled 0..4, and the LFO moves the cutoff.
            b.lfo(0, lfo1Freq, lfo1Amount, lfo1Shape, DstCutoff);
            b.reverb(d.in(40, 90), 220, 200);
            break;
        }
        case 24: {  // Sound effects: wild modulation
            const int ampAttack = d.in(0, 40);
            const int ampSustain = d.in(60, 127);
            const int ampRelease = d.in(40, 100);
            b.ampEnv(ampAttack, 90, ampSustain, ampRelease);
            const int cutoff = d.in(300, 900);
            const int resonance = d.in(60, 200);
            b.filter(cutoff, resonance);
            b.mix(110, 100, 0, d.in(0, 60));
            const int lfo1Freq = d.in(60, 200);
            const int lfo1Amount = kCenter + d.in(60, 120);
            const int lfo1Shape = d.in(0, 4);
            b.lfo(0, lfo1Freq, lfo1Amount, lfo1Shape, DstOscAllFine);
            // Slot 0 puts the random source on the cutoff with amount 157..217.
            b.mod(0, SrcRandom, kCenter + d.in(30, 90), DstCutoff);
            b.set(EnvRepeat, d.in(0, 3));
            const int fxMix = d.in(50, 100);
            const int fxTime = d.in(40, 200);
            const int fxFeedback = d.in(40, 120);
            // Odd k get the lo-fi effect and even k the ring modulator.
            b.fx(k % 2 ? FxLoFi : FxRingMod, fxMix, fxTime, fxFeedback);
            break;
        }
        case 25: {  // Arpeggiator: the arpeggiator on, at a tempo
            // The arpeggiator is turned on, and each of its settings is rolled in its own
            // statement: mode 0..4, octave 0..2, repeat 0..3, and a clock divide of 2..5 that
            // replaces basicBlock's 4.
            b.set(ArpOn, 1);
            b.set(ArpMode, d.in(0, 4));
            b.set(ArpOctave, d.in(0, 2));
            b.set(ArpRepeat, d.in(0, 3));
            b.set(ClockDivide, d.in(2, 5));
            b.set(Tempo, d.in(100, 140));
            const int ampDecay = d.in(30, 60);
            const int ampSustain = d.in(20, 60);
            const int ampRelease = d.in(15, 30);
            b.ampEnv(0, ampDecay, ampSustain, ampRelease);
            const int filtAmount = d.in(170, 200);
            const int filtDecay = d.in(30, 50);
            b.filtEnv(filtAmount, 0, filtDecay, 30, 20);
            const int cutoff = d.in(400, 800);
            const int resonance = d.in(40, 130);
            b.filter(cutoff, resonance);
            b.mix(115, 90, 0, 0);
            const int fxMix = d.in(25, 45);
            const int fxTime = d.in(80, 140);
            const int fxFeedback = d.in(50, 90);
            b.fx(FxDelay, fxMix, fxTime, fxFeedback);
            b.set(FxSync, 1);
            break;
        }
        // Reached by category 0, the last entry in categories(), and by any number without its own
        // case.
        default: {  // Not assigned: plain starting points
            // Shape 1 steps with k: k % 3 - 1 is -1, 0 or 1, so k = 0, 1, 2 give 87, 127, 167.
            // This replaces the roll made before the switch.
            b.set(Osc1Shape, kCenter + 40 * (k % 3 - 1));
            const int cutoff = d.in(500, 1023);
            const int resonance = d.in(0, 40);
            b.filter(cutoff, resonance);
            // Only k = 2, 3, 4 add fixed changes, with no rolls: a second oscillator, a filter
            // envelope of amount 210, or the mod wheel on the cutoff at 187.
            if (k == 2) b.mix(110, 110, 0, 0);
            if (k == 3) b.filtEnv(210, 0, 70, 30, 30);
            if (k == 4) b.mod(0, SrcModWheel, kCenter + 60, DstCutoff);
            break;
        }
    }
}

}  // namespace Programs
