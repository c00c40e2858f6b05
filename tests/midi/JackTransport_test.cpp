// The transport on a real MIDI server: the editor's ports joined over JACK to
// the simulated instrument running as its own process (zeru5-sim). Skipped,
// saying why, where no JACK server can be reached; scripts/with-jack.sh
// starts one for the duration of a command. Each case first makes sure the
// server still answers, and a server that died is replaced (JackServer).

#include "TransportFixture.h"

#include "midi/KLR_MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MidiSetup.h"
#include "midi/ui/RtMidiClient.h"
#include "model/Declaration_Module.h"
#include "model/Zud_2_Module.h"
#include "sim/ZeruSim.h"
#include "support/ChildCase.h"
#include "support/JackServer.h"

#include <QProcess>
#include <QRegularExpression>

#include <signal.h>

using namespace MIDI_Module;

namespace {
quint32 fnv1a(const QByteArray& b) {
    quint32 h = 2166136261u;
    for (char c : b) h = (h ^ quint8(c)) * 16777619u;
    return h;
}

}  // namespace

class JackTransportTest : public TransportTest {
protected:
    void SetUp() override {
        TransportTest::SetUp();
        MidiPorts::setOutput(nullptr);
        QString why;
        bool expected = false;
        if (!JackServer::ensureRunning(&why, &expected)) {
            if (expected) FAIL() << why.toStdString();
            GTEST_SKIP() << why.toStdString();
        }
        Zud_2_Module::Load_D12_Parameters();
        midiPorts = MidiPorts::clientSource.install(jackClients);
        name = QStringLiteral("sim%1").arg(QCoreApplication::applicationPid());
        joinEditor();
    }
    virtual void joinEditor() {
        startSim({name});
        connectEditor();
    }
    void TearDown() override {
        MIDI_OSX_Module::KillMIDI_OSX();
        stopSim();
        midiPorts.release();
        TransportTest::TearDown();
    }

    void startSim(const QStringList& arguments) {
        const QStringList clients = arguments.value(0) == QStringLiteral("--a2j")
                                        ? QStringList{QStringLiteral("a2j")}
                                        : QStringList{arguments.value(0) + "-in", arguments.value(0) + "-out"};
        QStringList listed;
        ASSERT_TRUE(namesFree(clients, &listed))
            << "a simulator that ended still holds " << clients.join(", ").toStdString()
            << " (listed: " << listed.join(", ").toStdString() << ")" << JackServer::sharedNote().toStdString();
        sim = std::make_unique<QProcess>();
        sim->setProcessChannelMode(QProcess::SeparateChannels);
        sim->start(QCoreApplication::applicationDirPath() + "/zeru5-sim", arguments);
        ASSERT_TRUE(sim->waitForStarted(kHangGuardMs)) << "zeru5-sim did not start";
        ASSERT_TRUE(waitForLine("READY", 40000))
            << sim->readAllStandardError().toStdString() << JackServer::sharedNote().toStdString();
    }
    // The clients of a simulator that ended may stay on the server for a
    // while after its process has gone, on a loaded machine even when it
    // quit as asked: wait until no port of those clients is listed. The look is a client of its own, and a JACK server
    // waits for every client each cycle, so it lasts only as long as the
    // wait; one that did not open (the server line busy) is made again.
    // *listed: what the last look found, for the message when the wait fails.
    bool namesFree(const QStringList& clients, QStringList* listed) {
        std::unique_ptr<MidiClient> lister;
        const auto held = [&] {
            if (!lister || !lister->isOpen()) lister = RtMidiPorts::makeClient(RtMidiPorts::Api::Jack);
            if (!lister->isOpen()) return true;
            *listed = lister->sourceNames() + lister->destinationNames();
            return std::any_of(listed->begin(), listed->end(), [&](const QString& port) {
                return std::any_of(clients.begin(), clients.end(),
                                   [&](const QString& client) { return port.startsWith(client + ':'); });
            });
        };
        return waitFor([&] { return !held(); });
    }
    void stopSim() {
        if (!sim) return;
        sim->write("QUIT\n");
        if (!sim->waitForFinished(3000)) {
            sim->kill();
            sim->waitForFinished(3000);
        }
        sim.reset();
    }
    void connectEditor() {
        log.settings = [this](const QString& rw) {
            if (rw != "R") return;
            MidiTransport::state().MIDI_OUT_STRING = name + "-in:port";
            MidiTransport::state().MIDI_IN_STRING = name + "-out:port";
        };
        MIDI_OSX_Module::Initialize_MIDI_OSX();
        ASSERT_GE(MidiTransport::state().MIDI_OUT_NUMBER, 0)
            << "simulator input not listed: " << MidiTransport::state().MIDIPORT_OUT_NAME.join(", ").toStdString();
        ASSERT_GE(MidiTransport::state().MIDI_IN_NUMBER, 0)
            << "simulator output not listed: " << MidiTransport::state().MIDIPORT_IN_NAME.join(", ").toStdString();
        ASSERT_TRUE(MidiPorts::hasOutput());
        ASSERT_TRUE(MIDI_OSX_Module::state().MIDIOSXPortIN);
        // A new connection carries data from the server's next cycles on: wait
        // until a harmless active-sensing byte gets through before the test.
        bool live = false;
        for (const QDeadlineTimer until(kHangGuardMs); !until.hasExpired() && !live;) {
            MidiPorts::output().send(QByteArray(1, char(0xFE)));
            live = waitForLine("RX FE", kRetryMs);
        }
        ASSERT_TRUE(live) << "the connection to the simulator carries nothing";
        seen.clear();
    }
    // Reads the simulator's report lines until one equals (or starts with) what is wanted.
    bool waitForLine(const QString& wanted, int ms = kHangGuardMs) {
        return waitFor(
            [&] {
                sim->waitForReadyRead(5);
                while (sim->canReadLine()) {
                    const QString line = QString::fromLatin1(sim->readLine()).trimmed();
                    seen << line;
                    if (line.startsWith(wanted)) return true;
                }
                return false;
            },
            ms);
    }
    void command(const QByteArray& text) { sim->write(text + "\n"); }

    JackServer::Clients jackClients;
    Registration midiPorts;
    QString name;
    std::unique_ptr<QProcess> sim;
    QStringList seen;
};

TEST_F(JackTransportTest, ParameterChangeReachesTheInstrumentAsFourControlChanges) {
    // Switching 230 on switches 228 off first, each as its own NRPN.
    ModuleNew::SendParamChange(ModuleNew::kCallControl, 230, 12, 230, 1);
    ASSERT_TRUE(waitForLine("RX B0 26 01")) << seen.join("\n").toStdString();
    EXPECT_EQ(seen.filter("RX B0"), (QStringList{"RX B0 63 01", "RX B0 62 64", "RX B0 06 00", "RX B0 26 00",
                                                 "RX B0 63 01", "RX B0 62 66", "RX B0 06 00", "RX B0 26 01"}));
}

TEST_F(JackTransportTest, DumpCutInThreeByteChunksArrivesWholeAndUnchanged) {
    const QByteArray dump = ZeruSim().programDump(5, 9);
    ASSERT_EQ(dump.size(), 4695);
    ASSERT_EQ(sysexChunks(dump).size(), 1565);
    Send_sysex(dump);
    Send_sysex(dump);  // two in a row: the second waits for room, never cut or dropped
    const QString expected = QStringLiteral("RX SYSEX 4695 %1 WHOLE").arg(fnv1a(dump));
    ASSERT_TRUE(waitForLine("RX SYSEX")) << seen.join("\n").toStdString();
    ASSERT_TRUE(waitForLine("RX SYSEX")) << seen.join("\n").toStdString();
    EXPECT_EQ(seen.filter("RX SYSEX"), (QStringList{expected, expected}));
}

TEST_F(JackTransportTest, OperatingSystemUpdateArrivesAsWholeMessages) {
    // An update file is SysEx messages back to back, sent as one byte string.
    QByteArray update;
    QStringList expected;
    for (int m = 0; m < 3; ++m) {
        QByteArray message(300, char(m + 1));
        message[0] = char(0xF0);
        message[299] = char(0xF7);
        update += message;
        expected << QStringLiteral("RX SYSEX 300 %1 WHOLE").arg(fnv1a(message));
    }
    bool done = false;
    Send_sysex_os(update, [&] { done = true; });
    ASSERT_TRUE(waitFor([&] { return done; }));
    for (int m = 0; m < 3; ++m) ASSERT_TRUE(waitForLine("RX SYSEX")) << seen.join("\n").toStdString();
    EXPECT_EQ(seen.filter("RX SYSEX"), expected);
}

TEST_F(JackTransportTest, ProgramRequestComesBackAsADumpThatLandsInTheEditBuffer) {
    using namespace Declaration_Module;
    EVL_EDIT = std::make_shared<QRN_program>();
    EVL_EDIT->SetData(QByteArray(QRN_program::BlockSize, '\0'));
    TX5_PROG[2][3] = std::make_shared<QRN_program>();
    Send_sysex(QByteArray::fromHex("F00135050203F7"));
    ASSERT_TRUE(waitFor([&] { return TX5_PROG[2][3]->Data == ZeruSim::defaultProgram(2, 3); }, kHangGuardMs))
        << seen.join("\n").toStdString();
    EXPECT_EQ(EVL_EDIT->Data, ZeruSim::defaultProgram(2, 3));
    EXPECT_EQ(TX5_PROG[2][3]->Data, ZeruSim::defaultProgram(2, 3));
}

TEST_F(JackTransportTest, BurstOfNrpnsIsAppliedInOrderWithNoneLost) {
    // NRPN n (1-952) is voice parameter n here; 0 names none and shows nothing.
    const PlainCatalogue plain;
    const std::vector<std::pair<int, int>>& applied = log.voices;
    constexpr int kCount = 2000;
    command("BURST " + QByteArray::number(kCount));
    std::vector<std::pair<int, int>> expected;
    for (int i = 0; i < kCount; ++i)
        if (i % 200 != 0) expected.emplace_back(i % 200, i % 128);
    const bool all = waitFor([&] { return applied.size() >= expected.size(); });
    size_t firstDifference = 0;
    while (firstDifference < std::min(applied.size(), expected.size()) &&
           applied[firstDifference] == expected[firstDifference])
        ++firstDifference;
    ASSERT_TRUE(all) << applied.size() << " applied; first difference at " << firstDifference
                     << "; sim: " << sim->readAllStandardError().toStdString();
    EXPECT_EQ(applied, expected);
}

// A SysEx the instrument left open ends at the next status byte, as MIDI has
// it: a knob turned after it reaches the editor.
TEST_F(JackTransportTest, AKnobTurnedAfterAnUnfinishedSysexIsApplied) {
    const PlainCatalogue plain;
    command("SEND F0 30 31");
    ASSERT_TRUE(waitForLine("DONE SEND"));  // the simulator reads one command at a time
    command("NRPN 5 7");
    ASSERT_TRUE(waitFor([&] { return !log.voices.empty(); })) << "the knob never reached the editor";
    EXPECT_EQ(log.voices, (std::vector<std::pair<int, int>>{{5, 7}}));
}

TEST_F(JackTransportTest, ResetFindsTheInstrumentAgainAfterItWentAway) {
    stopSim();
    Send_CC(0xB0, 7, 1);  // nowhere to go; nothing breaks
    QCoreApplication::processEvents();
    startSim({name});
    MIDI_OSX_Module::KillMIDI_OSX();
    connectEditor();
    Send_CC(0xB0, 7, 2);
    ASSERT_TRUE(waitForLine("RX B0 07 02")) << seen.join("\n").toStdString();
}

// What a bank transfer asks before each program: the output says so once
// the instrument's port has left the server.
TEST_F(JackTransportTest, TheOutputTellsWhenTheInstrumentsPortHasGone) {
    EXPECT_TRUE(MidiPorts::output().connected());
    stopSim();
    EXPECT_TRUE(waitFor([] { return !MidiPorts::output().connected(); }, kHangGuardMs));
}

// The editor is one client of the server whatever it opens and lets go:
// a reset lets go of its ports and opens them again on that client, while
// the simulator's clients come and go beside it (each tenth round it quits
// as the editor lets go and opens, then starts again). Every reset finds the
// instrument and reaches it.
TEST_F(JackTransportTest, ResetsKeepOneClientAndEachFindsTheInstrument) {
    const QStringList one{RtMidiPorts::ownClientName()};
    EXPECT_EQ(JackServer::editorClients(), one);
    for (int round = 1; round <= 200; ++round) {
        SCOPED_TRACE(round);
        const bool simRestarts = round % 10 == 0;
        if (simRestarts) command("QUIT");
        MIDI_OSX_Module::KillMIDI_OSX();
        if (simRestarts) {
            MIDI_OSX_Module::Initialize_MIDI_OSX();
            ASSERT_TRUE(sim->waitForFinished(kHangGuardMs)) << "the simulator did not quit";
            sim.reset();
            ASSERT_NO_FATAL_FAILURE(startSim({name}));
            MIDI_OSX_Module::KillMIDI_OSX();
        }
        ASSERT_NO_FATAL_FAILURE(connectEditor());
        if (round == 20) EXPECT_EQ(JackServer::editorClients(), one);
    }
    Send_CC(0xB0, 7, 3);
    EXPECT_TRUE(waitForLine("RX B0 07 03")) << seen.join("\n").toStdString();
    EXPECT_EQ(JackServer::editorClients(), one);
}

// A case that kills its server runs on a server of its own: the run's
// server is shared with the cases running beside it. It runs in a process of
// its own, with a /dev/shm of its own, started by the case below: what the
// killed server leaves in JACK's metadata database there goes with it.
constexpr char kOwnServerChild[] = "ZERU5_TEST_OWN_SERVER";
class JackOwnServerTest : public JackTransportTest {
protected:
    void SetUp() override {
        QString why;
        if (qgetenv(kOwnServerChild) != "1") GTEST_SKIP() << "started only by JackOwnServer.*";
        if (!qEnvironmentVariableIsSet("ZERU5_JACK_SERVER"))
            GTEST_SKIP() << "the server's command line is not known (run under scripts/with-jack.sh)";
        ASSERT_TRUE(JackServer::startOwn(&why)) << why.toStdString();
        JackTransportTest::SetUp();
    }
    void TearDown() override {
        JackTransportTest::TearDown();
        JackServer::endOwn();
    }
};

// The case's server dies between two cases. The output hears that its server
// has gone; the look every case takes first starts a fresh server, on which
// the next case joins the instrument and reaches it as on the first.
TEST_F(JackOwnServerTest, AServerThatDiedIsReplacedBeforeTheNextCase) {
    const qint64 server = JackServer::pid();
    ASSERT_GT(server, 0);
    ASSERT_NE(server, qEnvironmentVariable("ZERU5_JACK_PID").toLongLong());
    ASSERT_EQ(kill(pid_t(server), SIGKILL), 0);
    EXPECT_TRUE(waitFor([] { return !MidiPorts::output().connected(); }, kHangGuardMs));

    // The end of this case and the start of the next, as far as the server goes.
    MIDI_OSX_Module::KillMIDI_OSX();
    stopSim();
    QString why;
    bool expected = false;
    ASSERT_TRUE(JackServer::ensureRunning(&why, &expected)) << why.toStdString();
    EXPECT_NE(JackServer::pid(), server);
    joinEditor();
    Send_CC(0xB0, 7, 3);
    ASSERT_TRUE(waitForLine("RX B0 07 03")) << seen.join("\n").toStdString();
}

TEST(JackOwnServer, AServerThatDiedIsReplacedBeforeTheNextCase) {
    if (!qEnvironmentVariableIsSet("ZERU5_JACK_SERVER"))
        GTEST_SKIP() << "the server's command line is not known (run under scripts/with-jack.sh)";
    // Far beyond what the case needs: a guard against a hang only.
    runChildCase(kOwnServerChild, QStringLiteral("1"), "JackOwnServerTest.AServerThatDiedIsReplacedBeforeTheNextCase",
                 240000, ChildShm::Own);
}

// The instrument shown as a JACK server shows a USB device: through the ALSA
// bridge, both ports in one client, the device's run-time number in brackets.
class JackPortSearchTest : public JackTransportTest {
protected:
    void joinEditor() override {
        startSim({QStringLiteral("--a2j")});
        log.settings = [](const QString&) {};  // nothing saved: nothing joined
        MIDI_OSX_Module::Initialize_MIDI_OSX();
        ASSERT_FALSE(MidiPorts::hasOutput());
    }
};

TEST_F(JackPortSearchTest, FindsTheInstrumentBehindTheAlsaBridgeAndHearsItAnswerThePoll) {
    const QString source = QStringLiteral("a2j:ZERU 5 (capture): ZERU 5 MIDI 1");
    const QString destination = QStringLiteral("a2j:ZERU 5 (playback): ZERU 5 MIDI 1");

    ASSERT_TRUE(MidiSetup::searchPorts()) << MidiTransport::state().MIDIPORT_OUT_NAME.join(", ").toStdString();
    EXPECT_EQ(MidiTransport::state().MIDIPORT_IN_NAME.value(MidiTransport::state().MIDI_IN_NUMBER + 1), source);
    EXPECT_EQ(MidiTransport::state().MIDIPORT_OUT_NAME.value(MidiTransport::state().MIDI_OUT_NUMBER + 1), destination);
    ASSERT_TRUE(MidiPorts::hasOutput());
    ASSERT_TRUE(MIDI_OSX_Module::state().MIDIOSXPortIN);

    // The search polls at once; a new JACK connection may miss the first
    // cycles, so the test polls again (as the window's Poll button does).
    // The identity reply shows the instrument's OS version on the set-up
    // window's status line (logged as "status <version>").
    const auto answered = [&] {
        return std::any_of(log.lines.begin(), log.lines.end(),
                           [](const QString& l) { return l.startsWith(QStringLiteral("status ")); });
    };
    for (const QDeadlineTimer until(kHangGuardMs); !until.hasExpired() && !answered();) {
        waitFor(answered, kRetryMs);
        if (!answered()) Poll();
    }
    EXPECT_TRUE(answered()) << log.lines.join("\n").toStdString();
}

// What the editor's input port hands on, heard at the port itself, from a
// writer that makes JACK lose events: the simulator as the ALSA bridge,
// which writes cycle by cycle (CYCLES).
class JackInputLossTest : public JackTransportTest {
protected:
    void joinEditor() override {
        startSim({QStringLiteral("--a2j")});
        client = JackServer::Clients().makeClient();
        ASSERT_TRUE(client->isOpen());
        input = client->openSource(QStringLiteral("a2j:ZERU 5 (capture): ZERU 5 MIDI 1"),
                                   [this](const QByteArray& message) { heard << message; });
        ASSERT_TRUE(input) << client->sourceNames().join(", ").toStdString();
        // A new connection carries data from the server's next cycles on.
        bool live = false;
        for (const QDeadlineTimer until(kHangGuardMs); !until.hasExpired() && !live;) {
            command("SEND FE");
            ASSERT_TRUE(waitForLine("DONE SEND"));  // the simulator reads one command at a time
            live = waitFor([&] { return heard.contains(hex("FE")); }, kRetryMs);
        }
        ASSERT_TRUE(live) << "the bridge's port carries nothing to the editor's input";
    }
    void TearDown() override {
        input.reset();
        client.reset();
        JackTransportTest::TearDown();
    }
    // What the input handed on, active sensing left out.
    QList<QByteArray> messages() const {
        QList<QByteArray> all = heard;
        all.removeAll(hex("FE"));
        return all;
    }

    std::unique_ptr<MidiClient> client;
    std::unique_ptr<MidiInput> input;
    QList<QByteArray> heard;
};

// JACK counts the events it lost for a whole cycle and says not where: a
// SysEx with a part in a cycle that lost one is dropped, wherever in the
// cycle the loss was, and what follows it goes on.
TEST_F(JackInputLossTest, ASysexStartedInACycleThatLostAnEventIsDropped) {
    const QByteArray control = hex("B00705"), whole = hex("F07D0102F7");
    // The last: a cycle in the middle of the SysEx that lost an event and took none.
    for (const char* cycles :
         {"CYCLES F00102 LOSE 03F7", "CYCLES F00102 LOSE NEXT 03F7", "CYCLES F00102 NEXT LOSE NEXT 03F7"}) {
        SCOPED_TRACE(cycles);
        heard.clear();
        for (const QByteArray& next :
             {QByteArray(cycles), QByteArray("SEND B0 07 05"), QByteArray("SEND F0 7D 01 02 F7")}) {
            command(next);
            ASSERT_TRUE(waitForLine(QString::fromLatin1("DONE " + next.left(next.indexOf(' ')))));
        }
        ASSERT_TRUE(waitFor([&] { return messages().contains(whole); })) << ::testing::PrintToString(messages());
        EXPECT_FALSE(messages().contains(hex("F0010203F7"))) << "the SysEx that lost a part was handed on";
        EXPECT_EQ(messages(), (QList<QByteArray>{control, whole}));
    }
}

TEST(JackNamesTest, ShownNamesCarryNoRunTimeNumbers) {
    EXPECT_EQ(RtMidiPorts::stableName("ZERU 5:ZERU 5 MIDI 1 24:0"), "ZERU 5:ZERU 5 MIDI 1");
    EXPECT_EQ(RtMidiPorts::stableName("zeru5-sim-in:port"), "zeru5-sim-in:port");
    EXPECT_EQ(RtMidiPorts::stableName("Midi Through:Midi Through Port-0 14:0"), "Midi Through:Midi Through Port-0");
    EXPECT_EQ(RtMidiPorts::stableName("lonely"), ":lonely");
    EXPECT_EQ(RtMidiPorts::stableName("a2j:ZERU 5 [24] (capture): ZERU 5 MIDI 1"),
              "a2j:ZERU 5 (capture): ZERU 5 MIDI 1");
    EXPECT_EQ(RtMidiPorts::stableName("a2j:Synth [7] Out [3] (playback): Out"), "a2j:Synth [7] Out (playback): Out");
}
