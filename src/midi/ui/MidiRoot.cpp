/*
 * Installs the MIDI area's four receivers in a fixed order and returns their registrations bundled
 * into one by together.
 */
#include "midi/ui/MidiRoot.h"

#include "midi/FrontPanelRoad.h"
#include "midi/ModuleNew.h"
#include "midi/ZZZZZ.h"
#include "midi/ui/MIDI_IO.h"

#include <vector>

namespace Midi {

Registration install() {
    std::vector<Registration> parts;
    parts.push_back(ZZZZZ::installProgramSends());
    parts.push_back(ModuleNew::installRouter());
    parts.push_back(FrontPanelRoad::install());
    parts.push_back(MIDI_IO_Links::install());
    return together(std::move(parts));
}

}  // namespace Midi
