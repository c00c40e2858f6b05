#pragma once
// The JACK server a JACK test program runs against. scripts/with-jack.sh
// starts one for the run and tells the program how it did
// (ZERU5_JACK_SERVER: the server's command line; ZERU5_JACK_PID). A server
// can die mid-run on a busy machine, and then every later case would fail
// for it; so each JACK case first asks for the server here, and when it no
// longer answers a fresh one of the same name is started. A server started
// here ends with the program, however the program ends.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace JackServer {

// True when a JACK server answers, once a fresh one has been started if the
// run's server had gone. False when none answers and none can be started;
// *why says why. *expected tells whether the run has a server of its own
// (the program runs under with-jack.sh), so that none is a fault.
bool ensureRunning(QString* why, bool* expected);

// The process of the server the cases run against now; 0 when not known.
qint64 pid();

// A JACK server of one case's own, started like the run's, under a name no
// other server has: the case may stop it without harm to the server its
// sibling cases use. While it lives, every JACK client the program opens,
// and every program it starts, joins it; then the run's server again. It
// ends cleanly (giving its place in the machine's registry back) with the
// object, or earlier through stop().
class Own {
public:
    Own();
    ~Own();
    Own(const Own&) = delete;
    Own& operator=(const Own&) = delete;

    bool running() const { return pid() > 0; }
    // Why none runs; whether the run was meant to have one (see ensureRunning).
    QString why() const { return why_; }
    bool expected() const { return expected_; }
    qint64 pid() const;
    // Stops the server and returns once it has ended.
    void stop();

private:
    struct Server;
    std::unique_ptr<Server> server_;
    QString name_, why_;
    bool expected_ = false;
    bool hadDefault_ = false;
    QByteArray previousDefault_;
};

}  // namespace JackServer
