#pragma once
// The desktop's part of the open sequence (App::Event_Open is core code and
// runs with no desktop at all): the pictures only the desktop builds. The
// windows' receivers are no step of it: the composition root installs them
// before the sequence runs.

#include "base/Port.h"

class DesktopStepsPort {
public:
    virtual ~DesktopStepsPort() = default;
    // "curtain": nothing to build on the desktop (the panel paints its curtain
    // in its colour); the step keeps its place in the sequence.
    virtual void makeCurtain() {}
    // "knob pictures": the knob film strips; false when they could not be
    // built. In the background: begun on a worker, finished at first use.
    virtual bool loadKnobPictures(bool /*inBackground*/) { return true; }
};

namespace App {
inline Port<DesktopStepsPort> desktopStepsPort;
}  // namespace App
