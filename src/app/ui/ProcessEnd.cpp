#include "app/ui/ProcessEnd.h"

#include "base/Timings.h"
#include "midi/ui/RtMidiClient.h"

#include <unistd.h>
#include <chrono>
#include <cstdio>

namespace ProcessEnd {
namespace {
// A line whose last job ended as its client let go comes to rest at once; one
// still inside the library after the quit's bounded wait does not in this time.
constexpr std::chrono::milliseconds kRestWait{100};
}  // namespace

int leave(int status) {
    // The process's JACK client closes here, and no sooner: a Reset keeps it.
    // A line the server holds is asked for no close, and the process ends here.
    const bool closed = RtMidiPorts::endServerClients(std::chrono::milliseconds(Timings::kMidiServerCloseWaitMs));
    if (closed && RtMidiPorts::lineAtRest(kRestWait)) return status;
    ::fflush_unlocked(stdout);
    ::fflush_unlocked(stderr);
    ::_exit(status);
}

}  // namespace ProcessEnd
