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
//   Panel_Dump -> EVL_EDIT takes the block -> pending requests in order:
//                 library, phantom bank, write window, clipboard, file
//              -> show the program quietly

#include "base/Timings.h"
#include "midi/MidiTransport.h"
#include "model/Declaration_Module.h"

#include <QByteArray>
#include <QStringList>
#include <deque>
#include <optional>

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
    // The requests of the edit buffer waiting for their dumps, oldest first:
    // FrontPanelSends' count of changes when each went, and the output it
    // went to (MidiTransport's count of outputs opened). The instrument
    // answers in order, one dump each.
    struct EditAsked {
        unsigned long long at = 0;
        quint64 output = 0;
        // When it surely left (the steady clock's milliseconds); unset while
        // it may still be on its way.
        std::optional<qint64> leftAtMs;
    };
    std::deque<EditAsked> editAsked;
    // When the instrument's last reply came (the steady clock's milliseconds).
    qint64 lastReplyAtMs = 0;
    // A request that surely left and found no reply this long after it
    // left, or after the last reply, was lost.
    qint64 replyPatienceMs = Timings::kReplyLongestMs;

    // Start-up changes nothing: the handlers start idle.
    void init() {}
    // Everything back as at start.
    void reset() { *this = State{}; }
};

// The dump handlers' one object.
State& state();

void Sound_Dump(const QByteArray& message);
void Panel_Dump(const QByteArray& message);
// A request of the edit buffer went (`askedAt`, FrontPanelSends' count of
// changes then): its dump is shown with the changes made since laid over it.
void editBufferAsked(unsigned long long askedAt);
// That request did not leave: no dump answers it.
void editBufferNotAsked(unsigned long long askedAt);
// That request surely left: its dump is due from now on.
void editBufferLeft(unsigned long long askedAt);
// A reply of the instrument came.
void replyCame();

// Pops up a menu of items at (x, y): "-" is a separator, an empty text shows
// nothing. Returns the index in items of the chosen entry, or -1.
int PopMenu(const QStringList& items, int x, int y);

}  // namespace Program_Module
