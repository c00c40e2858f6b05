#include "app/LaunchHeap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <unistd.h>
#include <cstdint>
#include <cstdlib>

// The linker's marks around the executable's zero-initialised data.
extern "C" char __bss_start[], _end[];

namespace LaunchHeap {
namespace {

#ifdef MADV_POPULATE_WRITE
bool populate(std::uintptr_t from, std::uintptr_t to) {
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    from = (from + page - 1) & ~(page - 1);
    to &= ~(page - 1);
    // One call maps every page of it, where first writes would take a fault each.
    return to > from && madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) == 0;
}
#endif

}  // namespace

bool prepare(std::size_t bytes) {
    // Reused from the heap instead of mapped afresh and faulted in, page by
    // page, at every use.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#ifdef MADV_POPULATE_WRITE
    // The parameter tables alone are about a megabyte of it.
    populate(std::uintptr_t(__bss_start), std::uintptr_t(_end));
    if (bytes == 0) return false;
    // A block below the mapping threshold grows the heap itself; once freed it
    // stays there (below the trim threshold) for the launch's allocations.
    void* block = std::malloc(bytes);
    if (!block) return false;
    const bool mapped = populate(std::uintptr_t(block), std::uintptr_t(block) + bytes);
    std::free(block);
    return mapped;
#else
    (void)bytes;
    return false;
#endif
}

}  // namespace LaunchHeap
