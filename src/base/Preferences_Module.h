#pragma once
// The three settings files of the application folder, one value per line,
// the position of a line being its meaning:
//   "didu5did.ini"     general: port numbers, channel, spool pause, velocity
//   "qrnklrzeru5.ini"  the MIDI ports by number and name, four MIDI options
//   "zeru5rf.ini"      editor: wheel and knob gestures, zoom, window, bank
//                      view, the bank slot selected last
// Readers copy lines into module properties and then make every value sound
// (a hand-edited or damaged file must not leave a dead wheel or a 0 ms spool
// timer). Writers replace the whole file atomically.

#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <optional>
#include "base/Timings.h"

namespace Preferences_Module {

// Kept lines 0-5 of "zeru5rf.ini"; nothing else uses them.
inline std::array<QString, 21> PrefColor{};
// Element 0: wheel step, +1 or -1. Element 1: knob drag, 0 circular,
// 1 vertical, 2 vertical and horizontal. 2-20 are carried unchanged. The
// wheel step starts at +1 so that no path leaves the wheel dead.
inline std::array<int, 21> Pref_Control = [] {
    std::array<int, 21> a{};
    a[0] = 1;
    return a;
}();
inline int ED_TYPE = 0;
inline int ED_V_SCALE = 0;
inline int ED_H_SCALE = 0;  // zoom × 1000 as last read or written
inline int ED_WIN_L = 0;
inline int ED_WIN_T = 0;
inline int ED_WIN_W = 0;
inline int ED_WIN_H = 0;
inline int ED_Bank_Mode = 0;  // 0 one row of 32 grids, 1 two rows of 16
// The bank slot selected last (lines 35 and 36): an edit-buffer dump names
// no slot, so the sound the instrument still holds at the next start is
// labelled with the slot it was selected from. Files written before these
// lines existed read as none kept. The application copies the current slot
// in before the write and out after the read.
struct KeptSlot {
    int bank = -1;  // -1: none kept
    int prog = -1;
    bool kept() const { return bank >= 0 && prog >= 0; }
};
KeptSlot& lastSlot();

// The MIDI settings the files carry. The values live in MIDI_Module and
// Key_Piano_Module at run time; the MIDI layer copies them from here after
// reading ("R") and into here before writing ("W").
struct MidiSettings {
    int MIDI_IN_NUMBER = -1;
    int MIDI_OUT_NUMBER = -1;
    int MIDI_KBD_NUMBER = -1;
    QString MIDI_IN_STRING;
    QString MIDI_KBD_STRING;
    QString MIDI_OUT_STRING;
    bool ClockOn = false;
    bool RealTmCnt = false;
    bool VsysexOn = false;
    int MIDI_CH = 0;  // 0-15, line 29 of "didu5did.ini"
};
inline MidiSettings MIDI_Saved;

// The spool period's range, which its windows hold it to when they open.
inline constexpr int kSpoolPeriodMinMs = Timings::kSpoolPeriodMinMs;
inline constexpr int kSpoolPeriodMaxMs = Timings::kSpoolPeriodMaxMs;
// Sound values the readers enforce.
inline constexpr int kVelocityDefault = 100;
inline constexpr float kZoomMax = 4.0f;

QString INI_File_Name();   // "didu5did.ini"
QString MIDI_File_Name();  // "qrnklrzeru5.ini"
QString PREF_File_Name();  // "zeru5rf.ini"
QString PAD_File_Name();   // "soundPadT.prfn"

// "R" reads, "W" writes; any other mode does nothing and gives false.
// True when the read or the write went through (a missing file reads fine).
bool ReadWriteIni(const QString& mode);
bool ReadWriteMIDI(const QString& mode);
// True reads, false writes "zeru5rf.ini".
bool ReadWrite_PREF(bool read);

// How the main window is sized and placed from the saved rectangle (the
// client area, frame left out) and the main screen's available area: the
// width always, the other edges only when set. A saved size that fits comes
// back where it was left while that corner is on the screen; elsewhere the
// window is centred across the screen and keeps its top.
struct EditXPlacement {
    int width = 1024;
    std::optional<int> left;
    std::optional<int> top;
    std::optional<int> height;
};
EditXPlacement set_EditXposition();
EditXPlacement set_EditXposition(const QRect& available);

// The program editor's zoom to start with from the stored thousandths: kept
// within 0.25-1.5 (a tiny zoom would leave the banner's tiling without a
// step), 1.0 where nothing usable was stored.
float zoomFromThousandths(int thousandths);

}  // namespace Preferences_Module

// Properties of other modules that "didu5did.ini" and "zeru5rf.ini" carry.
namespace Declarations {
inline std::array<QString, 101> ssA{};  // lines of "didu5did.ini" as last read
inline bool XP_ON = false;              // line 9 of "qrnklrzeru5.ini", carried
}  // namespace Declarations

namespace Key_Piano_Module {
inline int MIDIVolume = 100;  // note velocity of the computer keyboard and piano
inline int octave = 36;
}  // namespace Key_Piano_Module

namespace WinPrgSend_supportModule {
// Pause between two spooled program writes: 0 until the settings file is
// read, then its line 30 as it stands; written back at the quit as it then
// stands. The write spooler and the transmit window each put their own
// value on one outside 1-1000 when they open (150 and 250).
inline int TimerSpoolPeriod = 0;
}  // namespace WinPrgSend_supportModule

namespace Group_Module {
inline float ScaleEdit = 1.0f;  // zoom of the program editor
}  // namespace Group_Module
