// Pages of the global settings and the MIDI set-up window.
#include "Gallery.h"

#include "globals/Global_Module.h"
#include "globals/ui/GlbWarning.h"
#include "globals/ui/Glob_Con.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MemoryMidi.h"
#include "midi/ui/MIDI_IO.h"

namespace {

// The pairs below are written into Global_Module::MAIN_PAR before the panel is built. Any index
// not listed keeps whatever the editor's open sequence left there.
std::unique_ptr<QWidget> globalPanel() {
    Gallery::prepareEditor();
    // A plausible set of settings, as an instrument would report them.
    const std::pair<int, int> values[] = {{0, 12}, {1, 57},  {2, 1},  {3, 3},  {5, 2},  {6, 2},  {8, 2},
                                          {9, 1},  {10, 1},  {11, 1}, {12, 3}, {14, 1}, {17, 2}, {19, 2},
                                          {20, 2}, {24, 21}, {25, 1}, {26, 1}, {27, 4}, {29, 1}};
    // Each pair is an index into MAIN_PAR and the value stored at that index. Any repeated page
    // build writes the same values again.
    for (auto [index, value] : values) Global_Module::MAIN_PAR[size_t(index)] = value;
    auto panel = std::make_unique<Glob_Con>();
    panel->resize(940, 310);
    // Display_Main runs only after the writes and the resize, so it draws from the values set
    // above.
    panel->Display_Main();
    panel->TurnOnStat(Glob_Con::lockedText(QStringLiteral("MIDI SysEx Enable")));
    return panel;
}

// The server and the port registration are function statics, so both MIDI pages share them. The
// window comes from MIDI_IO::instance(), and each page wraps that window in its own unique_ptr.
MIDI_IO* setupWindow() {
    Gallery::prepareEditor();
    static MemoryMidiServer server;
    static Registration ports;
    // Only a call that finds no active registration installs the server, adds the ports and sets
    // the port strings. Later calls go straight to the window.
    if (!ports.active()) {
        ports = server.install();
        server.addDestination(QStringLiteral("ZERU 5:ZERU 5 MIDI 1"));
        server.addDestination(QStringLiteral("Midi Through:Midi Through Port-0"));
        server.addSource(QStringLiteral("ZERU 5:ZERU 5 MIDI 1"));
        server.addSource(QStringLiteral("Stage Keys 61:Stage Keys 61 MIDI 1"));
        server.addSource(QStringLiteral("Midi Through:Midi Through Port-0"));
        // The in, out and keyboard strings name ports added just above. Initialize_MIDI_OSX runs
        // after both the ports and the strings are in place.
        MidiTransport::state().MIDI_IN_STRING = MidiTransport::state().MIDI_OUT_STRING =
            QStringLiteral("ZERU 5:ZERU 5 MIDI 1");
        MidiTransport::state().MIDI_KBD_STRING = QStringLiteral("Stage Keys 61:Stage Keys 61 MIDI 1");
        MIDI_OSX_Module::Initialize_MIDI_OSX();
    }
    MIDI_IO* w = MIDI_IO::instance();
    w->ActivateMe();
    w->StatC->setText(QStringLiteral(" DOVIRAVIDI - ZERU 5 Module-  OS version: 1.2"));
    // The connection timer's action is called directly rather than waited for, so the window shows
    // its connected state when it is grabbed.
    w->TimerConn_Action();
    return w;
}

static Gallery::Page panelPage{"globals-panel", [] { return globalPanel(); }};
static Gallery::Page warningPage{"globals-leave-warning", [] { return std::make_unique<GlbWarning>(); }};
static Gallery::Page portsPage{"midi-setup-ports", [] { return std::unique_ptr<QWidget>(setupWindow()); }};
// Builds the same window as the ports page, then switches it to the controller view.
static Gallery::Page controllerPage{"midi-setup-controller", [] {
                                        MIDI_IO* w = setupWindow();
                                        w->SetViews(MIDI_IO::kControllerView);
                                        return std::unique_ptr<QWidget>(w);
                                    }};

}  // namespace
