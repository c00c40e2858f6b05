#pragma once
// The handlers of received program and edit-buffer dumps, the current bank
// and program, and the program pop-up menu of the list windows.
//
// Road of a received program dump (02, 4695 bytes, slot in bytes 4 and 5):
//   Sound_Dump -> ordinary: Cur_SBn/Cur_SPr, EVL_EDIT and the mirror slot take
//                 the block, refreshBankGrids, show the program quietly
//              -> bank receive (Receive_ON): only the requested slot is stored,
//                 progress and status in the receive window, next request or close
// Road of an edit-buffer dump (03, 4693 bytes):
//   Panel_Dump -> EVL_EDIT takes the block, or not, as the request it
//                 answers says (ProgramSelection) -> pending requests in order:
//                 library, phantom bank, write window, clipboard, file
//              -> show the program quietly

#include "midi/MidiTransport.h"
#include "midi/ProgramSelection.h"
#include "model/Declaration_Module.h"

#include <QByteArray>
#include <QStringList>
#include <deque>

namespace Program_Module {

// What the dump handlers keep between calls; the initial values are the
// state at start.
struct State {
    // Short dumps received while the box about an earlier one waits or is open.
    int ShortDumpsNotShown = 0;
    // True while that box waits for the event loop or is open.
    bool shortDumpBoxBusy = false;
    // True while the receive window runs a bank receive.
    bool Receive_ON = false;
    // Set when a bank receive ends with its last request unanswered: a reply to
    // that request (MidiTransport::state().RequestedBank/RequestedProgram) is dropped
    // instead of replacing the edit buffer. The next request clears it.
    bool DropUnansweredReply = false;
    // The requests of the edit buffer waiting for their dumps, in the order
    // they went; ProgramSelection pairs the dumps with them.
    std::deque<ProgramSelection::Asked> editAsked;
    // Start-up changes nothing: the handlers start idle.
    void init() {}
    // Everything back as at start.
    void reset() { *this = State{}; }
};

// The dump handlers' one object.
State& state();

void Sound_Dump(const QByteArray& message);
void Panel_Dump(const QByteArray& message);

// Pops up a menu of items at (x, y): "-" is a separator, an empty text shows
// nothing. Returns the index in items of the chosen entry, or -1.
int PopMenu(const QStringList& items, int x, int y);

}  // namespace Program_Module
