#pragma once
// What the MIDI transport asks of the windows above it. Each window installs
// itself on its port and keeps the registration while it lives; until then
// the calls do nothing, so the transport runs alone (tests, the simulated
// instrument's peer). Calls inside the core (the SysEx dispatcher, the
// catalogue, the edit buffer) are direct and are not here.

#include "base/Port.h"

#include <QByteArray>
#include <QString>

// The activity lamps of the top bar (Trigger_IN, Trigger_OUT, Trigger_KBD).
class MidiLampsPort {
public:
    virtual ~MidiLampsPort() = default;
    virtual void triggerIn() {}
    virtual void triggerOut() {}
    virtual void triggerKbd() {}
};

// Front-panel controls that show what the instrument reports: the PLAY and
// RECORD LEDs (panel 18) and the VOLUME knob (panel 5). They send nothing.
class MidiPanelsPort {
public:
    virtual ~MidiPanelsPort() = default;
    virtual void showSeqPlay(int /*state*/) {}
    virtual void showSeqRecord(int /*state*/) {}
    virtual void showVolume(int /*value*/) {}
};

// The on-screen piano: NoteON/NoteOFF for the instrument's notes,
// NoteON_R/NoteOFF_R for the controller keyboard's.
class PianoPort {
public:
    virtual ~PianoPort() = default;
    virtual void pianoNoteOn(int /*note*/) {}
    virtual void pianoNoteOff(int /*note*/) {}
    virtual void pianoNoteOnR(int /*note*/) {}
    virtual void pianoNoteOffR(int /*note*/) {}
};

// The global panel: one received global parameter (NRPN 4096 and up), or a
// whole global-parameters dump.
class GlobalPanelPort {
public:
    virtual ~GlobalPanelPort() = default;
    virtual void globalParameter(int /*number*/, int /*value*/) {}
    virtual void globalDump(const QByteArray& /*message*/) {}
};

// The program selection of the library (SelectBankProgram): the instrument
// or a write reported a bank or program change (send false), or the front
// panel's bank and program buttons chose one (send true).
class SelectionPort {
public:
    virtual ~SelectionPort() = default;
    virtual void selectBankProgram(int /*bank*/, int /*program*/, bool /*send*/) {}
};

// Recording ended: the edit buffer is requested 100 ms later. Without a main
// window the transport's own timer does it.
class EditBufferRequestPort {
public:
    virtual ~EditBufferRequestPort() = default;
    virtual void startEditBufferRequestTimer();
};

// The MIDI set-up window (MIDI_IO).
class SetupWindowPort {
public:
    virtual ~SetupWindowPort() = default;
    // A poll began: the window shows the instrument off line.
    virtual void setupWindowOffLine() {}
    // A global dump arrived: the window, when open, shows it on line.
    virtual void setupWindowOnLine() {}
    // The connection-status label takes this text (identity reply).
    virtual void setupWindowStatus(const QString& /*text*/) {}
    virtual void showSetupWindow() {}
    // MIDI opened: the window's automatic port search starts once.
    virtual void startPortSearch() {}
};

// The port choice in the settings file: "R" reads it into the transport,
// "W" writes the transport's choice; false when the file could not be used.
class MidiSettingsPort {
public:
    virtual ~MidiSettingsPort() = default;
    virtual bool readWriteMidiSettings(const QString& /*mode*/) { return true; }
};

namespace MIDI_Module {
inline Port<MidiLampsPort> lampsPort;
inline Port<MidiPanelsPort> panelsPort;
inline Port<PianoPort> pianoPort;
inline Port<GlobalPanelPort> globalPanelPort;
inline Port<SelectionPort> selectionPort;
inline Port<EditBufferRequestPort> editBufferRequestPort;
inline Port<SetupWindowPort> setupWindowPort;
inline Port<MidiSettingsPort> settingsPort;
}  // namespace MIDI_Module
