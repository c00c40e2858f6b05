#pragma once
#include <cstddef>

// The launch builds and drops many large buffers (files, pictures, the bank
// mirror, the window's backing store), and writes all of the program's
// static tables. The heap is set up once, as the program
// loads and before its static objects are built, so that both come from
// memory mapped in a single call instead of one page fault per page.
namespace LaunchHeap {

// A little more than the heap holds at the first paint, and below the
// threshold above which a block would be mapped on its own.
inline constexpr std::size_t kLaunchBytes = 28u << 20;
// Mapped at once where the kernel gives no huge pages.
inline constexpr std::size_t kPopulatedBytes = 12u << 20;

// Keeps large buffers and freed memory in the heap, one heap for every
// thread; maps the program's static data for writing at once; and
// grows the heap by `bytes`, asking huge pages for it (where the kernel gives
// none, the first kPopulatedBytes of it are mapped at once instead). Returns
// whether the heap was prepared either way (otherwise memory fills page by
// page as before).
bool prepare(std::size_t bytes = kLaunchBytes);

}  // namespace LaunchHeap
