#include "midi/MidiTransport.h"

#include "app/Preferences_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/FrontPanelRoad.h"
#include "midi/MIDI_PC_Module.h"
#include "midi/MidiDeclarations.h"
#include "midi/ModuleNew.h"

namespace MidiTransport {

void openAtStartUp() {
    MIDI_Module::resetInput();
    Declarations::MACX = true;
    Declarations::LoadLabels();
    ModuleNew::installRouter();
    static Registration frontPanel = FrontPanelRoad::install();
    MIDI_Module::set_MIDI_cH(Preferences_Module::MIDI_Saved.MIDI_CH);
    if (Declarations::MACX) MIDI_OSX_Module::Initialize_MIDI_OSX();
    else MIDI_PC_Module::Initialize_MIDI_PC();
}

bool closeAtQuit() {
    lastSettingsWriteOk = true;
    if (Declarations::MACX) MIDI_OSX_Module::KillMIDI_OSX();
    else MIDI_PC_Module::KillMIDI_PC();
    return lastSettingsWriteOk;
}

}  // namespace MidiTransport
