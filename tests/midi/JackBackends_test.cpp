// Every command that needs an output, on each of the two back ends: the
// editor started as main starts it (the long-message back end chosen as
// main chooses it, by ZERU5_MIDI_BACKEND=pc), beside the simulated
// instrument on a real JACK server, shown as JACK shows the USB instrument
// (zeru5-sim --a2j), and a second simulator as the controller keyboard.
// One session per back end walks the table in order, as a musician would:
// the instrument is found by the editor's own port search, and the lamp
// row, which takes the instrument's port away, comes last. Skipped, saying
// why, where no JACK server can be reached (run under scripts/with-jack.sh).

#include "../banks/ManagerInitialize.h"
#include "../banks/WiredEditor.h"

#include "banks/ui/M_REC.h"
#include "banks/ui/M_TRN.h"
#include "banks/ui/PstLoader.h"
#include "banks/ui/writesnd.h"
#include "base/Declarations.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MidiTransport.h"
#include "midi/ZZZZZ.h"
#include "midi/ui/MIDI_IO.h"
#include "midi/ui/OnLineClass.h"
#include "midi/ui/RtMidiClient.h"
#include "support/JackServer.h"
#include "widgets/ui/List_BoxClass.h"

#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>

using namespace Declaration_Module;

// Named: the JACK test files are built as one unit.
namespace BackendTable {

// How the instrument reports a SysEx it received whole.
QString reported(const QByteArray& message) {
    return QStringLiteral("RX SYSEX %1 %2 WHOLE").arg(message.size()).arg(ZeruSim::messageDigest(message));
}
QByteArray programRequest(int bank, int program) {
    return Declarations::QHEAD + char(KLR_MIDI_Module::kRequestProgram) + char(bank) + char(program) + char(0xF7);
}
const QByteArray kEditBufferRequest = Declarations::QHEAD + char(KLR_MIDI_Module::kRequestEdit) + char(0xF7);
const QByteArray kIdentityRequest = QByteArray::fromHex("F07E7F0601F7");

// A block of its own for a slot, so that what arrives can be told from
// what was there.
QByteArray block(const QString& name, int seed) {
    QRN_program p;
    p.SetData(ZeruSim::defaultProgram(seed / 16 % 32, seed % 16));
    p.SetNameA(name);
    return p.Data;
}

// A zeru5-sim process and what it has reported.
struct SimProcess {
    std::unique_ptr<QProcess> process;
    QStringList heard;
    QString trouble;

    void start(const QStringList& arguments) {
        process = std::make_unique<QProcess>();
        process->start(QCoreApplication::applicationDirPath() + "/zeru5-sim", arguments);
        if (!process->waitForStarted(kHangGuardMs)) {
            trouble = QStringLiteral("zeru5-sim did not start");
            return;
        }
        if (!waitForLine(QStringLiteral("READY"), 40000))
            trouble = QStringLiteral("zeru5-sim never got its ports: ") +
                      QString::fromLocal8Bit(process->readAllStandardError()) + JackServer::sharedNote();
    }
    void read() {
        while (process && process->canReadLine()) heard << QString::fromLatin1(process->readLine()).trimmed();
    }
    // Reads what the simulator reports, as it comes, until `done` holds. What
    // the editor shows can come before the simulator's line about it: the
    // line may still be on its way through the pipe.
    template <typename Pred>
    bool hears(Pred done, int ms = kHangGuardMs) {
        return waitFor(
            [&] {
                process->waitForReadyRead(5);
                read();
                return done();
            },
            ms);
    }
    // The line `wanted`, reported at or after line `from`.
    bool waitForLine(const QString& wanted, int ms = kHangGuardMs, qsizetype from = 0) {
        return hears([&] { return heard.mid(from).contains(wanted); }, ms);
    }
    // Every short message's bytes heard since `from`, joined.
    QByteArray shortBytes(qsizetype from = 0) {
        read();
        QByteArray bytes;
        for (const QString& line : heard.mid(from))
            if (line.startsWith(QStringLiteral("RX ")) && !line.startsWith(QStringLiteral("RX SYSEX")))
                bytes += QByteArray::fromHex(line.mid(3).toLatin1());
        return bytes;
    }
    QStringList dumps(qsizetype from = 0) {
        read();
        return heard.mid(from).filter(QStringLiteral("RX SYSEX 4695 "));
    }
    void command(const QByteArray& text) {
        process->write(text + '\n');
        process->waitForBytesWritten(5000);
    }
    ~SimProcess() {
        if (!process) return;
        process->write("QUIT\n");
        if (!process->waitForFinished(3000)) {
            process->kill();
            process->waitForFinished(3000);
        }
    }
};

// A simulator of an earlier case that ended keeps its client on the server
// until the server has noticed it gone, which on a loaded machine takes a
// while. A lister that did not open (the server line busy) is made again.
bool clientGone(const QString& client) {
    std::unique_ptr<MidiClient> lister;
    return waitFor([&] {
        if (!lister || !lister->isOpen()) lister = RtMidiPorts::makeClient(RtMidiPorts::Api::Jack);
        if (!lister->isOpen()) return false;
        const QStringList ports = lister->sourceNames() + lister->destinationNames();
        return std::none_of(ports.begin(), ports.end(), [&](const QString& p) { return p.startsWith(client + ':'); });
    });
}

// Made before the editor: the back end chosen and the instrument on the
// server when MIDI opens.
struct Instrument {
    std::shared_ptr<JackServer::Clients> jack = std::make_shared<JackServer::Clients>();
    SimProcess sim;

    explicit Instrument(const char* backend) {
        if (*backend)
            qputenv("ZERU5_MIDI_BACKEND", backend);
        else
            qunsetenv("ZERU5_MIDI_BACKEND");
        if (!clientGone(QStringLiteral("a2j"))) {
            sim.trouble = QStringLiteral("a simulator of an earlier case still holds a2j");
            return;
        }
        sim.start({QStringLiteral("--a2j")});
    }
    ~Instrument() { qunsetenv("ZERU5_MIDI_BACKEND"); }
};

struct BackendEditor : Instrument, StartedEditor {
    SimProcess keys;
    QString keysPort;

    explicit BackendEditor(const char* backend)
        : Instrument(backend),
          StartedEditor([](const TempFolders& f) { provideBasicProgram(f); }, {1920, 1080}, jack) {}
    ~BackendEditor() {
        MidiTransport::saveAtQuit();
        MidiTransport::letGoAtQuit();
    }

    // The controller keyboard joined through the set-up window, clock thru
    // on; true once one of its events has got through to the instrument.
    bool joinKeyboard() {
        const QString name = QStringLiteral("keys%1").arg(QCoreApplication::applicationPid());
        keys.start({name});
        if (!keys.trouble.isEmpty()) return false;
        keysPort = name + QStringLiteral("-out:port");
        MIDI_IO* io = MIDI_IO::instance();
        io->DisplayDevices();
        int row = -1;
        for (int r = 0; r < io->CB_KB->ListCount(); ++r)
            if (io->CB_KB->portName(r) == keysPort) row = r;
        if (row < 0) return false;
        io->CB_KB->setListIndex(row);
        io->ChKbd->click();
        if (!io->MIDIClock1->mValue) io->MIDIClock1->click();
        // A new connection carries data from the server's next cycles on.
        for (const QDeadlineTimer until(kHangGuardMs); !until.hasExpired();) {
            const qsizetype from = sim.heard.size();
            keys.command("SEND FE");
            if (waitFor([&] { return sim.shortBytes(from).contains('\xFE'); }, kRetryMs)) return true;
        }
        return false;
    }
    // The bytes of one keyboard event as they reach the instrument.
    QByteArray played(const QByteArray& hex, int expectedBytes) {
        const qsizetype from = sim.heard.size();
        keys.command("SEND " + hex);
        waitFor([&] { return sim.shortBytes(from).size() >= expectedBytes; }, kHangGuardMs);
        sim.process->waitForReadyRead(50);  // nothing more may follow
        return sim.shortBytes(from);
    }
    QStringList requestsSince(qsizetype from) {
        sim.read();
        return sim.heard.mid(from).filter(QStringLiteral("RX SYSEX 7 "));
    }
};

struct Row {
    const char* name;
    std::function<void(BackendEditor&)> run;
};

// ---- the rows ----

void freshStartFindsTheInstrument(BackendEditor& ed) {
    ASSERT_TRUE(waitFor([] { return MidiTransport::outputReaches(); }))
        << "the port search joined nothing: " << MidiTransport::state().MIDIPORT_OUT_NAME.join(", ").toStdString();
    const MidiTransport::State& t = MidiTransport::state();
    EXPECT_EQ(t.MIDIPORT_OUT_NAME.value(t.MIDI_OUT_NUMBER + 1), QStringLiteral("a2j:ZERU 5 (playback): ZERU 5 MIDI 1"));
    EXPECT_EQ(t.MIDIPORT_IN_NAME.value(t.MIDI_IN_NUMBER + 1), QStringLiteral("a2j:ZERU 5 (capture): ZERU 5 MIDI 1"));
    // The search polls at once, and the identity reply asks for the edit
    // buffer. A new JACK connection may miss its first cycles: the set-up
    // window's Poll asks again, as a musician would.
    // The search's own requests may miss those cycles apart: the Poll goes
    // until the instrument has heard both.
    const auto heardBoth = [&] {
        return ed.sim.heard.contains(reported(kIdentityRequest)) && ed.sim.heard.contains(reported(kEditBufferRequest));
    };
    for (const QDeadlineTimer until(kHangGuardMs); !until.hasExpired() && !heardBoth();) {
        ed.sim.hears(heardBoth, kRetryMs);
        if (!heardBoth()) MIDI_IO::instance()->Gtt->click();
    }
    EXPECT_TRUE(ed.sim.heard.contains(reported(kIdentityRequest))) << ed.sim.heard.join("\n").toStdString();
    EXPECT_TRUE(ed.sim.heard.contains(reported(kEditBufferRequest))) << ed.sim.heard.join("\n").toStdString();
}

void pollGetsTheIdentityReply(BackendEditor& ed) {
    MIDI_IO* io = MIDI_IO::instance();
    io->StatC->clear();
    const qsizetype from = ed.sim.heard.size();
    io->Gtt->click();
    EXPECT_TRUE(waitFor([&] { return io->StatC->text().contains(QStringLiteral("OS version")); }, kHangGuardMs))
        << io->StatC->text().toStdString();
    EXPECT_TRUE(ed.sim.waitForLine(reported(kIdentityRequest), kHangGuardMs, from))
        << ed.sim.heard.mid(from).join("\n").toStdString();
    EXPECT_EQ(ed.sim.heard.mid(from).filter("RX SYSEX"), QStringList{reported(kIdentityRequest)});
}

void writeProgramWritesOneProgram(BackendEditor& ed) {
    constexpr int bank = 2, slot = 4;  // U-3 05
    Program_Module::Cur_SBn = bank;
    Program_Module::Cur_SPr = slot;
    const qsizetype from = ed.sim.heard.size();
    // The edit buffer is asked for first; its reply opens the dialog.
    StartedEditor::choose(*ed.window, QStringLiteral("EditWriteProgram"));
    ASSERT_TRUE(waitFor([] { return writeWindow.find() && writeWindow.find()->isVisible(); }, kHangGuardMs))
        << ed.prompt->asked.join("|").toStdString();
    writesnd* w = writeWindow.find();
    w->WriteProg->Combo_BNK->setListIndex(bank);
    w->WriteProg->Combo_PRG->setListIndex(slot);
    w->oks->click();
    EXPECT_TRUE(w->lastRefusal.isEmpty()) << w->lastRefusal.toStdString();
    ASSERT_TRUE(waitFor([&] { return !ed.sim.dumps(from).isEmpty(); }, kHangGuardMs));
    // The mirror takes the program once the server has surely sent it on.
    EXPECT_TRUE(waitFor([&] { return TX5_PROG[bank][slot]->Data == EVL_EDIT->Data; }, kHangGuardMs));
    ed.sim.process->waitForReadyRead(100);  // no second one
    EXPECT_EQ(ed.sim.dumps(from), QStringList{reported(ZZZZZ::Format_Z5_program(*TX5_PROG[bank][slot], bank, slot))});
}

QString receiveStatus() {
    M_REC* w = receiveWindow.find();
    return w ? w->Stat->text() : QStringLiteral("(no receive window)");
}

// Receive Bank > <item>: the first request leaves, and the answers land in
// the mirror; a run over several banks is closed after its first answers.
void receives(BackendEditor& ed, const QString& item, int firstBank, int answers) {
    for (int p = 0; p < answers; ++p) TX5_PROG[firstBank][size_t(p)]->SetData(block(QStringLiteral("Held"), 511 - p));
    const qsizetype from = ed.sim.heard.size();
    QMenu* menu = ed.window->findChild<QMenu*>(QStringLiteral("MIDIReceiveBank"));
    ASSERT_TRUE(menu);
    QAction* action = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == item) action = a;
    ASSERT_TRUE(action) << item.toStdString();
    action->trigger();
    const auto stored = [&] {
        for (int p = 0; p < answers; ++p)
            if (TX5_PROG[firstBank][size_t(p)]->Data != ZeruSim::defaultProgram(firstBank, p)) return false;
        return true;
    };
    EXPECT_TRUE(waitFor(stored, kHangGuardMs)) << receiveStatus().toStdString();
    EXPECT_TRUE(ed.sim.hears([&] { return !ed.requestsSince(from).isEmpty(); }));
    const QStringList requests = ed.requestsSince(from);
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_EQ(requests.first(), reported(programRequest(firstBank, 0)));
    if (answers == 16)
        EXPECT_TRUE(waitFor([] { return receiveWindow.find() == nullptr; }, kHangGuardMs)) << "the bank is complete";
    if (M_REC* w = receiveWindow.find()) w->close();
}

void transmitWritesItsPrograms(BackendEditor& ed) {
    constexpr int bank = 4;  // U-5
    for (int p = 0; p < 16; ++p) TX5_PROG[bank][size_t(p)]->SetData(block(QStringLiteral("Out %1").arg(p), 320 + p));
    QAction* transmit = nullptr;
    for (QAction* a : ed.window->menuBar()->findChildren<QAction*>(QStringLiteral("TransmitBankProgramBank")))
        if (a->data().toInt() == bank) transmit = a;
    ASSERT_TRUE(transmit);
    const qsizetype from = ed.sim.heard.size();
    // The window is modal and waits for Start: pressed from inside its loop.
    QTimer::singleShot(0, [] {
        if (M_TRN* w = transmitWindow.find()) w->StartCom->click();
    });
    transmit->trigger();  // returns when the window has closed
    QStringList expected;
    for (int p = 0; p < 16; ++p) expected << reported(ZZZZZ::Format_Z5_program(*TX5_PROG[bank][size_t(p)], bank, p));
    waitFor([&] { return ed.sim.dumps(from).size() >= 16; }, kHangGuardMs);
    EXPECT_EQ(ed.sim.dumps(from), expected);
    EXPECT_TRUE(ed.prompt->asked.filter(QStringLiteral("transfer stopped")).isEmpty());
}

void initializeWritesItsPrograms(BackendEditor& ed) {
    constexpr int bank = 9;  // U-A
    const qsizetype from = ed.sim.heard.size();
    initializeFromTheBankManager(ed, bank, 3);
    QRN_program basic;
    basic.SetData(basicProgramBlock());
    QStringList expected;
    for (int p = 0; p < 3; ++p) expected << reported(ZZZZZ::Format_Z5_program(basic, bank, p));
    waitFor([&] { return ed.sim.dumps(from).size() >= 3; }, kHangGuardMs);
    EXPECT_EQ(ed.sim.dumps(from), expected);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(seen(TX5_PROG[bank][size_t(p)]), seen(basic.Data)) << p;
}

void loaderSendWritesItsPrograms(BackendEditor& ed) {
    constexpr int source = 3, destination = 6;  // from the file's U-4 into U-7
    QByteArray file;
    std::vector<QRN_program> programs(16);
    for (int p = 0; p < 16; ++p) {
        programs[size_t(p)].SetData(block(QStringLiteral("File %1").arg(p), 160 + p));
        file += ZZZZZ::Format_Z5_program(programs[size_t(p)], source, p);
    }
    ed.folders.writePref(QStringLiteral("u4.syx"), file);
    ed.dialogs->answers.push_back(ed.folders.prefs() + QStringLiteral("/u4.syx"));
    StartedEditor::choose(*ed.window, QStringLiteral("FileLoadSysexFile"));
    PstLoader* w = PstLoader::existing();
    ASSERT_TRUE(w);
    const qsizetype from = ed.sim.heard.size();
    w->PushL[source]->click();
    w->PushA[destination]->click();
    w->PushSend->click();  // returns when the transmit window has closed
    QStringList expected;
    for (int p = 0; p < 16; ++p) expected << reported(ZZZZZ::Format_Z5_program(programs[size_t(p)], destination, p));
    waitFor([&] { return ed.sim.dumps(from).size() >= 16; }, kHangGuardMs);
    EXPECT_EQ(ed.sim.dumps(from), expected);
    w->close();
}

void keyboardPasses(BackendEditor& ed, const QByteArray& hex) {
    if (ed.keysPort.isEmpty()) ASSERT_TRUE(ed.joinKeyboard()) << ed.keys.trouble.toStdString();
    const QByteArray event = QByteArray::fromHex(hex);
    EXPECT_EQ(QString::fromLatin1(ed.played(hex, int(event.size())).toHex(' ')), QString::fromLatin1(event.toHex(' ')));
}

void lampClearsWhenThePortGoes(BackendEditor& ed) {
    MIDI_IO::instance()->Gtt->click();
    ASSERT_TRUE(waitFor([] { return OnLineClass::word() == QStringLiteral("ON-LINE"); }, kHangGuardMs));
    ed.sim.command("UNPLUG");
    EXPECT_TRUE(waitFor([] { return OnLineClass::word() == QStringLiteral("OFF-LINE"); }, kHangGuardMs));
    EXPECT_FALSE(MidiTransport::outputReaches());
}

const Row kRows[] = {
    {"a fresh start finds and joins the instrument", freshStartFindsTheInstrument},
    {"Poll", pollGetsTheIdentityReply},
    {"Write Program", writeProgramWritesOneProgram},
    {"Receive Bank U-4", [](BackendEditor& ed) { receives(ed, QStringLiteral("Program Bank U-4"), 3, 16); }},
    {"Receive User Program Banks", [](BackendEditor& ed) { receives(ed, QStringLiteral("User Program Banks"), 0, 2); }},
    {"Receive Factory Program Banks",
     [](BackendEditor& ed) { receives(ed, QStringLiteral("Factory Program Banks"), 16, 2); }},
    {"Receive All ZERU 5 Banks", [](BackendEditor& ed) { receives(ed, QStringLiteral("All ZERU 5 Banks"), 0, 2); }},
    {"Transmit Bank U-5", transmitWritesItsPrograms},
    {"the bank manager's Initialize", initializeWritesItsPrograms},
    {"the bank loader's SEND", loaderSendWritesItsPrograms},
    {"keyboard C5 07", [](BackendEditor& ed) { keyboardPasses(ed, "C507"); }},
    {"keyboard D0 30", [](BackendEditor& ed) { keyboardPasses(ed, "D030"); }},
    {"keyboard F8, clock thru on", [](BackendEditor& ed) { keyboardPasses(ed, "F8"); }},
    {"keyboard note on and off in one event", [](BackendEditor& ed) { keyboardPasses(ed, "90407F804000"); }},
    {"the lamp after the instrument's port went", lampClearsWhenThePortGoes},
};

struct Backend {
    const char* name;
    const char* variable;  // ZERU5_MIDI_BACKEND
};
void PrintTo(const Backend& b, std::ostream* os) { *os << b.name; }

class JackBackends : public ::testing::TestWithParam<Backend> {};

}  // namespace BackendTable

using BackendTable::JackBackends;

TEST_P(JackBackends, EveryCommandThatNeedsAnOutputReachesTheInstrument) {
    QString why;
    bool expected = false;
    if (!JackServer::ensureRunning(&why, &expected)) {
        if (expected) FAIL() << why.toStdString();
        GTEST_SKIP() << why.toStdString();
    }
    BackendTable::BackendEditor ed(GetParam().variable);
    ASSERT_TRUE(ed.sim.trouble.isEmpty()) << ed.sim.trouble.toStdString();
    ASSERT_EQ(MidiTransport::state().MACX, *GetParam().variable == 0);
    WinPrgSend_supportModule::TimerSpoolPeriod = 1;
    for (const BackendTable::Row& row : BackendTable::kRows) {
        SCOPED_TRACE(row.name);
        row.run(ed);
        // Without the instrument joined no other row can tell anything.
        if (&row == &BackendTable::kRows[0] && HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, JackBackends,
                         ::testing::Values(BackendTable::Backend{"Packet", ""},
                                           BackendTable::Backend{"LongMessage", "pc"}),
                         [](const ::testing::TestParamInfo<BackendTable::Backend>& info) {
                             return std::string(info.param.name);
                         });
