// The editor's state for the pages: the open sequence without MIDI ports.
#include "Gallery.h"

#include "app/AppLifecycle.h"
#include "app/ui/DesktopSteps.h"

namespace Gallery {

void prepareEditor() {
    static bool done = false;
    if (done) return;
    done = true;
    // Kept for the gallery's run, as main keeps it for the editor's.
    static const Registration desktop = DesktopSteps::install();
    App::Event_Open();
}

}  // namespace Gallery
