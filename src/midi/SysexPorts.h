#pragma once
// What the SysEx protocol (KLR_MIDI_Module, Program_Module) asks of the
// subsystems above it. Each subsystem installs itself on its own port and
// keeps the registration while it lives; until then each call does nothing.
// The global panel and the set-up window are reached through their ports in
// midi/TransportPorts.h; the on-line flag, the model switch and the edit
// buffer are called directly.

#include "base/Port.h"

#include <QByteArray>
#include <QString>

class QRN_program;

// The receive window of a bank receive.
class ReceiveWindowPort {
public:
    virtual ~ReceiveWindowPort() = default;
    virtual void receiveStatus(const QString& /*text*/) {}
    virtual void receiveProgress(int /*value*/) {}
    // Sends the request after the window's pacing interval and arms its
    // reply watchdog.
    virtual void receiveFireRequest(int /*type*/, int /*bank*/, int /*program*/) {}
    virtual void closeReceiveWindow() {}
};

// The program library: a requested edit buffer is added to it.
class LibraryAddPort {
public:
    virtual ~LibraryAddPort() = default;
    virtual void addToLibrary(const QByteArray& /*block*/, int /*category*/) {}
};

// The phantom banks: a requested edit buffer is added to them; true when added.
class PhantomAddPort {
public:
    virtual ~PhantomAddPort() = default;
    virtual bool addToPhantom(const QString& /*name*/, int /*category*/, bool /*ask*/) { return false; }
};

// The write-program window, opened for a requested edit buffer.
class WriteWindowPort {
public:
    virtual ~WriteWindowPort() = default;
    virtual void showWriteWindow() {}
};

// The program clipboard: it holds exactly this program afterwards.
class ProgramClipboardPort {
public:
    virtual ~ProgramClipboardPort() = default;
    virtual void copyToClipboard(const QRN_program& /*program*/) {}
};

// The save dialog for one program dump; true when a file was written.
class SingleProgramSavePort {
public:
    virtual ~SingleProgramSavePort() = default;
    virtual bool saveSingleProgramAs(const QByteArray& /*dump*/, const QString& /*suggestedName*/) { return false; }
};

// The main window's one-second watchdog for a requested edit-buffer dump.
class DumpWatchdogPort {
public:
    virtual ~DumpWatchdogPort() = default;
    virtual void armDumpWatchdog() {}
};

namespace KLR_MIDI_Module {
inline Port<DumpWatchdogPort> dumpWatchdogPort;
}  // namespace KLR_MIDI_Module

namespace Program_Module {
inline Port<ReceiveWindowPort> receiveWindowPort;
inline Port<LibraryAddPort> libraryAddPort;
inline Port<PhantomAddPort> phantomAddPort;
inline Port<WriteWindowPort> writeWindowPort;
inline Port<ProgramClipboardPort> clipboardPort;
inline Port<SingleProgramSavePort> singleProgramSavePort;
}  // namespace Program_Module
