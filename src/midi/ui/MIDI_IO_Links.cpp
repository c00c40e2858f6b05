// The wiring of the set-up window and the global settings into the MIDI
// layer and the SysEx protocol, kept in one place.

#include "globals/Global_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiLinks.h"
#include "midi/SysexHooks.h"
#include "midi/TransportSysexHooks.h"
#include "midi/ui/MIDI_IO.h"

#include <memory>

namespace MIDI_IO_Links {

void SysexReceiver::setupWindowOnLine() {
    if (MIDI_Module::Win_MIDI_IO == 1 && MIDI_IO::exists()) MIDI_IO::instance()->SetOnLine();
}
// Only the text changes; colour, weight and blinking follow at the next tick.
void SysexReceiver::setupWindowStatus(const QString& text) { MIDI_IO::instance()->StatC->setText(text); }
void SysexReceiver::globalDump(const QByteArray& message) { Global_Module::Main_Dump(message); }

void install(std::shared_ptr<SysexReceiver> receiver) {
    auto& l = midiLinks();
    l.globalParameter = [](int number, int value) { Global_Module::MAIN_Parameter(number, value); };
    l.setupWindowOffLine = [] { MIDI_IO::instance()->SetOffLine(); };
    l.startPortSearch = [] { MIDI_IO::instance()->SearchForIF.start(); };
    l.showSetupWindow = [] {
        MIDI_IO* w = MIDI_IO::instance();
        w->show();
        w->raise();
        w->activateWindow();
    };
    Sysex::install(receiver ? std::move(receiver) : std::make_shared<SysexReceiver>());
}

}  // namespace MIDI_IO_Links
