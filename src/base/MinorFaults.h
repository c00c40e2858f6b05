#pragma once
// The minor page faults the process has taken so far: each is a
// page of memory touched for the first time. The start-up log and the
// start-up bench count them to tell how much memory the launch touches.
#if __has_include(<sys/resource.h>)
#include <sys/resource.h>
#endif

namespace MinorFaults {

// All threads of the process together; -1 where the system does not count.
inline long process() {
#if __has_include(<sys/resource.h>)
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0) return usage.ru_minflt;
#endif
    return -1;
}

}  // namespace MinorFaults
