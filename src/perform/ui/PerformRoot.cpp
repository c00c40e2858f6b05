#include "perform/ui/PerformRoot.h"

#include "midi/MIDI_Module.h"
#include "midi/TransportPorts.h"
#include "model/Declaration_Module.h"
#include "perform/Key_Play_Module.h"
#include "perform/ui/KeyState.h"
#include "perform/ui/MousePad.h"
#include "perform/ui/VPiano.h"
#include "widgets/ui/CommandRegistry.h"
#include "widgets/ui/ModPop.h"
#include "widgets/ui/StatWin.h"

namespace Perform {
namespace {

class Player : public KeyboardPlayer {
public:
    bool isShortcut(const QString& key, bool flag) override { return Key_Piano_Module::isShortcut(key, flag); }
};

// Notes from the instrument and the controller keyboard light the piano's
// keys once its window exists.
class PianoKeys : public PianoPort {
public:
    void pianoNoteOn(int note) override {
        if (VPiano* w = VPiano::existing()) w->NoteON(note);
    }
    void pianoNoteOff(int note) override {
        if (VPiano* w = VPiano::existing()) w->NoteOFF(note);
    }
    void pianoNoteOnR(int note) override { pianoNoteOn(note); }
    void pianoNoteOffR(int note) override { pianoNoteOff(note); }
};

// The floating windows: where they were, or centred the first time. Whether
// each was opened before is asked before it is made: making it sets the flag.
void addFloatingWindows(std::vector<Registration>& parts) {
    parts.push_back(Commands::addWindow(Window::Piano, [](int) {
        const bool openedBefore = MidiTransport::state().VPiano_Win;
        ModPop::showOrCentre(&VPiano::window(), openedBefore);
    }));
    parts.push_back(Commands::addWindow(Window::Pad, [](int) {
        const bool openedBefore = Declaration_Module::MousePad_ON;
        ModPop::showOrCentre(&MousePad::window(), openedBefore);
    }));
}

}  // namespace

Registration install() {
    // The record outlives this registration: the application owns it, and
    // key presses are recorded from the first one on.
    KeyState::installRecorder();
    std::vector<Registration> parts;
    parts.push_back(keyboardPlayer.install(std::make_shared<Player>()));
    parts.push_back(MIDI_Module::pianoPort.install(std::make_shared<PianoKeys>()));
    addFloatingWindows(parts);
    return together(std::move(parts));
}

}  // namespace Perform
