#include "support/JackServer.h"

#include "midi/ui/RtMidiClient.h"
#include "support/HangGuard.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace JackServer {
namespace {

// Where the server shares /dev/shm with other JACK servers, a client's open
// waits while another server builds its copy of the metadata database kept
// there, for up to some 18 s; a fresh server is given time for that.
constexpr int kStartWaitMs = 30000;
constexpr int kStopWaitMs = 5000;
constexpr int kLookEveryMs = 100;
constexpr int kStartAttempts = 3;

// The variable by which the JACK library, and so every client of this
// process and of the processes it starts, finds its server.
constexpr char kName[] = "JACK_DEFAULT_SERVER";

bool answers() { return RtMidiPorts::makeClient(RtMidiPorts::Api::Jack)->isOpen(); }

// Whether a server that is starting answers yet, asked from outside: each
// client this process opened while it has none would make JACK's library
// build its globals again, with a thread that must start within a second.
bool answersFromOutside() {
    QProcess lister;
    lister.start(QStringLiteral("jack_lsp"), {});
    if (!lister.waitForStarted(kStartWaitMs)) return false;
    if (!lister.waitForFinished(kStartWaitMs)) {
        lister.kill();
        lister.waitForFinished(kStopWaitMs);
        return false;
    }
    return lister.exitStatus() == QProcess::NormalExit && lister.exitCode() == 0;
}

// What the earlier cases let go closes on the process's one server line after
// they ended, and every client of this case queues behind it there: on a slow
// machine those closes can outlast a client's wait for its first answer, and
// while an answer is owed the line answers nothing at once. So a case judges
// the server, and makes its clients, only once that line is at rest. The
// event loop runs meanwhile, as in every wait of a case, so that what an
// earlier case left to it can let go. The bound only keeps a line stuck for
// good from hanging the run.
constexpr int kLineSettleWaitMs = 60000;

bool lineSettled(QString* why) {
    if (QTest::qWaitFor([] { return RtMidiPorts::lineAtRest(std::chrono::milliseconds(0)); }, kLineSettleWaitMs))
        return true;
    *why = QStringLiteral("what earlier cases let go was still closing on the MIDI server line after %1 s")
               .arg(kLineSettleWaitMs / 1000);
    const QString inside = RtMidiPorts::lineInside();
    if (!inside.isEmpty())
        *why += QStringLiteral(", inside JACK's library (%1): a lock of the library stuck").arg(inside);
    return false;
}

// A server started here. Stopped cleanly (SIGTERM) at the program's end, so
// that it gives its place in the machine's registry of servers back; the
// kernel stops it should the program die first.
class Started {
public:
    ~Started() { stop(); }

    // A server that dies before it answers is started again, a few times:
    // on a loaded machine jackd has been seen to crash while it starts, a
    // fault of its own that says nothing of the case.
    bool start(const QString& commandLine, QString* why) {
        QString deaths;
        for (int attempt = 1; attempt <= kStartAttempts; ++attempt) {
            switch (launch(commandLine, why)) {
                case Launch::Answers:
                    return true;
                case Launch::Failed:
                    return false;
                case Launch::Died:
                    deaths += QStringLiteral(" [attempt %1 died before answering: %2]").arg(attempt).arg(*why);
                    break;
            }
        }
        *why = QStringLiteral("a fresh server died before answering, %1 times:").arg(kStartAttempts) + deaths +
               sharedNote();
        return false;
    }

    qint64 pid() const { return pid_; }

    // True when the server ended as asked, false when it had to be killed.
    bool stop() {
        if (pid_ <= 0) return true;
        bool clean = true;
        if (alive()) {
            kill(pid_, SIGCONT);  // a frozen server hears nothing else
            kill(pid_, SIGTERM);
            // Whether it ended as asked is a verdict: only a hang is not waited out.
            const QDeadlineTimer deadline(kHangGuardMs);
            while (alive() && !deadline.hasExpired()) QThread::msleep(kLookEveryMs);
            if (alive()) {
                clean = false;
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
            }
        }
        forget();
        return clean;
    }

    // Ends the server at once, frozen or not, and reaps it: a server left to
    // end with this process would be nobody's child, and where nobody reaps
    // it, it would hold its name for good.
    void killNow() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        forget();
    }

    // Returns once the server stands still. kill returns before the
    // server's threads have stopped, and on a busy machine its driver thread
    // can run whole cycles more meanwhile, carrying what a case sends "into
    // the frozen server". The kernel tells the parent once the last thread
    // has stopped.
    void freeze() {
        if (frozen_ || !alive()) return;
        kill(pid_, SIGSTOP);
        int status = 0;
        while (waitpid(pid_, &status, WUNTRACED) < 0 && errno == EINTR) {
        }
        if (WIFSTOPPED(status)) {
            frozen_ = true;
            return;
        }
        // It ended meanwhile, and is reaped: there is nothing to stop.
        forget();
    }
    void thaw() {
        if (alive()) kill(pid_, SIGCONT);
        frozen_ = false;
    }

private:
    enum class Launch { Answers, Died, Failed };
    Launch launch(const QString& commandLine, QString* why) {
        stop();
        const QStringList words = commandLine.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty()) {
            *why = QStringLiteral("no server command line");
            return Launch::Failed;
        }
        log_ = QDir::temp()
                   .filePath(QStringLiteral("zeru5-jack-%1-%2.log").arg(getpid()).arg(qEnvironmentVariable(kName)))
                   .toStdString();
        std::vector<std::string> args;
        for (const QString& w : words) args.push_back(w.toStdString());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            // Only async-signal-safe calls between fork and exec. SIGKILL,
            // which a frozen server cannot leave pending.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) _exit(127);
            const int out = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out >= 0) {
                dup2(out, STDOUT_FILENO);
                dup2(out, STDERR_FILENO);
            }
            execvp(argv[0], argv.data());
            _exit(127);
        }
        if (pid_ < 0) {
            pid_ = 0;
            *why = QStringLiteral("the server could not be started");
            return Launch::Failed;
        }
        const QDeadlineTimer deadline(kStartWaitMs);
        while (!answersFromOutside()) {
            if (!alive()) {
                *why = logText();
                forget();
                return Launch::Died;
            }
            if (deadline.hasExpired()) {
                *why = QStringLiteral("a fresh server did not start within %1 s: ").arg(kStartWaitMs / 1000) +
                       logText() + sharedNote();
                stop();
                return Launch::Failed;
            }
            QThread::msleep(kLookEveryMs);  // the server says nowhere that it is ready
        }
        return Launch::Answers;
    }

    bool alive() { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
    // The server has ended and been reaped.
    void forget() {
        pid_ = 0;
        frozen_ = false;
        if (!log_.empty()) unlink(log_.c_str());
    }

    QString logText() const {
        QFile f(QString::fromStdString(log_));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()).trimmed() : QString();
    }

    pid_t pid_ = 0;
    bool frozen_ = false;  // stopped by freeze, not thawed since
    std::string log_;
};

// The servers this program started: a replacement of the run's server, and
// a case's own one with the name the run's clients used before it.
struct Servers {
    Started replacement;
    Started own;
    QByteArray runName;
    bool ownInUse = false;
    Started& current() { return ownInUse ? own : replacement; }
};

Servers& servers() {
    static Servers s;
    return s;
}

}  // namespace

std::unique_ptr<MidiClient> Clients::makeClient() { return RtMidiPorts::makeClient(RtMidiPorts::Api::Jack); }

QString sharedNote() {
    if (qEnvironmentVariable("ZERU5_JACK_SHM") == QStringLiteral("private")) return {};
    return QStringLiteral(
        " (this run shares /dev/shm, where JACK keeps its registry of servers and its metadata database,"
        " with every other JACK server of this user; scripts/with-jack.sh gives a run a /dev/shm of its own"
        " where the machine allows unprivileged user namespaces)");
}

bool ensureRunning(QString* why, bool* expected) {
    const QString commandLine = qEnvironmentVariable("ZERU5_JACK_SERVER");
    *expected = !commandLine.isEmpty();
    if (!lineSettled(why)) return false;
    if (answers()) return true;
    if (!*expected) {
        *why = QStringLiteral("no JACK server can be reached (run under scripts/with-jack.sh)");
        return false;
    }
    return servers().current().start(commandLine, why);
}

QStringList editorClients() {
    QProcess lister;
    lister.start(QStringLiteral("jack_lsp"), {});
    if (!lister.waitForStarted(kStartWaitMs) || !lister.waitForFinished(kStartWaitMs)) {
        lister.kill();
        lister.waitForFinished(kStopWaitMs);
        return {QStringLiteral("(jack_lsp did not answer)")};
    }
    QStringList clients;
    const QString own = RtMidiPorts::ownClientName();
    for (const QByteArray& line : lister.readAllStandardOutput().split('\n')) {
        const QString port = QString::fromUtf8(line).trimmed();
        const QString client = port.section(QLatin1Char(':'), 0, 0);
        if (client.startsWith(own) && !clients.contains(client)) clients << client;
    }
    return clients;
}

qint64 pid() {
    Servers& s = servers();
    if (s.current().pid() > 0) return s.current().pid();
    return s.ownInUse ? 0 : qEnvironmentVariable("ZERU5_JACK_PID").toLongLong();
}

bool startOwn(QString* why) {
    endOwn();
    if (!lineSettled(why)) return false;
    Servers& s = servers();
    const QString commandLine = qEnvironmentVariable("ZERU5_JACK_SERVER");
    const QByteArray runName = qgetenv(kName);
    if (commandLine.isEmpty() || runName.isEmpty()) {
        *why = QStringLiteral("the run's server is not known (run under scripts/with-jack.sh)");
        return false;
    }
    s.runName = runName;
    s.ownInUse = true;
    qputenv(kName, runName + "-own");
    if (s.own.start(commandLine, why)) return true;
    endOwn();
    return false;
}

void endOwn() {
    Servers& s = servers();
    if (!s.ownInUse) return;
    s.own.stop();
    qputenv(kName, s.runName);
    s.ownInUse = false;
}

bool stopOwn() { return !servers().ownInUse || servers().own.stop(); }

void freezeOwn() {
    if (servers().ownInUse) servers().own.freeze();
}

void thawOwn() {
    if (servers().ownInUse) servers().own.thaw();
}

void killOwn() {
    if (servers().ownInUse) servers().own.killNow();
}

bool restartOwn(QString* why) {
    if (!servers().ownInUse) {
        *why = QStringLiteral("the case has no server of its own");
        return false;
    }
    return servers().own.start(qEnvironmentVariable("ZERU5_JACK_SERVER"), why);
}

Own::Own() : expected_(!qEnvironmentVariableIsEmpty("ZERU5_JACK_SERVER")) {
    if (expected_)
        startOwn(&why_);
    else
        why_ = QStringLiteral("no JACK server command to start one of the case's own (run under scripts/with-jack.sh)");
}

bool Own::running() const { return servers().ownInUse && servers().own.pid() > 0; }

}  // namespace JackServer
