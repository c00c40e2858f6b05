#pragma once
// The desktop's part of the open sequence (App::Event_Open is core code and
// runs with no desktop at all). A receiver keeps what it joins for as long as
// it is installed; a second open joins afresh.

#include "base/Port.h"

class DesktopStepsPort {
public:
    virtual ~DesktopStepsPort() = default;
    // "curtain": nothing to build on the desktop (the panel paints its curtain
    // in its colour); the step keeps its place in the sequence.
    virtual void makeCurtain() {}
    // "knob pictures": the knob film strips; false when they could not be
    // built. In the background: begun on a worker, finished at first use.
    virtual bool loadKnobPictures(bool /*inBackground*/) { return true; }
    // "transfer windows": the bank jobs' transmit window.
    virtual void joinTransferWindows() {}
    // "main window tools": registers the windows of the folders without an
    // install function of their own (see MainTools).
    virtual void joinMainWindowTools() {}
    // "command menus": the shared commands, registered by code.
    virtual void joinCommandMenus() {}
    // "librarian": the library's selection, spooler and snapshot windows.
    virtual void joinLibrarian() {}
    // "bank manager": the bank manager window's lists, drops and transfers.
    virtual void joinBankManager() {}
    // "MIDI": the set-up window and the received dumps' windows, joined
    // before the ports open.
    virtual void joinMidiWindows() {}
};

namespace App {
inline Port<DesktopStepsPort> desktopStepsPort;
}  // namespace App
