#pragma once
// The CPU time the calling thread has used, user and system, in
// nanoseconds. Benchmarks that set two pieces of work side by side time
// both with it: on a machine shared with other builds the wall clock
// measures the others as much as the work.
#include <time.h>

namespace ThreadCpu {

inline double nowNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

}  // namespace ThreadCpu
