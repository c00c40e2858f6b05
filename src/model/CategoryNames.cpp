/*
 * Supplies the built-in category names from a fixed table of 26 entries, indexed by category
 * number.
 */
#include "model/CategoryNames.h"

namespace CategoryNames {
QString Default_Category(int i) {
    static const char* const names[] = {
        "- Not Assigned -", "Keys",       "Pads",      "Organs",      "Strings",    "Soft Lead", "Bright Lead",
        "Res Lead",         "Sync",       "Soft Bass", "Bright Bass", "Res Bass",   "Sub Bass",  "Brass",
        "Instrument",       "Evolution",  "Motion",    "Synth",       "Vox",        "Bells",     "Harmonics",
        "Sequence",         "Percussion", "Noise",     "Sound FX",    "Arpeggiator"};
    constexpr int named = int(sizeof(names) / sizeof(names[0]));
    // Any index outside 0..25 gives an empty string, including the unnamed slots 26-30 and
    // negative numbers. For example, 3 gives "Organs".
    return (i >= 0 && i < named) ? QString::fromLatin1(names[i]) : QString();
}
}  // namespace CategoryNames
