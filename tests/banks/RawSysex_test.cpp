// The operating-system update: which files may go, and the sender's run.
#include "../midi/TransportFixture.h"

#include "banks/RawSysex.h"
#include "banks/ui/OsUpdate.h"

#include <QPushButton>
#include "support/SeamRecorders.h"

namespace {
// Test view of the update window: it keeps the last status text, whether the buttons were locked
// and how many times the window was closed.
struct OsView : OsUpdateView {
    QString status;
    bool locked = false;
    int closed = 0;
    void setStatus(const QString& t) override { status = t; }
    void lockButtons() override { locked = true; }
    void closeWindow() override { ++closed; }
};
}  // namespace

TEST(RawSysex, OnlyWholeSysexMessagesPass) {
    struct Case {
        const char* hex;
        bool ok;
    } cases[] = {
        {"F0 01 02 F7", true},
        {"F0 01 F7 F0 7F 00 F7", true},
        {"F0 F7", true},
        {"", false},
        {"90 40 7F", false},        // a note outside any message
        {"F0 01 90 02 F7", false},  // a status byte inside
        {"F0 01 02", false},        // no end
        {"F0 01 F0 02 F7", false},  // a second start before the end
        {"F0 01 F7 00", false},     // a trailing byte
        {"F7", false},
    };
    // check returns an empty message when the bytes pass; QByteArray::fromHex skips the spaces in
    // the case strings.
    for (const auto& c : cases) EXPECT_EQ(RawSysex::check(QByteArray::fromHex(c.hex)).isEmpty(), c.ok) << c.hex;
}

TEST(RawSysex, TheFileGoesOutUnchangedThenTheSenderClosesItself) {
    resetTransport();
    auto out = std::make_shared<TransportRecordingOutput>();
    MidiPorts::setOutput(out);
    auto prompt = ScriptedPrompt::install();
    // Two whole messages, so the output must carry every byte of both.
    MIDI_Module::SYSEXSTR = QByteArray::fromHex("F0 01 35 7F 00 01 F7 F0 01 35 7E F7");
    OsView view;
    OsUpdateRun run(view);
    ASSERT_TRUE(run.Event_Open());
    run.StartCom_Action();
    EXPECT_TRUE(view.locked);
    EXPECT_TRUE(run.busy());
    EXPECT_EQ(view.status, QStringLiteral("Transmitting OS... DO NOT TURN OFF POWER! "));
    // StartCom_Action only locks, sets the status and arms the 500 ms start timer; sending begins
    // when that timer fires.
    EXPECT_TRUE(out->packets.isEmpty()) << "nothing leaves before the start delay";
    EXPECT_EQ(run.startTimer().interval(), 500);
    run.startTimer().fireNow();
    // Sending finishes after the timer fires, so waitFor polls until run.sent() turns true.
    ASSERT_TRUE(waitFor([&] { return run.sent(); }));
    EXPECT_EQ(out->joined(), MIDI_Module::SYSEXSTR);
    // After sending, a 30 second settle timer runs, then a 10 second close timer; only the close
    // timer's firing closes the view, once.
    EXPECT_EQ(run.settleTimer().interval(), 30000);
    run.settleTimer().fireNow();
    EXPECT_EQ(run.closeTimer().interval(), 10000);
    EXPECT_EQ(view.closed, 0);
    run.closeTimer().fireNow();
    EXPECT_EQ(view.closed, 1);
    // A successful run asks the user nothing.
    EXPECT_TRUE(prompt->asked.isEmpty());
}

TEST(RawSysex, RefusalsSayNothingSent) {
    resetTransport();
    auto prompt = ScriptedPrompt::install();
    OsView view;
    OsUpdateRun run(view);

    MIDI_Module::SYSEXSTR.clear();
    // With no bytes loaded the window refuses to open and says so in a prompt.
    EXPECT_FALSE(run.Event_Open());
    EXPECT_EQ(prompt->asked.value(0), QStringLiteral("Nothing loaded..."));

    MIDI_Module::SYSEXSTR = QByteArray::fromHex("F0 01 F7");
    // The bytes pass the check but no output is open, so the run stops before any timer starts.
    MidiPorts::setOutput(nullptr);
    run.StartCom_Action();
    EXPECT_EQ(prompt->asked.value(1), QStringLiteral("No MIDI output is open. Nothing sent."));
    EXPECT_EQ(view.status, QStringLiteral("Nothing sent"));
    EXPECT_FALSE(run.busy());
    EXPECT_FALSE(run.startTimer().isActive());

    auto out = std::make_shared<TransportRecordingOutput>();
    MidiPorts::setOutput(out);
    // A status byte inside a message fails the check; the prompt carries the check's message
    // ending in "Nothing sent."
    MIDI_Module::SYSEXSTR = QByteArray::fromHex("F0 01 90 F7");
    run.StartCom_Action();
    EXPECT_TRUE(prompt->asked.value(2).endsWith(QStringLiteral("Nothing sent.")));
    EXPECT_FALSE(run.busy());
    EXPECT_TRUE(out->packets.isEmpty());
}

TEST(OsUpdateChooser, AFileThatIsNotWholeSysexIsRefusedBeforeTheSender) {
    resetTransport();
    TempFolders folders;
    auto prompt = ScriptedPrompt::install();
    auto dialogs = ScriptedDialogs::install();
    // A whole message followed by a note: byte 4, counted from zero, is the 0x90.
    folders.writePref(QStringLiteral("update.syx"), QByteArray::fromHex("F0 01 02 F7 90 40 7F"));
    auto out = std::make_shared<TransportRecordingOutput>();
    MidiPorts::setOutput(out);
    // Bytes already loaded, to show a refused file leaves them in place.
    MIDI_Module::SYSEXSTR = QByteArray::fromHex("F0 7F F7");  // the last update's bytes

    ADOSUP chooser;
    dialogs->answers = {folders.prefs() + QStringLiteral("/update.syx")};
    // The scripted dialog answers with the file's path.
    chooser.PushBut_Action();
    ASSERT_EQ(prompt->asked.size(), 1);
    EXPECT_EQ(prompt->asked[0], QStringLiteral("Byte 4 lies outside any SysEx message. Nothing sent."));
    EXPECT_EQ(MIDI_Module::SYSEXSTR, QByteArray::fromHex("F0 7F F7")) << "a refused file is not taken";
    EXPECT_TRUE(out->packets.isEmpty());

    chooser.PushBut_Action();  // dialog cancelled: nothing happens
    EXPECT_EQ(prompt->asked.size(), 1);
}

TEST(OsUpdateSender, CannotBeClosedWhileSending) {
    resetTransport();
    auto out = std::make_shared<TransportRecordingOutput>();
    MidiPorts::setOutput(out);
    MIDI_Module::SYSEXSTR = QByteArray::fromHex("F0 01 F7");
    M_UP sender;
    sender.show();
    // Starting disables StartCom and hides PushButton1 during the send.
    sender.StartCom_Action();
    EXPECT_FALSE(sender.StartCom->isEnabled());
    EXPECT_TRUE(sender.PushButton1->isHidden());
    // close() returns false while sending, and the window stays up.
    EXPECT_FALSE(sender.close());
    EXPECT_TRUE(sender.isVisible());
}
