#pragma once
// Which keys of the computer keyboard are down, for the whole application:
// the desktop offers no asking after a key's state, so every key press and
// release any window receives is recorded here (auto-repeat aside), and
// everything counts as released when the application loses the focus, since
// the releases that follow go to another program.
//
// The same watch plays the note, octave and velocity keys in whichever of
// our windows is in front, before any control of it sees them: a focused
// button or list would otherwise eat them. Fields that take text keep them.

#include <QSet>

class QObject;
class QKeyEvent;

namespace KeyState {

// A key event's code: the note player's key code for its keys (by the
// physical letter, whatever the case), above the polled codes for any other.
int codeOf(const QKeyEvent& e);

struct State {
    QSet<int> down;  // key codes pressed and not yet released
    QObject* recorder = nullptr;

    void init() {}
    // Every key up; the recorder stays for the run.
    void reset() { down.clear(); }
};
State& state();

// Records the application's key events from now on (once for the run).
void installRecorder();

bool isDown(int code);
// True while any key at all is down, modifiers included.
bool anyDown();

}  // namespace KeyState
