/*
 * Turns key presses into MIDI notes and octave or velocity steps, using a fixed table of key
 * characters and codes. PlayNoteON takes each press and sends note keys to Play_Key_Note_On, which
 * records per key code the status and note it sent. PlayNoteOff, called by the release poll, hands
 * note keys to Play_Key_Note_Off, which sends the recorded note-off once. Octave and velocity live
 * in Key_Piano_Module and are read at each note-on.
 */
#include "perform/Key_Play_Module.h"

#include "base/Preferences_Module.h"
#include "base/StateReset.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiBytes.h"
#include "midi/MidiTransport.h"
#include "midi/TransportPorts.h"

#include <algorithm>
#include <utility>

namespace Key_Play_Module {
namespace {

struct Key {
    char c;
    int code;
    // Each entry pairs a key character with the code the release poll reports for that physical
    // key.
    int semitone;  // -1 for the octave and velocity keys
};
constexpr std::array<Key, 16> kKeys{{
    {'z', 6, 0},
    {'s', 1, 1},
    {'x', 7, 2},
    {'d', 2, 3},
    {'c', 8, 4},
    {'v', 9, 5},
    {'g', 5, 6},
    {'b', 11, 7},
    {'h', 4, 8},
    {'n', 45, 9},
    {'j', 38, 10},
    {'m', 46, 11},
    {'o', 31, -1},
    {'p', 35, -1},
    {'u', 32, -1},
    {'i', 34, -1},
}};

const Key* keyOf(QChar c) {
    for (const Key& k : kKeys)
        if (c == QLatin1Char(k.c)) return &k;
    return nullptr;
}

const Key* keyOfCode(int code) {
    for (const Key& k : kKeys)
        if (k.code == code) return &k;
    return nullptr;
}

constexpr int kOctaveStep = 12;
constexpr int kOctaveTop = 115;  // a step up only from below: 120 at most
constexpr int kVelocityStep = 5;
constexpr int kVelocityBottom = 4;
constexpr int kVelocityTop = 122;

// The octave and velocity keys: one step per press, the new value shown.
void step(char c) {
    int& octave = Key_Piano_Module::octave;
    int& velocity = Key_Piano_Module::MIDIVolume;
    QString text;
    switch (c) {
        case 'o':
        case 'p':
            if (c == 'o' && octave > 0) octave -= kOctaveStep;
            if (c == 'p' && octave < kOctaveTop) octave += kOctaveStep;
            // The octave is a note offset in steps of 12, shown shifted down by two octaves: 48 is
            // shown as Octave 2.
            text = QStringLiteral("Octave ") + QString::number(octave / 12.0 - 2);
            break;
        default:
            // Velocity moves by 5, down only while above 4 and up only while below 122, so from
            // 100 one press of i gives 105.
            if (c == 'u' && velocity > kVelocityBottom) velocity -= kVelocityStep;
            if (c == 'i' && velocity < kVelocityTop) velocity += kVelocityStep;
            text = QStringLiteral("Note Velocity: ") + QString::number(velocity);
            break;
    }
    viewPort().showStatus(text);
}

}  // namespace

State& state() {
    static State keys;
    return keys;
}

int keyCodeOf(QChar c) {
    const Key* k = keyOf(c);
    return k ? k->code : -1;
}

bool PlayNoteON(const QString& key) {
    if (key.isEmpty()) return false;
    const QChar c = key.at(0);
    if (c == QLatin1Char(' ')) {
        Key_Piano_Module::Set_Silence();
        return true;
    }
    const Key* k = keyOf(c);
    if (!k) return false;
    // The held flag is kept per key code, so each physical key is tracked on its own.
    bool& held = state().NOTE_KEY[k->code];
    if (k->semitone >= 0) {
        // A held key's auto-repeat plays nothing more.
        if (!held) Play_Key_Note_On(k->semitone, k->code);
        return true;
    }
    // An auto-repeat of a held octave or velocity key returns false, so isShortcut passes it on;
    // marking the key held lets the poll release it later.
    if (held) return false;
    held = true;
    viewPort().startNoteTimer();
    step(k->c);
    return true;
}

void Play_Key_Note_On(int semitone, int keyCode) {
    if (keyCode < 0 || keyCode >= kPolledCodes) return;
    // The note is the semitone plus the octave offset, clamped to 127: semitone 11 at octave 120
    // gives 127, not 131.
    const int note = std::min(semitone + Key_Piano_Module::octave, 127);
    const int status = Midi::kNoteOn | MidiTransport::state().MIDI_CH;
    MIDI_Module::Send_CC(status, note, Key_Piano_Module::MIDIVolume);
    State& s = state();
    s.NOTE_KEY[keyCode] = true;
    // The status and note recorded here are what the later note-off uses to end exactly this note.
    s.sentStatus[keyCode] = status;
    s.sentNote[keyCode] = note;
    if (MidiTransport::state().VPiano_Win) MIDI_Module::pianoPort().pianoNoteOn(note);
    viewPort().startNoteTimer();
}

void PlayNoteOff(int keyCode) {
    // Codes up to 256 are accepted here, but only note keys, all below 128, go on to send a
    // note-off.
    if (keyCode < 0 || keyCode >= kKeyCodes) return;
    state().NOTE_KEY[keyCode] = false;
    const Key* k = keyOfCode(keyCode);
    if (k && k->semitone >= 0) Play_Key_Note_Off(keyCode);
}

void Play_Key_Note_Off(int keyCode) {
    if (keyCode < 0 || keyCode >= kPolledCodes) return;
    State& s = state();
    // Resetting both entries to -1 means a second release of the same key sends nothing.
    const int status = std::exchange(s.sentStatus[keyCode], -1);
    const int note = std::exchange(s.sentNote[keyCode], -1);
    if (status < 0) return;
    // The channel and note of the note-on, not today's octave or channel: a
    // note must never be left sounding.
    MIDI_Module::Send_CC(Midi::kNoteOff | (status & Midi::kChannelBits), note, Key_Piano_Module::MIDIVolume);
    if (MidiTransport::state().VPiano_Win) MIDI_Module::pianoPort().pianoNoteOff(note);
}

}  // namespace Key_Play_Module

namespace Key_Piano_Module {

bool isShortcut(const QString& key, bool flag) {
    if (Key_Play_Module::PlayNoteON(key)) return true;
    return Shortcut_MAC(key, flag);
}

bool Shortcut_MAC(const QString& /*key*/, bool /*flag*/) { return false; }

void Set_Silence() {
    for (int ch = 0; ch < 16; ++ch) MIDI_Module::Send_CC(Midi::kControlChange | ch, Midi::kCcAllNotesOff, 0);
}

}  // namespace Key_Piano_Module

namespace {
// A state reset clears held keys and recorded notes without sending any note-offs.
StateReset::Entry resetState{"Key_Play_Module", [] { Key_Play_Module::state().reset(); }};
}  // namespace
