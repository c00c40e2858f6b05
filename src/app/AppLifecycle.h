#pragma once
// Start-up and quit of the application.
//
// Launch:  Z5_FileTypes::_Initialize, the application object, every
//          area's receivers installed by the composition root (the desktop's
//          steps among them), App::Event_Open (the open sequence below), then
//          the main window EditX.
// Open:    model 54, drag state, curtain, library, sequence model, catalogue,
//          MIDI receive queues, wheel direction, platform flag, StartMeUp
//          (settings files and knob pictures), edit buffer from the basic
//          program, undo history, SysEx header, phantom banks, bank mirror,
//          leftovers, MIDI (at the launch, after the main window's first
//          paint). The sequence installs no receiver: they are all in place
//          before it runs.
// Quit:    every way of quitting ends in App::QuitApp: one question,
//          then the saves of ShutdownSaves in their order.
//
// Each open step runs on its own: a step that fails (a broken picture, a
// missing file) never keeps the later ones from running, so the edit buffer,
// the SysEx header and MIDI are always set up.
//
// The sequence is core code: it runs with no desktop at all (the core-only
// check does). The steps that build pictures belong to the desktop, which
// installs them on desktopStepsPort (app/DesktopStepsPort.h) before the
// sequence runs; each runs inside the open step of the same name.

#include "base/Port.h"

#include <QString>
#include <QStringList>

// What the main window does before the quit saves run (it stores its rectangle).
class BeforeQuitSavesPort {
public:
    virtual ~BeforeQuitSavesPort() = default;
    virtual void beforeQuitSaves() {}
};

namespace App {
inline const QString Version = QStringLiteral("1.8.0");
inline const QString LongVersion = QStringLiteral("1.8.0 - March 23, 2026");

void Event_Open();
// The last open step, opening the MIDI ports (JACK or ALSA clients, slow on
// some systems).
void Event_OpenMidi();
// Set by the launch so the main window is on the screen first: Event_Open
// leaves MIDI for DesktopSteps::openMidiAfterFirstPaint and decodes the knob
// strips on a worker while the window is built.
inline bool WindowFirst = false;
void StartMeUp();
// True cancels the quit.
bool Event_CancelClose();

// What the open sequence keeps between its steps and the quit.
struct State {
    // Steps of the open sequence that failed, in order (for the tests and the log).
    QStringList FailedOpenSteps;
    // Whether the MIDI step has run: a quit before it (a signal during the
    // launch) must not write port choices it never read.
    bool midiOpened = false;

    // What the open sequence does first: no step has failed yet.
    void init() { FailedOpenSteps.clear(); }
    // Everything back as at start.
    void reset() { *this = State{}; }
};

// The open sequence's one object.
State& state();

inline Port<BeforeQuitSavesPort> beforeQuitSavesPort;

// The quit confirmation and the saves; true cancels the close.
bool QuitApp();
// The quit when nobody can be asked (the desktop's log-out without
// interaction, SIGTERM, SIGINT, SIGHUP): the saves run at once, once.
void QuitWithoutQuestion();
}  // namespace App
