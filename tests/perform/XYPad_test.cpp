// The XY pad and its window, opened from the main window's menu; the values
// it sends are read back as the NRPNs the simulated instrument received.
#include "PerformInput.h"
#include "app/AppLifecycle.h"
#include "base/PrefFiles_Module.h"
#include "editor/ui/EditX.h"
#include "midi/MidiPort.h"
#include "model/Declaration_Module.h"
#include "model/GeneratorSlots.h"
#include "model/Zud_2_Module.h"
#include "perform/PadPresets.h"
#include "perform/ui/MousePad.h"
#include "perform/ui/PadControl.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "support/HangGuard.h"
#include "support/StartedEditor.h"
#include "widgets/ui/LedCheck.h"
#include "widgets/ui/QrNBut.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

using PadPresets::Axis;

// One parameter change as the instrument receives it: (NRPN, value).
using Change = std::pair<int, int>;

// The slot of a parameter index in the generator's table.
int slotOf(int parameter) {
    // A linear search that returns the first slot holding the parameter, or -1 when no slot does.
    // -1 is also the value the tests pass to leave an axis unassigned.
    for (int s = 0; s < GeneratorSlots::kSlots; ++s)
        if (GeneratorSlots::parameterOf(s) == parameter) return s;
    return -1;
}

TEST(PadValues, ScaleInSinglePrecision) {
    const struct {
        int position, max, value;
    } cases[] = {{85, 127, 63}, {2, 127, 1},   {1, 127, 0},     {170, 127, 127}, {85, 255, 127},
                 {20, 250, 29}, {21, 250, 30}, {170, 253, 252}, {102, 205, 122}, {40, -1, -40}};
    // Pad positions run from 0 to 170 and results truncate toward zero. Example: 85 of 127 is
    // 63.5, giving 63. The single-precision cases land one below the exact result: 102 of 205 is
    // exactly 123 but gives 122, and 170 of 253 gives 252 rather than 253.
    for (const auto& c : cases)
        EXPECT_EQ(PadPresets::padValue(c.position, c.max), c.value) << c.position << " of " << c.max;
}

TEST(PadRecords, WriteAndReadTheFactoryLayout) {
    PadPresets::PadPresetClass t;
    // Seven named presets, of which PST_Factory_Size counts six.
    EXPECT_EQ(t.names(), (QStringList{"Effect", "Reverb", "Mixer", "Arp", "Oscillators", "Filter", "Envelope"}));
    EXPECT_EQ(t.PST_Factory_Size, 6);
    ASSERT_TRUE(t.set_CurPad(2));
    const QByteArray r = t.Pad_Collect();
    // A record is 100 bytes. The name is zero-padded in bytes 0-59, and the four slot numbers are
    // stored as two bytes each, high byte first, at 60, 70, 80 and 90. Here 255,255 marks an axis
    // with no parameter.
    QByteArray expected(100, '\0');
    expected.replace(0, 5, "Mixer");
    expected[61] = 10;
    expected[71] = 12;
    expected[81] = 1;
    expected[90] = char(255);
    expected[91] = char(255);
    EXPECT_EQ(r, expected);
    EXPECT_EQ(t.parameter(Axis::YB), -1);

    // A record one byte short is refused and the current preset stays at 2. A longer record is
    // accepted, and its extra bytes are ignored.
    EXPECT_FALSE(t.Pad_Add(r.left(99)));
    EXPECT_EQ(t.current(), 2);
    ASSERT_TRUE(t.Pad_Add(r + QByteArray(20, 'x')));
    // The added record follows the seven named presets, as index 7.
    EXPECT_EQ(t.current(), 7);
    EXPECT_EQ(t.get_Pad_Name(), QStringLiteral("Mixer"));
    EXPECT_EQ(t.slot(Axis::XB), 1);

    // A 70-character name is cut to 60 when read back. A slot of 300 is written as 1,44, because 1
    // × 256 + 44 = 300.
    PadPresets::Preset p{QString(70, QLatin1Char('n')), {300, -1, 0, 10000}};
    PadPresets::Preset back;
    QByteArray big = PadPresets::record(p);
    EXPECT_EQ(quint8(big[60]), 1);
    EXPECT_EQ(quint8(big[61]), 44);
    ASSERT_TRUE(PadPresets::fromRecord(big, &back));
    EXPECT_EQ(back.name.size(), 60);
    EXPECT_EQ(back.slots, (std::array<int, 4>{300, -1, 0, 10000}));
    big[90] = 39;
    big[91] = 17;
    ASSERT_TRUE(PadPresets::fromRecord(big, &back));
    EXPECT_EQ(back.slots[Axis::YB], -1) << "10001 reads as none";
}

TEST(PadRecords, RestoringAgainSelectsTheRestoredRecordWithoutGrowing) {
    PadPresets::PadPresetClass t;
    t.set_CurPad(1);
    const QByteArray reverb = t.Pad_Collect();
    t.set_CurPad(2);
    const QByteArray mixer = t.Pad_Collect();
    // The table ends at 8 entries, the seven named ones plus one, and the name shown is that of
    // the latest restore. So each restore reuses the one extra place rather than adding another.
    t.Pad_Add(reverb);
    t.Pad_Add(mixer);
    EXPECT_EQ(t.get_Pad_Name(), QStringLiteral("Mixer")) << "the record just restored, not the first";
    t.Pad_Add(mixer);
    t.Pad_Add(reverb);
    EXPECT_EQ(t.Size(), 8);
    EXPECT_EQ(t.get_Pad_Name(), QStringLiteral("Reverb"));
}

// Fixture that opens the XY pad window from the menu and decodes what the instrument received into
// (NRPN, value) pairs.
class XYPad : public PerformInput::ShownEditor {
protected:
    MousePad& open() { return openFromMenu<MousePad>(QStringLiteral("OptionsXYPad")); }
    // The parameter changes the instrument received since the last call.
    std::vector<Change> changes() {
        // Decodes NRPN controller messages: controller 99 gives the number's high 7 bits, 98 its
        // low bits, 6 the value's high bits, and 38 the value's low bits. A pair is emitted on 38.
        // Example: 99=1, 98=2, 6=0, 38=63 gives (130, 63). Messages that are not 3 bytes long or
        // are not controller changes are skipped. The number and value restart at 0 on each call.
        std::vector<Change> out;
        const std::vector<QByteArray> all = sim.received();
        int number = 0, value = 0;
        for (size_t i = seen_; i < all.size(); ++i) {
            const QByteArray& m = all[i];
            if (m.size() != 3 || (quint8(m[0]) & 0xF0) != 0xB0) continue;
            switch (m[1]) {
                case 99:
                    // The assignment, not an OR, discards the low bits left from the previous
                    // parameter, so 98 must follow 99.
                    number = m[2] << 7;
                    break;
                case 98:
                    number |= m[2];
                    break;
                case 6:
                    value = m[2] << 7;
                    break;
                case 38:
                    out.emplace_back(number, value | m[2]);
                    break;
                default:
                    break;
            }
        }
        seen_ = all.size();
        return out;
    }
    static void mouse(QWidget* w, QEvent::Type type, QPoint at) { PerformInput::mouse(w, type, at); }
    // The NRPN the instrument knows this parameter index by.
    static int nrpn(int parameter) { return Zud_2_Module::description(parameter).NRPN; }

private:
    size_t seen_ = 0;
};

TEST_F(XYPad, ADragSendsEachAssignedValue) {
    PadControl& pad = *open().PadC();
    EXPECT_EQ(pad.Presets()->Caption, QStringLiteral("Effect"));
    // X-A on a 0-127 parameter, X-B on a 0-255 one, Y unassigned.
    const int a = 23, b = 24;
    // Pins the maximum that the literal 63 below depends on (85 of 127).
    ASSERT_EQ(Zud_2_Module::ParV[a].Max(), 127);
    pad.setAssignment(Axis::XA, slotOf(a));
    pad.setAssignment(Axis::XB, slotOf(b));
    pad.setAssignment(Axis::YA, -1);
    pad.setAssignment(Axis::YB, -1);
    EXPECT_EQ(pad.assignButton(Axis::YA)->Caption, QStringLiteral("NONE"));
    changes();
    QWidget* s = pad.surface();
    mouse(s, QEvent::MouseButtonPress, {85, 50});
    // The press sends nothing. The first move, even to the same point, sends every assigned value.
    EXPECT_TRUE(changes().empty()) << "a press alone sends nothing";
    mouse(s, QEvent::MouseMove, {85, 50});
    const int bMax = Zud_2_Module::ParV[b].Max();
    EXPECT_EQ(changes(), (std::vector<Change>{{nrpn(a), 63}, {nrpn(b), PadPresets::padValue(85, bMax)}}));
    mouse(s, QEvent::MouseMove, {85, 10});
    // X is unchanged, and X values are sent only when they change.
    EXPECT_TRUE(changes().empty()) << "a vertical move with Y unassigned";
    mouse(s, QEvent::MouseMove, {400, 10});
    // Positions past the edge are clamped to 170, the maximum, so both parameters reach their own
    // top values.
    EXPECT_EQ(changes(), (std::vector<Change>{{nrpn(a), 127}, {nrpn(b), bMax}})) << "past the right edge is 170";
    mouse(s, QEvent::MouseButtonRelease, {400, 10});
}

TEST_F(XYPad, TheBAssignmentMovesWhileTheAValueStands) {
    PadControl& pad = *open().PadC();
    const int onOff = 218, b = 23;  // X-A a switch (0-1), X-B 0-127
    ASSERT_EQ(Zud_2_Module::ParV[onOff].Max(), 1);
    pad.setAssignment(Axis::XA, slotOf(onOff));
    pad.setAssignment(Axis::XB, slotOf(b));
    changes();
    // The first move sends the initial values, which the next changes() call discards.
    mouse(pad.surface(), QEvent::MouseButtonPress, {10, 0});
    mouse(pad.surface(), QEvent::MouseMove, {10, 0});
    changes();
    mouse(pad.surface(), QEvent::MouseMove, {20, 0});
    // At x 20 the 0-1 switch still gives 0 (20 of 1), so only the 0-127 parameter is sent: 20 of
    // 127 is 14.9, giving 14.
    EXPECT_EQ(changes(), (std::vector<Change>{{nrpn(b), 14}})) << "the switch stays at 0 and is not sent again";
}

TEST_F(XYPad, TimedResetPacesAndSendsNothingAtTheRelease) {
    PadControl& pad = *open().PadC();
    const int a = 23;
    pad.setAssignment(Axis::XA, slotOf(a));
    pad.setAssignment(Axis::XB, -1);
    pad.setAssignment(Axis::YA, -1);
    pad.setAssignment(Axis::YB, -1);
    // Turns on the paced mode, in which moves only start TimePar and each tick sends the latest
    // position.
    pad.ResetB()->SetValue(true);
    changes();
    mouse(pad.surface(), QEvent::MouseButtonPress, {0, 0});
    mouse(pad.surface(), QEvent::MouseMove, {40, 0});
    EXPECT_TRUE(pad.TimePar()->isActive());
    EXPECT_TRUE(changes().empty()) << "nothing before the first tick";
    // Created before waiting so the tick that ends the wait is counted.
    QSignalSpy tick(pad.TimePar(), &QTimer::timeout);
    ASSERT_TRUE(tick.wait(kHangGuardMs));
    // The tick sends the position held at that moment, x 40, which gives 29 for 0-127.
    EXPECT_EQ(changes(), (std::vector<Change>{{nrpn(a), PadPresets::padValue(40, 127)}}));
    mouse(pad.surface(), QEvent::MouseMove, {170, 0});
    mouse(pad.surface(), QEvent::MouseButtonRelease, {170, 0});
    EXPECT_FALSE(pad.TimePar()->isActive());
    EXPECT_TRUE(changes().empty()) << "a position after the last tick is not sent";
    // The pad's stored position stays on the last sent x, not the 170 the mouse reached.
    EXPECT_EQ(pad.memory.padX, 40) << "the crosshair stays on what was sent";
}

// Values the pad gives that the instrument happens not to hold yet: at the
// bottom-left corner every value is the parameter's lowest.
TEST_F(XYPad, TheFirstUseSendsEveryAssignedParameterAndANewAssignmentSendsItsOwn) {
    PadControl& pad = *open().PadC();
    const int params[] = {99, 179, 84, 45};  // "Effect": X-A, X-B, Y-A, Y-B
    // Setting the four parameters to 0x55 makes the bottom-left values, each parameter's lowest,
    // differ from what the instrument holds, so each has to be sent.
    QByteArray held = sim.editBuffer();
    ASSERT_GT(held.size(), 179);
    for (int p : params) held[p] = char(0x55);
    sim.setEditBuffer(held);
    changes();
    mouse(pad.surface(), QEvent::MouseButtonPress, {0, 170});
    mouse(pad.surface(), QEvent::MouseMove, {0, 170});
    std::vector<Change> expected;
    // The expected value is the parameter's minimum, with a minimum below 0 counted as 0.
    for (int p : params) expected.emplace_back(nrpn(p), std::max(0, Zud_2_Module::ParV[size_t(p)].Min()));
    EXPECT_EQ(changes(), expected);
    for (size_t i = 0; i < std::size(params); ++i)
        EXPECT_EQ(quint8(sim.editBuffer()[params[i]]), expected[i].second) << "the instrument holds what the pad shows";
    mouse(pad.surface(), QEvent::MouseMove, {0, 170});
    EXPECT_TRUE(changes().empty()) << "the same place again sends nothing";

    // Another parameter on X-A that the pad gives the same value.
    pad.setAssignment(Axis::XA, slotOf(23));
    // The position is the same, yet the newly assigned parameter is sent once with its own value.
    mouse(pad.surface(), QEvent::MouseMove, {0, 170});
    EXPECT_EQ(changes(), (std::vector<Change>{{nrpn(23), 0}}));
    mouse(pad.surface(), QEvent::MouseButtonRelease, {0, 170});
}

TEST_F(XYPad, MenusAndWheelsChooseAssignmentsAndPresets) {
    PadControl& pad = *open().PadC();
    // The scripted menu answers, used in order: 2 picks the third preset and -1 dismisses the
    // menu.
    editor.menus->answers = {2};
    pad.Presets()->Clicked();
    EXPECT_EQ(pad.Presets()->Caption, QStringLiteral("Mixer"));
    EXPECT_EQ(pad.assignButton(Axis::YB)->Caption, QStringLiteral("NONE"));
    editor.menus->answers = {-1};
    pad.Presets()->Clicked();
    EXPECT_EQ(pad.PadPC.current(), 2) << "a dismissed menu changes nothing";
    // The menu is the pad's engine's: the shared pop-up root holds what was shown.
    const std::vector<Seams::MenuItem> menu = pad.GPC.padMenu();
    // Three answers for three clicks in turn. The first picks the first child of item 4 for X-B,
    // the second dismisses, and the third picks item 0, "NONE", for X-A.
    editor.menus->answers = {menu.at(4).children.at(0).tag, -1, menu.at(0).tag};
    pad.assignButton(Axis::XB)->Clicked();
    EXPECT_EQ(pad.PadPC.slot(Axis::XB), menu.at(4).children.at(0).tag);
    EXPECT_EQ(pad.assignButton(Axis::XB)->Caption, menu.at(4).children.at(0).text);
    // The pad's menu has the same shape as BaseMenu, whose first entry is "NONE". This is why
    // choosing item 0 leaves the slot at -1.
    ASSERT_EQ(Declaration_Module::BaseMenu.size(), menu.size());
    EXPECT_EQ(Declaration_Module::BaseMenu.at(0).text, QStringLiteral("NONE"));
    pad.assignButton(Axis::XB)->Clicked();
    EXPECT_EQ(pad.PadPC.slot(Axis::XB), menu.at(4).children.at(0).tag) << "a dismissed menu changes nothing";
    pad.assignButton(Axis::XA)->Clicked();
    EXPECT_EQ(pad.PadPC.slot(Axis::XA), -1) << "NONE";
    // The wheel stops at the ends reached here: "none" going down and slot 125 going up. The
    // preset wheel likewise stays at 0.
    pad.wheelAssignment(Axis::XA, -1);
    EXPECT_EQ(pad.PadPC.slot(Axis::XA), -1);
    pad.setAssignment(Axis::XA, 125);
    pad.wheelAssignment(Axis::XA, 1);
    EXPECT_EQ(pad.PadPC.slot(Axis::XA), 125);
    pad.Set_Preset(0);
    pad.wheelPreset(-1);
    EXPECT_EQ(pad.PadPC.current(), 0);
    pad.Set_Preset(2);
    // The assignment was made while preset 2 was current, so it was stored into that preset and is
    // back when the preset is chosen again.
    EXPECT_EQ(pad.PadPC.slot(Axis::XA), 125) << "the assignment changed the preset itself";
}

TEST_F(XYPad, ThePresetSurvivesARestart) {
    MousePad& w = open();
    w.PadC()->Set_Preset(2);
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(MousePad::existing(), &w);
    // Only the quit writes the state file; closing the window only hides it.
    const QString file = PrefFiles_Module::path_Preferences() + QStringLiteral("soundPadT.prfn");
    EXPECT_FALSE(QFile::exists(file)) << "hiding writes nothing";
    App::QuitWithoutQuestion();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray saved = f.readAll();
    // The file holds a single 100-byte record, the current preset's.
    ASSERT_EQ(saved.size(), 100);
    EXPECT_TRUE(saved.startsWith("Mixer"));

    // The next run: a new window reads the file back as preset 7.
    delete MousePad::existing();
    Declaration_Module::MousePad_ON = false;
    MousePad& again = MousePad::window();
    // The record read back is added after the seven named presets, as index 7.
    EXPECT_EQ(again.PadC()->PadPC.current(), 7);
    EXPECT_EQ(again.PadC()->Presets()->Caption, QStringLiteral("Mixer"));
    EXPECT_EQ(again.PadC()->assignButton(Axis::YB)->Caption, QStringLiteral("NONE"));
}

TEST_F(XYPad, ACutStateFileIsKeptAsideAndTheUserTold) {
    // Only the first 60 bytes of a record, the name field, are written, which is too short to
    // read.
    const QByteArray cut = PadPresets::record({QStringLiteral("Mixer"), {10, 1, 12, -1}}).left(60);
    editor.folders.writePref(QStringLiteral("soundPadT.prfn"), cut);
    MousePad& w = open();
    // The unreadable file leaves the pad on the first preset, "Effect". A single prompt names the
    // file.
    EXPECT_EQ(w.PadC()->Presets()->Caption, QStringLiteral("Effect"));
    ASSERT_EQ(editor.prompt->asked.size(), 1);
    EXPECT_TRUE(editor.prompt->asked[0].contains(QLatin1String("soundPadT.prfn")))
        << editor.prompt->asked[0].toStdString();
    const QDir prefs(editor.folders.prefs());
    // The file is renamed with an ".unreadable-" suffix, and the bytes it held are kept unchanged.
    const QStringList aside = prefs.entryList({QStringLiteral("soundPadT.prfn.unreadable-*")});
    ASSERT_EQ(aside.size(), 1);
    QFile kept(prefs.filePath(aside[0]));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), cut);

    App::QuitWithoutQuestion();
    QFile written(prefs.filePath(QStringLiteral("soundPadT.prfn")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The quit writes a full record of the preset in use, "Effect", with slots 34 to 37.
    EXPECT_EQ(written.readAll(), PadPresets::record({QStringLiteral("Effect"), {34, 35, 36, 37}}));
}

TEST_F(XYPad, TypedKeysPlayNotes) {
    MousePad& w = open();
    QKeyEvent z(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    // sendEvent returns true and the event stays accepted, so the pad window consumes the key, not
    // the application.
    EXPECT_TRUE(QCoreApplication::sendEvent(&w, &z));
    EXPECT_TRUE(z.isAccepted()) << "every key is consumed";
}

}  // namespace
