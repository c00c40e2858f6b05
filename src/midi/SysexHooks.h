#pragma once
// What the SysEx protocol asks of subsystems that live elsewhere (the on-line
// indicator, the MIDI set-up window, the catalogue's model switch, the global
// panel, the play lists, the receive window, the library, the phantom banks,
// the write dialog, the program clipboard, the single-program file save and
// the main window's dump watchdog). Each owner installs an implementation;
// tests install a recorder. Every method has a harmless default, so the
// protocol can always call it.

#include <QByteArray>
#include <QString>
#include <memory>

class QRN_program;

class SysexHooks {
public:
    virtual ~SysexHooks() = default;

    // On-line check: the flag goes false and the 500 ms check timer starts.
    virtual void onLineTest() {}
    // The instrument answered: the on-line flag goes true.
    virtual void setOnLine() {}
    // A global dump arrived: the MIDI set-up window, when open, shows the
    // instrument on line.
    virtual void setupWindowOnLine() {}
    // The MIDI set-up window's connection-status label takes this text.
    virtual void setupWindowStatus(const QString& /*text*/) {}
    // The catalogue switches to the keyboard (53) or module (54) form.
    virtual void resetModel(int model);

    // A received global-parameters dump, the whole message.
    virtual void globalDump(const QByteArray& /*message*/) {}
    // Play list `list` (0-3) takes its entries from the 320 data bytes.
    virtual void playListDump(int /*list*/, const QByteArray& /*data*/) {}
    // The play-list panel refills its list.
    virtual void showPlayLists() {}

    // The receive window of a bank receive.
    virtual void receiveStatus(const QString& /*text*/) {}
    virtual void receiveProgress(int /*value*/) {}
    // Sends the request after the window's pacing interval and arms its
    // reply watchdog.
    virtual void receiveFireRequest(int /*type*/, int /*bank*/, int /*program*/) {}
    virtual void closeReceiveWindow() {}

    // Deferred edit-buffer requests, served when the dump arrives.
    virtual void addToLibrary(const QByteArray& /*block*/, int /*category*/) {}
    virtual bool addToPhantom(const QString& /*name*/, int /*category*/, bool /*ask*/) { return false; }
    virtual void showWriteWindow() {}
    // The program clipboard holds exactly this program afterwards.
    virtual void copyToClipboard(const QRN_program& /*program*/) {}
    // Save dialog for one dump message; true when a file was written.
    virtual bool saveSingleProgramAs(const QByteArray& /*dump*/, const QString& /*suggestedName*/) { return false; }
    // The main window's one-second watchdog for a requested edit-buffer dump.
    virtual void armDumpWatchdog() {}
};

namespace Sysex {
SysexHooks& hooks();
// Installing nullptr puts the default back.
void install(std::shared_ptr<SysexHooks> hooks);
}  // namespace Sysex
