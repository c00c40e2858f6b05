#include "app/MidiSettingsFile.h"

#include "base/Preferences_Module.h"
#include "midi/MIDI_Module.h"

bool MidiSettingsFile::readWriteMidiSettings(const QString& mode) {
    using namespace MIDI_Module;
    auto& saved = Preferences_Module::MIDI_Saved;
    if (mode == QLatin1String("R")) {
        const bool ok = Preferences_Module::ReadWriteMIDI(mode);
        MIDI_IN_NUMBER = saved.MIDI_IN_NUMBER;
        MIDI_OUT_NUMBER = saved.MIDI_OUT_NUMBER;
        MIDI_KBD_NUMBER = saved.MIDI_KBD_NUMBER;
        MIDI_IN_STRING = saved.MIDI_IN_STRING;
        MIDI_KBD_STRING = saved.MIDI_KBD_STRING;
        MIDI_OUT_STRING = saved.MIDI_OUT_STRING;
        ClockOn = saved.ClockOn;
        RealTmCnt = saved.RealTmCnt;
        VsysexOn = saved.VsysexOn;
        return ok;
    }
    if (mode == QLatin1String("W")) {
        saved.MIDI_IN_NUMBER = MIDI_IN_NUMBER;
        saved.MIDI_OUT_NUMBER = MIDI_OUT_NUMBER;
        saved.MIDI_KBD_NUMBER = MIDI_KBD_NUMBER;
        saved.MIDI_IN_STRING = MIDI_IN_STRING;
        saved.MIDI_KBD_STRING = MIDI_KBD_STRING;
        saved.MIDI_OUT_STRING = MIDI_OUT_STRING;
        saved.ClockOn = ClockOn;
        saved.RealTmCnt = RealTmCnt;
        saved.VsysexOn = VsysexOn;
        return Preferences_Module::ReadWriteMIDI(mode);
    }
    return false;
}
