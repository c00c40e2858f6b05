#pragma once
// The JACK server a JACK test program runs against. scripts/with-jack.sh
// starts one for the run and tells the program how it did
// (ZERU5_JACK_SERVER: the server's command line; ZERU5_JACK_PID). A server
// can die mid-run on a busy machine, and then every later case would fail
// for it; so each JACK case first asks for the server here, and when it no
// longer answers a fresh one of the same name is started. A server started
// here ends with the program, however the program ends.
//
// A case that stops or replaces a server does it on a server of its own
// (startOwn), never on the run's: under ctest the cases of other programs
// and runs may be using that one.

#include "midi/MidiPort.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace JackServer {

// The editor's clients on the JACK server the program runs beside, for
// MidiPorts::clientSource.
class Clients final : public MidiPorts::ClientSource {
public:
    std::unique_ptr<MidiClient> makeClient() override;
};

// True when a JACK server answers, once a fresh one has been started if the
// run's server had gone. It first waits until what earlier cases let go has
// closed on the process's MIDI server line. False when none answers and none can be started;
// *why says why. *expected tells whether the run has a server of its own
// (the program runs under with-jack.sh), so that none is a fault.
bool ensureRunning(QString* why, bool* expected);

// The editor's clients on the server the cases run against now, as the
// server lists them to another process (jack_lsp): "ZERU5 Editor" alone
// while the editor has its ports there.
QStringList editorClients();

// The process of the server the cases run against now; 0 when not known.
qint64 pid();

// Starts a server of the calling case's own, of the run's command line and
// another name, which this process's clients, and the processes it starts
// from now on, use until endOwn; ensureRunning replaces it, not the run's
// server, should it die. Call it before any JACK client of the case is
// made: the name is changed in the environment. It too first waits for the
// server line to come to rest. False, with *why, when it cannot be started.
bool startOwn(QString* why);

// Stops the case's own server and goes back to the run's.
void endOwn();

// Stops the case's own server as a user stops one and stays on its name, so
// that the case's clients find the server gone. False when it had to be
// killed.
bool stopOwn();
// Freezes the case's own server: it is there, answers nothing and runs no
// cycle, until it is thawed or stopped. Returns once every thread of it has
// stopped: only a cycle already under way in the clients may still end.
void freezeOwn();
void thawOwn();
// Kills the case's own server at once (SIGKILL), frozen or not, and reaps it:
// for a case that ends its process itself while the server is frozen.
void killOwn();
// Stops the case's own server as a user stops one and starts a fresh one
// under the same name; false, with *why, when it would not start.
bool restartOwn(QString* why);

// A case's own server for the life of the object (startOwn, then endOwn).
class Own {
public:
    Own();
    ~Own() { endOwn(); }
    Own(const Own&) = delete;
    Own& operator=(const Own&) = delete;

    bool running() const;
    // Why none runs; whether the run was meant to have one (see ensureRunning).
    QString why() const { return why_; }
    bool expected() const { return expected_; }
    bool stop() { return stopOwn(); }
    void freeze() { freezeOwn(); }
    void thaw() { thawOwn(); }
    void kill() { killOwn(); }
    bool restart(QString* why) { return restartOwn(why); }

private:
    QString why_;
    bool expected_ = false;
};

// Why a client may wait long for its server, to be told when a wait gives
// up: empty where the run has a /dev/shm of its own (scripts/with-jack.sh
// says so in ZERU5_JACK_SHM); otherwise that JACK's metadata database there
// is shared with every other server of the user, and a copy of it another
// server has half made holds up a client's open for many seconds.
QString sharedNote();

}  // namespace JackServer
