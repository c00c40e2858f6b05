#pragma once
// Start-up and quit of the application.
//
// Launch:  Z5_FileTypes::_Initialize, the application object, App::Event_Open
//          (the open sequence below), then the main window EditX.
// Open:    model 54, drag state, curtain, library, sequence model, catalogue,
//          MIDI receive queues, wheel direction, platform flag, StartMeUp
//          (settings files and knob pictures), edit buffer from the basic
//          program, undo history, SysEx header, phantom banks, MIDI.
// Quit:    every way of quitting ends in Miscellenous::QuitApp: one question,
//          then the saves of ShutdownSaves in their order.
//
// Each open step runs on its own: a step that fails (a broken picture, a
// missing file) never keeps the later ones from running, so the edit buffer,
// the SysEx header and MIDI are always set up.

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
void StartMeUp();
// True cancels the quit.
bool Event_CancelClose();

// Steps of the open sequence that failed, in order (for the tests and the log).
inline QStringList FailedOpenSteps;

inline Port<BeforeQuitSavesPort> beforeQuitSavesPort;
}  // namespace App

namespace Miscellenous {
// The quit confirmation and the saves; true cancels the close.
bool QuitApp();
// The quit when nobody can be asked (the desktop's log-out without
// interaction, SIGTERM, SIGINT, SIGHUP): the saves run at once, once.
void QuitWithoutQuestion();
}  // namespace Miscellenous
