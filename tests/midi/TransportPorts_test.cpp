// The back ends over the in-memory MIDI server: listing, matching the saved
// names, connecting, traffic both ways, the port going away and coming back,
// the controller keyboard, and the long-message road.

#include "TransportFixture.h"

#include "app/MidiSettingsFile.h"
#include "base/Preferences_Module.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MIDI_PC_Module.h"
#include "midi/MemoryMidi.h"
#include "midi/MidiSetup.h"
#include "midi/MidiTransport.h"
#include "model/Declaration_Module.h"
#include "support/SeamRecorders.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <optional>

using namespace MIDI_Module;

// Builds on the transport fixture but trades its recording output for the in-memory server's
// ports, and starts each test with no saved port names, so each test sets its names through
// saved().
class TransportPortsTest : public TransportTest {
protected:
    void SetUp() override {
        TransportTest::SetUp();
        // Drops the recording output the base fixture set, so the traffic a test checks is the
        // traffic the server records for its ports.
        MidiPorts::setOutput(nullptr);
        // The server's registration is kept in midiPorts and let go in TearDown, after the packet
        // road's ports are closed.
        midiPorts = server.install();
        MidiTransport::state().MIDI_OUT_STRING.clear();
        MidiTransport::state().MIDI_IN_STRING.clear();
        MidiTransport::state().MIDI_KBD_STRING.clear();
    }
    void TearDown() override {
        // Closes the packet road's ports while the server they were opened on is still installed;
        // releasing the server first would leave them open on a server that is gone.
        MIDI_OSX_Module::KillMIDI_OSX();
        midiPorts.release();
        TransportTest::TearDown();
    }
    // The saved names, as the settings file would give them back.
    void saved(const QString& in, const QString& out, const QString& kbd = {}) {
        // Captured by value, so the names outlive this call; the callback answers only a read
        // ("R"), and a write ("W") leaves the state as the transport has it.
        log.settings = [=](const QString& rw) {
            if (rw == "R") {
                MidiTransport::state().MIDI_IN_STRING = in;
                MidiTransport::state().MIDI_OUT_STRING = out;
                MidiTransport::state().MIDI_KBD_STRING = kbd;
            }
        };
    }

    MemoryMidiServer server;
    Registration midiPorts;
};

// Two destinations differ only in case: "ZERU 5:IN" matches both, and the later one (number 2) is
// chosen, so the kept name becomes that port's own spelling "zeru 5:in"; the input finds source 0
// and the keyboard source 1.
TEST_F(TransportPortsTest, SavedNamesFindTheirPortsIgnoringCaseAndTheLastOfEqualNamesWins) {
    server.addDestination("Other:In");
    const int second = server.addDestination("ZERU 5:In");
    server.addDestination("zeru 5:in");
    server.addSource("ZERU 5:Out");
    server.addSource("Keys:Out");
    saved("zeru 5:out", "ZERU 5:IN", "Keys:Out");
    MIDI_OSX_Module::Initialize_MIDI_OSX();

    // Counts every listed destination, including both equal names.
    EXPECT_EQ(MidiTransport::state().MIDIPORT_OUT_COUNT, 3);
    EXPECT_EQ(MidiTransport::state().MIDIPORT_OUT_NAME[1], "Other:In");
    EXPECT_EQ(MidiTransport::state().MIDI_OUT_NUMBER, 2);
    EXPECT_EQ(MidiTransport::state().MIDI_OUT_STRING, "zeru 5:in");
    EXPECT_EQ(MidiTransport::state().MIDI_IN_NUMBER, 0);
    EXPECT_EQ(MidiTransport::state().MIDI_KBD_NUMBER, 1);
    EXPECT_TRUE(MidiPorts::hasOutput());
    // The settings are read before anything opens, and the port search is the last thing asked
    // for.
    EXPECT_EQ(log.lines.first(), "prefs R");
    EXPECT_EQ(log.lines.last(), "search");
    (void)second;
}

// Only "Other:In" exists, so the saved output name matches nothing; the name must still reach the
// file when the back end closes.
TEST_F(TransportPortsTest, AMissingPortKeepsItsSavedNameForTheNextRun) {
    server.addDestination("Other:In");
    saved("", "ZERU 5:In");
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    EXPECT_EQ(MidiTransport::state().MIDI_OUT_NUMBER, -1);
    EXPECT_EQ(MidiTransport::state().MIDI_IN_NUMBER, -1);  // an empty saved name never matches
    EXPECT_FALSE(MidiPorts::hasOutput());
    QString written;
    // Catches the name at the moment it is written, which KillMIDI_OSX triggers.
    log.settings = [&](const QString& rw) {
        if (rw == "W") written = MidiTransport::state().MIDI_OUT_STRING;
    };
    MIDI_OSX_Module::KillMIDI_OSX();
    // Cleared so the callback holding a reference to `written` is not run after this test's locals
    // are gone.
    log.settings = {};
    EXPECT_EQ(written, "ZERU 5:In");
}

// With no server, both roads must show the same prompt text, leave both port counts at 0 and still
// ask for the port search.
TEST_F(TransportPortsTest, NoServerSaysSoAndStillStartsTheSearch) {
    server.available = false;
    for (const bool packetRoad : {true, false}) {
        SCOPED_TRACE(packetRoad ? "packet road" : "long-message road");
        const auto prompt = ScriptedPrompt::install();
        MidiTransport::state().MACX = packetRoad;
        MidiSetup::openLayer();
        EXPECT_EQ(prompt->asked, QStringList{"Couldn't create a MIDI Client..."});
        EXPECT_EQ(log.lines.last(), "search");
        EXPECT_EQ(MidiTransport::state().MIDIPORT_IN_COUNT, 0);
        EXPECT_EQ(MidiTransport::state().MIDIPORT_OUT_COUNT, 0);
        MidiSetup::closeLayer();
    }
}

// MIDI Setup's Reset while the server restarts: it still lists the
// instrument's port, as a server going away does, but opens nothing. The
// Reset says so; the next one, once the server runs, joins the instrument.
TEST_F(TransportPortsTest, AResetThatOpensNothingSaysSoAndTheNextJoins) {
    server.addDestination("ZERU 5:In");
    for (const bool packetRoad : {true, false}) {
        SCOPED_TRACE(packetRoad ? "packet road" : "long-message road");
        saved("", "ZERU 5:In");
        MidiTransport::state().MACX = packetRoad;
        for (const bool opens : {false, true}) {
            // First a pass where the server lists the port but opens nothing (prompt shown, output
            // does not reach), then one where it opens (no prompt, output reaches).
            server.opensPorts = opens;
            const auto prompt = ScriptedPrompt::install();
            MidiSetup::openLayer();
            EXPECT_EQ(prompt->asked, opens ? QStringList{} : QStringList{"Couldn't create a MIDI Client..."});
            EXPECT_EQ(MidiTransport::outputReaches(), opens);
            MidiSetup::closeLayer();
        }
    }
}

// The parameter change goes out as four controller messages: NRPN MSB 0 (B06300), LSB 0x28 = 40
// (B06228), data MSB 0 (B00600) and data LSB 0x64 = 100 (B02664).
TEST_F(TransportPortsTest, ParameterChangesLeaveAndAChunkedDumpArrivesWhole) {
    const int instrument = server.addDestination("ZERU 5:In");
    saved("", "ZERU 5:In");
    MIDI_OSX_Module::Initialize_MIDI_OSX();

    ModuleNew::SendParamChange(ModuleNew::kCallControl, 40, 0, 40, 100);
    QByteArray dump(4695, '\x21');
    dump[0] = char(0xF0);
    dump[4694] = char(0xF7);
    Send_sysex(dump);

    // Five messages in all: the four controllers and the one dump.
    ASSERT_TRUE(waitFor([&] { return server.messagesDeliveredTo(instrument).size() == 5; }));
    const auto got = server.messagesDeliveredTo(instrument);
    EXPECT_EQ(got.mid(0, 4), (QList<QByteArray>{hex("B06300"), hex("B06228"), hex("B00600"), hex("B02664")}));
    EXPECT_EQ(got[4], dump);                                      // one whole message...
    // The server got 4 chunks for the controllers plus 4695 / 3 = 1565 chunks for the dump, yet it
    // delivered the dump as one message.
    EXPECT_EQ(server.chunksSentTo(instrument).size(), 4 + 1565);  // ...though cut in 3-byte chunks
}

// Each of the 50 rounds is one NRPN: parameter i (B062 i) with data MSB 0 and LSB i, so under the
// plain catalogue voice parameter i gets value i.
TEST_F(TransportPortsTest, InstrumentPacketsReachTheParserOnTheEventLoopInOrder) {
    const int instrument = server.addSource("ZERU 5:Out");
    saved("ZERU 5:Out", "");
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    for (int i = 1; i <= 50; ++i) {
        server.sendFromSource(instrument, hex("B06300"));
        server.sendFromSource(instrument, QByteArray::fromHex("B062") + char(i));
        server.sendFromSource(instrument, hex("B00600"));
        server.sendFromSource(instrument, QByteArray::fromHex("B026") + char(i));
    }
    // Sending from the source applies nothing at once; the voices appear only once the event loop
    // runs.
    EXPECT_TRUE(log.voices.empty());  // nothing is applied inside the sender
    ASSERT_TRUE(waitFor([&] { return log.voices.size() == 50; }));
    for (int i = 0; i < 50; ++i) EXPECT_EQ(log.voices[i], std::make_pair(i + 1, i + 1));
}

// The destination is removed while open, sent to, and then added again under the same name.
TEST_F(TransportPortsTest, ResetFindsThePortAgainAfterItWentAway) {
    int instrument = server.addDestination("ZERU 5:In");
    saved("", "ZERU 5:In");
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    server.remove(instrument);
    // This send has no port to reach; the test only needs it not to throw or stop the later send.
    Send_CC(0xB0, 7, 1);  // goes nowhere, harms nothing
    QCoreApplication::processEvents();

    instrument = server.addDestination("ZERU 5:In");
    // With no settings callback the read changes nothing, so the output is found again by the name
    // still held in memory.
    log.settings = {};  // the name kept in memory is the one saved
    MIDI_OSX_Module::KillMIDI_OSX();
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    // The removed destination is gone, so the new one is the only one and takes number 0.
    EXPECT_EQ(MidiTransport::state().MIDI_OUT_NUMBER, 0);
    Send_CC(0xB0, 7, 2);
    ASSERT_TRUE(waitFor([&] { return !server.messagesDeliveredTo(instrument).isEmpty(); }));
    EXPECT_EQ(server.messagesDeliveredTo(instrument), QList<QByteArray>{hex("B00702")});
}

// The port search finds the instrument's output already open and reaching:
// it leaves it open, so a dump on its way goes whole and is vouched for.
TEST_F(TransportPortsTest, TheSearchLeavesAnOutputThatReachesTheInstrumentOpen) {
    const int instrument = server.addDestination("zeru 5:zeru 5 midi 1");
    saved("", "zeru 5:zeru 5 midi 1");
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    ASSERT_TRUE(MidiTransport::outputReaches());
    // The count of opened outputs before the search; the search must leave it unchanged.
    const quint64 opened = MidiTransport::state().outputsOpened;
    QByteArray dump(4695, '\x21');
    dump[0] = char(0xF0);
    dump[4694] = char(0xF7);
    // The mark is taken before the dump, so the fate heard for it covers the dump.
    const quint64 mark = MidiTransport::sendMark();
    Send_sysex(dump);
    std::optional<SendFate> fate;
    MidiTransport::whenLeft(mark, [&](SendFate f) { fate = f; });

    EXPECT_TRUE(MidiSetup::searchPorts());
    EXPECT_EQ(MidiTransport::state().outputsOpened, opened) << "the search opened the output again";
    ASSERT_TRUE(waitFor([&] { return fate.has_value(); }));
    EXPECT_EQ(*fate, SendFate::Left);
    // The search's own inquiry follows it.
    const QList<QByteArray> delivered = server.messagesDeliveredTo(instrument);
    // The search's inquiry is delivered after the dump, so the dump must be first and unbroken.
    EXPECT_TRUE(!delivered.isEmpty() && delivered.first() == dump) << "the dump did not arrive whole";
}

TEST_F(TransportPortsTest, ActivationWithNoPortClosesItAndForgetsTheName) {
    server.addDestination("ZERU 5:In");
    saved("", "ZERU 5:In");
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    // Activating with number -1 must close the output and clear both the kept name and the current
    // destination.
    MidiTransport::state().MIDI_OUT_NUMBER = -1;
    MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
    EXPECT_FALSE(MidiPorts::hasOutput());
    EXPECT_TRUE(MidiTransport::state().MIDI_OUT_STRING.isEmpty());
    EXPECT_TRUE(MidiTransport::state().currentDest.isEmpty());
}

// On either road: each message of an event as it came, with its own length;
// a note off in the same event as its note on releases the key it lit.
TEST_F(TransportPortsTest, KeyboardPassesThroughUnchangedAndNeverReachesTheEditBuffer) {
    // Each road runs with its own server, so the outer fixture's server sees none of this traffic.
    for (const bool packetRoad : {true, false}) {
        SCOPED_TRACE(packetRoad ? "packet road" : "long-message road");
        MemoryMidiServer keyboardServer;
        const Registration ports = keyboardServer.install();
        const int instrument = keyboardServer.addDestination("ZERU 5:In");
        const int keys = keyboardServer.addSource("Keys:Out");
        saved("", "ZERU 5:In", "Keys:Out");
        MidiTransport::state().MACX = packetRoad;
        // With the clock off, the F8 sent from the keyboard is not passed on.
        MidiTransport::state().ClockOn = false;
        MidiSetup::openLayer();
        MidiTransport::state().VPiano_Win = true;
        MidiTransport::state().MIDI_CH = 2;
        // Cleared so the log holds only what the keyboard traffic causes.
        log.clear();
        const auto arrived = [&] { return keyboardServer.messagesDeliveredTo(instrument).join(); };
        for (const char* p : {"923C64", "903C64", "923C00", "C507", "D030", "B00764", "F8", "F00135F7", "923E7F823E00"})
            keyboardServer.sendFromSource(keys, hex(p));
        // Everything sent except the clock (F8) and the SysEx (F00135F7), in order and unchanged.
        const QByteArray passed = hex("923C64903C64923C00C507D030B00764923E7F823E00");
        ASSERT_TRUE(waitFor([&] { return arrived().size() == passed.size(); })) << arrived().toHex().toStdString();
        // One more turn of the loop so piano lines queued behind the last delivery are in the log
        // before it is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(arrived(), passed);
        // Only the channel-3 notes (status 92 and 82, with MIDI_CH 2) light or release keys:
        // 923C64 lights 60, 923C00 (velocity 0) releases it, 923E7F and 823E00 in one event light
        // and release 62; the 903C64 on another channel passes through but lights nothing.
        EXPECT_EQ(log.lines.filter("note"), (QStringList{"noteOnR 60", "noteOffR 60", "noteOnR 62", "noteOffR 62"}));
        EXPECT_TRUE(log.voices.empty());

        // With the clock on, a later F8 is passed on as its own message.
        MidiTransport::state().ClockOn = true;
        keyboardServer.sendFromSource(keys, hex("F8"));
        ASSERT_TRUE(waitFor([&] { return arrived().size() == passed.size() + 1; }));
        EXPECT_EQ(keyboardServer.messagesDeliveredTo(instrument).last(), hex("F8"));
        MidiSetup::closeLayer();
        // Clears the long-message road's state so the next pass starts from nothing.
        MIDI_PC_Module::state().reset();
    }
}

TEST_F(TransportPortsTest, LongMessageRoadOpensByNameAndDeliversShortMessagesAsThreeBytes) {
    MidiTransport::state().MACX = false;
    const int instrument = server.addDestination("ZERU 5:In");
    const int from = server.addSource("ZERU 5:Out");
    server.addSource("Keys:Out");
    // The keyboard is saved with the same name as the instrument's input, "ZERU 5:Out".
    saved("ZERU 5:OUT", "zeru 5:in", "ZERU 5:Out");
    MIDI_PC_Module::Initialize_MIDI_PC();
    EXPECT_EQ(MidiTransport::state().MIDI_OUT_NUMBER, 0);
    EXPECT_EQ(MidiTransport::state().MIDI_IN_NUMBER, 0);
    EXPECT_EQ(MidiTransport::state().MIDI_KBD_NUMBER, 0);
    // Because the keyboard would share the instrument's input, the keyboard input is not opened.
    EXPECT_FALSE(MIDI_PC_Module::state().MIDI_PC_INPUT_KBD);  // the keyboard may not take the instrument's input

    QByteArray message(257, '\x01');
    message[0] = char(0xF0);
    message[256] = char(0xF7);
    Send_sysex(message);
    ASSERT_TRUE(waitFor([&] { return server.messagesDeliveredTo(instrument).size() == 1; }));
    // The 257-byte message leaves in 3 chunks but is delivered as one.
    EXPECT_EQ(server.chunksSentTo(instrument).size(), 3);
    EXPECT_EQ(server.messagesDeliveredTo(instrument).first(), message);

    server.sendFromSource(from, hex("C005"));
    ASSERT_TRUE(waitFor([&] { return !log.lines.filter("select").isEmpty(); }));
    // The program change C005 selects bank 0, program 5, without sending it back to the
    // instrument.
    EXPECT_EQ(log.lines.filter("select"), QStringList{"select 0 5 quiet"});
    MIDI_PC_Module::KillMIDI_PC();
    // Drops the kept output object so the next test starts without it.
    MIDI_PC_Module::state().MIDI_PC_OUTPUT_OUT.reset();
}

TEST_F(TransportPortsTest, ChoiceSurvivesARestartThroughTheSettingsFile) {
    TempFolders folders;
    const int instrument = server.addDestination("ZERU 5:In");
    server.addSource("ZERU 5:Out");
    const Registration settingsFile = settingsPort.install(std::make_shared<MidiSettingsFile>());
    // The file names the ports in other cases than the server lists them; its first line, 7, is a
    // saved number the lookup by name does not use.
    folders.writePref("qrnklrzeru5.ini", "7\n7\n7\nzeru 5:out\n\nZERU 5:IN\non\noff\noff\noff\n");
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    EXPECT_EQ(MidiTransport::state().MIDI_OUT_NUMBER, 0);  // found by name, the saved number is not used
    EXPECT_EQ(MidiTransport::state().MIDI_IN_NUMBER, 0);
    EXPECT_TRUE(MidiTransport::state().ClockOn);
    MIDI_OSX_Module::KillMIDI_OSX();
    QFile file(folders.prefs() + "/qrnklrzeru5.ini");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_GE(lines.size(), 6);
    // On closing, the number written back is the one found, 0, and the names are written as the
    // ports spell them now.
    EXPECT_EQ(lines[0], "0");
    EXPECT_EQ(lines[3], "ZERU 5:Out");  // the name as the port shows it now
    EXPECT_EQ(lines[5], "ZERU 5:In");
    (void)instrument;
}

TEST_F(TransportPortsTest, StartUpOpensThePortsAndQuitSavesTheChoice) {
    server.addDestination("ZERU 5:In");
    saved("", "ZERU 5:In");
    // The channel saved in the preferences is the one start-up puts into the transport.
    Preferences_Module::MIDI_Saved.MIDI_CH = 3;
    MidiTransport::openAtStartUp();
    EXPECT_TRUE(MidiPorts::hasOutput());
    EXPECT_EQ(MidiTransport::state().MIDI_CH, 3);
    // Start-up also fills the controller name table, so entry 7 reads "Main Volume".
    EXPECT_EQ(Declaration_Module::CCCol[7], "Main Volume");
    MidiTransport::saveAtQuit();
    MidiTransport::letGoAtQuit();
    EXPECT_FALSE(MidiPorts::hasOutput());
    // One read at start-up and one write at quit, in that order.
    EXPECT_EQ(log.lines.filter("prefs"), (QStringList{"prefs R", "prefs W"}));
}

TEST_F(TransportPortsTest, StartUpTakesTheLongMessageRoadWhenTheEnvironmentAsks) {
    server.addDestination("ZERU 5:In");
    saved("", "ZERU 5:In");
    // The variable is unset right after start-up, so the second start-up below runs without it and
    // takes the packet road.
    qputenv("ZERU5_MIDI_BACKEND", "PC");
    MidiTransport::openAtStartUp();
    qunsetenv("ZERU5_MIDI_BACKEND");
    EXPECT_FALSE(MidiTransport::state().MACX);
    ASSERT_TRUE(MIDI_PC_Module::state().MIDI_PC_OUTPUT_OUT);
    EXPECT_TRUE(MIDI_PC_Module::state().MIDI_PC_OUTPUT_OUT->isOpen());
    MidiTransport::saveAtQuit();
    MidiTransport::letGoAtQuit();
    // Letting go at quit closes the long-message output but leaves the object, which is then reset
    // by hand.
    EXPECT_FALSE(MIDI_PC_Module::state().MIDI_PC_OUTPUT_OUT->isOpen());
    MIDI_PC_Module::state().MIDI_PC_OUTPUT_OUT.reset();

    MidiTransport::openAtStartUp();
    EXPECT_TRUE(MidiTransport::state().MACX) << "the packet road without the setting";
    MidiTransport::saveAtQuit();
    MidiTransport::letGoAtQuit();
}

TEST_F(TransportPortsTest, AnsweredRequestShowsOnLine) {
    // A request clears ON_LINE and arms the on-line check; the identity reply, whole, sets it
    // again.
    MidiTransport::state().ON_LINE = true;
    KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestEdit, 0, 0);
    EXPECT_FALSE(MidiTransport::state().ON_LINE);
    EXPECT_TRUE(log.lines.contains("online-check"));
    KLR_MIDI_Module::MIDIExclRec(hex(kIdentityHead) + hex(kIdentityRest));
    EXPECT_TRUE(MidiTransport::state().ON_LINE);
}

TEST_F(TransportPortsTest, AHandlersModalBoxMayCloseTheInputPort) {
    const int instrument = server.addSource("ZERU 5:Out");
    saved("ZERU 5:Out", "");
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    int boxes = 0;
    // The user picks another input in the set-up window while the box is open.
    log.onStatus = [&] {
        ++boxes;
        QEventLoop box;
        QTimer::singleShot(0, &box, [&] {
            MIDI_OSX_Module::MIDI_IN_OSX_DEACTIVATE();
            box.quit();
        });
        box.exec();
    };
    // The identity reply comes first, so the box opens before the NRPN behind it is handled.
    server.sendFromSource(instrument, hex(kIdentityHead) + hex(kIdentityRest));
    for (const char* p : {"B06301", "B06266", "B00600", "B02601"}) server.sendFromSource(instrument, hex(p));
    ASSERT_TRUE(waitFor([&] { return !MIDI_OSX_Module::state().MIDIOSXPortIN; }));
    // A few more turns so anything still queued from the closed port has had its chance to arrive.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(log.voices.empty()) << "nothing arrives through a closed port";

    // Opened again, it hears the instrument.
    MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
    // Reopened, one NRPN (parameter 0x66, value 1) is heard as exactly one voice.
    for (const char* p : {"B06301", "B06266", "B00600", "B02601"}) server.sendFromSource(instrument, hex(p));
    ASSERT_TRUE(waitFor([&] { return log.voices.size() == 1; }));
}
