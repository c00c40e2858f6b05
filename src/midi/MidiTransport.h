#pragma once
// The transport: its part of start-up and quit, and the one object that
// holds its state.
//
// Start-up (the last step of the open sequence, after the settings files
// were read): the state's init (fresh receive queues and assembly, the road:
// packets, or long messages when the environment says ZERU5_MIDI_BACKEND=pc),
// the control-change names, the global channel from the settings, then MIDI
// opened on the road's back end (ports listed, saved names
// matched, connected, the port search started).
// Quit: the port choice is saved with the other data files, and once every
// file is written the ports and the client of the road in use are let go.
//
// The real ports must be installed before start-up (RtMidiPorts::install(),
// UI library); without them the back end lists nothing. The parameter router
// and the front panel's road are the composition root's.

#include "midi/ColClass.h"
#include "midi/MidiPort.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

namespace MidiTransport {

inline constexpr int kNameSlots = 129;  // positions 0-128; port i stands at i + 1

// Everything the transport's modules (MIDI_Module, its two back ends, the
// SysEx conversation, the on-line check, the set-up) keep between calls.
// The members' initial values are the state at start; the open MIDI
// connections themselves stay with the back ends.
struct State {
    // --- Port choice, shared by the back ends, the set-up window and the settings file.
    int MIDIPORT_OUT_COUNT = 0;
    int MIDIPORT_IN_COUNT = 0;
    QStringList MIDIPORT_OUT_NAME = QStringList(kNameSlots, QString());
    QStringList MIDIPORT_IN_NAME = QStringList(kNameSlots, QString());
    int MIDI_OUT_NUMBER = -1;
    int MIDI_IN_NUMBER = -1;
    int MIDI_KBD_NUMBER = -1;
    QString MIDI_OUT_STRING;
    QString MIDI_IN_STRING;
    QString MIDI_KBD_STRING;
    // The packet road's chosen endpoints by shown name (empty for none), and
    // the endpoints of its latest listing: entry i is endpoint number i.
    QString currentDest;
    QString currentSource;
    QString currentSourceKBD;
    QStringList realDestinations;
    QStringList realSources;

    // --- MIDI options kept in the settings file.
    bool ClockOn = false;
    bool RealTmCnt = true;
    bool VsysexOn = false;
    int Win_MIDI_IO = 0;

    // --- The road: true the packet road (short SysEx whole, long SysEx in 3-
    // or 12-byte chunks), false the long-message road (128-byte chunks).
    bool MACX = true;
    // The global MIDI channel 0-15, and whether the on-screen piano was opened.
    int MIDI_CH = 0;
    bool VPiano_Win = false;

    // --- Input: the queues and the assembly of what the instrument sends.
    ColClass PRMC;     // received NRPNs (number, value)
    ColClass CC_MESS;  // received control changes; only controller 7
    int PAR_MSB = 255;
    int PAR_LSB = 255;
    int VAL_MSB = 0;
    int VAL_LSB = 0;
    int PAR_ON = 0;
    QByteArray sMIDIMes;  // the SysEx being gathered; empty when none
    bool sMIDIGathering = false;
    // The stream between packets: running status and the data bytes of a
    // message not yet complete.
    int runningStatus = 0;
    int data[2] = {0, 0};
    int dataHave = 0;

    // --- The SysEx conversation. The kind of the running bank receive: 0-31
    // one bank, 33 all user banks, 44 all factory banks, 55 all banks; set by
    // the receive window.
    int Receive_TYPE = -1;
    // Pending deferred requests, served by the next edit-buffer dump.
    bool WRITE_ADD_toLIB = false;
    bool WRITE_ADD_toPHAN = false;
    bool WRITE_ADD_toWRITE = false;
    bool WRITE_ADD_toCOPY = false;
    bool WRITE_ADD_toSAVE = false;
    // The slot of the last program request sent (-1 before the first): a bank
    // receive stores only the reply for the slot it asked for.
    int RequestedBank = -1;
    int RequestedProgram = -1;
    // A message is being handled; those arriving meanwhile wait their turn.
    bool dispatching = false;
    std::deque<QByteArray> waiting;
    // How many outputs were opened: what was kept for one output is told
    // from what is kept for the next, even when one closes and the next
    // opens in the same turn.
    quint64 outputsOpened = 0;
    // True when the instrument has answered since the last on-line check started.
    bool ON_LINE = false;
    // The flag was cleared only because the output stopped reaching anything
    // (a stalled server, a cut connection), not by a check: it is set again
    // once the output reaches again, the instrument having answered before.
    bool offLineForOutput = false;
    // The checks started, and the request of the last one when the output
    // did not take it (it reached nothing): that request goes again once
    // the same output reaches again. 0 for none.
    quint64 checks = 0;
    int unsentCheck = 0;
    quint64 unsentCheckOutput = 0;

    // --- The operating-system update under way: chunks still to send, what
    // to call after the last, and what to call when the output stopped
    // reaching anything first.
    std::deque<QByteArray> osUpdateChunks;
    std::function<void()> osUpdateDone;
    std::function<void()> osUpdateStopped;

    // Whether the last write of the port choice went through.
    bool lastSettingsWriteOk = true;

    // --- The transport's one-shot timers, each made on first use (see
    // timer()) and owned by the application: the operating-system update's
    // pacing, the received volume's delay, the edit-buffer request after the
    // identity reply, the set-up's reopening of the port layer.
    QPointer<QTimer> osUpdateTimer;
    QPointer<QTimer> volumeTimer;
    QPointer<QTimer> editBufferRequestTimer;
    QPointer<QTimer> reopenTimer;

    // What start-up does before the back end opens: fresh receive queues and
    // assembly, and the road the environment asks for.
    void init();
    // The road the environment asks for (ZERU5_MIDI_BACKEND). The open
    // sequence takes it before any window is made, since windows differ by
    // road (the bank browser's curtain is the packet road's alone).
    void chooseRoad();
    // Fresh receive queues and assembly; the rest stays.
    void freshInput();
    // Everything back as at start; the timers are stopped and gone.
    void reset();
};

// The timer in slot, made single-shot with the given interval and action
// the first time it is asked for.
QTimer& timer(QPointer<QTimer>& slot, int intervalMs, const std::function<void()>& action);

// The transport's one object.
State& state();

void openAtStartUp();

// The one question every caller asks of the output, whichever road is in
// use (the packet road's output is MidiPorts', the long-message road's its
// own): is one open; is one open and does it still reach something (not
// closed, its last connection and its MIDI server not lost, the server not
// stalled). Cheap: no round trip to the server. Nothing outside the two back
// ends asks a back end's port directly.
bool outputOpen();
bool outputReaches();

// The quit, in two steps: the port choice is written to "qrnklrzeru5.ini"
// with the other files (false when it could not be), and the ports and the
// client, on either road, are let go only once every file is written, since
// letting go may wait a while on a server that has just stalled.
bool saveAtQuit();
void letGoAtQuit();

// Whether what was sent has gone (MidiOutput::sendMark, whenLeft), asked of
// the output of the road in use: take a mark, send, then whenLeft(mark, done)
// says what became of everything sent since: left, may have left (handed to
// the platform, not vouched for), or not left. NotLeft at once when no
// output is open.
quint64 sendMark();
void whenLeft(quint64 mark, std::function<void(SendFate)> done);

}  // namespace MidiTransport
