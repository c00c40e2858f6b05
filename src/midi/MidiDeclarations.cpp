/*
 * Fills the 128 control-change names: named entries for the first controllers, number 32, the
 * pedals and the effect depths and data steps from 92 to 97, and a zero-padded label of the form
 * CC# nn for every other number.
 */
#include "midi/MidiDeclarations.h"

namespace Declarations {
namespace {
// Width 2 with zero fill: 5 gives CC# 05, 100 gives CC# 100.
QString numbered(int n) { return QStringLiteral("CC# %1").arg(n, 2, 10, QLatin1Char('0')); }
}  // namespace

void LoadLabels() { LoadCCLabels(); }

void LoadCCLabels() {
    auto& t = Declaration_Module::CCCol;
    const char* first[] = {"Bank Change",  "Modulation Wh", "Breath Control", "Early DX7 Aft",
                           "Foot Control", "PORTAMENTO Tm", "Data Slider",    "Main Volume",
                           "BALANCE",      nullptr,         "Panpot",         "Expression"};
    // The nullptr entry makes number 9 take its numbered label.
    for (int i = 0; i < 12; ++i) t[i] = first[i] ? QString::fromLatin1(first[i]) : numbered(i);
    for (int i = 12; i <= 63; ++i) t[i] = numbered(i);
    // Overwrites the numbered label the loop above wrote for 32.
    t[32] = QStringLiteral("BankSelLSB");
    t[64] = QStringLiteral("Sustain Ped");
    t[65] = QStringLiteral("PORTAMENTO");
    t[66] = QStringLiteral("Sustenuto P");
    t[67] = QStringLiteral("Soft Pedal");
    t[68] = numbered(68);
    t[69] = QStringLiteral("Hold 2");
    for (int i = 70; i <= 91; ++i) t[i] = numbered(i);
    const char* effects[] = {"Tremolo Depth", "Chorus Depth", "Celeste Depth", "Phase Depth", "Data Incr", "Data Decr"};
    // The six names go to numbers 92 through 97.
    for (int i = 0; i < 6; ++i) t[92 + i] = QString::fromLatin1(effects[i]);
    for (int i = 98; i <= 127; ++i) t[i] = numbered(i);
}
}  // namespace Declarations
