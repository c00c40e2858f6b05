#pragma once
// SIGTERM, SIGINT and SIGHUP end the editor the way the desktop's log-out
// does: the quit saves run, with no question. A signal handler may do almost
// nothing safely, so it only writes the signal's number into a pipe; the
// event loop reads it there (QSocketNotifier) and calls quitPort.

#include "base/Port.h"

namespace QuitSignals {

// What a signal to end does; the composition root answers with the quit
// saves and the end of the event loop.
class QuitOnSignal {
public:
    virtual ~QuitOnSignal() = default;
    virtual void quit(int /*signal*/) {}
};
inline Port<QuitOnSignal> quitPort;

// Installs the handlers (main, for the run): each signal received reaches
// quitPort once, on the event loop.
void listen();
// The signals take their default action again.
void stopListening();

}  // namespace QuitSignals
