// The editor, started as main starts it, beside a JACK server that goes away
// or freezes under it: every command still returns, the window still paints,
// the on-line indicator shows the lost output, and the quit (by the menu or
// by a signal) still saves and ends the program.
//
// Each case runs in a process of its own, on a JACK server of its own: the
// case stops that server, and a process's JACK library serves one server at
// a time. The parent only waits, with a deadline far beyond what the case
// needs, so that a hang fails the case instead of holding the run.

#include "TransportFixture.h"

#include "app/AppLifecycle.h"
#include "app/QuitSignals.h"
#include "app/ui/ProcessEnd.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MIDI_PC_Module.h"
#include "midi/MidiSetup.h"
#include "midi/MidiTransport.h"
#include "midi/ModuleNew.h"
#include "midi/ui/MIDI_IO.h"
#include "midi/ui/OnLineClass.h"
#include "midi/ui/RtMidiClient.h"
#include "model/QRN_program.h"
#include "model/Zud_2_Module.h"
#include "support/ChildCase.h"
#include "support/JackServer.h"
#include "support/StartedEditor.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include <sys/prctl.h>
#include <unistd.h>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>

namespace {

constexpr char kChildMode[] = "ZERU5_TEST_SERVER_LOST";
constexpr int kCaseDeadlineMs = 240000;

void tell(const char* line) {
    std::fprintf(stdout, "%s\n", line);
    std::fflush(stdout);
}

// The monotonic clock, which a parent and its child read alike, in ms.
qint64 monotonicMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A process that ends when this one does, however this one ends.
void endsWithUs(QProcess& process) {
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// The stand-in for the instrument: the simulator, on the same server.
class Instrument {
public:
    bool start(const QString& name) {
        if (sim_.state() != QProcess::NotRunning) {
            sim_.kill();
            sim_.waitForFinished(5000);
        }
        sim_.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        endsWithUs(sim_);
        sim_.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zeru5-sim"), {name});
        return sim_.waitForStarted(kHangGuardMs) && heard("READY", kHangGuardMs);
    }
    ~Instrument() {
        sim_.kill();
        sim_.waitForFinished(5000);
    }
    bool heard(const QByteArray& line, int ms) {
        return waitFor(
            [&] {
                sim_.waitForReadyRead(5);
                while (sim_.canReadLine()) {
                    const QByteArray said = sim_.readLine().trimmed();
                    lines << QString::fromLatin1(said);
                    if (said.startsWith(line)) return true;
                }
                return false;
            },
            ms);
    }
    QStringList lines;  // everything it said while being listened to
    void command(const QByteArray& line) { sim_.write(line + '\n'); }

private:
    QProcess sim_;
};

// Ends the process, failing the case, when the quit has not returned within
// its deadline: a guard against a hang, on a thread of its own since a hung
// quit holds the event loop.
class QuitGuard {
public:
    explicit QuitGuard(int ms)
        : thread_([this, ms] {
              std::unique_lock lock(mutex_);
              if (!ended_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return done_; })) {
                  std::fprintf(stdout, "HUNG: the quit did not end within %d ms\n", ms);
                  std::fflush(stdout);
                  std::_Exit(3);
              }
          }) {}
    ~QuitGuard() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};

// The editor's ports, each telling when it is let go which files of the quit
// were written by then.
class PortsThatTell final : public MidiPorts::ClientSource {
public:
    struct Told {
        QString folder;                      // the application folder
        bool armed = false;                  // from the quit on
        std::optional<QStringList> atLetGo;  // the files present when the first port went
        void lettingGo() {
            if (armed && !atLetGo) atLetGo = QDir(folder).entryList(QDir::Files);
        }
    };
    // Shared with the ports, which may outlive the source.
    const std::shared_ptr<Told> told = std::make_shared<Told>();

    std::unique_ptr<MidiClient> makeClient() override {
        return std::make_unique<Client>(JackServer::Clients().makeClient(), told);
    }

private:
    struct Output final : MidiOutput {
        std::shared_ptr<MidiOutput> real;
        std::shared_ptr<Told> told;
        ~Output() override { told->lettingGo(); }
        QString portName() const override { return real->portName(); }
        bool send(const QByteArray& bytes) override { return real->send(bytes); }
        bool connected() const override { return real->connected(); }
    };
    struct Input final : MidiInput {
        std::unique_ptr<MidiInput> real;
        std::shared_ptr<Told> told;
        ~Input() override { told->lettingGo(); }
        QString portName() const override { return real->portName(); }
    };
    struct Client final : MidiClient {
        Client(std::unique_ptr<MidiClient> r, std::shared_ptr<Told> t) : real(std::move(r)), told(std::move(t)) {}
        ~Client() override { told->lettingGo(); }
        bool isOpen() const override { return real->isOpen(); }
        QStringList destinationNames() override { return real->destinationNames(); }
        QStringList sourceNames() override { return real->sourceNames(); }
        std::shared_ptr<MidiOutput> openDestination(const QString& name) override {
            auto port = real->openDestination(name);
            if (!port) return nullptr;
            auto output = std::make_shared<Output>();
            output->real = std::move(port);
            output->told = told;
            return output;
        }
        std::unique_ptr<MidiInput> openSource(const QString& name, MidiPacketSink sink) override {
            auto port = real->openSource(name, std::move(sink));
            if (!port) return nullptr;
            auto input = std::make_unique<Input>();
            input->real = std::move(port);
            input->told = told;
            return input;
        }
        InstrumentNames instrumentNames() const override { return real->instrumentNames(); }
        std::unique_ptr<MidiClient> real;
        std::shared_ptr<Told> told;
    };
};

// The editor joined to the instrument over its own server, as the set-up
// window joins a chosen port.
struct EditorOnOwnServer {
    JackServer::Own server;
    Instrument instrument;
    std::shared_ptr<PortsThatTell> ports = std::make_shared<PortsThatTell>();
    std::unique_ptr<StartedEditor> editor;

    void start() {
        ASSERT_TRUE(server.running()) << server.why().toStdString();
        ASSERT_TRUE(instrument.start(name()));
        editor = std::make_unique<StartedEditor>(
            [](const TempFolders& folders) {
                // What Initialize Program sends.
                QByteArray basic(QRN_program::BlockSize, '\0');
                basic.replace(195, 20, QByteArray("Basic Program       "));
                folders.writeResource(QStringLiteral("Basic Program.zeru5_prog"), basic);
            },
            QSize{1920, 1080}, ports);
        ports->told->folder = editor->folders.prefs();
        MidiTransport::State& t = MidiTransport::state();
        t.MIDI_OUT_NUMBER = int(t.MIDIPORT_OUT_NAME.indexOf(name() + QStringLiteral("-in:port"))) - 1;
        t.MIDI_IN_NUMBER = int(t.MIDIPORT_IN_NAME.indexOf(name() + QStringLiteral("-out:port"))) - 1;
        ASSERT_GE(t.MIDI_OUT_NUMBER, 0) << t.MIDIPORT_OUT_NAME.join(", ").toStdString();
        ASSERT_GE(t.MIDI_IN_NUMBER, 0) << t.MIDIPORT_IN_NAME.join(", ").toStdString();
        MidiSetup::connectOutput();
        MidiSetup::connectInput();
        ASSERT_NO_FATAL_FAILURE(expectLive());
        editor->window->show();
    }
    QString name() const { return QStringLiteral("lost%1").arg(QCoreApplication::applicationPid()); }
    // A new connection carries data from the server's next cycles on, and
    // reaches the instrument once the client's first cycle has come.
    void expectLive() {
        ASSERT_TRUE(waitFor([] { return MidiTransport::outputReaches(); }, kHangGuardMs))
            << "the output never reached the instrument";
        bool live = false;
        for (const QDeadlineTimer until(kHangGuardMs); !until.hasExpired() && !live;) {
            if (MidiTransport::state().MACX)
                MidiPorts::output().send(QByteArray(1, char(0xFE)));
            else
                MIDI_PC_Module::state().MIDI_PC_OUTPUT_OUT->SendMessage(0xFE, 0, 0);
            live = instrument.heard("RX FE", kRetryMs);
        }
        ASSERT_TRUE(live) << "the connection to the instrument carries nothing";
    }
};

// The files every quit writes into the application folder.
const char* const kQuitFiles[] = {"qrnklrzeru5.ini", "ZERU5_user.dat", "za5phantombanks.dat",
                                  "duru5vur.ini",    "zeru5rf.ini",    "didu5did.ini"};

// The quit saves wrote the files of the run into the application folder.
void expectSaved(const TempFolders& folders) {
    const QStringList files = QDir(folders.prefs()).entryList(QDir::Files);
    for (const char* f : {"qrnklrzeru5.ini", "ZERU5_user.dat", "za5phantombanks.dat", "duru5vur.ini"})
        EXPECT_TRUE(files.contains(QString::fromLatin1(f))) << f << " in " << files.join(' ').toStdString();
    QFile settings(folders.prefs() + QStringLiteral("/qrnklrzeru5.ini"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("-in:port")) << "the chosen output is saved";
}

// Every file of the quit was written before the first port was let go.
void expectSavedBeforeLetGo(const EditorOnOwnServer& run) {
    expectSaved(run.editor->folders);
    ASSERT_TRUE(run.ports->told->atLetGo.has_value()) << "no port was let go at the quit";
    for (const char* f : kQuitFiles)
        EXPECT_TRUE(run.ports->told->atLetGo->contains(QString::fromLatin1(f)))
            << f << " was not written before the first port was let go: "
            << run.ports->told->atLetGo->join(' ').toStdString();
}

struct PaintCounter final : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// A positive number the environment sets, else the fallback.
int positiveFromEnvironment(const char* name, int fallback) {
    const int set = qEnvironmentVariableIntValue(name);
    return set > 0 ? set : fallback;
}
}  // namespace

// Run in a process of its own by the case below; the mode says how the
// server goes away.
TEST(JackServerLostChild, CommandsReturnAndTheQuitSaves) {
    const QByteArray mode = qgetenv(kChildMode);
    if (mode != "stop" && mode != "freeze") GTEST_SKIP() << "started only by JackServerLost.*";
    EditorOnOwnServer run;
    ASSERT_NO_FATAL_FAILURE(run.start());
    StartedEditor& editor = *run.editor;
    // The road the commands take reaches the instrument while the server runs.
    StartedEditor::choose(*editor.window, QStringLiteral("EditInitializeProgram"));
    ASSERT_TRUE(run.instrument.heard("RX SYSEX", 30000)) << "Initialize Program sent nothing";
    MidiTransport::state().ON_LINE = true;  // as after the instrument's last answer
    ASSERT_EQ(OnLineClass::word(), QStringLiteral("ON-LINE"));

    if (mode == "stop")
        ASSERT_TRUE(run.server.stop());
    else
        run.server.freeze();

    // At once, before the output can tell: what is sent then goes on into a
    // server that takes nothing more.
    QRN_program& edit = *Declaration_Module::EVL_EDIT;
    for (int i = 0; i < 10; ++i) {
        StartedEditor::choose(*editor.window, QStringLiteral("EditInitializeProgram"));
        QCoreApplication::processEvents();
    }
    for (int drag = 0; drag < 10; ++drag) {
        const int from = edit.byteAt(92);
        const int to = from >= 64 ? from - 20 : from + 20;
        for (int v = from; v != to; v += to > from ? 1 : -1) Zud_2_Module::ParV[92].setValue(v, true);
        Zud_2_Module::ParV[92].setValue(to, true);
        EXPECT_EQ(edit.byteAt(92), to);
        QCoreApplication::processEvents();
    }

    ASSERT_TRUE(waitFor([] { return !MidiPorts::outputConnected(); }, 30000)) << "the output never told";
    ASSERT_TRUE(waitFor([] { return OnLineClass::word() == QStringLiteral("OFF-LINE"); }, 30000))
        << "the on-line indicator still shows the instrument";
    EXPECT_FALSE(MidiPorts::output().send(QByteArray::fromHex("B00701"))) << "a lost output takes nothing";

    PaintCounter painted;
    editor.window->installEventFilter(&painted);
    editor.window->update();
    EXPECT_TRUE(waitFor([&] { return painted.paints > 0; }, 30000)) << "the window paints no more";
    editor.window->removeEventFilter(&painted);

    editor.prompt->yesNoAnswers = {true};
    QTimer::singleShot(0, [&] { StartedEditor::choose(*editor.window, QStringLiteral("FileQuit")); });
    EXPECT_EQ(StartedEditor::runUntilQuit(), 0);
    EXPECT_TRUE(Miscellenous::QUITED);
    expectSaved(editor.folders);
}

// Run in a process of its own by the case below: the server stops while an
// update is being sent, and the signal to end comes from outside.
TEST(JackServerLostChild, ASignalEndsTheEditorWithItsSaves) {
    if (qgetenv(kChildMode) != "signal") GTEST_SKIP() << "started only by JackServerLost.*";
    EditorOnOwnServer run;
    ASSERT_NO_FATAL_FAILURE(run.start());
    QuitSignals::listen();
    // An update of 200 messages of 1 KB, one chunk per turn of the event loop.
    QByteArray update;
    for (int m = 0; m < 200; ++m) {
        QByteArray message(1024, char(m % 100 + 1));
        message[0] = char(0xF0);
        message[1023] = char(0xF7);
        update += message;
    }
    MIDI_Module::Send_sysex_os(update);
    // The update goes one chunk per turn of the event loop, and the loop does
    // not turn before the quit's: the update is still running when the
    // signal comes, and meets the lost output on its next chunk.
    ASSERT_TRUE(run.server.stop());
    ASSERT_TRUE(MIDI_Module::osUpdateRunning()) << "the transfer ended before the signal";
    tell("SIGNAL ME");
    const int code = StartedEditor::runUntilQuit();
    QuitSignals::stopListening();
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(Miscellenous::QUITED);
    expectSaved(run.editor->folders);
}

// The quit while the server has just frozen, before the output can tell:
// every file is written before a port is let go, and the wait on the server
// that follows is short. Run in a process of its own by the case below; the
// mode says whether the menu or a signal quits.
TEST(JackServerLostChild, AQuitRightAfterAFreezeSavesFirstAndEndsSoon) {
    const QByteArray mode = qgetenv(kChildMode);
    if (mode != "freeze-quit" && mode != "freeze-signal")
        GTEST_SKIP() << "started only by Children/JackServerLostRows.*";
    EditorOnOwnServer run;
    ASSERT_NO_FATAL_FAILURE(run.start());
    StartedEditor& editor = *run.editor;
    for (int i = 0; i < 10; ++i) {
        StartedEditor::choose(*editor.window, QStringLiteral("EditInitializeProgram"));
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(run.instrument.heard("RX SYSEX", 30000)) << "Initialize Program sent nothing";
    QuitSignals::listen();
    run.server.freeze();
    // Well inside the second a server must stand still before it is seen stalled.
    QTimer::singleShot(300, [&] {
        ASSERT_TRUE(MidiPorts::outputConnected()) << "the freeze was seen before the quit";
        run.ports->told->armed = true;
        if (mode == "freeze-signal") {
            ::kill(::getpid(), SIGTERM);
        } else {
            editor.prompt->yesNoAnswers = {true};
            StartedEditor::choose(*editor.window, QStringLiteral("FileQuit"));
        }
    });
    int code = -1;
    {
        // Far beyond what the quit needs, and well under the server's timeout
        // (Timings::kMidiServerWaitMs) a wait on the frozen server would take.
        const QuitGuard guard(5000);
        code = StartedEditor::runUntilQuit();
    }
    QuitSignals::stopListening();
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(Miscellenous::QUITED);
    expectSavedBeforeLetGo(run);
}

// The quit while the server stays frozen, the let-go of a port held inside
// JACK's library by it: every file is written before a port is let go, the
// quit asks no close of the server line the server holds (it would wait
// behind it), and the process ends as main ends it, the server still frozen.
// Run in a process of its own by the case below, which tells the time from
// the request to the process's end.
TEST(JackServerLostChild, TheQuitOnAFrozenServerWaitsForNoClose) {
    if (qgetenv(kChildMode) != "frozen-end") GTEST_SKIP() << "started only by JackServerLost.*";
    EditorOnOwnServer run;
    ASSERT_NO_FATAL_FAILURE(run.start());
    StartedEditor& editor = *run.editor;
    run.server.freeze();
    run.ports->told->armed = true;
    editor.prompt->yesNoAnswers = {true};
    QTimer::singleShot(0, [&] {
        tell(QStringLiteral("QUIT ASKED %1").arg(monotonicMs()).toLatin1().constData());
        StartedEditor::choose(*editor.window, QStringLiteral("FileQuit"));
    });
    {
        // Guards against a hang only: far beyond what the quit needs.
        const QuitGuard guard(60000);
        EXPECT_EQ(StartedEditor::runUntilQuit(), 0);
        EXPECT_TRUE(Miscellenous::QUITED);
        expectSavedBeforeLetGo(run);
        ASSERT_TRUE(waitFor([] { return RtMidiPorts::lineInside() == QLatin1String("jack_port_disconnect"); }, 30000))
            << "no let-go is held by the frozen server: " << RtMidiPorts::lineInside().toStdString();
        // Asked for as long as it may take, the close still is not queued.
        EXPECT_FALSE(RtMidiPorts::endServerClients(std::chrono::hours(1)));
    }
    const int status = ::testing::Test::HasFailure() ? 1 : 0;
    // The server ends with this process (and the parent waits for that).
    tell(QStringLiteral("SERVER %1").arg(JackServer::pid()).toLatin1().constData());
    tell(QStringLiteral("ENDING %1").arg(monotonicMs()).toLatin1().constData());
    ProcessEnd::leave(status);
    ADD_FAILURE() << "the process did not end at once: its server line came to rest on a frozen server";
}

// A knob turned fast, the server frozen half a second into the turn and
// thawed some seconds later (ZERU5_TEST_FREEZE_HOLD_MS, 6 s unless set),
// then File > Quit two seconds after the thaw: every data file is written
// anew and the process ends with the quit's status. The fault it looks for
// is rare: scripts/stress-quit.sh runs it over and over on a loaded machine,
// and measures from the times it prints.
TEST(JackServerLostChild, AQuitAfterAFreezeAndAThawSavesEveryFileAndEnds) {
    if (qgetenv(kChildMode) != "freeze-thaw-quit") GTEST_SKIP() << "started only by scripts/stress-quit.sh";
    EditorOnOwnServer run;
    ASSERT_NO_FATAL_FAILURE(run.start());
    StartedEditor& editor = *run.editor;
    const int holdMs = positiveFromEnvironment("ZERU5_TEST_FREEZE_HOLD_MS", 6000);
    const auto stamp = [](const char* what) {
        tell(QStringLiteral("%1 %2")
                 .arg(QLatin1String(what))
                 .arg(QDateTime::currentMSecsSinceEpoch())
                 .toLatin1()
                 .constData());
    };
    // One NRPN every step, up and down the knob's range.
    QTimer turn;
    int step = 1;
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const int now = Declaration_Module::EVL_EDIT->byteAt(92);
        if (now + step < 10 || now + step > 110) step = -step;
        Zud_2_Module::ParV[92].setValue(now + step, true);
    });
    turn.start(2);
    const QStringList files{"qrnklrzeru5.ini",     "ZERU5_user.dat", "ZERU5_factory.dat", "didu5did.ini",
                            "za5phantombanks.dat", "duru5vur.ini",   "zeru5rf.ini"};
    QTimer::singleShot(500, [&] {
        run.server.freeze();
        stamp("FROZEN");
    });
    QTimer::singleShot(500 + holdMs, [&] {
        run.server.thaw();
        stamp("THAWED");
    });
    QTimer::singleShot(500 + holdMs + 2000, [&] {
        turn.stop();
        for (const QString& f : files) QFile::remove(editor.folders.prefs() + QLatin1Char('/') + f);
        editor.prompt->yesNoAnswers = {true};
        stamp("QUIT");
        StartedEditor::choose(*editor.window, QStringLiteral("FileQuit"));
    });
    EXPECT_EQ(StartedEditor::runUntilQuit(500 + holdMs + 60000), 0);
    stamp("QUITTED");
    EXPECT_TRUE(Miscellenous::QUITED);
    const QStringList written = QDir(editor.folders.prefs()).entryList(QDir::Files);
    for (const QString& f : files) EXPECT_TRUE(written.contains(f)) << f.toStdString() << " was not written";
}

// After a freeze ends the lamp reads ON-LINE again, and what is sent then
// reaches the instrument byte for byte. Run in a process of its own by the
// case below.
TEST(JackServerLostChild, AfterAFreezeTheLampAndTheSendsComeBack) {
    if (qgetenv(kChildMode) != "resume") GTEST_SKIP() << "started only by Children/JackServerLostRows.*";
    EditorOnOwnServer run;
    ASSERT_NO_FATAL_FAILURE(run.start());
    // From now on only the output can bring the lamp back, no answer.
    run.instrument.command("MUTE");
    ASSERT_TRUE(run.instrument.heard("DONE MUTE", 30000));
    MidiTransport::state().ON_LINE = true;  // as after the instrument's last answer
    run.server.freeze();
    ASSERT_TRUE(waitFor([] { return OnLineClass::word() == QStringLiteral("OFF-LINE"); }, 30000))
        << "the frozen server was never seen";
    run.server.thaw();
    ASSERT_TRUE(waitFor([] { return OnLineClass::word() == QStringLiteral("ON-LINE"); }, 30000))
        << "the lamp stayed off after the server resumed";
    run.instrument.lines.clear();
    // Switching 230 on switches 228 off first, each as its own NRPN.
    ModuleNew::SendParamChange(ModuleNew::kCallControl, 230, 12, 230, 1);
    ASSERT_TRUE(run.instrument.heard("RX B0 26 01", 30000)) << run.instrument.lines.join('\n').toStdString();
    EXPECT_EQ(run.instrument.lines.filter(QStringLiteral("RX B0")),
              (QStringList{"RX B0 63 01", "RX B0 62 64", "RX B0 06 00", "RX B0 26 00", "RX B0 63 01", "RX B0 62 66",
                           "RX B0 06 00", "RX B0 26 01"}));
}

// The server stopped and started again under the same name, again and
// again, each time with the instrument back on it: MIDI Setup's Reset finds
// the instrument, which answers, and nothing crashes on the way. In the slow
// restart the server comes back only after a first Reset was tried without
// it: that Reset says it found no MIDI server, as at the start. Run in a
// process of its own by the case below.
TEST(JackServerLostChild, ResetFindsTheInstrumentAfterEachRestart) {
    const QByteArray mode = qgetenv(kChildMode);
    if (mode != "restart" && mode != "slow restart") GTEST_SKIP() << "started only by Children/JackServerLostRows.*";
    EditorOnOwnServer run;
    ASSERT_NO_FATAL_FAILURE(run.start());
    StartedEditor& editor = *run.editor;
    // The slow restart's rounds cost twice the time: two keep the case well inside its limit.
    const int rounds = positiveFromEnvironment("ZERU5_TEST_RESTART_ROUNDS", mode == "slow restart" ? 2 : 6);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        if (mode == "slow restart") {
            ASSERT_TRUE(run.server.stop());
            editor.prompt->asked.clear();
            MidiSetup::reset();
            ASSERT_TRUE(waitFor([] { return !MidiSetup::reopenTimer().isActive(); }, kHangGuardMs))
                << "the Reset never reopened";
            EXPECT_FALSE(MidiTransport::outputOpen()) << "a Reset without a server opened an output";
            EXPECT_EQ(editor.prompt->asked, QStringList{QStringLiteral("Couldn't create a MIDI Client...")})
                << "a Reset that joined nothing did not say so";
        }
        QString why;
        ASSERT_TRUE(run.server.restart(&why)) << why.toStdString();
        ASSERT_TRUE(run.instrument.start(run.name()));
        if (mode == "slow restart") {
            // The next Reset, with the server back, finds it.
            MidiSetup::reset();
            ASSERT_TRUE(waitFor([] { return !MidiSetup::reopenTimer().isActive(); }, kHangGuardMs))
                << "the Reset never reopened";
        }
        StartedEditor::choose(*editor.window, QStringLiteral("meuMIDISet"));
        ASSERT_TRUE(MIDI_IO::exists());
        MIDI_IO* setup = MIDI_IO::instance();
        setup->ActivateMe();  // what the window's activation does: it lists the ports
        // The port choice first, from the lists the window shows now.
        const int out =
            int(MidiTransport::state().MIDIPORT_OUT_NAME.indexOf(run.name() + QStringLiteral("-in:port"))) - 1;
        ASSERT_GE(out, 0) << "the window lists the restarted server's ports";
        ASSERT_LT(out, setup->CB_OUT->ListCount());
        setup->CB_OUT->setListIndex(-1);
        setup->CB_OUT->setListIndex(out);
        ASSERT_NO_FATAL_FAILURE(run.expectLive());
        ASSERT_TRUE(waitFor([&] { return setup->butRST->isEnabled(); }, 30000));
        setup->butRST->click();
        ASSERT_TRUE(waitFor([] { return MidiTransport::outputOpen(); }, 30000)) << "Reset opened no output";
        ASSERT_NO_FATAL_FAILURE(run.expectLive());
        KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestEdit, 0, 0);
        ASSERT_TRUE(waitFor([] { return MidiTransport::state().ON_LINE; }, 30000)) << "the request went unanswered";
    }
    editor.prompt->yesNoAnswers = {true};
    QTimer::singleShot(0, [&] { StartedEditor::choose(*editor.window, QStringLiteral("FileQuit")); });
    EXPECT_EQ(StartedEditor::runUntilQuit(), 0);
    expectSaved(editor.folders);
}

// The editor is one client of its server through everything that lets go of
// its ports and opens them again: its start, twenty Resets, a freeze with a
// Reset during it and one after the thaw, and a restart of the server
// followed by a Reset. The server's own list, read by another process, tells.
TEST(JackServerLostChild, TheEditorStaysOneClientOfItsServer) {
    if (qgetenv(kChildMode) != "one-client") GTEST_SKIP() << "started only by Children/JackServerLostRows.*";
    EditorOnOwnServer run;
    ASSERT_NO_FATAL_FAILURE(run.start());
    const QStringList one{RtMidiPorts::ownClientName()};
    EXPECT_EQ(JackServer::editorClients(), one) << "after the start";
    const auto reset = [] {
        MidiSetup::reset();
        ASSERT_TRUE(waitFor([] { return !MidiSetup::reopenTimer().isActive(); }, 30000)) << "the Reset never reopened";
    };
    const auto resetAndFind = [&] {
        ASSERT_NO_FATAL_FAILURE(reset());
        ASSERT_TRUE(waitFor([] { return MidiTransport::outputOpen() && MidiTransport::outputReaches(); }, 30000))
            << "the Reset found no instrument";
        ASSERT_NO_FATAL_FAILURE(run.expectLive());
    };
    for (int round = 0; round < 20; ++round) ASSERT_NO_FATAL_FAILURE(resetAndFind()) << round;
    EXPECT_EQ(JackServer::editorClients(), one) << "after twenty Resets";

    run.server.freeze();
    ASSERT_TRUE(waitFor([] { return !MidiTransport::outputReaches(); }, 30000)) << "the freeze was not seen";
    ASSERT_NO_FATAL_FAILURE(reset());
    run.server.thaw();
    ASSERT_NO_FATAL_FAILURE(resetAndFind());
    EXPECT_EQ(JackServer::editorClients(), one) << "after a freeze and a thaw with Resets";

    QString why;
    ASSERT_TRUE(run.server.restart(&why)) << why.toStdString();
    ASSERT_TRUE(run.instrument.start(run.name()));
    ASSERT_NO_FATAL_FAILURE(resetAndFind());
    EXPECT_EQ(JackServer::editorClients(), one) << "after a restart of the server and a Reset";
}

// Run in a process of its own by the case below: the quit's close of the
// process's client comes right after its server died, before the client can
// have told. JACK's library writes its requests to the server's socket, which
// no one reads any more: the close fails as the library tells it, and the
// process goes on to end as it will.
TEST(JackServerLostChild, TheQuitsCloseRightAfterTheServerDiedEndsNothing) {
    if (qgetenv(kChildMode) != "died") GTEST_SKIP() << "started only by JackServerLost.*";
    JackServer::Own server;
    ASSERT_TRUE(server.running()) << server.why().toStdString();
    const std::unique_ptr<MidiClient> client = JackServer::Clients().makeClient();
    ASSERT_TRUE(client->isOpen()) << "the process's client did not open";
    server.kill();
    EXPECT_TRUE(RtMidiPorts::endServerClients(std::chrono::minutes(1)));
    tell("THE PROCESS WENT ON");
}

namespace {
bool jackInstalled() {
    return !QStandardPaths::findExecutable(QStringLiteral("jackd")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("jack_lsp")).isEmpty();
}

// The child's whole output, for the report of a failure.
QString finish(QProcess& child) {
    const bool ended = child.waitForFinished(kCaseDeadlineMs);
    if (!ended) {
        child.kill();
        child.waitForFinished(10000);
    }
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput() + child.readAllStandardError());
    return ended ? output : QStringLiteral("HUNG: the editor did not end within the deadline\n") + output;
}
}  // namespace

TEST(JackServerLost, TheEditorKeepsTurningWhenItsServerStopsOrFreezes) {
    if (!jackInstalled()) GTEST_SKIP() << "no JACK server installed";
    for (const char* mode : {"stop", "freeze"}) {
        QProcess child;
        startChildCase(child, kChildMode, QString::fromLatin1(mode),
                       "JackServerLostChild.CommandsReturnAndTheQuitSaves", ChildShm::Own);
        ASSERT_TRUE(child.waitForStarted());
        const QString output = finish(child);
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << mode << "\n" << output.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << mode << "\n" << output.toStdString();
    }
}

TEST(JackServerLost, TheQuitOnAFrozenServerEndsSoonWithEveryFileWritten) {
    if (!jackInstalled()) GTEST_SKIP() << "no JACK server installed";
    QProcess child;
    startChildCase(child, kChildMode, QStringLiteral("frozen-end"),
                   "JackServerLostChild.TheQuitOnAFrozenServerWaitsForNoClose", ChildShm::Own);
    ASSERT_TRUE(child.waitForStarted());
    const QString output = finish(child);
    const qint64 ended = monotonicMs();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    static const QRegularExpression asked(QStringLiteral("QUIT ASKED (\\d+)")), ending(QStringLiteral("ENDING (\\d+)")),
        server(QStringLiteral("SERVER (\\d+)"));
    const QRegularExpressionMatch a = asked.match(output), e = ending.match(output), s = server.match(output);
    ASSERT_TRUE(a.hasMatch() && e.hasMatch() && s.hasMatch()) << output.toStdString();
    // The child's frozen server ends with it, killed as the child ends: the
    // next case's server takes its name only once it has gone.
    const pid_t frozen = pid_t(s.captured(1).toLongLong());
    EXPECT_TRUE(frozen <= 0 || waitFor([&] { return ::kill(frozen, 0) != 0; }, 30000))
        << "the frozen server outlived its case";
    // Told, not judged: the time depends on the machine as much as on the editor.
    const QString times = QStringLiteral("the quit's end began %1 ms and the process ended %2 ms after the request")
                              .arg(e.captured(1).toLongLong() - a.captured(1).toLongLong())
                              .arg(ended - a.captured(1).toLongLong());
    std::printf("%s\n", qPrintable(times));
    RecordProperty("times", times.toStdString());
}

TEST(JackServerLost, TheQuitsCloseRightAfterTheServerDiedEndsNothing) {
    if (!jackInstalled()) GTEST_SKIP() << "no JACK server installed";
    runChildCase(kChildMode, QStringLiteral("died"),
                 "JackServerLostChild.TheQuitsCloseRightAfterTheServerDiedEndsNothing", kCaseDeadlineMs, ChildShm::Own);
}

TEST(JackServerLost, ASignalEndsTheEditorThroughItsSavesWhileATransferRuns) {
    if (!jackInstalled()) GTEST_SKIP() << "no JACK server installed";
    QProcess child;
    startChildCase(child, kChildMode, QStringLiteral("signal"), "JackServerLostChild.ASignalEndsTheEditorWithItsSaves",
                   ChildShm::Own);
    ASSERT_TRUE(child.waitForStarted());
    QByteArray seen;
    const bool asked = waitFor(
        [&] {
            child.waitForReadyRead(5);
            seen += child.readAllStandardOutput();
            return seen.contains("SIGNAL ME") || child.state() == QProcess::NotRunning;
        },
        kCaseDeadlineMs);
    ASSERT_TRUE(asked && seen.contains("SIGNAL ME")) << seen.toStdString();
    ::kill(pid_t(child.processId()), SIGTERM);
    const QString output = QString::fromLocal8Bit(seen) + finish(child);
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
}

// Each row runs the editor in a child on a server of its own; the parent only
// waits, with a deadline far beyond what the child needs. A row is a case of
// its own, so that each child has the whole of a case's time limit: on a
// slow, loaded machine the children together take longer than one case may.
struct AfterAFreezeRow {
    const char* name;
    const char* mode;
    const char* test;
    bool longMessages;  // on the long-message back end, chosen as main chooses it
};

// The row's name, for the case's own name in gtest's and ctest's lists.
void PrintTo(const AfterAFreezeRow& row, std::ostream* out) { *out << row.name; }

class JackServerLostRows : public ::testing::TestWithParam<AfterAFreezeRow> {};

TEST_P(JackServerLostRows, AfterAFreezeOrARestartTheEditorComesBackAndItsQuitSavesFirst) {
    if (!jackInstalled()) GTEST_SKIP() << "no JACK server installed";
    const AfterAFreezeRow& row = GetParam();
    QProcess child;
    if (row.longMessages) qputenv("ZERU5_MIDI_BACKEND", "pc");
    startChildCase(child, kChildMode, QString::fromLatin1(row.mode), row.test, ChildShm::Own);
    qunsetenv("ZERU5_MIDI_BACKEND");
    ASSERT_TRUE(child.waitForStarted());
    const QString output = finish(child);
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
}

constexpr char kQuitAfterFreeze[] = "JackServerLostChild.AQuitRightAfterAFreezeSavesFirstAndEndsSoon";
constexpr char kResetAfterRestart[] = "JackServerLostChild.ResetFindsTheInstrumentAfterEachRestart";
const AfterAFreezeRow kAfterAFreezeRows[] = {
    {"QuitRightAfterAFreeze", "freeze-quit", kQuitAfterFreeze, false},
    {"SignalRightAfterAFreeze", "freeze-signal", kQuitAfterFreeze, false},
    {"Resume", "resume", "JackServerLostChild.AfterAFreezeTheLampAndTheSendsComeBack", false},
    {"Restart", "restart", kResetAfterRestart, false},
    {"RestartOnTheLongMessageBackEnd", "restart", kResetAfterRestart, true},
    {"SlowRestart", "slow restart", kResetAfterRestart, false},
    {"SlowRestartOnTheLongMessageBackEnd", "slow restart", kResetAfterRestart, true},
    {"OneClient", "one-client", "JackServerLostChild.TheEditorStaysOneClientOfItsServer", false},
};
INSTANTIATE_TEST_SUITE_P(Children, JackServerLostRows, ::testing::ValuesIn(kAfterAFreezeRows),
                         [](const auto& info) { return std::string(info.param.name); });
