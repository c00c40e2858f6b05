#include "app/ui/AppRoot.h"

#include "app/AppLifecycle.h"
#include "app/MidiSettingsFile.h"
#include "app/QuitSignals.h"
#include "app/ui/AppMenu.h"
#include "app/ui/DesktopSteps.h"
#include "midi/TransportPorts.h"

#include <QCoreApplication>
#include <memory>
#include <vector>

namespace AppRoot {
namespace {
// A signal to end is a log-out nobody can answer: save, then leave.
class SaveAndLeave final : public QuitSignals::QuitOnSignal {
public:
    void quit(int /*signal*/) override {
        App::QuitWithoutQuestion();
        QCoreApplication::quit();
    }
};
}  // namespace

Registration install() {
    std::vector<Registration> parts;
    parts.push_back(DesktopSteps::install());
    parts.push_back(MIDI_Module::settingsPort.install(std::make_shared<MidiSettingsFile>()));
    // The application bar's "Voice" item brings the main window back.
    parts.push_back(AppMenu::bindVoiceMenu());
    parts.push_back(QuitSignals::quitPort.install(std::make_shared<SaveAndLeave>()));
    return together(std::move(parts));
}

}  // namespace AppRoot
