#include "midi/MidiTransport.h"
#include "base/StateReset.h"

#include "base/Preferences_Module.h"
#include "midi/FrontPanelRoad.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MIDI_PC_Module.h"
#include "midi/MidiDeclarations.h"
#include "midi/ModuleNew.h"

#include <QString>

namespace MidiTransport {

void openAtStartUp() {
    MIDI_Module::resetInput();
    // The packet road, unless ZERU5_MIDI_BACKEND=pc chooses the long-message
    // road (the back end for hosts whose MIDI has no packets).
    Declarations::MACX =
        qEnvironmentVariable("ZERU5_MIDI_BACKEND").compare(QLatin1String("pc"), Qt::CaseInsensitive) != 0;
    Declarations::LoadLabels();
    static Registration router = ModuleNew::installRouter();
    static Registration frontPanel = FrontPanelRoad::install();
    MIDI_Module::set_MIDI_cH(Preferences_Module::MIDI_Saved.MIDI_CH);
    if (Declarations::MACX)
        MIDI_OSX_Module::Initialize_MIDI_OSX();
    else
        MIDI_PC_Module::Initialize_MIDI_PC();
}

bool closeAtQuit() {
    lastSettingsWriteOk = true;
    if (Declarations::MACX)
        MIDI_OSX_Module::KillMIDI_OSX();
    else
        MIDI_PC_Module::KillMIDI_PC();
    return lastSettingsWriteOk;
}

}  // namespace MidiTransport

namespace {
StateReset::Entry resetTransport{"MidiTransport", StateReset::restoreInitial(MidiTransport::lastSettingsWriteOk)};
}  // namespace
