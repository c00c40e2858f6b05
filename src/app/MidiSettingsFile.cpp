/*
 * Copies the transport's port numbers and names, clock flag, real-time count and SysEx flag
 * between MidiTransport's live state and Preferences_Module::MIDI_Saved, around the settings
 * file's read or write. The order follows the mode: reading fills MIDI_Saved first and then copies
 * it out, while writing copies in first and then writes.
 */
#include "app/MidiSettingsFile.h"

#include "base/Preferences_Module.h"
#include "midi/MIDI_Module.h"

bool MidiSettingsFile::readWriteMidiSettings(const QString& mode) {
    MidiTransport::State& t = MidiTransport::state();
    auto& saved = Preferences_Module::MIDI_Saved;
    // The values are copied even when the read failed, so the transport takes whatever MIDI_Saved
    // holds; the read's result is only passed back.
    if (mode == QLatin1String("R")) {
        const bool ok = Preferences_Module::ReadWriteMIDI(mode);
        t.MIDI_IN_NUMBER = saved.MIDI_IN_NUMBER;
        t.MIDI_OUT_NUMBER = saved.MIDI_OUT_NUMBER;
        t.MIDI_KBD_NUMBER = saved.MIDI_KBD_NUMBER;
        t.MIDI_IN_STRING = saved.MIDI_IN_STRING;
        t.MIDI_KBD_STRING = saved.MIDI_KBD_STRING;
        t.MIDI_OUT_STRING = saved.MIDI_OUT_STRING;
        t.ClockOn = saved.ClockOn;
        t.RealTmCnt = saved.RealTmCnt;
        t.VsysexOn = saved.VsysexOn;
        return ok;
    }
    if (mode == QLatin1String("W")) {
        saved.MIDI_IN_NUMBER = t.MIDI_IN_NUMBER;
        saved.MIDI_OUT_NUMBER = t.MIDI_OUT_NUMBER;
        saved.MIDI_KBD_NUMBER = t.MIDI_KBD_NUMBER;
        saved.MIDI_IN_STRING = t.MIDI_IN_STRING;
        saved.MIDI_KBD_STRING = t.MIDI_KBD_STRING;
        saved.MIDI_OUT_STRING = t.MIDI_OUT_STRING;
        saved.ClockOn = t.ClockOn;
        saved.RealTmCnt = t.RealTmCnt;
        saved.VsysexOn = t.VsysexOn;
        return Preferences_Module::ReadWriteMIDI(mode);
    }
    // Any mode other than "R" or "W" changes nothing and reports failure.
    return false;
}
