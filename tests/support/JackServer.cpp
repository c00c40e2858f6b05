#include "support/JackServer.h"

#include "midi/ui/RtMidiClient.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace JackServer {
namespace {

constexpr int kStartWaitMs = 10000;
constexpr int kStopWaitMs = 5000;
constexpr int kLookEveryMs = 100;

bool answers() { return RtMidiPorts::makeClient(RtMidiPorts::Api::Jack)->isOpen(); }

// A server started here. Stopped cleanly (SIGTERM) at the program's end, so
// that it gives its place in the machine's registry of servers back; the
// kernel stops it should the program die first.
class Started {
public:
    ~Started() { stop(); }

    explicit Started(QString tag = QString()) : tag_(std::move(tag)) {}

    bool start(const QStringList& words, QString* why) {
        stop();
        if (words.isEmpty()) {
            *why = QStringLiteral("no server command line");
            return false;
        }
        log_ = QDir::temp().filePath(QStringLiteral("zeru5-jack-%1%2.log").arg(getpid()).arg(tag_)).toStdString();
        std::vector<std::string> args;
        for (const QString& w : words) args.push_back(w.toStdString());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            // Only async-signal-safe calls between fork and exec.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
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
            return false;
        }
        const QDeadlineTimer deadline(kStartWaitMs);
        while (!answers()) {
            if (!alive() || deadline.hasExpired()) {
                *why = QStringLiteral("a fresh server did not start: ") + logText();
                stop();
                return false;
            }
            QThread::msleep(kLookEveryMs);  // the server says nowhere that it is ready
        }
        return true;
    }

    qint64 pid() const { return pid_; }

    void stop() {
        if (pid_ <= 0) return;
        if (alive()) {
            kill(pid_, SIGTERM);
            const QDeadlineTimer deadline(kStopWaitMs);
            while (alive() && !deadline.hasExpired()) QThread::msleep(kLookEveryMs);
            if (alive()) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
            }
        }
        pid_ = 0;
        if (!log_.empty()) unlink(log_.c_str());
    }

private:
    bool alive() { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

    QString logText() const {
        QFile f(QString::fromStdString(log_));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()).trimmed() : QString();
    }

    QString tag_;
    pid_t pid_ = 0;
    std::string log_;
};

Started& started() {
    static Started server;
    return server;
}

}  // namespace

bool ensureRunning(QString* why, bool* expected) {
    const QString commandLine = qEnvironmentVariable("ZERU5_JACK_SERVER");
    *expected = !commandLine.isEmpty();
    if (answers()) return true;
    if (!*expected) {
        *why = QStringLiteral("no JACK server can be reached (run under scripts/with-jack.sh)");
        return false;
    }
    return started().start(commandLine.split(QLatin1Char(' '), Qt::SkipEmptyParts), why);
}

qint64 pid() {
    if (started().pid() > 0) return started().pid();
    return qEnvironmentVariable("ZERU5_JACK_PID").toLongLong();
}

struct Own::Server {
    explicit Server(const QString& name) : started(QLatin1Char('-') + name) {}
    Started started;
};

Own::Own() {
    const QString commandLine = qEnvironmentVariable("ZERU5_JACK_SERVER");
    expected_ = !commandLine.isEmpty();
    if (!expected_) {
        why_ = QStringLiteral("no JACK server command to start one of the case's own (run under scripts/with-jack.sh)");
        return;
    }
    static int made = 0;
    name_ = QStringLiteral("zeru5-own-%1-%2").arg(getpid()).arg(++made);
    QStringList words = commandLine.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    words.insert(1, QStringLiteral("--name"));
    words.insert(2, name_);
    hadDefault_ = qEnvironmentVariableIsSet("JACK_DEFAULT_SERVER");
    previousDefault_ = qgetenv("JACK_DEFAULT_SERVER");
    // Every client opened from here on, and every program started, joins
    // this server.
    qputenv("JACK_DEFAULT_SERVER", name_.toLocal8Bit());
    server_ = std::make_unique<Server>(name_);
    if (!server_->started.start(words, &why_)) server_.reset();
}

Own::~Own() {
    stop();
    if (hadDefault_)
        qputenv("JACK_DEFAULT_SERVER", previousDefault_);
    else
        qunsetenv("JACK_DEFAULT_SERVER");
}

qint64 Own::pid() const { return server_ ? server_->started.pid() : 0; }

void Own::stop() {
    if (server_) server_->started.stop();
}

}  // namespace JackServer
