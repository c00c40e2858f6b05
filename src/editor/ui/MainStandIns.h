#pragma once
// What the main window's timers reach in parts built elsewhere: the
// computer keyboard's held keys.

#include "base/Port.h"
#include "widgets/ui/MainWindowTools.h"

#include <QByteArray>
#include <QList>
#include <QWidget>
#include <array>

class QRN_program;

// What the computer keyboard holds (subsystem of the performance surfaces):
// which key codes played a note or changed the octave or velocity, and the
// release of one of them.
class KeyPlayPort {
public:
    virtual ~KeyPlayPort() = default;
    virtual bool NOTE_KEY(int /*code*/) { return false; }
    virtual void PlayNoteOff(int /*code*/) {}
};
inline Port<KeyPlayPort> keyPlayPort;
