// A write series into an instrument that goes away, on a real MIDI server:
// the editor started as main starts it, its own port search joining it over
// JACK to the simulated instrument (zeru5-sim, a process of its own, shown as
// JACK shows the USB instrument). Each case runs on a JACK server of its own,
// since one of them stops it; that one runs in a process of its own too, as
// the ports of a stopped server are still being let go when the case ends,
// and a process's JACK library serves one server at a time. Skipped, saying
// why, where no JACK server can be started (run under scripts/with-jack.sh).

#include "ManagerInitialize.h"
#include "WiredEditor.h"

#include "midi/MIDI_OSX_Module.h"
#include "midi/ZZZZZ.h"
#include "midi/ui/RtMidiClient.h"
#include "support/ChildCase.h"
#include "support/JackServer.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

namespace {

constexpr char kLostOutputChild[] = "ZERU5_TEST_LOST_OUTPUT";
// Far beyond what the case needs: only a hang meets it.
constexpr int kLostOutputDeadlineMs = 240000;

// A program dump as the instrument reports it: "RX SYSEX <length> <hash> WHOLE".
QString reported(const QByteArray& dump) {
    return QStringLiteral("RX SYSEX %1 %2 WHOLE").arg(dump.size()).arg(ZeruSim::messageDigest(dump));
}

enum class Loss { PortRemoved, ServerStopped };

// Made before the editor: the server and the instrument are there when MIDI
// opens, and the editor's clients are JACK clients.
struct JackInstrument {
    JackServer::Own server;
    JackServer::Clients jack;
    Registration ports;
    std::unique_ptr<QProcess> sim;
    QStringList dumpsArrived;  // as the instrument reported them
    QString trouble;

    void start() {
        ports = MidiPorts::clientSource.install(jack);
        sim = std::make_unique<QProcess>();
        sim->start(QCoreApplication::applicationDirPath() + "/zeru5-sim", {QStringLiteral("--a2j")});
        if (!sim->waitForStarted(5000)) {
            trouble = QStringLiteral("zeru5-sim did not start");
            return;
        }
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            sim->waitForReadyRead(50);
            if (sim->canReadLine() && sim->readLine().startsWith("READY")) return;
        }
        trouble =
            QStringLiteral("zeru5-sim never got its ports: ") + QString::fromLocal8Bit(sim->readAllStandardError());
    }

    // Once `after` program dumps have arrived, the instrument's port or the
    // whole server goes, and this returns only when the editor's output says
    // it reaches nothing, so that no pacing tick can come in between.
    void loseOutputAfter(int after, Loss how) {
        QObject::connect(sim.get(), &QProcess::readyReadStandardOutput, sim.get(), [this, after, how] {
            while (sim->canReadLine()) {
                const QString line = QString::fromLatin1(sim->readLine()).trimmed();
                if (!line.startsWith(QStringLiteral("RX SYSEX 4695 "))) continue;
                dumpsArrived << line;
                if (dumpsArrived.size() != after) continue;
                if (how == Loss::PortRemoved) {
                    sim->write("UNPLUG\n");
                    sim->waitForBytesWritten(5000);  // the event loop, which would write it, waits below
                } else {
                    server.stop();
                }
                const QDeadlineTimer deadline(10000);
                while (MidiPorts::outputConnected() && !deadline.hasExpired()) QThread::msleep(5);
                if (MidiPorts::outputConnected()) trouble = QStringLiteral("the output never said it was lost");
            }
        });
    }

    ~JackInstrument() {
        MIDI_OSX_Module::KillMIDI_OSX();
        if (sim) {
            sim->disconnect();
            sim->write("QUIT\n");
            if (!sim->waitForFinished(3000)) {
                sim->kill();
                sim->waitForFinished(3000);
            }
        }
    }
};

struct JackEditor : JackInstrument, StartedEditor {
    JackEditor()
        : StartedEditor([this](const TempFolders& folders) {
              provideBasicProgram(folders);
              if (server.running()) start();
          }) {}
};

void initializeTwelveAndLoseTheOutputAfterFive(Loss how) {
    JackEditor rig;
    if (!rig.server.running()) {
        if (rig.server.expected()) FAIL() << rig.server.why().toStdString();
        GTEST_SKIP() << rig.server.why().toStdString();
    }
    ASSERT_TRUE(rig.trouble.isEmpty()) << rig.trouble.toStdString();
    ASSERT_TRUE(waitFor([] { return MidiPorts::outputConnected(); }, 20000))
        << "the port search did not join the instrument";

    constexpr int bank = 9;  // U-A
    std::array<QByteArray, 16> held;
    for (int p = 0; p < 16; ++p) {
        Declaration_Module::TX5_PROG[bank][size_t(p)]->SetData(ZeruSim::defaultProgram(20, p));
        Declaration_Module::TX5_PROG[bank][size_t(p)]->SetNameA(QStringLiteral("Held %1").arg(p));
        held[size_t(p)] = Declaration_Module::TX5_PROG[bank][size_t(p)]->Data;
    }
    // A pace long enough for the loss to be noticed between two programs on
    // a loaded machine; the output is asked before each program all the same.
    WinPrgSend_supportModule::TimerSpoolPeriod = 1000;
    rig.loseOutputAfter(5, how);

    initializeFromTheBankManager(rig, bank, 12);

    EXPECT_TRUE(rig.trouble.isEmpty()) << rig.trouble.toStdString();
    QRN_program basic;
    basic.SetData(basicProgramBlock());
    QStringList expected;
    for (int p = 0; p < 5; ++p) expected << reported(ZZZZZ::Format_Z5_program(basic, bank, p));
    EXPECT_EQ(rig.dumpsArrived, expected) << "the instrument holds the first five";
    EXPECT_EQ(rig.prompt->asked.filter(QStringLiteral("transfer stopped")),
              QStringList{WiredEditor::toldLost(QStringLiteral("U-A 01-05"))});
    saveAndReadBackMirror(rig.folders);
    for (int p = 0; p < 16; ++p)
        EXPECT_EQ(seen(Declaration_Module::TX5_PROG[bank][size_t(p)]), seen(p < 5 ? basic.Data : held[size_t(p)]))
            << "slot " << p;
}

}  // namespace

TEST(JackLostOutput, AnInitializeStopsWhereTheInstrumentsPortWentAndTheMirrorHoldsWhatGotOut) {
    initializeTwelveAndLoseTheOutputAfterFive(Loss::PortRemoved);
}

// Run in a process of its own by the case below.
TEST(JackLostOutputChild, AnInitializeStopsWhereTheServerStopped) {
    if (qgetenv(kLostOutputChild) != "server-stopped") GTEST_SKIP() << "started only by JackLostOutput.*";
    initializeTwelveAndLoseTheOutputAfterFive(Loss::ServerStopped);
}

TEST(JackLostOutput, AnInitializeStopsWhereTheServerStoppedAndTheMirrorHoldsWhatGotOut) {
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    startChildCase(child, kLostOutputChild, QStringLiteral("server-stopped"),
                   "JackLostOutputChild.AnInitializeStopsWhereTheServerStopped");
    ASSERT_TRUE(child.waitForStarted());
    const bool ended = child.waitForFinished(kLostOutputDeadlineMs);
    if (!ended) child.kill();
    child.waitForFinished(10000);
    const QByteArray output = child.readAll();
    ASSERT_TRUE(ended) << "HUNG\n" << output.toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    if (output.contains("[  SKIPPED ]") && !output.contains("[  PASSED  ] 1")) GTEST_SKIP() << output.toStdString();
}
