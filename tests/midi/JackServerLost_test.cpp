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
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MidiTransport.h"
#include "midi/ui/OnLineClass.h"
#include "midi/ui/RtMidiClient.h"
#include "model/QRN_program.h"
#include "model/Zud_2_Module.h"
#include "support/ChildCase.h"
#include "support/JackServer.h"
#include "support/StartedEditor.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <sys/prctl.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <utility>

namespace {

constexpr char kChildMode[] = "ZERU5_TEST_SERVER_LOST";
constexpr int kCaseDeadlineMs = 240000;

void tell(const char* line) {
    std::fprintf(stdout, "%s\n", line);
    std::fflush(stdout);
}

// A process that ends when this one does, however this one ends.
void endsWithUs(QProcess& process) {
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// The stand-in for the instrument: the simulator, on the same server.
class Instrument {
public:
    bool start(const QString& name) {
        sim_.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        endsWithUs(sim_);
        sim_.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zeru5-sim"), {name});
        return sim_.waitForStarted(10000) && heard("READY", 30000);
    }
    ~Instrument() {
        sim_.kill();
        sim_.waitForFinished(5000);
    }
    bool heard(const QByteArray& line, int ms) {
        return waitFor(
            [&] {
                sim_.waitForReadyRead(5);
                while (sim_.canReadLine())
                    if (sim_.readLine().trimmed().startsWith(line)) return true;
                return false;
            },
            ms);
    }

private:
    QProcess sim_;
};

// The editor joined to the instrument over its own server, as the set-up
// window joins a chosen port.
struct EditorOnOwnServer {
    JackServer::Own server;
    Instrument instrument;
    std::unique_ptr<StartedEditor> editor;

    void start() {
        ASSERT_TRUE(server.running()) << server.why().toStdString();
        const QString name = QStringLiteral("lost%1").arg(QCoreApplication::applicationPid());
        ASSERT_TRUE(instrument.start(name));
        editor = std::make_unique<StartedEditor>(
            [](const TempFolders& folders) {
                // What Initialize Program sends.
                QByteArray basic(QRN_program::BlockSize, '\0');
                basic.replace(195, 20, QByteArray("Basic Program       "));
                folders.writeResource(QStringLiteral("Basic Program.zeru5_prog"), basic);
            },
            QSize{1920, 1080}, std::make_shared<JackServer::Clients>());
        MidiTransport::State& t = MidiTransport::state();
        t.MIDI_OUT_NUMBER = int(t.MIDIPORT_OUT_NAME.indexOf(name + QStringLiteral("-in:port"))) - 1;
        t.MIDI_IN_NUMBER = int(t.MIDIPORT_IN_NAME.indexOf(name + QStringLiteral("-out:port"))) - 1;
        ASSERT_GE(t.MIDI_OUT_NUMBER, 0) << t.MIDIPORT_OUT_NAME.join(", ").toStdString();
        ASSERT_GE(t.MIDI_IN_NUMBER, 0) << t.MIDIPORT_IN_NAME.join(", ").toStdString();
        MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
        MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
        ASSERT_TRUE(MidiPorts::outputConnected());
        // A new connection carries data from the server's next cycles on.
        bool live = false;
        for (int attempt = 0; attempt < 5 && !live; ++attempt) {
            MidiPorts::output().send(QByteArray(1, char(0xFE)));
            live = instrument.heard("RX FE", 2000);
        }
        ASSERT_TRUE(live) << "the connection to the instrument carries nothing";
        editor->window->show();
    }
};

// The quit saves wrote the files of the run into the application folder.
void expectSaved(const TempFolders& folders) {
    const QStringList files = QDir(folders.prefs()).entryList(QDir::Files);
    for (const char* f : {"qrnklrzeru5.ini", "ZERU5_user.dat", "za5phantombanks.dat", "duru5vur.ini"})
        EXPECT_TRUE(files.contains(QString::fromLatin1(f))) << f << " in " << files.join(' ').toStdString();
    QFile settings(folders.prefs() + QStringLiteral("/qrnklrzeru5.ini"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("-in:port")) << "the chosen output is saved";
}

struct PaintCounter final : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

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
                       "JackServerLostChild.CommandsReturnAndTheQuitSaves");
        ASSERT_TRUE(child.waitForStarted());
        const QString output = finish(child);
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << mode << "\n" << output.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << mode << "\n" << output.toStdString();
    }
}

TEST(JackServerLost, ASignalEndsTheEditorThroughItsSavesWhileATransferRuns) {
    if (!jackInstalled()) GTEST_SKIP() << "no JACK server installed";
    QProcess child;
    startChildCase(child, kChildMode, QStringLiteral("signal"), "JackServerLostChild.ASignalEndsTheEditorWithItsSaves");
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
