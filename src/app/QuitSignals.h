#pragma once
// SIGTERM, SIGINT and SIGHUP end the editor the way the desktop's log-out
// does: the quit saves run, with no question. A signal handler may do almost
// nothing safely, so it only writes the signal's number into a pipe; the
// event loop reads it there (QSocketNotifier) and runs the quit.

#include <functional>

namespace QuitSignals {

// Installs the handlers; quit runs on the event loop once per signal
// received. Call again to replace quit; an empty quit stops listening.
void install(std::function<void(int signal)> quit);

}  // namespace QuitSignals
