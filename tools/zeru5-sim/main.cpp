// The simulated instrument as a program of its own. It has no ports yet:
// it only builds the simulator and says which one it is.
#include "sim/ZeruSim.h"

#include <cstdio>

int main() {
    ZeruSim sim;
    std::printf("%s\n", qPrintable(ZeruSim::name()));
    return 0;
}
