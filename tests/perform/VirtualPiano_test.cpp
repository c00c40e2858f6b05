// The on-screen piano, opened from the main window's menu as a user opens it
// and played with the mouse; what it sends is read back as the bytes the
// simulated instrument received.
#include "PerformInput.h"
#include "app/AppLifecycle.h"
#include "base/Preferences_Module.h"
#include "editor/ui/EditX.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiPort.h"
#include "midi/MidiTransport.h"
#include "midi/TransportPorts.h"
#include "perform/Piano.h"
#include "perform/ui/GrandPiano_Class.h"
#include "perform/ui/ParameterP.h"
#include "perform/ui/VPiano.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "support/StartedEditor.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>

namespace {

using PerformInput::Bytes;
using PerformInput::msg;

// Fixture that opens the on-screen piano through the main window's menu and reads back only the
// messages the simulated instrument received since the previous read.
class VirtualPiano : public PerformInput::ShownEditor {
protected:
    // The menu item is chosen each time, and the window returned is whichever one
    // VPiano::existing() reports, so a second call returns the same window.
    VPiano& open() { return openFromMenu<VPiano>(QStringLiteral("OptionsVPiano")); }
    // Copies the whole log, returns the part after seen_, then moves seen_ to the end. A bare call
    // such as sent(); therefore discards everything received so far. Example: a log of 5 messages
    // with seen_ at 3 returns the last 2 and leaves seen_ at 5.
    Bytes sent() {
        Bytes all = sim.received();
        Bytes fresh(all.begin() + qsizetype(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }
    static void mouse(QWidget* w, QEvent::Type type, QPoint at) { PerformInput::mouse(w, type, at); }
    // A press and a release at one point with no move between, so no other key is entered.
    static void click(QWidget* w, QPoint at) {
        mouse(w, QEvent::MouseButtonPress, at);
        mouse(w, QEvent::MouseButtonRelease, at);
    }
    // The middle of the key's lower half.
    static QPoint centre(int key) {
        // Key 0's white part reaches at least y 62 at x 11 and starts at y 63 (see the hit-test
        // table). So y 30 lands inside a black key and y 80 lies below every black key. The x
        // offset of 5 or 9 keeps the point inside the narrower black key or the wider white one.
        return {Piano::keyLeft(key) + (Piano::isBlack(key) ? 5 : 9), Piano::isBlack(key) ? 30 : 80};
    }
    // Drags the shared slider of a selector to a value.
    static void choose(VPiano& w, QLabel* label, int value) {
        // A click on the label is what shows the one slider the selectors share. The assertion
        // stops the test before setValue could act on a hidden slider.
        click(label, {2, 2});
        ASSERT_TRUE(w.Slid()->isVisible());
        w.Slid()->setValue(value);
    }

private:
    // How many log entries sent() has already handed out.
    size_t seen_ = 0;
};

TEST_F(VirtualPiano, TheMenuMakesOneWindowThatHidesOnClose) {
    VPiano& w = open();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("V-Piano"));
    EXPECT_TRUE(MidiTransport::state().VPiano_Win);
    w.close();
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(VPiano::existing(), &w) << "closing only hides it";
    // Changed while the window is hidden, so the next check can tell the same window shown again
    // from a new one.
    w.Transp = 24;
    EXPECT_EQ(&open(), &w);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Transp, 24) << "shown again as it was left";

    App::QuitWithoutQuestion();
    // Runs the deletions the quit posted with deleteLater before the window's state is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w.isVisible()) << "the quit closes it for good";
}

// A click on a key with the channel, velocity and octave chosen on the window.
struct Click {
    // channel is 0-based (0 shows as "Chn: 1"). key counts from the keyboard's leftmost key.
    int channel, velocity, octave, key;
    // An empty on means the click sends nothing at all.
    QByteArray on, off;
    const char* status;
};

class PianoClicks : public VirtualPiano, public ::testing::WithParamInterface<Click> {};

TEST_P(PianoClicks, SendNoteOnAndOffWithTheChosenSettings) {
    const Click& c = GetParam();
    VPiano& w = open();
    choose(w, w.MIDIbox(), c.channel);
    choose(w, w.LabVol(), c.velocity);
    choose(w, w.LabOct(), c.octave);
    // Drops the messages the three selectors produced, so only the click's messages are compared.
    sent();
    click(w.GrandP(), centre(c.key));
    Bytes expected;
    if (!c.on.isEmpty()) expected = {c.on, c.off};
    EXPECT_EQ(sent(), expected);
    EXPECT_EQ(w.Stat()->text(), QString::fromLatin1(c.status));
}

// The note is key + 12 × octave, and the status byte is 0x90 or 0x80 plus the channel. Examples:
// key 13 at octave 3 gives 49 on 0x9F. Key 55 at octave 6 gives 127. Key 56 at octave 6 would be
// 128, so nothing is sent and the status shows "-". The note-off always carries velocity 0.
INSTANTIATE_TEST_SUITE_P(
    VirtualPiano, PianoClicks,
    ::testing::Values(Click{0, 100, 3, 0, msg(0x90, 36, 100), msg(0x80, 36, 0), "Play Chn: 1 Key: C3 Vel: 100"},
                      Click{15, 100, 3, 13, msg(0x9F, 49, 100), msg(0x8F, 49, 0), "Play Chn: 16 Key: C#4 Vel: 100"},
                      Click{0, 0, 0, 0, msg(0x90, 0, 0), msg(0x80, 0, 0), "Play Chn: 1 Key: C0 Vel: 0"},
                      Click{3, 127, 6, 55, msg(0x93, 127, 127), msg(0x83, 127, 0), "Play Chn: 4 Key: G10 Vel: 127"},
                      Click{0, 100, 6, 56, {}, {}, "-"}));

// With the settings the window opens with (channel 1, octave 3, velocity 100), each of the 77 keys
// from 0 to 76 sends key + 36.
TEST_F(VirtualPiano, EveryKeySendsItsOwnNote) {
    VPiano& w = open();
    sent();
    for (int key = 0; key <= 76; ++key) {
        click(w.GrandP(), centre(key));
        ASSERT_EQ(sent(), (Bytes{msg(0x90, key + 36, 100), msg(0x80, key + 36, 0)})) << "key " << key;
    }
}

TEST_F(VirtualPiano, HitTestsFollowTheKeyShapes) {
    const struct {
        int x, y, key;
    } cases[] = {{10, 20, 1},   {10, 70, 0},   {11, 62, 1},   {11, 63, 0}, {25, 20, 2},
                 {126, 80, 12}, {136, 20, 13}, {809, 80, 76}, {-1, 10, -1}};
    // The cases test the edges. x 10 to 11 near y 62/63 is where black key 1 ends above white key
    // 0. (809, 80) is the last key, 76. x -1 lies off the keyboard and gives -1.
    for (const auto& c : cases) EXPECT_EQ(Piano::PianoZone(c.x, c.y), c.key) << c.x << "," << c.y;
}

// Entering a new key sends its note-on without ending the previous one. The release then sends
// note-offs for every key pressed during the drag, in the order they were pressed.
TEST_F(VirtualPiano, ADragPressesEachKeyEnteredAndTheReleaseEndsThemAll) {
    VPiano& w = open();
    sent();
    mouse(w.GrandP(), QEvent::MouseButtonPress, {5, 80});
    mouse(w.GrandP(), QEvent::MouseMove, {5, 20});   // straight up: nothing
    mouse(w.GrandP(), QEvent::MouseMove, {12, 20});  // C sharp
    mouse(w.GrandP(), QEvent::MouseMove, {25, 20});  // D
    mouse(w.GrandP(), QEvent::MouseButtonRelease, {25, 20});
    EXPECT_EQ(sent(), (Bytes{msg(0x90, 36, 100), msg(0x90, 37, 100), msg(0x90, 38, 100), msg(0x80, 36, 0),
                             msg(0x80, 37, 0), msg(0x80, 38, 0)}));
}

// Incoming notes light keys: at octave 3, note 36 lights key 0 and note 40 lights key 4. These
// keys are kept apart from the keys the mouse presses.
TEST_F(VirtualPiano, KeysLitByIncomingNotesStayApartFromTheMouse) {
    VPiano& w = open();
    MIDI_Module::pianoPort().pianoNoteOn(36);   // the instrument plays C3
    MIDI_Module::pianoPort().pianoNoteOnR(40);  // the controller keyboard E3
    EXPECT_TRUE(w.GrandP()->isLit(0));
    EXPECT_TRUE(w.GrandP()->isLit(4));
    sent();
    click(w.GrandP(), centre(0));
    EXPECT_EQ(sent(), (Bytes{msg(0x90, 36, 100), msg(0x80, 36, 0)}))
        << "a lit key still plays, and the release ends only what the mouse pressed";
    EXPECT_TRUE(w.GrandP()->isLit(0));
    // The mouse release leaves key 4, set only by the incoming note, still pressed.
    EXPECT_TRUE(w.GrandP()->isPressed(4));
    MIDI_Module::pianoPort().pianoNoteOff(36);
    EXPECT_FALSE(w.GrandP()->isPressed(0));
    // Note 35 maps to no key at octave 3. The check after it shows that no incoming call sent
    // anything.
    MIDI_Module::pianoPort().pianoNoteOn(35);  // below the keyboard at octave 3
    EXPECT_EQ(sent(), Bytes{}) << "lighting keys sends nothing";
}

TEST_F(VirtualPiano, AKeyPressRepaintsOnlyThatKey) {
    VPiano& w = open();
    // Lets the window's first paint finish so the spy sees only what the key press causes.
    QCoreApplication::processEvents();
    // Collects every paint region the piano receives and returns false so the painting still
    // happens.
    struct Spy : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } spy;
    w.GrandP()->installEventFilter(&spy);
    w.GrandP()->PaintKeyDN(5, true);
    w.GrandP()->repaint(QRect());  // flush what is pending
    QCoreApplication::processEvents();
    // The union of all painted regions must be exactly key 5's rectangle.
    EXPECT_EQ(spy.painted.boundingRect(), w.GrandP()->keyRect(5));
}

TEST_F(VirtualPiano, TheWheelsSendModulationAndPitchBend) {
    VPiano& w = open();
    sent();
    ParameterP* mod = w.ModC11();
    // The press at y 80 sends nothing. The move to y 0 sends the top value, 127, and the move to y
    // 5 sends nothing more.
    mouse(mod, QEvent::MouseButtonPress, {5, 80});
    mouse(mod, QEvent::MouseMove, {5, 0});
    mouse(mod, QEvent::MouseMove, {5, 5});  // still the top: nothing more
    mouse(mod, QEvent::MouseButtonRelease, {5, 5});
    EXPECT_EQ(sent(), Bytes{msg(0xB0, 1, 127)});
    EXPECT_EQ(w.Stat()->text(), QStringLiteral("Modul: 127"));
    EXPECT_EQ(mod->Value(), 127) << "the modulation wheel stays where it is left";

    ParameterP* pitch = w.WheelC11();
    EXPECT_EQ(pitch->Value(), 64);
    // Dragging far below the wheel sends the lowest bend (0xE0 0 0). The release sends the centre
    // (LSB 0, MSB 64), springing back. The status text keeps the last dragged value, "Pitch: 0",
    // while Value() returns to 64.
    mouse(pitch, QEvent::MouseButtonPress, {5, 40});
    mouse(pitch, QEvent::MouseMove, {5, 500});
    mouse(pitch, QEvent::MouseButtonRelease, {5, 500});
    EXPECT_EQ(sent(), (Bytes{msg(0xE0, 0, 0), msg(0xE0, 0, 64)}));
    EXPECT_EQ(w.Stat()->text(), QStringLiteral("Pitch: 0"));
    EXPECT_EQ(pitch->Value(), 64);
    click(pitch, {5, 40});
    EXPECT_EQ(sent(), Bytes{msg(0xE0, 0, 64)}) << "a click without movement only centres";
}

TEST_F(VirtualPiano, SettingUpASelectorChangesNoSetting) {
    VPiano& w = open();
    choose(w, w.LabVol(), 100);
    // Narrowing the range to 0-15 must not clamp the volume of 100 or change the channel; the
    // three checks below verify this.
    click(w.MIDIbox(), {2, 2});  // the slider's range shrinks to 0-15 on the way
    EXPECT_EQ(Key_Piano_Module::MIDIVolume, 100);
    EXPECT_EQ(MidiTransport::state().MIDI_CH, 0);
    EXPECT_EQ(w.MIDIbox()->text(), QStringLiteral("Chn. 1"));
    // A Leave event on the slider is what hides it again.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w.Slid(), &leave);
    EXPECT_FALSE(w.Slid()->isVisible());
}

TEST_F(VirtualPiano, TypedKeysPlayThroughTheComputerKeyboardAndLightKeys) {
    VPiano& w = open();
    sent();
    QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QCoreApplication::sendEvent(&w, &z);
    EXPECT_EQ(sent(), Bytes{msg(0x90, 36, 100)});
    EXPECT_TRUE(w.GrandP()->isLit(0));
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QCoreApplication::sendEvent(&w, &up);
    // The note-off comes from the main window's release poll, not from the key release. Calling
    // the poll's action directly runs it at once. Unlike a mouse release, this note-off carries
    // velocity 100.
    editor.window->TimerNote_Action();
    EXPECT_EQ(sent(), Bytes{msg(0x80, 36, 100)});
    EXPECT_FALSE(w.GrandP()->isLit(0));
}

TEST_F(VirtualPiano, TheLayoutFollowsTheWidth) {
    VPiano& w = open();
    // The widths below follow window width − 146 for the piano, − 70 for the selector labels and −
    // 22 for the slider. Examples: 200 gives 54, 130 and 178; 1480 gives 1334 and 1410.
    w.resize(200, 120);
    EXPECT_EQ(w.GrandP()->width(), 54);
    EXPECT_EQ(w.MIDIbox()->x(), 130);
    EXPECT_EQ(w.Slid()->x(), 178);
    w.resize(1480, 120);
    EXPECT_EQ(w.GrandP()->width(), 1334);
    EXPECT_EQ(w.LabVol()->x(), 1410);
}

// Each selector label holds its longest text whole, inside the window.
TEST_F(VirtualPiano, TheSelectorLabelsShowTheirLongestTextsWhole) {
    VPiano& w = open();
    EXPECT_EQ(w.MIDIbox()->geometry(), QRect(888, 40, 62, 13));
    EXPECT_EQ(w.LabVol()->geometry(), QRect(888, 64, 60, 13));
    EXPECT_EQ(w.LabOct()->geometry(), QRect(888, 85, 67, 13));
    // The top value of each selector produces its longest text: "Chn. 16", the 127 velocity and "
    // Oct + 6".
    choose(w, w.MIDIbox(), 15);
    choose(w, w.LabVol(), 127);
    choose(w, w.LabOct(), 6);
    for (QLabel* l : {w.MIDIbox(), w.LabVol(), w.LabOct()}) {
        const QRect text = l->fontMetrics().boundingRect(l->text());
        EXPECT_LE(text.width(), l->width()) << l->text().toStdString();
        // right() is the last pixel inside the label, hence the comparison with width − 1.
        EXPECT_LE(l->geometry().right(), w.width() - 1) << l->text().toStdString();
    }
    EXPECT_EQ(w.LabOct()->text(), QStringLiteral(" Oct + 6"));
}

}  // namespace
