#pragma once
#include <cstddef>

// The launch builds and drops many large buffers (files, pictures, the bank
// mirror, the window's backing store), and the program's static tables fill
// most of its zero-initialised data. The heap is set up once, as the program
// loads and before its static objects are built, so that both come from
// memory mapped in a single call instead of one page fault per page.
namespace LaunchHeap {

// About what the main thread's heap holds at the first paint.
inline constexpr std::size_t kLaunchBytes = 12u << 20;

// Keeps large buffers and freed memory in the heap, and maps `bytes` of it
// and the program's zero-initialised data for writing at once. Returns
// whether the heap's mapping was made (the kernel may not offer it; memory
// then fills page by page as before).
bool prepare(std::size_t bytes = kLaunchBytes);

}  // namespace LaunchHeap
