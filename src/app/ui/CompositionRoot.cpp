#include "app/ui/CompositionRoot.h"

#include "app/ui/AppRoot.h"
#include "banks/ui/BanksRoot.h"
#include "editor/ui/EditorRoot.h"
#include "files/ui/FilesRoot.h"
#include "globals/ui/GlobalsRoot.h"
#include "library/ui/LibraryRoot.h"
#include "midi/ui/MidiRoot.h"
#include "perform/ui/PerformRoot.h"
#include "sequencer/ui/SequencerRoot.h"
#include "widgets/ui/WidgetsRoot.h"
#include "widgets/ui/WindowPlace.h"

#include <csignal>
#include <vector>

namespace CompositionRoot {
namespace {
struct Area {
    const char* name;
    Registration (*install)();
};

// Each area's install, in the one order they are joined. Every receiver
// looks up what it serves when called, so all are in place before the open
// sequence runs and stay for the run. The one order that matters between
// areas: the bank manager's drop refreshes pass on to the librarian's, so
// the library comes before the banks.
constexpr Area kAreas[] = {
    {"App", AppRoot::install},         {"Midi", Midi::install},       {"Widgets", Widgets::install},
    {"Editor", Editor::install},       {"Library", Library::install}, {"Files", Files::install},
    {"Banks", Banks::install},         {"Globals", Globals::install}, {"Perform", Perform::install},
    {"Sequencer", Sequencer::install},
};
}  // namespace

Registration install() {
    // A write past the file-size limit must fail as on a full disk, with
    // its reason, not end the editor in the middle of the quit saves.
    std::signal(SIGXFSZ, SIG_IGN);
    // Every window opens inside the screen, wherever its place came from.
    WindowPlace::installWatch();
    std::vector<Registration> parts;
    for (const Area& area : kAreas) parts.push_back(PortCensus::installArea(area.name, area.install));
    return together(std::move(parts));
}

}  // namespace CompositionRoot
