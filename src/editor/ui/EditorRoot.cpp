#include "editor/ui/EditorRoot.h"

#include "app/AppLifecycle.h"
#include "editor/ui/EditX.h"
#include "editor/ui/KeyPlayPort.h"
#include "editor/ui/MainTools.h"
#include "library/QSnapShots.h"
#include "library/ui/SNAP.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/SysexPorts.h"
#include "midi/TransportPorts.h"
#include "perform/Key_Play_Module.h"
#include "perform/ui/MousePad.h"
#include "perform/ui/VPiano.h"
#include "widgets/ui/CommandRegistry.h"
#include "widgets/ui/StatWin.h"

#include <QTimer>

namespace Editor {
namespace {

// The main window, and its views the commands switch to.
void addEditorWindow(std::vector<Registration>& parts) {
    parts.push_back(Commands::addWindow(Window::Editor, [](int) {
        if (EditX* w = EditX::existing()) {
            w->show();
            w->raise();
            w->activateWindow();
        }
    }));
    using namespace P3_FunctionsModule;
    const std::pair<Command, int> views[] = {
        {Command::Banks, kBanks},
        {Command::Global, kGlobal},
        {Command::GeneticsView, kGenetics},
        {Command::MorpherView, kMorpher},
    };
    for (const auto& [code, view] : views)
        parts.push_back(Commands::add(code, [view = view](const Commands::Args&) { OrganizeEdit(view); }));
}

class Watchdog : public DumpWatchdogPort {
public:
    void armDumpWatchdog() override {
        if (EditX* w = EditX::existing()) w->armDumpWatchdog();
    }
};

class QuitSaves : public BeforeQuitSavesPort {
public:
    void beforeQuitSaves() override {
        if (EditX* w = EditX::existing()) {
            w->storeRectangle();
            w->saveGenerators();
        }
        // The floating windows hide on close; at quit they close for good.
        VPiano::closeForQuit();
        MousePad::closeForQuit();
    }
};

// Recording ended: the window's Timer1 asks for the edit buffer; with no
// window, the transport's own timer does.
class EditBufferRequest : public EditBufferRequestPort {
public:
    void startEditBufferRequestTimer() override {
        if (EditX* w = EditX::existing())
            w->Timer1()->start();
        else
            EditBufferRequestPort::startEditBufferRequestTimer();
    }
};

// The computer keyboard's player: its release poll is the main window's note
// timer, its octave and velocity are shown in the status window.
class KeyPlayerView : public Key_Play_Module::KeyPlayerView {
public:
    void startNoteTimer() override {
        if (EditX* w = EditX::existing(); w && !w->TimerNote()->isActive()) w->TimerNote()->start();
    }
    void showStatus(const QString& text) override { StatWin::showStatus(text); }
};

// What the note timer asks of the player: the keys it holds, and a release.
class KeysHeld : public KeyPlayPort {
public:
    bool NOTE_KEY(int code) override { return code >= 0 && code < 128 && Key_Play_Module::state().NOTE_KEY[code]; }
    void PlayNoteOff(int code) override { Key_Play_Module::PlayNoteOff(code); }
};

}  // namespace

Registration install() {
    std::vector<Registration> parts;
    addEditorWindow(parts);
    parts.push_back(MainTools::install());
    parts.push_back(KLR_MIDI_Module::dumpWatchdogPort.install(std::make_shared<Watchdog>()));
    parts.push_back(App::beforeQuitSavesPort.install(std::make_shared<QuitSaves>()));
    parts.push_back(MIDI_Module::editBufferRequestPort.install(std::make_shared<EditBufferRequest>()));
    parts.push_back(Key_Play_Module::viewPort.install(std::make_shared<KeyPlayerView>()));
    parts.push_back(keyPlayPort.install(std::make_shared<KeysHeld>()));
    return together(std::move(parts));
}

}  // namespace Editor
