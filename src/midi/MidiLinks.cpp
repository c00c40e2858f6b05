/*
 * Builds the default MidiLinks, which join the transport to the preferences file, the prompt seam,
 * the SysEx dispatcher, the edit buffer request timer, the parameter catalogue and the edit
 * buffer. Links that defaults leaves unset stay empty. One instance is kept; midiLinks returns it
 * and resetMidiLinks rebuilds it from defaults. A StateReset entry named MidiLinks is registered
 * to call resetMidiLinks.
 */
#include "midi/MidiLinks.h"
#include "base/StateReset.h"
#include "midi/MidiTransport.h"

#include "app/Declaration_Module.h"
#include "app/Preferences_Module.h"
#include "app/Seams.h"
#include "app/ViewHooks.h"

#include "midi/KLR_MIDI_Module.h"
#include "midi/MIDI_Module.h"
#include "model/Zud_2_Module.h"

#include <QTimer>
#include <algorithm>

namespace {

// The settings file carries the port choice between runs: after reading,
// its values become the transport's; before writing, the transport's go in.
void readWriteMidi(const QString& mode) {
    using namespace MIDI_Module;
    auto& saved = Preferences_Module::MIDI_Saved;
    // A mode other than R or W does nothing.
    if (mode == QLatin1String("R")) {
        // The file is read into MIDI_Saved first, then copied field by field into the transport's
        // globals.
        Preferences_Module::ReadWriteMIDI(mode);
        MIDI_IN_NUMBER = saved.MIDI_IN_NUMBER;
        MIDI_OUT_NUMBER = saved.MIDI_OUT_NUMBER;
        MIDI_KBD_NUMBER = saved.MIDI_KBD_NUMBER;
        MIDI_IN_STRING = saved.MIDI_IN_STRING;
        MIDI_KBD_STRING = saved.MIDI_KBD_STRING;
        MIDI_OUT_STRING = saved.MIDI_OUT_STRING;
        ClockOn = saved.ClockOn;
        RealTmCnt = saved.RealTmCnt;
        VsysexOn = saved.VsysexOn;
    } else if (mode == QLatin1String("W")) {
        saved.MIDI_IN_NUMBER = MIDI_IN_NUMBER;
        saved.MIDI_OUT_NUMBER = MIDI_OUT_NUMBER;
        saved.MIDI_KBD_NUMBER = MIDI_KBD_NUMBER;
        saved.MIDI_IN_STRING = MIDI_IN_STRING;
        saved.MIDI_KBD_STRING = MIDI_KBD_STRING;
        saved.MIDI_OUT_STRING = MIDI_OUT_STRING;
        saved.ClockOn = ClockOn;
        saved.RealTmCnt = RealTmCnt;
        saved.VsysexOn = VsysexOn;
        // Only a write records its result, in lastSettingsWriteOk; the read's result is discarded.
        MidiTransport::lastSettingsWriteOk = Preferences_Module::ReadWriteMIDI(mode);
    }
}

MidiLinks defaults() {
    MidiLinks l;
    l.readWriteMidiPreferences = readWriteMidi;
    l.message = [](const QString& text) { Seams::prompt().message(text); };
    l.sysexReceived = [](const QByteArray& m) { KLR_MIDI_Module::MIDIExclRec(m); };
    l.startEditBufferRequestTimer = [] { MIDI_Module::EditBufferRequestTimer().start(); };
    // Out-of-range numbers, negative ones included, give -1 instead of indexing outside PAMP.
    l.parameterOfNrpn = [](int nrpn) {
        return nrpn >= 0 && nrpn < int(Zud_2_Module::PAMP.size()) ? Zud_2_Module::PAMP[size_t(nrpn)] : -1;
    };
    l.nrpnOfParameter = [](int index) {
        return index >= 0 && index < int(Zud_2_Module::ParV.size()) ? Zud_2_Module::ParV[size_t(index)].NRPN : -1;
    };
    l.parameterRange = [](int index, int& low, int& high) {
        if (index < 0 || index >= int(Zud_2_Module::ParV.size())) return false;
        const QrNVirCont& entry = Zud_2_Module::ParV[size_t(index)];
        // When the entry is rejected, low and high are left untouched and the caller gets false.
        if (entry.Max < entry.Min || (entry.Min == 0 && entry.Max == 0)) return false;  // no entry built
        low = entry.Min;
        high = entry.Max;
        return true;
    };
    l.setParVoiceChange = [](int index, int value) {
        // Does nothing while no edit buffer exists.
        if (auto& edit = Declaration_Module::EVL_EDIT) edit->SetParVoiceChange(index, value);
    };
    return l;
}

MidiLinks& storage() {
    // Built from defaults on the first call and kept for the program's life.
    static MidiLinks links = defaults();
    return links;
}
}  // namespace

MidiLinks& midiLinks() { return storage(); }
void resetMidiLinks() { storage() = defaults(); }

namespace {
StateReset::Entry resetLinks{"MidiLinks", [] { resetMidiLinks(); }};
}  // namespace
