#pragma once
// A piece of work timed beside its reference, in turns within each
// iteration, so that both see the same load of the machine; each half in the
// CPU time of the thread (user and system) and in the minor page faults it
// takes (memory touched for the first time): on a machine shared with other
// builds the wall clock measures the others as much as the work.
#include "base/MinorFaults.h"

#include <benchmark/benchmark.h>
#include <time.h>

#include <string>

class SideBySide {
public:
    // Runs reference, then work; the work's time is the iteration's time.
    template <class Reference, class Work>
    void iterate(benchmark::State& state, Reference&& reference, Work&& work) {
        reference_.add(reference);
        state.SetIterationTime(work_.add(work) / 1e9);
    }
    // The counters: each half's mean time (ms) and faults, and the ratios.
    void report(benchmark::State& state, const std::string& reference, const std::string& work) const {
        const double n = double(state.iterations());
        state.counters[reference + "_ms"] = reference_.ns / n / 1e6;
        state.counters[work + "_ms"] = work_.ns / n / 1e6;
        state.counters["time_ratio"] = work_.ns / reference_.ns;
        state.counters[reference + "_faults"] = reference_.faults / n;
        state.counters[work + "_faults"] = work_.faults / n;
        state.counters["fault_ratio"] = reference_.faults > 0 ? work_.faults / reference_.faults : 0;
    }

private:
    static double cpuNs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
    }
    struct Half {
        double ns = 0, faults = 0;
        template <class F>
        double add(F& f) {
            const long faultsBefore = MinorFaults::process();
            const double start = cpuNs();
            f();
            const double spent = cpuNs() - start;
            ns += spent;
            faults += double(MinorFaults::process() - faultsBefore);
            return spent;
        }
    };
    Half reference_, work_;
};
