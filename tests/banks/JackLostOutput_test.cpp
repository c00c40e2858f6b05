// A write series into an instrument that goes away, and knobs turned around
// a freeze of the server, on a real MIDI server:
// the editor started as main starts it, its own port search joining it over
// JACK to the simulated instrument (zeru5-sim, a process of its own, shown as
// JACK shows the USB instrument). Each case runs on a JACK server of its own,
// since one of them stops it; that one runs in a process of its own too, as
// the ports of a stopped server are still being let go when the case ends,
// and a process's JACK library serves one server at a time. Skipped, saying
// why, where no JACK server can be started (run under scripts/with-jack.sh).

#include "ManagerInitialize.h"
#include "WiredEditor.h"

#include "banks/BankClass.h"
#include "banks/ui/writesnd.h"
#include "library/ui/WinPrgSend.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MidiBytes.h"
#include "midi/Program_Module.h"
#include "midi/ZZZZZ.h"
#include "midi/ui/RtMidiClient.h"
#include "model/EditRoad.h"
#include "model/Zud_2_Module.h"
#include "support/ChildCase.h"
#include "support/HeardNrpns.h"
#include "support/JackServer.h"
#include "widgets/ui/List_BoxClass.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace {

constexpr char kLostOutputChild[] = "ZERU5_TEST_LOST_OUTPUT";
// Far beyond what the case needs: only a hang meets it.
constexpr int kLostOutputDeadlineMs = 240000;

// A program dump as the instrument reports it: "RX SYSEX <length> <hash> WHOLE".
QString reported(const QByteArray& dump) {
    return QStringLiteral("RX SYSEX %1 %2 WHOLE").arg(dump.size()).arg(ZeruSim::messageDigest(dump));
}

enum class Loss { PortRemoved, ServerStopped, ServerFrozen };

// Made before the editor: the server and the instrument are there when MIDI
// opens, and the editor's clients are JACK clients.
struct JackInstrument {
    JackServer::Own server;
    JackServer::Clients jack;
    Registration ports;
    std::unique_ptr<QProcess> sim;
    QStringList dumpsArrived;  // as the instrument reported them
    QStringList sysexArrived;  // every SysEx, as reported
    // Every NRPN, as (number, value), gathered from the control changes reported.
    HeardNrpns nrpnsArrived;
    QString trouble;

    void start() {
        ports = MidiPorts::clientSource.install(jack);
        sim = std::make_unique<QProcess>();
        sim->start(QCoreApplication::applicationDirPath() + "/zeru5-sim", {QStringLiteral("--a2j")});
        if (!sim->waitForStarted(kHangGuardMs)) {
            trouble = QStringLiteral("zeru5-sim did not start");
            return;
        }
        QDeadlineTimer deadline(kHangGuardMs);
        while (!deadline.hasExpired()) {
            sim->waitForReadyRead(50);
            if (sim->canReadLine() && sim->readLine().startsWith("READY")) return;
        }
        trouble =
            QStringLiteral("zeru5-sim never got its ports: ") + QString::fromLocal8Bit(sim->readAllStandardError());
    }

    // The server freezes once `took` says the editor vouched for the program
    // it waits for (the mirror took it): the next one goes into the frozen
    // server's buffer. Looked at on every turn of the event loop,
    // where the editor vouches for what it sent; the dumps that arrive are
    // noted as ever.
    void freezeOnceTheMirrorTook(std::function<bool()> took) {
        loseOutputAfter(std::numeric_limits<int>::max(), Loss::ServerFrozen);
        auto* look = new QTimer(sim.get());
        QObject::connect(look, &QTimer::timeout, look, [this, look, took = std::move(took)] {
            if (!took()) return;
            look->stop();
            server.freeze();
        });
        look->start(0);
    }

    // Once `after` program dumps have arrived, the instrument's port or the
    // whole server goes, and this returns only when the editor's output says
    // it reaches nothing, so that no pacing tick can come in between.
    void loseOutputAfter(int after, Loss how) {
        QObject::connect(sim.get(), &QProcess::readyReadStandardOutput, sim.get(), [this, after, how] {
            while (sim->canReadLine()) {
                const QString line = QString::fromLatin1(sim->readLine()).trimmed();
                if (line.startsWith(QStringLiteral("RX SYSEX "))) sysexArrived << line;
                nrpnsArrived.hear(line);
                if (!line.startsWith(QStringLiteral("RX SYSEX 4695 "))) continue;
                dumpsArrived << line;
                if (dumpsArrived.size() != after) continue;
                if (how == Loss::ServerFrozen) {
                    // Alive and silent: the output says for a while that it
                    // still reaches the instrument.
                    server.freeze();
                    continue;
                }
                if (how == Loss::PortRemoved) {
                    sim->write("UNPLUG\n");
                    sim->waitForBytesWritten(kHangGuardMs);  // the event loop, which would write it, waits below
                } else {
                    server.stop();
                }
                const QDeadlineTimer deadline(kHangGuardMs);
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

// After a freeze: the server runs again, and everything the editor had
// handed to it reaches the instrument before a probe sent after the thaw.
void thawAndSettle(JackInstrument& rig) {
    rig.server.thaw();
    ASSERT_TRUE(waitFor([] { return MidiPorts::outputConnected(); })) << "the output never came back";
    const QByteArray probe = QByteArray::fromHex("F07E7F0601F7");
    MIDI_Module::Send_sysex(probe);
    const QString seenProbe = QStringLiteral("RX SYSEX %1 ").arg(probe.size());
    ASSERT_TRUE(waitFor([&] {
        return std::any_of(rig.sysexArrived.begin(), rig.sysexArrived.end(),
                           [&](const QString& l) { return l.startsWith(seenProbe); });
    })) << "the probe never arrived";
}

// "U-A 01-07" for the first n slots of bank.
QString firstSlots(int bank, int n) {
    QString text = Declaration_Module::FormatPrg(bank, 0);
    if (n > 1) text += QStringLiteral("-%1").arg(n, 2, 10, QLatin1Char('0'));
    return text;
}

// Checks what the transfer told once `arrived` program dumps reached the
// instrument, and returns how many it told as reached. The instrument's
// port gone: the server ran on, so every one that arrived was vouched for.
// A stopped server: the last one arrived, and whether the editor saw the
// server's cycles after it before the server went is a race; either text is
// true, and the mirror follows it.
int toldOf(const QStringList& asked, int bank, int arrived, Loss how) {
    const QStringList told = asked.filter(QStringLiteral("transfer stopped"));
    const QStringList lastUnsure{
        WiredEditor::toldLost(firstSlots(bank, arrived - 1), Declaration_Module::FormatPrg(bank, arrived - 1))};
    if (how == Loss::ServerStopped && told == lastUnsure) return arrived - 1;
    EXPECT_EQ(told, QStringList{WiredEditor::toldLost(firstSlots(bank, arrived))});
    return arrived;
}

// What a transfer tells when the server froze once the editor vouched for
// its fifth program: the sixth went into the frozen server's buffer and may have
// reached the instrument (it comes out at the thaw, unless the server drops
// it in the cycle it resumes with).
QStringList toldFrozenAfterFive(int bank) {
    return {WiredEditor::toldLost(firstSlots(bank, 5), Declaration_Module::FormatPrg(bank, 5))};
}

struct JackEditor : JackInstrument, StartedEditor {
    JackEditor()
        : StartedEditor([this](const TempFolders& folders) {
              provideBasicProgram(folders);
              if (server.running()) start();
          }) {}
};

// The editor's port search joined it to the instrument; false when the
// case was skipped (no JACK server here) or failed.
bool joined(JackEditor& rig) {
    [&] {
        if (!rig.server.running()) {
            if (rig.server.expected()) FAIL() << rig.server.why().toStdString();
            GTEST_SKIP() << rig.server.why().toStdString();
        }
        ASSERT_TRUE(rig.trouble.isEmpty()) << rig.trouble.toStdString();
        ASSERT_TRUE(waitFor([] { return MidiPorts::outputConnected(); }))
            << "the port search did not join the instrument";
    }();
    return !::testing::Test::HasFailure() && !::testing::Test::IsSkipped();
}

void initializeTwelveAndLoseTheOutputAfterFive(Loss how) {
    JackEditor rig;
    if (!joined(rig)) return;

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
    if (how == Loss::ServerFrozen) {
        WinPrgSend_supportModule::TimerSpoolPeriod = 1;  // the shortest period
        // The spooler stores its copies at the end: its sixth row, written
        // once the fifth left, says the editor vouched for five.
        rig.freezeOnceTheMirrorTook([] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* spool = qobject_cast<WinPrgSend*>(w)) return spool->spool().LB.size() >= 6;
            return false;
        });
    } else {
        rig.loseOutputAfter(5, how);
    }
    initializeFromTheBankManager(rig, bank, 12);
    if (how == Loss::ServerFrozen) thawAndSettle(rig);

    EXPECT_TRUE(rig.trouble.isEmpty()) << rig.trouble.toStdString();
    // A frozen server takes what fits in its ring before the editor can
    // tell; a transfer hands on one program at a time, each once the one
    // before has surely left the ring.
    const int got = how == Loss::ServerFrozen ? int(rig.dumpsArrived.size()) : 5;
    EXPECT_GE(got, 5);
    EXPECT_LE(got, 6) << "the sixth went into the frozen server's buffer, and nothing after it";
    QRN_program basic;
    basic.SetData(basicProgramBlock());
    QStringList expected;
    for (int p = 0; p < got; ++p) expected << reported(ZZZZZ::Format_Z5_program(basic, bank, p));
    EXPECT_EQ(rig.dumpsArrived, expected) << "the instrument holds the first ones";
    const int told = how == Loss::ServerFrozen ? 5 : toldOf(rig.prompt->asked, bank, got, how);
    if (how == Loss::ServerFrozen)
        EXPECT_EQ(rig.prompt->asked.filter(QStringLiteral("transfer stopped")), toldFrozenAfterFive(bank));
    saveAndReadBackMirror(rig.folders);
    for (int p = 0; p < 16; ++p)
        EXPECT_EQ(seen(Declaration_Module::TX5_PROG[bank][size_t(p)]), seen(p < told ? basic.Data : held[size_t(p)]))
            << "slot " << p;
}

// Transmit Bank of sixteen programs into U-2, the server frozen after the
// fifth has arrived.
void transmitAndFreezeAfterFive() {
    JackEditor rig;
    if (!joined(rig)) return;
    constexpr int bank = 1;  // U-2
    std::array<QByteArray, 16> held, fresh;
    auto job = std::make_shared<BankClass>(bank);
    for (int p = 0; p < 16; ++p) {
        Declaration_Module::TX5_PROG[bank][size_t(p)]->SetData(ZeruSim::defaultProgram(20, p));
        Declaration_Module::TX5_PROG[bank][size_t(p)]->SetNameA(QStringLiteral("Held %1").arg(p));
        held[size_t(p)] = Declaration_Module::TX5_PROG[bank][size_t(p)]->Data;
        job->PRG[size_t(p)]->SetData(ZeruSim::defaultProgram(21, p));
        job->PRG[size_t(p)]->SetNameA(QStringLiteral("Sent %1").arg(p));
        fresh[size_t(p)] = job->PRG[size_t(p)]->Data;
    }
    WinPrgSend_supportModule::TimerSpoolPeriod = 1;
    Transmit_Support::P5_Bank[bank] = job;
    rig.freezeOnceTheMirrorTook([&] { return Declaration_Module::TX5_PROG[bank][4]->Data != held[4]; });

    job->Send_Bank(bank, true);
    ASSERT_TRUE(waitFor([&] { return !rig.prompt->asked.filter("transfer stopped").isEmpty(); }, 60000));
    thawAndSettle(rig);

    const int got = int(rig.dumpsArrived.size());
    EXPECT_GE(got, 5);
    EXPECT_LE(got, 6) << "the sixth went into the frozen server's buffer, and nothing after it";
    constexpr int told = 5;
    EXPECT_EQ(rig.prompt->asked.filter(QStringLiteral("transfer stopped")), toldFrozenAfterFive(bank));
    saveAndReadBackMirror(rig.folders);
    for (int p = 0; p < 16; ++p)
        EXPECT_EQ(seen(Declaration_Module::TX5_PROG[bank][size_t(p)]),
                  seen(p < told ? fresh[size_t(p)] : held[size_t(p)]))
            << "slot " << p;
}

// Edit > Write Program, OK pressed just after the server froze: the dump
// went into the server's buffer, which a frozen server does not empty, so
// the write may have reached the instrument and says so, and the mirror
// keeps what it held.
void writeProgramDuringAFreeze() {
    JackEditor rig;
    if (!joined(rig)) return;
    constexpr int bank = 2, slot = 4;  // U-3 05
    Declaration_Module::TX5_PROG[bank][slot]->SetNameA(QStringLiteral("Held There"));
    const QByteArray held = Declaration_Module::TX5_PROG[bank][slot]->Data;
    Program_Module::Cur_SBn = bank;
    Program_Module::Cur_SPr = slot;
    rig.loseOutputAfter(std::numeric_limits<int>::max(), Loss::ServerFrozen);  // only listens: the case freezes
    StartedEditor::choose(*rig.window, QStringLiteral("EditWriteProgram"));
    ASSERT_TRUE(waitFor([] { return writeWindow.find() && writeWindow.find()->isVisible(); }));
    writesnd* w = writeWindow.find();
    w->WriteProg->Combo_BNK->setListIndex(bank);
    w->WriteProg->Combo_PRG->setListIndex(slot);
    rig.server.freeze();
    w->oks->click();
    const QString written = reported(ZZZZZ::Format_Z5_program(*Declaration_Module::EVL_EDIT, bank, slot));
    const auto told = [&] { return rig.prompt->asked.filter(QStringLiteral("written")); };
    ASSERT_TRUE(waitFor([&] { return !told().isEmpty(); }, 60000));
    EXPECT_EQ(told(), QStringList{QStringLiteral("The MIDI output lost its connection or its MIDI server: "
                                                 "program U-3 05 may have been written.\n"
                                                 "The bank mirror keeps what it held for it.")});
    EXPECT_EQ(seen(Declaration_Module::TX5_PROG[bank][slot]), seen(held));
    thawAndSettle(rig);
    // The server passes it on when it runs again, unless it drops it in the
    // cycle it resumes with.
    EXPECT_LE(rig.dumpsArrived.size(), 1);
    if (!rig.dumpsArrived.isEmpty()) EXPECT_EQ(rig.dumpsArrived.first(), written);
    EXPECT_EQ(seen(Declaration_Module::TX5_PROG[bank][slot]), seen(held));
}

// Knobs turned around a freeze: one in the first moments (before the editor
// can tell: it goes into the server's buffer), two once the output says it
// reaches nothing, and one at once after the thaw. Each knob's values reach
// the instrument in the order they were made, the last ones included.
void knobsAroundAFreeze() {
    JackEditor rig;
    if (!joined(rig)) return;
    rig.loseOutputAfter(std::numeric_limits<int>::max(), Loss::ServerFrozen);  // only listens: the case freezes
    constexpr int slew = 77, frequency = 63;
    std::map<int, std::vector<int>> made;  // by NRPN number
    const auto turn = [&made](int index, int value) {
        EditRoad::write(index, value);
        made[Zud_2_Module::ParV[size_t(index)].NRPN()].push_back(Zud_2_Module::face(index).xValue);
    };
    turn(slew, 10);
    ASSERT_TRUE(waitFor([&] { return rig.nrpnsArrived.all.size() == 1; }));

    rig.server.freeze();
    const quint64 mark = MidiTransport::sendMark();
    turn(slew, 20);
    ASSERT_TRUE(waitFor([] { return !MidiTransport::outputReaches(); })) << "the freeze was never seen";
    turn(slew, 30);
    turn(frequency, 40);
    // The freeze lasts until the editor gave up waiting for the server to
    // vouch for the first turn: it may have left.
    const std::optional<SendFate> fate = fateFrom(mark, kHangGuardMs);
    ASSERT_TRUE(fate.has_value());
    EXPECT_EQ(fate, SendFate::MayHaveLeft);
    rig.server.thaw();
    turn(frequency, 50);
    // Once something reached the instrument after the thaw the server runs,
    // and the output says so.
    ASSERT_TRUE(waitFor([&] { return rig.nrpnsArrived.all.size() >= 2; }));
    EXPECT_TRUE(MidiTransport::outputReaches()) << "the server runs, and the output says it is stalled";

    EXPECT_TRUE(waitFor([&] { return rig.nrpnsArrived.endAs(made); }, 30000))
        << "the instrument does not hold what the panel shows";
    EXPECT_EQ(rig.nrpnsArrived.outOfOrder(made), "");
}

// Runs the case named in kLostOutputChild in a process of its own.
void runChild(const char* value, const char* test) {
    runChildCase(kLostOutputChild, QString::fromLatin1(value), test, kLostOutputDeadlineMs, ChildShm::Own);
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
    runChild("server-stopped", "JackLostOutputChild.AnInitializeStopsWhereTheServerStopped");
}

// Run in a process of its own by the case below.
TEST(JackLostOutputChild, AnInitializeStopsWhereTheServerFroze) {
    if (qgetenv(kLostOutputChild) != "initialize-frozen") GTEST_SKIP() << "started only by JackLostOutput.*";
    initializeTwelveAndLoseTheOutputAfterFive(Loss::ServerFrozen);
}

TEST(JackLostOutput, AnInitializeOnAFrozenServerNamesWhatTheInstrumentHoldsOnceItRunsAgain) {
    runChild("initialize-frozen", "JackLostOutputChild.AnInitializeStopsWhereTheServerFroze");
}

// Run in a process of its own by the case below.
TEST(JackLostOutputChild, ATransmitStopsWhereTheServerFroze) {
    if (qgetenv(kLostOutputChild) != "transmit-frozen") GTEST_SKIP() << "started only by JackLostOutput.*";
    transmitAndFreezeAfterFive();
}

TEST(JackLostOutput, ATransmitOnAFrozenServerNamesWhatTheInstrumentHoldsOnceItRunsAgain) {
    runChild("transmit-frozen", "JackLostOutputChild.ATransmitStopsWhereTheServerFroze");
}

// Run in a process of its own by the case below.
TEST(JackLostOutputChild, AWriteOnAFrozenServer) {
    if (qgetenv(kLostOutputChild) != "write-frozen") GTEST_SKIP() << "started only by JackLostOutput.*";
    writeProgramDuringAFreeze();
}

TEST(JackLostOutput, AWriteDuringAFreezeMayHaveBeenWritten) {
    runChild("write-frozen", "JackLostOutputChild.AWriteOnAFrozenServer");
}

// Run in a process of its own by the case below.
TEST(JackLostOutputChild, KnobsTurnedAroundAFreeze) {
    if (qgetenv(kLostOutputChild) != "knobs-frozen") GTEST_SKIP() << "started only by JackLostOutput.*";
    knobsAroundAFreeze();
}

TEST(JackLostOutput, KnobsTurnedAroundAFreezeEndAsThePanelShows) {
    runChild("knobs-frozen", "JackLostOutputChild.KnobsTurnedAroundAFreeze");
}
