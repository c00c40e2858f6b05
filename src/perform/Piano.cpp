/*
 * Implements the piano's geometry. keyLeft places a key from its octave and the in-octave offset
 * table, and PianoZone reverses that for a point, with black keys taking precedence in the upper
 * band. The wheel functions turn a pointer height into a value through a per-pixel rate.
 */
#include "perform/Piano.h"

#include "model/ValueTexts.h"

#include <array>
#include <cmath>

namespace Piano {
namespace {

// Left edge of each note within its 126-pixel octave; the white notes sit 18 apart, so their hit
// ranges touch with no gap between them.
constexpr std::array<int, 12> kOffset{0, 11, 18, 32, 36, 54, 65, 72, 84, 90, 104, 108};
constexpr std::array<bool, 12> kBlack{false, true, false, true, false, false, true, false, true, false, true, false};
constexpr std::array<int, 5> kBlackNotes{1, 3, 6, 8, 10};
constexpr std::array<int, 7> kWhiteNotes{0, 2, 4, 5, 7, 9, 11};
constexpr int kWheelTop = 10;  // pointer heights above this give the wheel's top value

}  // namespace

int keyLeft(int key) {
    // Rounds down for negative keys: key -1 gives octave -1 and note 11, so its left edge is -126
    // + 108 = -18.
    const int octave = key >= 0 ? key / 12 : (key - 11) / 12;
    return kOctaveWidth * octave + kOffset[size_t(noteInOctave(key))];
}

bool isBlack(int key) { return kBlack[size_t(noteInOctave(key))]; }

int PianoZone(int x, int y) {
    if (x < 0) return -1;
    const int octave = x / kOctaveWidth;
    const int d = x - kOctaveWidth * octave;
    // Black keys are tried first so that, above the band, they win over the white key beneath
    // them. Example x 136, y 20: octave 1, d 10, which the widened C sharp range 10-21 takes,
    // giving key 13.
    if (y < kBlackBand) {
        for (int k : kBlackNotes) {
            // C sharp takes one pixel more on its left.
            const int from = kOffset[size_t(k)] - (k == 1 ? 1 : 0);
            if (d >= from && d <= kOffset[size_t(k)] + kBlackWidth - 1) return 12 * octave + k;
        }
    }
    for (int k : kWhiteNotes)
        if (d >= kOffset[size_t(k)] && d <= kOffset[size_t(k)] + kWhiteWidth - 1) return 12 * octave + k;
    return -1;
}

int wheelValue(int y, int min, int max, float range) {
    // Example: min 0, max 127, range 0.5, y 30: d is 20, floor(10) is 10, and the value is 117.
    const int d = y - kWheelTop < 0 ? 0 : y - kWheelTop;
    const int v = max + min - int(std::floor(double(d) * double(range)));
    return v > max ? max : (v < min ? min : v);
}

float wheelRange(int min, int max, int height, int thumbHeight) {
    const int travel = height - thumbHeight;
    // A wheel no taller than its thumb has no travel, so the whole span counts as one pixel's
    // worth. Example: 0..127, height 137, thumb 10: travel is 127 and range is 1.0.
    return travel > 0 ? float(double(max - min) / double(travel)) : float(max - min);
}

QString playStatus(int channel, int note, int velocity) {
    // The channel is shown counting from 1.
    return QStringLiteral("Play Chn: ") + QString::number(channel + 1) + QStringLiteral(" Key: ") +
           CaptionModule::KeyListCol(note) + QStringLiteral(" Vel: ") + QString::number(velocity);
}

}  // namespace Piano
