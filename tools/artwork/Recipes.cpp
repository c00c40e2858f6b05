// One recipe per factory category: what makes a pad a pad and a bass a bass.
#include "ProgramBlock.h"

namespace Programs {
namespace {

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

void vibrato(Block& b, Dice& d, int slot) {
    b.mod(slot, SrcModWheel, kCenter + d.in(8, 20), DstOscAllFine);
    b.lfo(1, d.in(120, 150), kCenter, 0, 0);
}

}  // namespace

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
            b.set(Env1Vel, 1);
            b.set(Env2Vel, 1);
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
            b.set(Osc1Shape, kCenter);
            b.set(Osc2Shape, kCenter + d.in(-20, 20));
            if (k % 2 == 0) b.fx(FxRotary, d.in(60, 100), d.in(40, 200), d.in(40, 90));
            b.reverb(d.in(20, 60), d.in(120, 230), d.in(100, 200));
            break;
        case 4:  // Strings: bowed attack, detuned ensemble
            b.ampEnv(d.in(40, 70), 70, d.in(100, 120), d.in(50, 80));
            b.filtEnv(d.in(140, 170), d.in(30, 60), 70, 90, 60);
            b.filter(d.in(400, 750), d.in(0, 40));
            b.mix(105, 100, 0, 0);
            b.detune(d.in(8, 14));
            if (k == 3) {
                b.ampEnv(0, 30, 0, 25);
                b.filtEnv(190, 0, 25, 0, 20);
            }  // pizzicato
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
            b.set(GlideOn, 1);
            b.set(Glide1, d.in(20, 50));
            b.set(Glide2, b.get(Glide1));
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
            b.set(GlideOn, d.chance(50));
            b.set(Glide1, d.in(10, 40));
            b.set(Glide2, b.get(Glide1));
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
            b.set(GlideOn, d.chance(50));
            b.set(Glide1, d.in(5, 25));
            b.set(Glide2, b.get(Glide1));
            if (k == 3) b.lfo(0, d.in(90, 120), kCenter + 60, 0, DstCutoff);
            break;
        case 12:  // Sub basses: one low oscillator and the sub
            b.octaves(-2, -2);
            b.mix(127, 0, 127, 0);
            b.set(Osc1Shape, kCenter);
            b.ampEnv(0, 64, d.in(100, 127), d.in(8, 20));
            b.filtEnv(kCenter + d.in(0, 20), 0, 40, 60, 10);
            b.filter(d.in(120, 300), 0);
            if (k == 9) {
                b.set(GlideOn, 1);
                b.set(Glide1, 40);
                b.set(Glide2, 40);
            }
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
            if (k % 2 == 0) {
                b.ampEnv(0, d.in(40, 75), 0, d.in(30, 60));
                b.filtEnv(d.in(170, 210), 0, d.in(30, 60), 0, 30);
            } else {
                b.ampEnv(d.in(10, 25), 70, 100, 30);
                b.filtEnv(d.in(150, 175), d.in(10, 20), 60, 80, 30);
                vibrato(b, d, 0);
            }
            b.filter(d.in(350, 700), d.in(0, 70));
            b.mix(115, d.in(0, 80), 0, d.in(0, 10));
            if (k == 2 || k == 3) {
                b.set(FmOn, 1);
                b.octaves(0, 2);
            }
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
            b.set(KeyFollow1, k % 2);
            b.set(KeyFollow2, k % 2);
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

}  // namespace Programs
