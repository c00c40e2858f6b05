// The morpher in the started editor: its first showing, the step sent once
// the slider rests, the exclusions that every step and every send honour,
// the sources' reset lamps, "Add to Lib" and "Write", and its layout.
#include "banks/ui/QrnGridCont.h"
#include "editor/ui/EditX.h"
#include "editor/ui/EditorFrame.h"
#include "generators/ui/MorpherCont.h"
#include "library/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "library/ui/AddToWin.h"
#include "model/KLR_Zip.h"
#include "model/UndoClass.h"
#include "perform/ui/PadControl.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "support/HangGuard.h"
#include "support/StartedEditor.h"
#include "widgets/ui/FramePaint.h"
#include "widgets/ui/LedCheck.h"
#include "widgets/ui/LscrollClass.h"
#include "widgets/ui/Pictures.h"
#include "widgets/ui/QrNBut.h"

#include <gtest/gtest.h>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

constexpr int kVolume = 34;  // slot 0

// Each test gets a started editor and a simulated instrument. SetUp makes slots U-5 03 and U-5 04
// into the morph pair, with the volume at 0 and at 100. So a step's volume byte reads as its
// percentage: step 41 carries 41.
class MorpherView : public ::testing::Test {
protected:
    StartedEditor editor;
    ZeruSim sim;
    EditX& w = *editor.window;

    void SetUp() override {
        // The simulator becomes the MIDI output before anything is shown, so every dump and
        // request the morpher sends lands in sim's log, which dumps() and receivedSysex() read
        // back.
        MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
        // The opening pair, U-5 03 to U-5 04, made to differ where the tests look.
        a = slot(4, 2);
        b = slot(4, 3);
        a->setByte(kVolume, 0);
        b->setByte(kVolume, 100);
        a->SetNameA(QStringLiteral("AAAA"));
        b->SetNameA(QStringLiteral("CCCC"));
    }
    // The output is cleared before the fixture's sim member is destroyed, so nothing can send into
    // a dead port.
    void TearDown() override { MidiPorts::setOutput(nullptr); }

    // Copies the declared program into a new object and puts that object into the table in its
    // place. The returned pointer is the one the morpher will read, so setByte and SetNameA on it
    // change what the morpher shows and blends.
    static ProgramPtr slot(int bank, int prog) {
        auto p = std::make_shared<QRN_program>();
        p->CopyFrom(*Declaration_Module::TX5_PROG[size_t(bank)][size_t(prog)]);
        Declaration_Module::TX5_PROG[size_t(bank)][size_t(prog)] = p;
        return p;
    }
    MorpherCont& morpher() { return *w.Morpher(); }
    LscrollClass& slider() { return *morpher().SCR(); }
    void showMorpher() { StartedEditor::choose(w, QStringLiteral("OptionsMorpher")); }
    // The edit-buffer dumps the instrument received, unpacked.
    std::vector<QByteArray> dumps() const {
        std::vector<QByteArray> out;
        // The log is filtered by the exact packed size and the byte at index 3. Each match is
        // unpacked, so a dump compares byte for byte with a step's Data.
        for (const QByteArray& m : sim.receivedSysex())
            if (m.size() == KLR_Zip::EditDumpSize && uchar(m.at(3)) == 0x03) out.push_back(KLR_Zip::UnPackData(m));
        return out;
    }
    // The armed send goes out once the slider has rested.
    void waitForRest() {
        // The timer must already be armed. Waiting on an idle timer would only end at the hang
        // guard, so the assert fails fast instead.
        QTimer& t = *morpher().TimerMF();
        ASSERT_TRUE(t.isActive());
        QSignalSpy fired(&t, &QTimer::timeout);
        ASSERT_TRUE(fired.wait(kHangGuardMs));
    }
    // Step i of the morph table that MorpherModule keeps. Steps run from 0 to kMorphSteps - 1, and
    // a step is what a send at slider position i carries.
    static const QByteArray& step(int i) { return MorpherModule::state().Morphers[size_t(i)]->Data; }

    ProgramPtr a, b;
};

}  // namespace

TEST_F(MorpherView, FirstShowingSetsUpThePairAndSendsStep41Once) {
    showMorpher();
    EXPECT_FALSE(morpher().isHidden());
    EXPECT_EQ(morpher().PrGA()->Row, 2);
    EXPECT_EQ(morpher().PrGB()->Row, 3);
    EXPECT_EQ(morpher().PrGA()->Rows, 16);
    EXPECT_EQ(morpher().mLabelT()->text(), QStringLiteral("U-5 03  AAAA"));
    EXPECT_EQ(morpher().mLabelM()->text(), QStringLiteral(" to -> "));
    EXPECT_EQ(morpher().mLabelB()->text(), QStringLiteral("U-5 04  CCCC"));
    // The slider opens at 41, so step 41 is the one armed.
    EXPECT_EQ(morpher().SCR_GetCaption(), QStringLiteral("41 %"));
    EXPECT_TRUE(dumps().empty()) << "nothing goes out before the slider has rested";
    EXPECT_EQ(morpher().PadC.PadPC.current(), 1);

    // Once the slider rests, exactly one dump goes out. Its volume is 41 because the pair's
    // volumes are 0 and 100.
    waitForRest();
    ASSERT_EQ(dumps().size(), 1u);
    EXPECT_EQ(dumps()[0], step(41));
    EXPECT_EQ(dumps()[0].at(kVolume), 41);
    EXPECT_EQ(Declaration_Module::EVL_EDIT->Data, step(41)) << "the step becomes the editor's program";

    // Leaving for another view and coming back counts as a second showing. Only the first showing
    // sets up the pair and arms a send, so openings stays 1.
    StartedEditor::choose(w, QStringLiteral("OptionsProgramGenetics"));
    showMorpher();
    EXPECT_FALSE(morpher().TimerMF()->isActive()) << "showing it again sends nothing";
    EXPECT_EQ(morpher().openings, 1);
}

TEST_F(MorpherView, MovingTheSliderToRestSendsExactlyOneDumpOfTheStepItRestsOn) {
    showMorpher();
    waitForRest();
    sim.clearLog();
    // Several moves in a row only re-arm the timer. Only the last position, 29, is sent.
    for (int position : {50, 60, 70, 29}) slider().SetPosition(position);
    EXPECT_TRUE(dumps().empty());
    waitForRest();
    ASSERT_EQ(dumps().size(), 1u);
    EXPECT_EQ(dumps()[0], step(29));
    // 29 / 100.0 * 100 is 28.999… in double arithmetic, so truncating it gives 28 in the dump
    // while the caption rounds to 29.
    EXPECT_EQ(dumps()[0].at(kVolume), 28) << "29 / 100.0 * 100 lies just below 29";
    EXPECT_EQ(morpher().SCR_GetCaption(), QStringLiteral("29 %"));
}

TEST_F(MorpherView, AnExcludedParameterKeepsAsValueInEveryStepAndTheSendFollows) {
    showMorpher();
    waitForRest();
    sim.clearLog();
    // The "E" box of the volume's row, as the user clicks it.
    ParamGrid& grid = *morpher().GFT.PPGrid();
    grid.scrollToTop();
    const QRect row = grid.visualItemRect(grid.item(0));
    // The x of kColumnWidths[0] + 5 lands just inside the second column of row 0, where the
    // exclusion box is.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(GenFilters::kColumnWidths[0] + 5, row.center().y()));
    ASSERT_TRUE(morpher().GFT.GEN_OBJ.isExcluded(0));
    // With volume excluded, every step keeps a's value 0 rather than blending toward b's 100.
    for (int i = 0; i < GeneratParClass::kMorphSteps; ++i) ASSERT_EQ(step(i).at(kVolume), 0) << "step " << i;
    waitForRest();
    ASSERT_EQ(dumps().size(), 1u) << "a change of the exclusions sends the step on the slider again";
    EXPECT_EQ(dumps()[0].at(kVolume), 0);
    // A change of exclusions re-arms the send but leaves the slider where it was.
    EXPECT_EQ(slider().Value, 41);
}

TEST_F(MorpherView, TheStoredExclusionsHoldForTheFirstStepSent) {
    // The exclusion is saved to the morpher's settings file before the first showing, so only the
    // stored state can explain the checked box and the volume of 0.
    GeneratParClass stored;
    stored.set_ParFilter(0, true);
    ASSERT_TRUE(stored.File_Save_Instance(GeneratParClass::kMorpherFile));
    showMorpher();
    EXPECT_TRUE(morpher().GFT.PPGrid()->isChecked(0));
    waitForRest();
    ASSERT_EQ(dumps().size(), 1u);
    EXPECT_EQ(dumps()[0].at(kVolume), 0);
}

TEST_F(MorpherView, UndoAfterOpeningBringsBackTheEditorsProgram) {
    // The editor's program is given volume 77 so that undo has a value to bring back that no step
    // carries.
    QByteArray mine = Declaration_Module::TX5_PROG[0][0]->Data;
    mine[kVolume] = char(77);
    Declaration_Module::EVL_EDIT->SetData(mine);
    showMorpher();
    waitForRest();
    slider().SetPosition(60);
    waitForRest();
    // Both the first rest and the move to 60 send a dump, yet the undo history grows by a single
    // entry.
    ASSERT_EQ(newUpdateModule::UNDO_PARAM->undoCount(), 1) << "the morph sends make one step";
    StartedEditor::choose(w, QStringLiteral("EditUndo"));
    EXPECT_EQ(Declaration_Module::EVL_EDIT->Data, mine);
    EXPECT_EQ(uchar(sim.editBuffer().at(kVolume)), 77);
}

TEST_F(MorpherView, ResetLampsDecideWhereAChosenProgramStarts) {
    showMorpher();
    waitForRest();
    struct Case {
        int side;
        bool lit;
        int expected;
    };
    // The slider stands at 41 before each choice.
    const Case cases[] = {{0, true, 0}, {1, true, 100}, {0, false, 41}, {1, false, 41}};
    for (const Case& c : cases) {
        slider().SetPosition(41);
        QrnGridCont& grid = c.side == 0 ? *morpher().PrGA() : *morpher().PrGB();
        (c.side == 0 ? morpher().ResetMBut() : morpher().ResetDBut())->Value = c.lit;
        grid.Row = 5;
        // Setting Row and then calling ValueChanged stands in for choosing row 5 in that source's
        // grid.
        grid.ValueChanged(5);
        EXPECT_EQ(slider().Value, c.expected) << "side " << c.side << " lit " << c.lit;
    }
    // A refilled grid has no selection: the exclusions change nothing then.
    const QByteArray before = step(50);
    // Clicking bank 20 refills grid B and clears its selection (Row becomes -1). A later reset of
    // the exclusions must then leave the step table as it was.
    QTest::mouseClick(morpher().BUT_B(20), Qt::LeftButton, {}, QPoint(10, 9));
    EXPECT_EQ(morpher().PrGB()->Row, -1);
    EXPECT_EQ(morpher().PrGB()->BN[0], 20);
    morpher().GFT.ResetBut_Changed();
    EXPECT_EQ(step(50), before);
}

TEST_F(MorpherView, AddToLibStoresTheStepSentWithItsNameAndCategory) {
    showMorpher();
    waitForRest();
    morpher().GFT.BUT_ADD_Changed();
    AddToWin* dialog = addToWindow.find();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->EText->text(), Declaration_Module::EVL_EDIT->trimName());
    const int category = Declaration_Module::EVL_EDIT->Cat();
    const int before = NewLibrary_Module::PLIB->getCatSize(category);
    dialog->PushButton2_Action();
    ASSERT_EQ(NewLibrary_Module::PLIB->getCatSize(category), before + 1);
    // The new entry is appended at index before, and its name must be the 20 bytes from offset 195
    // of the step that was sent.
    EXPECT_EQ(NewLibrary_Module::PLIB->peek_Name(category, before), step(41).mid(195, 20));
}

TEST_F(MorpherView, WriteRightAfterAMoveSendsThePendingStepBeforeAskingForIt) {
    showMorpher();
    waitForRest();
    sim.clearLog();
    slider().SetPosition(70);
    // Write is clicked while the move to 70 is still waiting for its timer.
    QTest::mouseClick(morpher().GFT.BUT_WRITE(), Qt::LeftButton, {}, QPoint(40, 9));
    const std::vector<QByteArray> got = sim.receivedSysex();
    // Two messages must arrive: first the pending dump of step 70, then the fixed request message.
    // The timer is stopped, so no duplicate dump follows later.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(KLR_Zip::UnPackData(got[0]), step(70));
    EXPECT_EQ(got[1], QByteArray::fromHex("F0013506F7"));
    EXPECT_FALSE(morpher().TimerMF()->isActive());
}

TEST_F(MorpherView, SetSizeStretchesTheGridsAndTheFilterPanelOnlyFromHeight305) {
    showMorpher();
    struct Case {
        int height, grids, filter;
    };
    // From height 305 up, the grids are height - 295 and the filter panel equals height. For
    // example, 632 gives grids of 632 - 295 = 337. Below 305 both stay at their floor: grids 10,
    // filter 305.
    const Case cases[] = {{632, 337, 632}, {305, 10, 305}, {304, 10, 305}, {9, 10, 305}};
    for (const Case& c : cases) {
        morpher().setBounds(22, 22, 756, c.height);
        EXPECT_EQ(morpher().PrGA()->height(), c.grids) << c.height;
        EXPECT_EQ(morpher().PrGB()->height(), c.grids) << c.height;
        EXPECT_EQ(morpher().GFT.height(), c.filter) << c.height;
    }
    // The morph screen keeps a fixed place and size whatever height the panel gets.
    EXPECT_EQ(morpher().Morph_Screen()->geometry(), QRect(10, 10, 607, 130));
}

namespace {

// The step is written across the middle of the slider's thumb: the widest
// one fits inside its border, where nothing is drawn but the thumb's own
// shading, row by row. (The shipped picture, read from the build's folder.)
TEST(MorpherSlider, TheStepCaptionLiesWholeOnAPlainThumb) {
    // The widest caption, "100 %" in the size-11 system font, must fit inside the thumb between
    // both borders. Rows 3 to 12 must each be one colour from border to border, so the text always
    // lies on a uniform background.
    const QImage thumb = Pictures::Thumb_Hor();
    ASSERT_EQ(thumb.size(), QSize(LscrollClass::kThumb, 16));
    constexpr int kBorder = 2;  // the outline and its smoothing
    const int widest = QFontMetrics(FramePaint::systemFont(11)).horizontalAdvance(QStringLiteral("100 %"));
    EXPECT_LE(widest, thumb.width() - 2 * kBorder);
    for (int y = 3; y <= 12; ++y)
        for (int x = kBorder; x < thumb.width() - kBorder; ++x)
            ASSERT_EQ(thumb.pixel(x, y), thumb.pixel(kBorder, y)) << x << ", " << y;
}

}  // namespace
