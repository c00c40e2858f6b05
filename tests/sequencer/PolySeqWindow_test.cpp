// The Poly Sequencer window in the editor started as main starts it, the
// simulated instrument on the output: each gesture's NRPNs, the edit buffer
// it leaves, and its one undo step.

#include "midi/KLR_MIDI_Module.h"
#include "midi/Program_Module.h"
#include "model/EditRoad.h"
#include "model/ParameterEvents.h"
#include "model/UndoClass.h"
#include "sequencer/SeqEditorState.h"
#include "sequencer/SeqFixture.h"
#include "sequencer/SeqFunctions.h"
#include "sequencer/ui/SeqGP.h"
#include "sequencer/ui/SeqPFun.h"
#include "sequencer/ui/SeqPFunControls.h"
#include "support/ShownPaints.h"
#include "support/StartedEditor.h"
#include "widgets/ui/CommandRegistry.h"
#include "widgets/ui/Fonts.h"
#include "widgets/ui/FramePaint.h"
#include "widgets/ui/LedCheck.h"
#include "widgets/ui/QrNBut.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <map>

namespace {
using P = QRN_program;

class PolySeqWindow : public ::testing::Test {
protected:
    StartedEditor editor;
    ZeruSim sim;

    void SetUp() override { MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim)); }
    void TearDown() override { MidiPorts::setOutput(nullptr); }

    static QRN_program& ed() { return *Declaration_Module::EVL_EDIT; }
    static Seq_Class& seq() { return *SeqNote_Module::Seq64; }
    QString sent() const { return SeqNrpnText::sent(sim); }
    static UndoClass& undo() { return *newUpdateModule::UNDO_PARAM; }
    static QString lastUndo() { return undo().Description[size_t(undo().undoCount() - 1)]; }

    // Opens the window from the Parameters menu, as the user does.
    // The sequence is set once the editor has settled: 16 steps, every step
    // a rest but the notes put, shown as a program is.
    SeqEditCon& open() {
        StartedEditor::choose(*editor.window, QStringLiteral("ParametersSequencer"));
        SeqGP* w = SeqGP::existing();
        EXPECT_NE(w, nullptr);
        // Until the instrument answers, the edit buffer holds no block.
        ed().SetData(Declaration_Module::TX5_PROG[0][0]->Data);
        for (int i = P::SeqLengthOffset; i <= 952; ++i) ed().setByte(i, 0);
        ed().setByte(P::SeqLengthOffset, 16);
        for (int t = 0; t < 5; ++t)
            for (int s = 0; s < 64; ++s) ed().setSeq_REST(t, s, 1);
        for (const auto& p : pending_) write(p[0], p[1], p[2], p[3], p[4] != 0);
        ParameterEvents::publishProgram();
        newUpdateModule::UNDO_PARAM->ResetTotal();
        sim.clearLog();
        return *w->SeqPE;
    }
    void put(int t, int s, int note, int vel, bool tie = false) { pending_.push_back({t, s, note, vel, tie ? 1 : 0}); }
    std::vector<std::array<int, 5>> pending_;
    static void write(int t, int s, int note, int vel, bool tie) {
        ed().setSeq_NOTE(t, s, note);
        ed().setSeq_VEL(t, s, vel);
        ed().setSeq_TIE(t, s, tie ? 1 : 0);
        ed().setSeq_REST(t, s, 0);
    }
    // The pixel inside the surface of a step's cell for a note, at (dx, dy) in the cell.
    static QPoint cell(const SeqEditCon& c, int step, int note, int dx = 10, int dy = 5) {
        return {(step - c.SqS_Surf->pLeft) * 30 + dx, (127 - note - c.SqS_Surf->pTop) * 10 + dy};
    }
    // The edit buffer as a later dump reads it back: the instrument's copy.
    QByteArray instrumentRegion() const { return sim.editBuffer().mid(P::SeqLengthOffset, 952 - 231 + 1); }
    static QByteArray editRegion() { return ed().Data.mid(P::SeqLengthOffset, 952 - 231 + 1); }
    // Brings the instrument's edit buffer level with ours, so that later
    // NRPNs can be compared byte for byte.
    void syncInstrument() {
        ed().Send_Edit_Program(ed(), false);
        sim.clearLog();
    }
};

// Counts the paints each widget of a window gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& window) {
        window.installEventFilter(this);
        for (QWidget* w : window.findChildren<QWidget*>()) w->installEventFilter(this);
    }
    std::map<const QObject*, int> paints;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints[o];
        return false;
    }
};

// A cell of the caption, tie and rest rows: dark, the text light and
// centred by its measured width on baseline 13, the closing line grey.
QImage textCell(const char* text, int size, bool separator, int height) {
    QImage img(30, height, QImage::Format_RGB32);
    img.fill(QColor(0x0C, 0x0C, 0x0C));
    QPainter g(&img);
    const QString t = QString::fromLatin1(text);
    if (!t.isEmpty()) {
        const QFont f = FramePaint::systemFont(size);
        g.setFont(f);
        g.setPen(QColor(0xD3, 0xD3, 0xD3));
        g.drawText((30 - QFontMetrics(f).horizontalAdvance(t)) / 2, 13, t);
    }
    if (separator) g.fillRect(29, 0, 1, height, QColor(0x4E, 0x4E, 0x4E));
    return img;
}

TEST_F(PolySeqWindow, OpensFromTheMenuAndTheButtonAt920By700SendingNothing) {
    SeqEditCon& c = open();
    SeqGP* w = SeqGP::existing();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Poly Sequencer "));
    EXPECT_EQ(w->size(), QSize(920, 700));
    EXPECT_EQ(w->maximumSize(), QSize(3200, 700));
    EXPECT_TRUE(Seqen_Module::state().SeqWin_ON);
    EXPECT_EQ(c.geometry(), QRect(0, 0, 920, 700));
    EXPECT_TRUE(c.TRKcap[0]->Value);
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(c.TRKcap[size_t(i)]->Value);
    EXPECT_TRUE(c.InfoText->text().isEmpty());
    EXPECT_TRUE(sim.nrpns().empty());
    EXPECT_TRUE(sim.receivedSysex().empty()) << "opening shows the edit buffer as it is";

    w->close();
    EXPECT_FALSE(Seqen_Module::state().SeqWin_ON);
    EXPECT_EQ(SeqGP::existing(), nullptr);
    Commands::open(Window::PolySequencer, 0);  // the SEQUENCER button's road
    EXPECT_NE(SeqGP::existing(), nullptr);
}

TEST_F(PolySeqWindow, ReopensAtTheBoundsItClosedAt) {
    open();
    SeqGP* w = SeqGP::existing();
    const QRect bounds(140, 90, 1200, 650);
    w->setGeometry(bounds);
    w->close();
    EXPECT_EQ(Seqen_Module::state().SeqGP_Bounds, bounds);
    Commands::open(Window::PolySequencer, 0);
    ASSERT_NE(SeqGP::existing(), nullptr);
    EXPECT_EQ(SeqGP::existing()->geometry(), bounds);
    EXPECT_EQ(SeqGP::existing()->SeqPE->geometry(), QRect(QPoint(0, 0), bounds.size()));
}

TEST_F(PolySeqWindow, LayoutFollowsTheContainerSize) {
    SeqEditCon& c = open();
    struct Case {
        QSize size;
        QRect surface, header, keys, vbar, vel, tie, rest, hbar;
    };
    // The surface takes whole steps and rows of what is left.
    const Case cases[] = {
        {{1000, 600},
         {76, 44, 900, 310},
         {76, 24, 900, 19},
         {16, 44, 60, 310},
         {979, 44, 18, 310},
         {76, 356, 900, 127},
         {76, 507, 900, 20},
         {76, 529, 900, 20},
         {76, 551, 900, 18}},
        {{920, 700},
         {76, 44, 810, 410},
         {76, 24, 810, 19},
         {16, 44, 60, 410},
         {889, 44, 18, 410},
         {76, 456, 810, 127},
         {76, 607, 810, 20},
         {76, 629, 810, 20},
         {76, 651, 810, 18}},
    };
    for (const Case& k : cases) {
        c.resize(k.size);
        EXPECT_EQ(c.SqS_Surf->geometry(), k.surface) << k.size.width();
        EXPECT_EQ(c.SHC->geometry(), k.header);
        EXPECT_EQ(c.SVC->geometry(), k.keys);
        EXPECT_EQ(c.Slider_T->geometry(), k.vbar);
        EXPECT_EQ(c.SqS_Vel->geometry(), k.vel);
        EXPECT_EQ(c.SqS_CapT->geometry(), k.tie);
        EXPECT_EQ(c.SqS_CapR->geometry(), k.rest);
        EXPECT_EQ(c.Slider_L->geometry(), k.hbar);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(c.TRKcap[size_t(i)]->pos(), QPoint(12, k.vel.y() + 20 + 18 * i));
    }
    // Too low for any row: the surface keeps the height it had.
    c.resize(1000, 280);
    EXPECT_EQ(c.SqS_Surf->height(), 410);
}

TEST_F(PolySeqWindow, AtItsWidestTheSurfacePastTheLastStepShowsTheBackground) {
    SeqEditCon& c = open();
    SeqGP::existing()->resize(3200, 700);
    ASSERT_GT(c.SqS_Surf->width(), 64 * 30 + 30);
    const QImage shot = c.SqS_Surf->grab().toImage();
    EXPECT_EQ(shot.pixelColor(64 * 30 + 15, 5), QColor(0x24, 0x24, 0x24));
}

TEST_F(PolySeqWindow, ScrollingKeepsEveryCanvasAtTheSurfacesPlace) {
    SeqEditCon& c = open();
    c.resize(1000, 600);  // 30 steps, 31 rows
    c.ScrollSurf(60);
    EXPECT_EQ(c.Slider_T->Max, 97);
    EXPECT_EQ(c.Slider_L->Max, 34);
    c.Slider_L->SetPosition(10, true);
    EXPECT_EQ(c.SqS_Surf->pLeft, 10);
    for (SqS_StepRow* row : std::initializer_list<SqS_StepRow*>{c.SqS_Vel, c.SqS_CapV, c.SqS_CapT, c.SqS_CapR, c.SHC})
        EXPECT_EQ(row->pLeft, 10);
    EXPECT_EQ(c.SVC->pTop, 60);

    // A place beyond the surface's range: the neighbours get the place it took.
    c.Slider_L->Max = 63;
    c.Slider_L->SetPosition(50, true);
    EXPECT_EQ(c.SqS_Surf->pLeft, 34);
    EXPECT_EQ(c.SqS_Vel->pLeft, 34);
    EXPECT_EQ(c.SHC->pLeft, 34);

    // After a resize the header and key list stand at the surface's place again.
    c.resize(1100, 620);
    EXPECT_EQ(c.SHC->pLeft, c.SqS_Surf->pLeft);
    EXPECT_EQ(c.SVC->pTop, c.SqS_Surf->pTop);

    // The wheel moves one row within the bar's range, never past it.
    c.ScrollSurf(0);
    c.SqS_Surf_WheelScroll(-1);
    EXPECT_EQ(c.Slider_T->Value, 0);
    c.SqS_Surf_WheelScroll(1);
    EXPECT_EQ(c.SqS_Surf->pTop, 1);
}

TEST_F(PolySeqWindow, AScrollStepRepaintsOnlyWhatMoved) {
    SeqEditCon& c = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(SeqGP::existing(), kHangGuardMs));
    ShownPaints shown(*SeqGP::existing());
    c.Slider_T->SetPosition(40, true);
    shown.settle();
    PaintCounter counter(*SeqGP::existing());
    c.Slider_T->SetPosition(41, true);
    ASSERT_TRUE(shown.shown());
    for (const QWidget* w : std::initializer_list<const QWidget*>{c.SqS_Surf, c.SVC, c.Slider_T})
        EXPECT_GT(counter.paints[w], 0) << w->metaObject()->className();
    for (const QWidget* w : std::initializer_list<const QWidget*>{SeqGP::existing(), &c, c.SqS_Vel, c.SqS_CapV,
                                                                  c.SqS_CapT, c.SqS_CapR, c.SHC, c.Slider_L})
        EXPECT_EQ(counter.paints[w], 0) << w->metaObject()->className();

    // Sideways the rows and the header move with the surface.
    shown.settle();
    counter.paints.clear();
    c.Slider_L->SetPosition(c.Slider_L->Value + 1, true);
    ASSERT_TRUE(shown.shown());
    for (const QWidget* w : std::initializer_list<const QWidget*>{c.SqS_Surf, c.SqS_Vel, c.SqS_CapV, c.SqS_CapT,
                                                                  c.SqS_CapR, c.SHC, c.Slider_L})
        EXPECT_GT(counter.paints[w], 0) << w->metaObject()->className();
    EXPECT_EQ(counter.paints[SeqGP::existing()], 0);
    EXPECT_EQ(counter.paints[&c], 0);
}

TEST_F(PolySeqWindow, CreatingOnAStepPastTheEndOffersNoMenu) {
    SeqEditCon& c = open();
    c.ScrollSurf(60);
    const QPoint p = cell(c, 20, 60);
    c.SqS_Surf->Event_MouseDown(p.x(), p.y(), true);
    EXPECT_TRUE(editor.menus->shown.empty());
    EXPECT_TRUE(sim.nrpns().empty());
}

TEST_F(PolySeqWindow, CreateMenuPutsTheNoteOnTheFirstFreeTrack) {
    put(0, 5, 64, 90);  // the current track is taken at step 5
    put(1, 4, 50, 90);
    put(1, 5, 0, 0, true);  // and so is track 1, by a tie
    SeqEditCon& c = open();
    c.ScrollSurf(50);
    syncInstrument();
    editor.menus->answers.push_back(100);
    const QPoint p = cell(c, 5, 60);
    c.SqS_Surf->Event_MouseDown(p.x(), p.y(), true);
    ASSERT_EQ(editor.menus->shown.size(), 1u) << "no unison question when the program is not in unison";
    EXPECT_EQ(editor.menus->shown[0][0].text, QStringLiteral("Create note C5 on Step 6"));
    EXPECT_EQ(seq().get_NOTE(2, 5), 60);
    EXPECT_GT(seq().get_VEL(2, 5), 0);
    EXPECT_EQ(seq().get_REST(2, 5), 0);
    EXPECT_EQ(seq().get_NOTE(0, 5), 64);
    EXPECT_EQ(Sequen_Module::state().Cur_Track, 2);
    EXPECT_TRUE(c.TRKcap[2]->Value);
    EXPECT_FALSE(c.TRKcap[0]->Value);
    EXPECT_EQ(undo().undoCount(), 1);
    EXPECT_EQ(lastUndo(), QStringLiteral("Create a Note"));
    EXPECT_EQ(instrumentRegion(), editRegion());
}

TEST_F(PolySeqWindow, InUnisonACreateOnAnotherTrackAsksFirst) {
    put(0, 5, 64, 90);
    SeqEditCon& c = open();
    c.ScrollSurf(50);
    ed().setByte(35, 1);  // unison
    syncInstrument();
    const QByteArray before = ed().Data;
    const QPoint p = cell(c, 5, 60);

    editor.menus->answers = {100, -1};  // create, then dismiss the question
    c.SqS_Surf->Event_MouseDown(p.x(), p.y(), true);
    ASSERT_EQ(editor.menus->shown.size(), 2u);
    EXPECT_EQ(editor.menus->shown[1][0].text, QStringLiteral("Unison Mode ON - Create anyway?"));
    EXPECT_EQ(ed().Data, before);
    EXPECT_TRUE(sim.nrpns().empty());
    EXPECT_EQ(undo().undoCount(), 0);

    editor.menus->answers = {100, 0};  // create anyway
    c.SqS_Surf->Event_MouseDown(p.x(), p.y(), true);
    EXPECT_EQ(seq().get_NOTE(1, 5), 60);
    EXPECT_EQ(undo().undoCount(), 1);
    EXPECT_EQ(instrumentRegion(), editRegion());

    // On a free current track the question is not asked.
    editor.menus->shown.clear();
    QTest::mouseClick(c.TRKcap[3], Qt::LeftButton, {}, QPoint(5, 5));
    editor.menus->answers = {100};
    const QPoint q = cell(c, 7, 60);
    c.SqS_Surf->Event_MouseDown(q.x(), q.y(), true);
    EXPECT_EQ(editor.menus->shown.size(), 1u);
    EXPECT_EQ(seq().get_NOTE(3, 7), 60);
}

TEST_F(PolySeqWindow, CenterThisPutsTheHighestSoundingNoteOnTheTopRow) {
    put(0, 2, 55, 90);
    put(3, 9, 72, 90);    // the highest that sounds
    put(1, 4, 100, 0);    // silent
    put(2, 20, 110, 90);  // past the last step
    SeqEditCon& c = open();
    c.resize(1000, 600);  // 31 rows: the range ends at 97
    c.Slider_L->SetPosition(3, true);
    sim.clearLog();
    c.Center_This(0);
    EXPECT_EQ(c.SqS_Surf->pTop, 127 - 72);
    EXPECT_EQ(c.SVC->pTop, 127 - 72);
    EXPECT_EQ(c.Slider_T->Value, 127 - 72);
    EXPECT_EQ(c.SqS_Surf->pLeft, 3) << "the horizontal place stays";
    EXPECT_TRUE(sim.received().empty());

    // No note: the view goes as far down as its range allows, the bar with it.
    for (int t = 0; t < 5; ++t)
        for (int s = 0; s < 64; ++s) ed().setSeq_VEL(t, s, 0);
    c.Center_This(0);
    EXPECT_EQ(c.SqS_Surf->pTop, 97);
    EXPECT_EQ(c.SVC->pTop, 97);
    EXPECT_EQ(c.Slider_T->Value, 97);
}

TEST_F(PolySeqWindow, DeletingANoteEmptiesItsFirstStepAndLeavesTheTies) {
    put(0, 4, 60, 90);
    put(0, 5, 0, 0, true);
    put(0, 6, 0, 0, true);
    put(0, 7, 50, 70);  // the next note keeps its own bytes
    SeqEditCon& c = open();
    c.Center_This(0);
    syncInstrument();
    const QByteArray before = ed().Data;
    editor.menus->answers.push_back(100);
    const QPoint p = cell(c, 6, 60);  // on the note's last step
    c.SqS_Surf->Event_MouseDown(p.x(), p.y(), true);
    EXPECT_EQ(editor.menus->shown.back()[0].text, QStringLiteral("Delete note C5 on Step 7"));
    // Rest on, velocity and note cleared at the first step, and nothing more.
    EXPECT_EQ(sent().toStdString(), std::string("T0:r0=31 T0:v4=0 T0:n4=0"));
    EXPECT_EQ(seq().get_TIE(0, 5), 1);
    EXPECT_EQ(seq().get_TIE(0, 6), 1);
    EXPECT_EQ(seq().get_VEL(0, 7), 70);
    EXPECT_EQ(undo().undoCount(), 1);
    EXPECT_EQ(lastUndo(), QStringLiteral("Delete Note"));
    EXPECT_EQ(instrumentRegion(), editRegion());
    undo().Function_Undo();
    EXPECT_EQ(ed().Data, before);
}

TEST_F(PolySeqWindow, DraggingANotesEndTiesAndUntiesTheSteps) {
    put(0, 4, 60, 90);
    put(0, 12, 60, 90);
    put(0, 13, 0, 0, true);
    SeqEditCon& c = open();
    c.Center_This(0);
    syncInstrument();
    const QByteArray before = ed().Data;
    const QPoint edge = cell(c, 4, 60, 25, 5);
    ASSERT_TRUE(c.SqS_Surf->Event_MouseDown(edge.x(), edge.y(), false));
    EXPECT_EQ(c.SqS_Surf->Drag_Type, SqS_Surface_Control::DragEnd);
    c.SqS_Surf->Event_MouseDrag(cell(c, 10, 60).x(), edge.y());
    EXPECT_EQ(sent().toStdString(), std::string("T0:t0=32 T0:t0=96 T0:t0=224 T0:t1=33 T0:t1=35 T0:t1=39"));
    c.SqS_Surf->Event_MouseDrag(cell(c, 5, 60).x(), edge.y());
    c.SqS_Surf->Event_MouseUp(cell(c, 5, 60).x(), edge.y());
    for (int s = 5; s <= 11; ++s) EXPECT_EQ(seq().get_TIE(0, s), s == 5 ? 1 : 0) << s;
    EXPECT_EQ(seq().get_TIE(0, 13), 1) << "the later note keeps its tie";
    EXPECT_EQ(undo().undoCount(), 1);
    EXPECT_EQ(lastUndo(), QStringLiteral("Change Note Tie"));
    EXPECT_EQ(instrumentRegion(), editRegion());
    undo().Function_Undo();
    EXPECT_EQ(ed().Data, before);
}

TEST_F(PolySeqWindow, DraggingANoteTransposesItAndPreviewsWhenPlayNotesIsOn) {
    put(0, 4, 60, 90);
    SeqEditCon& c = open();
    c.ScrollSurf(50);
    syncInstrument();
    QTest::mouseClick(c.AutoNOTE, Qt::LeftButton);
    EXPECT_TRUE(SeqNote_Module::state().PlayNotes_Enabled);
    const QPoint p = cell(c, 4, 60);
    ASSERT_TRUE(c.SqS_Surf->Event_MouseDown(p.x(), p.y(), false));
    EXPECT_EQ(lastUndo(), QStringLiteral("Transpose Note"));
    c.SqS_Surf->Event_MouseDrag(p.x(), cell(c, 4, 62).y());
    c.SqS_Surf->Event_MouseDrag(p.x(), cell(c, 4, 64).y());
    c.SqS_Surf->Event_MouseUp(p.x(), cell(c, 4, 64).y());
    EXPECT_EQ(sent().toStdString(), std::string("T0:n4=62 T0:n4=64"));
    EXPECT_EQ(seq().get_NOTE(0, 4), 64);
    EXPECT_EQ(undo().undoCount(), 1);
    EXPECT_EQ(instrumentRegion(), editRegion());
    // Each pitch sounds one drag late, the last one silenced at the release.
    QStringList notes;
    for (const QByteArray& m : sim.received())
        if (m.size() == 3 && (uchar(m[0]) & 0xE0) == 0x80)
            notes << ((uchar(m[0]) & 0xF0) == 0x90 ? QStringLiteral("on:") : QStringLiteral("off:")) +
                         QString::number(int(m[1]));
    EXPECT_EQ(notes.join(QLatin1Char(' ')), QStringLiteral("on:60 off:60 on:62 off:62"));
    undo().Function_Undo();
    EXPECT_EQ(seq().get_NOTE(0, 4), 60);
}

TEST_F(PolySeqWindow, VelocityDragChangesOnlyThePressedNote) {
    put(0, 4, 60, 90);
    put(0, 5, 0, 0, true);
    put(0, 6, 62, 80);
    SeqEditCon& c = open();
    syncInstrument();
    // A press on the tied step acts on its first step; moving over other
    // steps keeps to it.
    QTest::mousePress(c.SqS_Vel, Qt::LeftButton, {}, QPoint((5 - c.SqS_Vel->pLeft) * 30 + 10, 127 - 100));
    QTest::mouseMove(c.SqS_Vel, QPoint((6 - c.SqS_Vel->pLeft) * 30 + 10, 127 - 110));
    QTest::mouseRelease(c.SqS_Vel, Qt::LeftButton, {}, QPoint((6 - c.SqS_Vel->pLeft) * 30 + 10, 127 - 110));
    EXPECT_EQ(seq().get_VEL(0, 4), 110);
    EXPECT_EQ(seq().get_VEL(0, 6), 80);
    EXPECT_EQ(undo().undoCount(), 1);
    EXPECT_EQ(lastUndo(), QStringLiteral("Note Velocity"));
    EXPECT_EQ(instrumentRegion(), editRegion());
    undo().Function_Undo();
    EXPECT_EQ(seq().get_VEL(0, 4), 90);
}

TEST_F(PolySeqWindow, CaptionToggleRestoresTheVelocityOfItsOwnTrack) {
    put(0, 3, 60, 73);
    SeqEditCon& c = open();
    c.SqS_CapV_ValueChanged(0, 3);
    EXPECT_EQ(seq().get_VEL(0, 3), 0);
    c.SqS_CapV_ValueChanged(1, 3);  // another track's empty step: the default, not 73
    EXPECT_EQ(seq().get_VEL(1, 3), 100);
    c.SqS_CapV_ValueChanged(0, 3);
    EXPECT_EQ(seq().get_VEL(0, 3), 73);
    EXPECT_EQ(undo().undoCount(), 3);
}

TEST_F(PolySeqWindow, RestAndTieRowsToggleTheCurrentTracksFlagAfterTheirUndoStep) {
    put(2, 1, 60, 90);
    SeqEditCon& c = open();
    QTest::mouseClick(c.TRKcap[2], Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(Sequen_Module::state().Cur_Track, 2);
    syncInstrument();
    const QByteArray before = ed().Data;
    struct Press {
        SqS_StepRow* row;
        int step;
        const char* undo;
        const char* sent;  // at the instrument
    };
    // A press that changes nothing still leaves its undo step.
    const Press presses[] = {
        {c.SqS_CapR, 1, "Note Rest", "T2:r0=255"},
        {c.SqS_CapR, 0, "Note Rest", "T2:r0=254"},  // the rest row takes step 0
        {c.SqS_CapR, 0, "Note Rest", "T2:r0=255"},
        {c.SqS_CapT, 2, "Note Tie", "T2:t0=4"},
        {c.SqS_CapT, 0, "Note Tie", ""},   // the first step continues nothing
        {c.SqS_CapT, 16, "Note Tie", ""},  // past the last step
        {c.SqS_CapR, 16, "Note Rest", ""},
    };
    int steps = 0;
    for (const Press& p : presses) {
        sim.clearLog();
        QTest::mouseClick(p.row, Qt::LeftButton, {}, QPoint(p.step * 30 + 10, 5));
        EXPECT_EQ(sent().toStdString(), std::string(p.sent)) << p.step;
        EXPECT_EQ(undo().undoCount(), ++steps);
        EXPECT_EQ(lastUndo(), QString::fromLatin1(p.undo)) << p.step;
    }
    EXPECT_EQ(instrumentRegion(), editRegion());

    // The note surface's tie change: refused values and step 0 write nothing.
    sim.clearLog();
    c.SqS_CapT->Make_Change_Tie(2, 3, 2);
    c.SqS_CapT->Make_Change_Tie(2, 0, 1);
    EXPECT_TRUE(sim.nrpns().empty());
    EXPECT_EQ(seq().get_TIE(2, 3), 0);

    for (int i = 0; i < steps; ++i) undo().Function_Undo();
    EXPECT_EQ(ed().Data, before);
}

TEST_F(PolySeqWindow, CaptionTieAndRestRowsTellEachStepOfTheCurrentTrack) {
    put(0, 2, 60, 100);  // a one-step note
    put(0, 4, 62, 7);    // a note tied over steps 4 to 6
    put(0, 5, 0, 0, true);
    put(0, 6, 0, 90, true);
    put(0, 7, 64, 0);   // silent, and no rest
    put(1, 9, 65, 80);  // another track's note
    // Step 3 and every step not put is a rest; the sequence ends at step 15.
    SeqEditCon& c = open();
    struct Row {
        SqS_StepRow* row;
        std::vector<std::tuple<int, const char*, int, bool>> cells;  // step, text, size, separator
    };
    const Row rows[] = {
        {c.SqS_CapV,
         {{2, "100", 11, true},
          {3, "", 11, false},
          {4, "7", 11, false},
          {5, "", 11, false},
          {6, "", 11, false},
          {7, "", 11, false},
          {9, "", 11, false},
          {16, "", 11, false}}},
        {c.SqS_CapT,
         {{2, ".", 11, true},
          {3, "--", 11, true},
          {4, ".", 11, true},
          {5, "ON", 11, true},
          {6, "ON", 11, true},
          {7, "--", 11, true},
          {16, "", 11, false}}},
        {c.SqS_CapR,
         {{2, "-", 11, true}, {3, "REST", 8, true}, {7, "-", 11, true}, {9, "REST", 8, true}, {16, "", 11, false}}},
    };
    // At the first step, and scrolled: each cell follows its step.
    for (int left : {0, 2}) {
        c.Slider_L->SetPosition(left, true);
        for (const Row& r : rows) {
            ASSERT_EQ(r.row->pLeft, left);
            for (const auto& [step, text, size, separator] : r.cells)
                EXPECT_EQ(r.row->picture().copy((step - left) * 30, 0, 30, 20), textCell(text, size, separator, 20))
                    << r.row->metaObject()->className() << " step " << step << " left " << left;
        }
    }
    // A track change shows the other track's steps.
    QTest::mouseClick(c.TRKcap[1], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(c.SqS_CapV->picture().copy((9 - 2) * 30, 0, 30, 20), textCell("80", 11, true, 20));
    EXPECT_EQ(c.SqS_CapT->picture().copy((4 - 2) * 30, 0, 30, 20), textCell("--", 11, true, 20));
}

TEST_F(PolySeqWindow, EveryCaptionShowsItsTextWholeAndTheRowCaptionsEndTogether) {
    Fonts::installSubstitutes();  // as main maps the named fonts before the first window
    SeqEditCon& c = open();
    for (const QLabel* l : {c.LabC_Vel, c.LabC_Tie, c.LabC_Rest, c.LabC_Track, c.StaticText1}) {
        EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->contentsRect().width())
            << l->text().toStdString();
    }
    EXPECT_EQ(c.LabC_Rest->text(), QStringLiteral("Rest"));
    EXPECT_EQ(c.LabC_Tie->text(), QStringLiteral("Tie:"));
    EXPECT_EQ(c.LabC_Vel->text(), QStringLiteral("Vel:"));
    for (const QLabel* l : {c.LabC_Vel, c.LabC_Tie, c.LabC_Rest}) {
        EXPECT_EQ(l->geometry().right(), 67) << l->text().toStdString();
        EXPECT_EQ(l->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    }
    EXPECT_EQ(c.LabC_Rest->y(), c.SqS_CapR->y());
}

TEST_F(PolySeqWindow, LengthBarSendsEachNewLengthUnderOneUndoStep) {
    SeqEditCon& c = open();
    syncInstrument();
    ASSERT_EQ(c.Scr_Len->Value, 15);
    EXPECT_EQ(c.Scr_Len->GetCaption(), QStringLiteral("16"));
    const int right = c.Scr_Len->width() - 5;
    QTest::mousePress(c.Scr_Len, Qt::LeftButton, {}, QPoint(right, 9));
    c.Scroll_Tm->tick();  // one repeat of the held arrow
    QTest::mouseRelease(c.Scr_Len, Qt::LeftButton, {}, QPoint(right, 9));
    EXPECT_FALSE(c.Scroll_Tm->isActive());
    EXPECT_EQ(sent().toStdString(), std::string("len=17 len=18"));
    EXPECT_EQ(seq().SequencerLen(), 17);
    EXPECT_EQ(undo().undoCount(), 1);
    EXPECT_EQ(lastUndo(), QStringLiteral("Sequencer Lenght"));
    EXPECT_EQ(instrumentRegion(), editRegion());
    undo().Function_Undo();
    EXPECT_EQ(seq().SequencerLen(), 15);
    EXPECT_EQ(c.Scr_Len->Value, 15) << "the undo's program shown reloads the editor";
}

TEST_F(PolySeqWindow, ProgramShownReloadsTheOpenEditorWithoutSending) {
    SeqEditCon& c = open();
    QByteArray block = ed().Data;
    block[P::SeqLengthOffset] = 40;
    sim.clearLog();
    ed().Send_UNDO(block);
    EXPECT_EQ(c.Scr_Len->Value, 39);
    EXPECT_EQ(c.SHC->pLen, 39);
    EXPECT_TRUE(sim.nrpns().empty());
}

// What the window system shows of a window: the pixels it was last given,
// not a fresh rendering, so a change the window drew but never asked to
// show would be missed here.
QImage onScreen(QWidget& w) {
    return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Every change of the sequence shows in the open window at once, whatever
// made it: after each function, a riff, an undo and a received dump, and
// the paint in which the window draws what it gathered, the open window
// shows pixel for pixel what one opened afresh on the same sequence and
// scrolled to the same place draws.
TEST_F(PolySeqWindow, TheOpenWindowShowsEveryChangeAsAFreshWindowDoes) {
    put(0, 0, 48, 90);
    put(0, 1, 48, 90, true);
    put(0, 4, 55, 30);
    put(1, 3, 62, 80);
    SeqEditCon* c = &open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(SeqGP::existing(), kHangGuardMs));
    c->ScrollSurf(127 - 80);
    QTest::mouseClick(c->SeqFunctions, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_NE(SeqPFun::find(), nullptr);
    seq().Track_E = {};
    QTest::mouseClick(SeqPFun::find()->TrE[0], Qt::LeftButton);
    ASSERT_TRUE(seq().Track_E[0]);

    const auto clickRow = [](QListWidget* list, const QString& text) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    };
    // The functions window closes with the step editor: each change opens it again.
    const auto functions = [&]() -> SeqPFun& {
        if (!SeqPFun::find()) QTest::mouseClick(c->SeqFunctions, Qt::LeftButton, {}, QPoint(5, 5));
        return *SeqPFun::find();
    };
    const auto function = [&](const char* row) {
        return [&, row] { clickRow(functions().List2, QString::fromLatin1(row)); };
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"riff Major", [&] { clickRow(functions().List11, QStringLiteral("Major")); }},
        {"Transpose Up", function("Transpose Up")},
        {"Transpose Dn", function("Transpose Dn")},
        {"Transpose Oct. Up", function("Transpose Oct. Up")},
        {"Transpose Oct. Dn", function("Transpose Oct. Dn")},
        {"Randomize", function("Randomize")},
        {"Cycle Left", function("Cycle Left")},
        {"Cycle Right", function("Cycle Right")},
        {"Shift Right", function("Shift Right")},
        {"Shift Left", function("Shift Left")},
        {"Reset Track", function("Reset Track")},
        {"undo", [&] { StartedEditor::choose(*editor.window, QStringLiteral("EditUndo")); }},
        // As the editor's own sequencer controls write: a tie byte of track 1.
        {"written tie byte", [&] { EditRoad::write(P::SeqTieOffset, ed().byteAt(P::SeqTieOffset) ^ 0x06); }},
        {"received dump",
         [&] {
             QByteArray block = ed().Data;
             for (int s = 0; s < 8; ++s) {
                 block[P::SeqNoteOffset + s] = char(40 + 3 * s);
                 block[P::SeqVelOffset + s] = char(20 + 10 * s);
             }
             block[P::SeqRestOffset] = 0;
             block[P::SeqTieOffset] = char(0x24);
             sim.setEditBuffer(block);
             sim.setReplySink([](const QByteArray& m, int) { KLR_MIDI_Module::MIDIExclRec(m); });
             KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestEdit, 0, 0);
             sim.setReplySink({});
             ASSERT_EQ(seq().get_NOTE(0, 7), 61);
         }},
        // Single bytes on the steps the dump put, no program shown after
        // them: only what each byte marked is drawn again. The velocity of
        // a note tied over step 2 colours both steps and both bars.
        {"written velocity of a tied note", [&] { EditRoad::write(P::SeqVelOffset + 1, 111); }},
        // Step 8 tied on: the line closing step 7, in the byte before, goes.
        {"written tie of the step after a note",
         [&] { EditRoad::write(P::SeqTieOffset + 1, ed().byteAt(P::SeqTieOffset + 1) ^ 0x01); }},
        // Untied again, step 8's note no longer reaches into step 7's column.
        {"written tie taken back",
         [&] { EditRoad::write(P::SeqTieOffset + 1, ed().byteAt(P::SeqTieOffset + 1) ^ 0x01); }},
        {"written note", [&] { EditRoad::write(P::SeqNoteOffset + 6, 70); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        // What the last opening and scroll asked for is shown first, so the
        // paint after the change draws only what the change asked for.
        ShownPaints paints(*SeqGP::existing());
        paints.settle();
        const QByteArray before = editRegion();
        change.change();
        EXPECT_NE(editRegion(), before) << "the sequence changed";
        // Every change asks for its paint before it returns; the screen is
        // read once that paint has been given to the window system.
        EXPECT_TRUE(paints.shown()) << "the change asked for a paint";
        const QImage shown = onScreen(*SeqGP::existing());
        const int left = c->SqS_Surf->pLeft, top = c->SqS_Surf->pTop;
        const bool tinted = c->SqS_Surf->HasStepsSelected;

        SeqGP::existing()->close();
        StartedEditor::choose(*editor.window, QStringLiteral("ParametersSequencer"));
        ASSERT_NE(SeqGP::existing(), nullptr);
        c = SeqGP::existing()->SeqPE;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(SeqGP::existing(), kHangGuardMs));
        c->SqS_Surf->HasStepsSelected = tinted;
        c->Slider_L->SetPosition(left, true);
        c->ScrollSurf(top);
        ASSERT_EQ(c->SqS_Surf->pTop, top);
        EXPECT_EQ(c->grab().toImage().convertToFormat(QImage::Format_RGB32), shown);
    }
}

TEST_F(PolySeqWindow, FunctionsButtonOpensTheFunctionsWindowAndClosingTakesItAlong) {
    SeqEditCon& c = open();
    ASSERT_FALSE(SeqFunctions::window().isOpen());
    QTest::mouseClick(c.SeqFunctions, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(SeqFunctions::window().isOpen());
    EXPECT_FALSE(c.Event_KeyDown(QStringLiteral("§")));
    SeqGP::existing()->close();
    EXPECT_FALSE(SeqFunctions::window().isOpen());
}

}  // namespace

// The functions' step range is tinted on the surface while the functions
// window is open, and the tint is gone from the screen as soon as OK closes
// the window, a function applied before or not: a cell of the range then
// shows as a cell past it does.
TEST_F(PolySeqWindow, ClosingTheFunctionsWindowWithOkTakesTheTintOffTheScreen) {
    for (const bool applied : {false, true}) {
        SCOPED_TRACE(applied ? "a function applied" : "no function applied");
        put(0, 2, 60, 90);
        SeqEditCon& c = open();
        SeqGP& window = *SeqGP::existing();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kHangGuardMs));
        constexpr int inRange = 3, pastIt = 20;  // the range is the sequence's 16 steps
        ASSERT_GT(c.SqS_Surf->width(), (pastIt + 1 - c.SqS_Surf->pLeft) * 30);
        // An empty cell of each, on the surface's top row.
        const auto pixelAt = [&](int step) {
            const QPoint p = c.SqS_Surf->mapTo(&window, QPoint((step - c.SqS_Surf->pLeft) * 30 + 15, 5));
            return onScreen(window).pixelColor(p).name();
        };
        ShownPaints paints(window);
        paints.settle();
        QTest::mouseClick(c.SeqFunctions, Qt::LeftButton, {}, QPoint(5, 5));
        SeqPFun* functions = SeqPFun::find();
        ASSERT_NE(functions, nullptr);
        ASSERT_TRUE(paints.shown());
        ASSERT_NE(pixelAt(inRange), pixelAt(pastIt)) << "the range is tinted";
        if (applied) {
            seq().Track_E = {};
            seq().Track_E[0] = true;
            const QList<QListWidgetItem*> row =
                functions->List2->findItems(QStringLiteral("Transpose Up"), Qt::MatchExactly);
            ASSERT_EQ(row.size(), 1);
            QTest::mouseClick(functions->List2->viewport(), Qt::LeftButton, {},
                              functions->List2->visualItemRect(row.first()).center());
            ASSERT_EQ(seq().get_NOTE(0, 2), 61);
            ASSERT_TRUE(paints.shown());
            ASSERT_NE(pixelAt(inRange), pixelAt(pastIt)) << "the range is still tinted";
        }
        paints.settle();

        QTest::mouseClick(functions->QrNOK, Qt::LeftButton, {}, QPoint(30, 9));
        ASSERT_EQ(SeqPFun::find(), nullptr);
        EXPECT_TRUE(paints.shown()) << "the close asked for a paint";
        EXPECT_EQ(pixelAt(inRange), pixelAt(pastIt));
        window.close();
        seq().Track_E = {};
        pending_.clear();
    }
}
