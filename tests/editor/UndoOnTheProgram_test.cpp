// Undo and Redo in the editor started as main starts it, joined through the
// in-memory server to the simulated instrument, driven as the musician
// drives them: the wheel on a control, the programmer row to choose, the Edit
// menu's items. Whatever replaced the edit buffer whole (a program chosen,
// Initialize, a paste) leaves nothing of the program before it to undo, so
// Undo never puts another program under the slot on the panel nor sends it.
#include "../banks/WiredEditor.h"

#include "editor/ui/EditACon.h"
#include "editor/ui/OLEDClass.h"
#include "editor/ui/Section_Class.h"
#include "editor/ui/VoicesCont.h"
#include "library/NewLibrary_Module.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/ProgramSelection.h"
#include "midi/Program_Module.h"
#include "model/KLR_Zip.h"
#include "model/UndoClass.h"
#include "model/Zud_2_Module.h"
#include "support/PointerGesture.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QTest>
#include <ostream>
#include <string>
#include <vector>

namespace undo_on_the_program {

constexpr int kLfoPanel = 12;
constexpr int kLfo1Frequency = 63;
constexpr int kProgramVolume = 34;
constexpr int kWheelStep = 120;

struct Rig : WiredInstrument, StartedEditor {
    Rig()
        : StartedEditor([this](const TempFolders& folders) {
              provideBasicProgram(folders);
              const QString instrument = QStringLiteral("ZERU 5:ZERU 5 MIDI 1");
              simIn = midi.addDestination(instrument, [this](const QByteArray& m) { sim.receive(m); });
              simOut = midi.addSource(instrument);
              sim.setReplySink([this](const QByteArray& m, int) { midi.sendFromSource(simOut, m); });
          }) {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(waitFor([] { return portSearchOver(); }, kHangGuardMs));
        // The splash comes over the page once the window is open, and goes.
        EXPECT_TRUE(waitUncovered(*window, *panel(kLfoPanel), {middleOf(kLfo1Frequency)}, kHangGuardMs));
        EXPECT_TRUE(waitUncovered(*window, *panelOf(kProgramVolume), {middleOf(kProgramVolume)}, kHangGuardMs));
        // The instrument's edit buffer, asked for at the start, is shown
        // before anything is done.
        EXPECT_TRUE(waitFor([this] { return askedForEditBuffer() && editBuffer() == sim.editBuffer(); }, kHangGuardMs));
        bank = Program_Module::Cur_SBn;
        EXPECT_GE(bank, 0);
        store(kFirst, QStringLiteral("First Choice"), kFirstLfo);
        store(kSecond, QStringLiteral("Second Choice"), kSecondLfo);
    }

    // The two programs of the current bank the cases choose between.
    static constexpr int kFirst = 2;
    static constexpr int kSecond = 3;
    static constexpr int kFirstLfo = 40;
    static constexpr int kSecondLfo = 70;

    int bank = 0;

    static QByteArray editBuffer() {
        const auto& edit = Declaration_Module::EVL_EDIT;
        return edit ? edit->Data : QByteArray();
    }
    bool askedForEditBuffer() const {
        for (const QByteArray& m : sim.receivedSysex())
            if (m.size() > 3 && m[3] == KLR_MIDI_Module::kRequestEdit) return true;
        return false;
    }
    Section_Class* panel(int n) const { return window->VOC()->EdP()->ParSection(n); }
    OLEDClass& display() const { return *window->VOC()->EdP()->OLED(); }
    QAction* action(const char* name) const { return window->findChild<QAction*>(QLatin1String(name)); }
    Section_Class* panelOf(int index) const { return panel(Zud_2_Module::ParV[size_t(index)].Section()); }
    QPoint middleOf(int index) const {
        const QrNVirCont& c = Zud_2_Module::ParV[size_t(index)];
        return panelOf(index)->mapTo(window.get(), QPoint(c.Left() + c.Width() / 2, c.Top() + c.Height() / 2));
    }

    // Slot `program` of the current bank holds the same program in the
    // mirror and on the instrument, told from the others by its name and
    // its LFO 1 FREQUENCY, so its stored program's reply changes nothing.
    void store(int program, const QString& name, int lfo) {
        auto p = std::make_shared<QRN_program>();
        p->CopyFrom(*Declaration_Module::TX5_PROG[size_t(bank)][size_t(program)]);
        p->SetNameA(name);
        p->setByte(kLfo1Frequency, lfo);
        sim.setProgram(bank, program, p->Data);
        Declaration_Module::TX5_PROG[size_t(bank)][size_t(program)] = p;
    }
    // A click on the programmer row, then the stored program's reply.
    void choose(int program) {
        Zud_2_Module::ProgCntr[size_t(program)]->MouseDown(10, 10);
        EXPECT_TRUE(waitFor([] { return ProgramSelection::state().asked.empty(); }, kHangGuardMs))
            << "the chosen program's reply never came";
    }
    // Two wheel steps on the control of entry `index`.
    void turn(int index) {
        for (int i = 0; i < 2; ++i) ASSERT_EQ(wheelAt(*window, middleOf(index), kWheelStep), panelOf(index));
    }
    void turnLfo() { turn(kLfo1Frequency); }
    void turnVolume() { turn(kProgramVolume); }
    void menu(const char* name) { StartedEditor::choose(*window, QLatin1String(name)); }
    // Copy Program takes the instrument's edit buffer into the clipboard.
    void copyProgram() {
        menu("EditCopyProgram");
        EXPECT_TRUE(
            waitFor([] { return NewLibrary_Module::PLIB && NewLibrary_Module::PLIB->COPY_COUNT > 0; }, kHangGuardMs))
            << "the edit buffer never reached the clipboard";
    }

    // The edit-buffer dumps the instrument received, as programs.
    std::vector<QRN_program> editDumps() const {
        std::vector<QRN_program> got;
        for (const QByteArray& m : sim.receivedSysex())
            if (m.size() == KLR_Zip::EditDumpSize && m[3] == 0x03) got.emplace_back().SetData(KLR_Zip::UnPackData(m));
        return got;
    }
};

TEST(UndoOnTheProgram, SecondUndoAfterAChoiceStaysOnTheChosenProgram) {
    Rig rig;
    rig.choose(Rig::kFirst);
    rig.turnLfo();
    rig.choose(Rig::kSecond);
    const QByteArray chosen = rig.editBuffer();
    const QString label = rig.display().CurSndN;
    ASSERT_EQ(rig.display().CurSndT.trimmed(), QStringLiteral("Second Choice"));
    // The same knob as on the program before, whose turns there were a step.
    rig.turnLfo();
    ASSERT_NE(seen(rig.editBuffer()), seen(chosen));
    const QByteArray turned = rig.editBuffer();
    rig.turnVolume();
    const size_t dumpsBefore = rig.editDumps().size();

    rig.menu("EditUndo");
    EXPECT_EQ(seen(rig.editBuffer()), seen(turned)) << "the first undo takes back PROGRAM VOL";
    rig.menu("EditUndo");
    EXPECT_EQ(seen(rig.editBuffer()), seen(chosen)) << "the second undo takes back the LFO turns on this program";
    EXPECT_EQ(Zud_2_Module::face(kLfo1Frequency).xValue, Rig::kSecondLfo);
    EXPECT_EQ(rig.display().CurSndT.trimmed(), QStringLiteral("Second Choice"));
    EXPECT_EQ(rig.display().CurSndN, label);
    EXPECT_EQ(Program_Module::Cur_SPr, Rig::kSecond);

    ASSERT_TRUE(waitFor([&] { return rig.editDumps().size() == dumpsBefore + 2; }, kHangGuardMs));
    const std::vector<QRN_program> sent = rig.editDumps();
    for (size_t i = dumpsBefore; i < sent.size(); ++i)
        EXPECT_EQ(sent[i].trimName(), QStringLiteral("Second Choice")) << "an undo sent another program";
    EXPECT_EQ(seen(rig.sim.editBuffer()), seen(chosen));
    EXPECT_FALSE(rig.action("EditUndo")->isEnabled()) << "nothing older is left to undo";
}

// What the musician does before the last Undo.
enum class Step { ChooseFirst, TurnLfo, Copy, ChooseSecond, Paste, Initialize };

struct Sequence {
    const char* name;
    std::vector<Step> steps;
    friend void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }
};

class WholeReplacement : public ::testing::TestWithParam<Sequence> {};

// Initialize and a paste load another program whole: an Undo right after
// either sends nothing and leaves the edit buffer as it is.
TEST_P(WholeReplacement, UndoAfterItSendsNothingOlder) {
    Rig rig;
    for (Step step : GetParam().steps) {
        switch (step) {
            case Step::ChooseFirst:
                rig.choose(Rig::kFirst);
                break;
            case Step::ChooseSecond:
                rig.choose(Rig::kSecond);
                break;
            case Step::TurnLfo:
                rig.turnLfo();
                break;
            case Step::Copy:
                rig.copyProgram();
                break;
            case Step::Paste:
                rig.menu("EditPasteProgram");
                ASSERT_EQ(rig.display().CurSndT.trimmed(), QStringLiteral("First Choice"));
                break;
            case Step::Initialize:
                rig.menu("EditInitializeProgram");
                ASSERT_EQ(seen(rig.editBuffer()), seen(basicProgramBlock()));
                break;
        }
    }
    const QByteArray now = rig.editBuffer();
    EXPECT_FALSE(rig.action("EditUndo")->isEnabled());
    const quint64 before = MidiTransport::sendMark();
    rig.menu("EditUndo");
    EXPECT_EQ(MidiTransport::sendMark(), before) << "the undo sent something";
    EXPECT_EQ(seen(rig.editBuffer()), seen(now));
}

INSTANTIATE_TEST_SUITE_P(
    UndoOnTheProgram, WholeReplacement,
    ::testing::Values(Sequence{"Initialize", {Step::ChooseFirst, Step::TurnLfo, Step::ChooseSecond, Step::Initialize}},
                      Sequence{"Paste",
                               {Step::ChooseFirst, Step::TurnLfo, Step::Copy, Step::ChooseSecond, Step::TurnLfo,
                                Step::Paste}},
                      Sequence{"PasteThenInitialize",
                               {Step::ChooseFirst, Step::TurnLfo, Step::Copy, Step::ChooseSecond, Step::TurnLfo,
                                Step::Paste, Step::Initialize}}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

// The Edit menu's Undo and Redo follow the history: a choice leaves neither
// on, whatever they offered on the program before.
TEST(UndoOnTheProgram, MenuItemsFollowTheHistoryAcrossAChoice) {
    Rig rig;
    rig.choose(Rig::kFirst);
    rig.turnLfo();
    rig.turnVolume();
    const QString lfo = Zud_2_Module::entryAt(kLfo1Frequency)->get_Label();
    rig.menu("EditUndo");
    QAction* undo = rig.action("EditUndo");
    QAction* redo = rig.action("EditRedo");
    ASSERT_TRUE(undo && redo);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + lfo);
    EXPECT_TRUE(redo->isEnabled());

    rig.choose(Rig::kSecond);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("Undo"));
    EXPECT_EQ(redo->text(), QStringLiteral("Redo"));

    rig.turnLfo();
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + lfo);
    EXPECT_FALSE(redo->isEnabled());
}

}  // namespace undo_on_the_program
