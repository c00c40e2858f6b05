// The editor's state for the pages: the open sequence without MIDI ports.
#include "Gallery.h"

#include "app/ui/AppLifecycle.h"

namespace Gallery {

void prepareEditor() {
    static bool done = false;
    if (done) return;
    done = true;
    App::Event_Open();
}

}  // namespace Gallery
