/*
 * Turns termination signals into calls on quitPort from the event loop through a pipe. The handler
 * writes one byte per signal, and a QSocketNotifier on the read end wakes the loop, where arrived
 * drains the pipe. The pipe and notifier are made only once, so listen can be called again to
 * reinstall the handlers.
 */
#include "app/QuitSignals.h"

#include <fcntl.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace QuitSignals {
namespace {
std::array<int, 2> g_pipe{-1, -1};
QPointer<QSocketNotifier> g_notifier;  // owned by the application object
constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

void handler(int signal) {
    // A write inside the handler may change errno under the interrupted code, so errno is
    // restored.
    const int saved = errno;
    const unsigned char b = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &b, 1);
    errno = saved;
}

void arrived() {
    // The read end is non-blocking, so the loop ends when the pipe is empty; each queued signal
    // calls quit once.
    unsigned char b = 0;
    while (::read(g_pipe[0], &b, 1) == 1) quitPort().quit(int(b));
}

void handle(void (*signalHandler)(int)) {
    struct sigaction action {};
    action.sa_handler = signalHandler;
    sigemptyset(&action.sa_mask);
    // With SA_RESTART, system calls interrupted by the signal are restarted instead of failing
    // with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int s : kSignals) ::sigaction(s, &action, nullptr);
}
}  // namespace

void listen() {
    if (g_pipe[0] < 0) {
        if (::pipe2(g_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
            // When the pipe cannot be made, no handler is installed, so the signals keep their
            // default action.
            g_pipe = {-1, -1};
            return;
        }
    }
    if (!g_notifier) {
        g_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(g_notifier, &QSocketNotifier::activated, [] { arrived(); });
    }
    handle(&handler);
}

void stopListening() { handle(SIG_DFL); }

}  // namespace QuitSignals
