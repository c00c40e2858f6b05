// The computer keyboard as the instrument's note keyboard, driven through the
// started editor's main window and read back as the bytes the simulated
// instrument received.
#include "PerformInput.h"
#include "base/Preferences_Module.h"
#include "editor/ui/EditX.h"
#include "globals/ui/Glob_Con.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiPort.h"
#include "midi/MidiTransport.h"
#include "midi/TransportPorts.h"
#include "perform/Key_Play_Module.h"
#include "perform/ui/KeyState.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "support/HangGuard.h"
#include "support/StartedEditor.h"
#include "widgets/ui/StatWin.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

namespace {

using PerformInput::Bytes;
using PerformInput::msg;

// Runs the started editor's main window with MIDI output pointed at a ZeruSim, so every key event
// sent to the window can be checked as the bytes the simulated instrument received.
class KeyPlayer : public ::testing::Test {
protected:
    StartedEditor editor;
    ZeruSim sim;
    // Declared after editor, because members start in declaration order and this reference binds
    // to editor's window.
    EditX& w = *editor.window;

    void SetUp() override {
        // A ZeruSimPort on sim becomes the MIDI output for the test; TearDown sets it back to null
        // before sim is destroyed.
        MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
        w.show();
    }
    void TearDown() override { MidiPorts::setOutput(nullptr); }

    // What reached the instrument since the last call.
    Bytes sent() {
        Bytes all = sim.received();
        // Returns only the bytes past seen_; calling it once and ignoring the result drops
        // whatever was sent before the test's own keys.
        Bytes fresh(all.begin() + qsizetype(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }
    // A key press or release as the desktop delivers it to the main window.
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, bool repeat = false) {
        send(QEvent::KeyPress, key, mods, repeat);
    }
    void release(Qt::Key key) { send(QEvent::KeyRelease, key, Qt::NoModifier, false); }
    void send(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods, bool repeat) {
        QString text;
        // Letters carry their text, in capitals with Shift, and space carries " "; every other
        // key, such as F7, carries no text.
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            text = QChar(char((mods & Qt::ShiftModifier ? 'A' : 'a') + (key - Qt::Key_A)));
        else if (key == Qt::Key_Space)
            text = QStringLiteral(" ");
        QKeyEvent e(type, key, mods, text, repeat);
        // sendEvent delivers synchronously, so the window has handled the key before press or
        // release returns.
        QCoreApplication::sendEvent(&w, &e);
    }
    // One tick of the 10 ms release poll.
    void tick() { w.TimerNote_Action(); }

private:
    size_t seen_ = 0;
};

TEST_F(KeyPlayer, AHeldKeyPlaysOneNoteAndItsReleaseEndsItWithinATick) {
    sent();
    press(Qt::Key_Z);
    press(Qt::Key_Z, Qt::NoModifier, true);  // the keyboard's auto-repeat
    press(Qt::Key_Z, Qt::NoModifier, true);
    // Z plays note 36 at velocity 100, and the two auto-repeat presses add nothing.
    EXPECT_EQ(sent(), Bytes{msg(0x90, 36, 100)});
    EXPECT_TRUE(w.TimerNote()->isActive());
    tick();
    EXPECT_EQ(sent(), Bytes{}) << "still held";

    release(Qt::Key_Z);
    // Here the real timer runs until it sees the release, then stops.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.TimerNote()->isActive(); }, kHangGuardMs)) << "the poll ends itself";
    EXPECT_EQ(sent(), Bytes{msg(0x80, 36, 100)});
}

TEST_F(KeyPlayer, ANoteEndsOnTheChannelAndNoteItStartedOn) {
    // Channel 15 makes the note-on status 0x9F.
    MIDI_Module::set_MIDI_cH(15);
    sent();
    press(Qt::Key_M);
    // P raises the octave by twelve, from 36 to 48, shown as "Octave 2" (48 / 12 − 2).
    press(Qt::Key_P);  // octave up while m is held
    release(Qt::Key_P);
    ASSERT_NE(statWindow.find(), nullptr);
    EXPECT_EQ(statWindow.find()->Stat->text(), QStringLiteral("Octave 2"));
    // Both the channel and the octave change while m is still held.
    MIDI_Module::set_MIDI_cH(0);
    press(Qt::Key_M);
    press(Qt::Key_M, Qt::NoModifier, true);
    tick();
    EXPECT_EQ(sent(), Bytes{msg(0x9F, 47, 100)}) << "m is still held: nothing more";

    release(Qt::Key_M);
    tick();
    // The note-off uses the channel and note the press started with: 0x8F and 47.
    EXPECT_EQ(sent(), Bytes{msg(0x8F, 47, 100)}) << "not the new octave's 59 on channel 1";
    press(Qt::Key_M);
    // The new octave and channel apply from the next press: 47 + 12 = 59 on 0x90.
    EXPECT_EQ(sent(), Bytes{msg(0x90, 59, 100)}) << "the next press plays in the new octave";
    release(Qt::Key_M);
    tick();
    EXPECT_EQ(sent(), Bytes{msg(0x80, 59, 100)});
}

TEST_F(KeyPlayer, LosingTheFocusReleasesEveryHeldNote) {
    press(Qt::Key_Z);
    press(Qt::Key_X);
    sent();
    // The releases go to another program, so the editor never sees them.
    QEvent leave(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &leave);
    tick();
    // Each held key gets its note-off, Z's 36 then X's 38, and the poll stops with nothing left
    // held.
    EXPECT_EQ(sent(), (Bytes{msg(0x80, 36, 100), msg(0x80, 38, 100)}));
    EXPECT_FALSE(w.TimerNote()->isActive());
}

TEST_F(KeyPlayer, SpaceSilencesEveryChannelAndHeldKeysStillEnd) {
    press(Qt::Key_C);
    sent();
    press(Qt::Key_Space);
    Bytes silence;
    // Controller 123 with value 0 on statuses 0xB0 to 0xBF: one all-notes-off per channel.
    for (int ch = 0; ch < 16; ++ch) silence.push_back(msg(0xB0 + ch, 123, 0));
    EXPECT_EQ(sent(), silence);
    release(Qt::Key_Space);
    release(Qt::Key_C);
    tick();
    // C was still held, so its release still sends the note-off for 40.
    EXPECT_EQ(sent(), Bytes{msg(0x80, 40, 100)});
}

TEST_F(KeyPlayer, OtherKeysAndCapitalsPlayNothing) {
    sent();
    // Shift+Z gives the text "Z"; capitals, Q and F7 all play nothing.
    press(Qt::Key_Z, Qt::ShiftModifier);
    press(Qt::Key_Q);
    press(Qt::Key_F7);
    EXPECT_EQ(sent(), Bytes{});
    // isShortcut rejects a capital letter and an empty text when called directly.
    EXPECT_FALSE(Key_Piano_Module::isShortcut(QStringLiteral("Z"), true));
    EXPECT_FALSE(Key_Piano_Module::isShortcut(QString(), true));
}

TEST_F(KeyPlayer, TheGlobalPanelPlaysItsKeysToo) {
    sent();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    // The key goes to the global panel, not the main window, and still plays B, note 43.
    QCoreApplication::sendEvent(w.GlbC(), &press);
    EXPECT_EQ(sent(), Bytes{msg(0x90, 43, 100)});
}

TEST_F(KeyPlayer, NotesReachTheOnScreenPianoOnceItExists) {
    struct Lit : PianoPort {
        std::vector<int> on, off;
        void pianoNoteOn(int n) override { on.push_back(n); }
        void pianoNoteOff(int n) override { off.push_back(n); }
    };
    auto lit = std::make_shared<Lit>();
    // lit receives the on-screen piano calls while r holds the registration.
    Registration r = MIDI_Module::pianoPort.install(lit);
    press(Qt::Key_V);
    release(Qt::Key_V);
    tick();
    // VPiano_Win is still false, so the piano hears nothing even though the note plays.
    EXPECT_TRUE(lit->on.empty()) << "no piano window yet";
    MidiTransport::state().VPiano_Win = true;
    press(Qt::Key_V);
    release(Qt::Key_V);
    tick();
    // Once the flag is set, V's note 41 reaches the piano once as on and once as off.
    EXPECT_EQ(lit->on, std::vector<int>{41});
    EXPECT_EQ(lit->off, std::vector<int>{41});
}

// The octave and velocity steps, each key press shown in the status line.
struct Steps {
    // Each case gives the starting octave and velocity, the keys pressed in turn, the values after
    // them, and the last status text shown.
    const char* what;
    int octave, velocity;
    const char* keys;
    int octaveAfter, velocityAfter;
    const char* lastStatus;
};

class KeySteps : public ::testing::TestWithParam<Steps> {};

TEST_P(KeySteps, StepWithinTheirLimits) {
    struct Status : Key_Play_Module::KeyPlayerView {
        QStringList shown;
        void showStatus(const QString& t) override { shown << t; }
    };
    auto status = std::make_shared<Status>();
    // status catches every status line the key player shows.
    Registration r = Key_Play_Module::viewPort.install(status);
    const Steps& c = GetParam();
    Key_Piano_Module::octave = c.octave;
    Key_Piano_Module::MIDIVolume = c.velocity;
    for (const char* k = c.keys; *k; ++k) {
        EXPECT_TRUE(Key_Piano_Module::isShortcut(QString(QChar(*k)), true)) << c.what;
        // Releasing each key before the next keeps a repeated letter from counting as auto-repeat.
        Key_Play_Module::PlayNoteOff(Key_Play_Module::keyCodeOf(QChar(*k)));  // let go
    }
    EXPECT_EQ(Key_Piano_Module::octave, c.octaveAfter) << c.what;
    EXPECT_EQ(Key_Piano_Module::MIDIVolume, c.velocityAfter) << c.what;
    // One status line per key, including presses that hit a limit.
    ASSERT_EQ(status->shown.size(), qsizetype(strlen(c.keys))) << c.what;
    EXPECT_EQ(status->shown.last(), QString::fromLatin1(c.lastStatus)) << c.what;
}

// Octave steps of 12 stop at 120: seven presses of p take 36 to 120, the eighth leaves it there,
// and the status shows 120 / 12 − 2 = 8. At 0, o stays at 0. Velocity steps by 5: 22 presses of u
// take 100 down to 0 and stop. i stops at 125 when starting from 100 and at 126 when starting from
// 121.
INSTANTIATE_TEST_SUITE_P(
    KeyPlayer, KeySteps,
    ::testing::Values(Steps{"up to the top", 36, 100, "pppppppp", 120, 100, "Octave 8"},
                      Steps{"at the bottom", 0, 100, "o", 0, 100, "Octave -2"},
                      Steps{"start-up octave", 48, 100, "o", 36, 100, "Octave 1"},
                      Steps{"velocity to nothing", 36, 100, "uuuuuuuuuuuuuuuuuuuuuu", 36, 0, "Note Velocity: 0"},
                      Steps{"velocity up stops", 36, 100, "iiiiii", 36, 125, "Note Velocity: 125"},
                      Steps{"from an odd velocity", 36, 121, "ii", 36, 126, "Note Velocity: 126"}));

TEST(KeyPlayerSteps, AHeldOctaveKeyDoesNotStepAgain) {
    Key_Piano_Module::octave = 36;
    EXPECT_TRUE(Key_Piano_Module::isShortcut(QStringLiteral("p"), true));
    // With no release in between, the second p counts as auto-repeat: it returns false and the
    // octave stays at 48.
    EXPECT_FALSE(Key_Piano_Module::isShortcut(QStringLiteral("p"), true)) << "auto-repeat";
    EXPECT_EQ(Key_Piano_Module::octave, 48);
}

TEST(KeyPlayerSteps, TheTopOctaveKeysAllPlayTheTopNote) {
    Key_Piano_Module::octave = 120;
    for (const char* k : {"g", "h", "n", "j", "m"})
        EXPECT_TRUE(Key_Piano_Module::isShortcut(QString::fromLatin1(k), true));
    const auto& s = Key_Play_Module::state();
    // At octave 120, g sends 126, while h, n, j and m all send 127, the top MIDI note.
    EXPECT_EQ(s.sentNote[size_t(Key_Play_Module::keyCodeOf(QLatin1Char('g')))], 126);
    for (char k : {'h', 'n', 'j', 'm'}) EXPECT_EQ(s.sentNote[size_t(Key_Play_Module::keyCodeOf(QLatin1Char(k)))], 127);
}

}  // namespace
