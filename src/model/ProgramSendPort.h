#pragma once
// Where the program's dumps leave for the instrument. The program model lives
// below the MIDI layer, so it reaches the instrument through this port; the
// MIDI area installs its receiver for the run (Midi::install).
// Without a receiver (the model on its own) nothing leaves.

#include "base/Port.h"

#include <QByteArray>

class QRN_program;

class ProgramSendPort {
public:
    virtual ~ProgramSendPort() = default;
    // The edit-buffer road: program to the instrument's edit buffer; with
    // load the editor's edit buffer takes a copy first and is shown quietly.
    virtual void sendEditProgram(const QRN_program& /*program*/, bool /*load*/) {}
    // The program dump of bank slot (bank, prog); empty without a receiver.
    virtual QByteArray programDump(const QRN_program& /*program*/, int /*bank*/, int /*prog*/) { return {}; }
};

inline Port<ProgramSendPort> programSendPort;
