// The wiring of the set-up window and the global settings into the MIDI
// layer and the SysEx protocol, kept in one place.

#include "globals/Global_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiLinks.h"
#include "midi/SysexHooks.h"
#include "midi/TransportSysexHooks.h"
#include "midi/ui/MIDI_IO.h"

#include <memory>

namespace {
class SetupSysexHooks : public TransportSysexHooks {
public:
    void setupWindowOnLine() override {
        if (MIDI_Module::Win_MIDI_IO == 1 && MIDI_IO::exists()) MIDI_IO::instance()->SetOnLine();
    }
    // Only the text changes; colour, weight and blinking follow at the next tick.
    void setupWindowStatus(const QString& text) override { MIDI_IO::instance()->StatC->setText(text); }
    void globalDump(const QByteArray& message) override { Global_Module::Main_Dump(message); }
};
}  // namespace

namespace MIDI_IO_Links {

void install() {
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
    Sysex::install(std::make_shared<SetupSysexHooks>());
}

}  // namespace MIDI_IO_Links
