#include "app/LaunchHeap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// The linker's marks around the executable's initialised and
// zero-initialised data.
extern "C" char __data_start[], _edata[], __bss_start[], _end[];

namespace LaunchHeap {
namespace {

struct Range {
    std::uintptr_t from, to;
    bool empty() const { return to <= from; }
    void* start() const { return reinterpret_cast<void*>(from); }
    std::size_t size() const { return to - from; }
};

// The whole units of `unit` bytes inside [from, to).
Range inside(std::uintptr_t from, std::uintptr_t to, std::uintptr_t unit) {
    return {(from + unit - 1) & ~(unit - 1), to & ~(unit - 1)};
}

#ifdef MADV_POPULATE_WRITE
// One call maps every page of the range, where first writes would take a
// fault each.
bool populate(Range r) { return !r.empty() && madvise(r.start(), r.size(), MADV_POPULATE_WRITE) == 0; }
#else
bool populate(Range) { return false; }
#endif

// Whether the kernel gives huge pages where they are asked for ("always" or
// "madvise", not "never").
bool hugePagesOnRequest() {
    const int fd = open("/sys/kernel/mm/transparent_hugepage/enabled", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char text[128] = {};
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    return n > 0 && std::strstr(text, "[never]") == nullptr;
}

}  // namespace

bool prepare(std::size_t bytes) {
    // Reused from the heap instead of mapped afresh and faulted in, page by
    // page, at every use.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    // One heap for every thread, so that the pictures decoded on workers come
    // from the prepared heap too instead of from a fresh one per worker.
    mallopt(M_ARENA_MAX, 1);
    // The program's tables, about a megabyte and a half, all written by the
    // launch: the initialised ones are copied from the file at once rather
    // than page by page at their first write.
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    populate(inside(std::uintptr_t(__data_start), std::uintptr_t(_edata), page));
    populate(inside(std::uintptr_t(__bss_start), std::uintptr_t(_end), page));
    if (bytes == 0) return false;
    // A block below the mapping threshold grows the heap itself; once freed it
    // stays there (below the trim threshold) for the launch's allocations.
    void* block = std::malloc(bytes);
    if (!block) return false;
    const auto at = std::uintptr_t(block);
    bool prepared = false;
#ifdef MADV_HUGEPAGE
    // With huge pages the first write to each 2 MB maps all of it at once, and
    // only what the launch touches is mapped.
    constexpr std::uintptr_t kHugePage = 2u << 20;
    const Range huge = inside(at, at + bytes, kHugePage);
    prepared = !huge.empty() && hugePagesOnRequest() && madvise(huge.start(), huge.size(), MADV_HUGEPAGE) == 0;
#endif
    // Without them, the first megabytes are mapped in one call.
    if (!prepared) prepared = populate(inside(at, at + std::min(bytes, kPopulatedBytes), page));
    std::free(block);
    return prepared;
}

}  // namespace LaunchHeap
