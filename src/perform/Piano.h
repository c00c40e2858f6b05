#pragma once
// The on-screen piano's arithmetic, apart from any window: where each key
// lies and which key a point hits, the wheels' value for a pointer height,
// and the notes the piano plays. Key numbers run 0-127 from the C at the
// keyboard's left end, 12 to the octave; the window adds its transposition.

#include <QString>

namespace Piano {

inline constexpr int kKeys = 128;            // keys that are drawn, hit and reported
inline constexpr int kOctaveWidth = 126;     // seven white keys of 18 pixels
inline constexpr int kWhiteWidth = 18;       // a white key's hit width
inline constexpr int kBlackWidth = 11;       // a black key's hit width (C sharp one more)
inline constexpr int kBlackBand = 63;        // black keys are hit above this height
inline constexpr int kLowestUntouched = 96;  // a press at this height or lower is refused

// Left edge of the key in pixels from the keyboard's left edge.
int keyLeft(int key);
// The key's note in its octave, 0 (C) to 11 (B).
inline int noteInOctave(int key) { return ((key % 12) + 12) % 12; }
bool isBlack(int key);
// The key under (x, y), -1 for none (only x < 0); numbers above 127 come
// from a wide keyboard and callers check them.
int PianoZone(int x, int y);

// A wheel's value for the pointer at height y: the top (y of 10 or less)
// gives max, one step less every 1 / range pixels further down, limited to
// min..max. range is values per pixel, kept in single precision.
int wheelValue(int y, int min, int max, float range);
// Values per pixel of a wheel of that height with that thumb.
float wheelRange(int min, int max, int height, int thumbHeight);

// "Play Chn: 1 Key: C3 Vel: 100": the status line of a played note.
QString playStatus(int channel, int note, int velocity);

}  // namespace Piano
