#pragma once
// The computer keyboard as a one-octave note keyboard: z s x d c v g b h n j m
// play the chromatic scale from the current octave, o and p move the octave,
// u and i the velocity, and the space bar silences all sixteen channels.
//
// Key releases are not taken from the windows' key-up events: while a played
// key may still be held, the main window's 10 ms note timer asks which keys
// are still down and releases the others (PlayNoteOff), so a note ends
// whichever window has the focus when its key is let go.

#include "base/Port.h"

#include <QString>
#include <array>

namespace Key_Play_Module {

// The key codes of the player's keys: the same physical keys on every
// keyboard, below 47, so the release poll of codes 0-127 covers them.
inline constexpr int kKeyCodes = 257;
inline constexpr int kPolledCodes = 128;

// The player's key code of a key text's first character, -1 for a character
// the player does not use (space included: it holds no key).
int keyCodeOf(QChar c);

// What the player reaches above itself: the main window's note timer and the
// one-line status window.
class KeyPlayerView {
public:
    virtual ~KeyPlayerView() = default;
    // Starts the repeating 10 ms release poll (no-op when it runs).
    virtual void startNoteTimer() {}
    // Shows the text for a second, restarting the second when shown again.
    virtual void showStatus(const QString& /*text*/) {}
};
inline Port<KeyPlayerView> viewPort;

struct State {
    // True while a key the player acted on is held, by key code: auto-repeat
    // neither plays nor steps again, and the poll knows what to release.
    std::array<bool, kKeyCodes> NOTE_KEY{};
    // The status byte and note each held note key's note-on used, so that its
    // note-off ends exactly that note whatever the octave or channel is by
    // then; -1 when the key played nothing.
    std::array<int, kPolledCodes> sentStatus{};
    std::array<int, kPolledCodes> sentNote{};

    State() { reset(); }
    // Start-up changes nothing: no key held.
    void init() {}
    void reset() {
        NOTE_KEY.fill(false);
        sentStatus.fill(-1);
        sentNote.fill(-1);
    }
};
State& state();

// One key press by its text; true when the player used the key.
bool PlayNoteON(const QString& key);
// One note-on for the semitone above the octave, held under the key code.
void Play_Key_Note_On(int semitone, int keyCode);
// The key of that code was found released.
void PlayNoteOff(int keyCode);
// The note-off of the note the key's note-on sent.
void Play_Key_Note_Off(int keyCode);

}  // namespace Key_Play_Module

namespace Key_Piano_Module {

// The windows' key hook: the note player first, then the further shortcuts.
bool isShortcut(const QString& key, bool flag);
// Further shortcuts: none yet.
bool Shortcut_MAC(const QString& key, bool flag);
// All Notes Off on each channel 1-16 in order. Held keys stay held and still
// send their note-offs when released.
void Set_Silence();

}  // namespace Key_Piano_Module
