#pragma once
// What the MIDI transport asks of the rest of the editor: lamps, panels, the
// piano, the global panel, the program selection, the SysEx dispatcher, the
// settings file and the catalogue. Each link is a replaceable function; an
// empty one does nothing, so the transport runs alone (tests, the simulated
// instrument's peer) until the owning window or module installs its own.

#include <QByteArray>
#include <QString>
#include <functional>

struct MidiLinks {
    // MIDIIndicator of the top bar: Trigger_IN, Trigger_OUT, Trigger_KBD.
    std::function<void()> triggerIn, triggerOut, triggerKbd;
    // Section panels: PLAY and RECORD LEDs (panel 18), VOLUME knob (panel 5);
    // they show the value and send nothing.
    std::function<void(int)> showSeqPlay, showSeqRecord, showVolume;
    // VPiano: NoteON/NoteOFF for the instrument, NoteON_R/NoteOFF_R for the keyboard.
    std::function<void(int)> pianoNoteOn, pianoNoteOff, pianoNoteOnR, pianoNoteOffR;
    // Glob_Con.MAIN_Parameter (number, value).
    std::function<void(int, int)> globalParameter;
    // NewLibrary_Module.SelectBankProgram (bank, program, send).
    std::function<void(int, int, bool)> selectBankProgram;
    // KLR_MIDI_Module.MIDIExclRec: one complete SysEx message (the default).
    std::function<void(const QByteArray&)> sysexReceived;
    // EditX.Timer1: the edit buffer is requested 100 ms later.
    std::function<void()> startEditBufferRequestTimer;
    // MIDI_IO: SetOffLine, Show, and its automatic port search started once.
    std::function<void()> setupWindowOffLine, showSetupWindow, startPortSearch;
    // TopFrame.TimerONLINE set to fire once.
    std::function<void()> armOnLineTimer;
    // Preferences_Module.ReadWriteMIDI ("R" or "W").
    std::function<void(const QString&)> readWriteMidiPreferences;
    // A modal message with one OK button (defaults to the prompt seam).
    std::function<void(const QString&)> message;

    // The catalogue (defaults: Zud_2_Module::PAMP and ParV): the parameter of
    // an NRPN (-1 where none), the parameter's NRPN (-1 for none), its range.
    std::function<int(int nrpn)> parameterOfNrpn;
    std::function<int(int index)> nrpnOfParameter;
    std::function<bool(int index, int& min, int& max)> parameterRange;
    // QRN_program.SetParVoiceChange on the edit buffer (the default writes
    // the byte, or the 16-bit pair, and asks the view to redraw it).
    std::function<void(int index, int value)> setParVoiceChange;
};

MidiLinks& midiLinks();
// Puts every link back to its default.
void resetMidiLinks();

namespace Key_Piano_Module {
// The global MIDI channel 0-15 (written by MIDI_Module::set_MIDI_cH).
inline int MIDI_CH = 0;
// True once the on-screen piano window has been opened.
inline bool VPiano_Win = false;
}  // namespace Key_Piano_Module
