#pragma once
// What the main window's note timer asks of the computer keyboard's player:
// which key codes hold a note, octave or velocity step, and the release of
// one of them. The player sits below the windows, so it answers through this
// port (`Editor::install`).

#include "base/Port.h"

class KeyPlayPort {
public:
    virtual ~KeyPlayPort() = default;
    virtual bool NOTE_KEY(int /*code*/) { return false; }
    virtual void PlayNoteOff(int /*code*/) {}
};
inline Port<KeyPlayPort> keyPlayPort;
