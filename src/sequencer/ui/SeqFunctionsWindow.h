#pragma once
// The sequencer-functions window, which the Poly Sequencer window opens from
// its FUNCTIONS button and closes with itself. It belongs to its own folder;
// until it answers, the button does nothing.

#include "base/Port.h"

class SeqFunctionsWindow {
public:
    virtual ~SeqFunctionsWindow() = default;
    virtual void ShowMe(int /*layer*/) {}  // the same window on every call
    virtual void closeIfOpen() {}
};
inline Port<SeqFunctionsWindow> seqFunctionsWindow;
