// The wiring of the set-up window and the global settings into the MIDI
// layer and the SysEx protocol, kept in one place.

#include "globals/Global_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/TransportPorts.h"
#include "midi/ui/MIDI_IO.h"

#include <memory>

namespace MIDI_IO_Links {
namespace {

class SetupWindow : public SetupWindowPort {
public:
    void setupWindowOffLine() override { MIDI_IO::instance()->SetOffLine(); }
    void setupWindowOnLine() override {
        if (MidiTransport::state().Win_MIDI_IO == 1 && MIDI_IO::exists()) MIDI_IO::instance()->SetOnLine();
    }
    // Only the text changes; colour, weight and blinking follow at the next tick.
    void setupWindowStatus(const QString& text) override { MIDI_IO::instance()->StatC->setText(text); }
    void showSetupWindow() override {
        MIDI_IO* w = MIDI_IO::instance();
        w->show();
        w->raise();
        w->activateWindow();
    }
    void startPortSearch() override { MIDI_IO::instance()->SearchForIF.start(); }
};

class GlobalPanel : public GlobalPanelPort {
public:
    void globalParameter(int number, int value) override { Global_Module::MAIN_Parameter(number, value); }
    void globalDump(const QByteArray& message) override { Global_Module::Main_Dump(message); }
};

}  // namespace

Registration install() {
    std::vector<Registration> parts;
    parts.push_back(MIDI_Module::setupWindowPort.install(std::make_shared<SetupWindow>()));
    parts.push_back(MIDI_Module::globalPanelPort.install(std::make_shared<GlobalPanel>()));
    return together(std::move(parts));
}

}  // namespace MIDI_IO_Links
