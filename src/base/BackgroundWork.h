#pragma once
// The program's background work (picture decodes on the picture thread)
// lives as long as the application object: when that ends, the work is
// cancelled and joined. A worker asks `cancelled()` before each picture it
// reads and stops there, so the end waits at most for the one read in
// progress, never for the work still queued.
//
// Each module that starts work registers how to wait for it:
//     static BackgroundWork::Joiner joinMine{"Pictures", [] { pool().waitForDone(); }};

#include <functional>

namespace BackgroundWork {

// True from the end's start: a worker stops at its next picture.
bool cancelled();
// Called by a worker just before it reads a picture (a test holds it here).
void beforeRead();
// Cancels without waiting (the end's first half).
void cancel();
// Cancels and waits for every worker to stop; called before the
// application object goes. Nothing starts again afterwards.
void finish();

struct Joiner {
    Joiner(const char* name, std::function<void()> join);
};

// Test hook: runs in the worker at each beforeRead.
void setReadHook(std::function<void()> hook);

}  // namespace BackgroundWork
