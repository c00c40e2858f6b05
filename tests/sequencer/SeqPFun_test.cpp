/*
 * Tests the sequencer functions window SeqPFun, opened as SeqFunctions::window().ShowMe opens it.
 * It covers layout and captions, the range bars, the track boxes tied to Track_E, and the function
 * and riff lists. It also covers the two-second status warning, keys offered to the
 * KeyboardPlayer, and the SimpleLabel and GF_CheckClass widgets; the last test drives a started
 * editor. The fixture installs a SurfaceRecorder as the seqRangeView so range tinting and redraws
 * can be counted.
 */
#include "sequencer/ui/SeqPFun.h"
#include "SeqFixture.h"
#include "sequencer/SeqFunctions.h"
#include "sequencer/ui/SeqPFunControls.h"
#include "support/StartedEditor.h"
#include "widgets/ui/Fonts.h"
#include "widgets/ui/HorScrollClass.h"
#include "widgets/ui/Pictures.h"
#include "widgets/ui/QrNBut.h"
#include "widgets/ui/StatWin.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// The note surface as the functions window reaches it.
class SurfaceRecorder : public SeqRangeView {
public:
    // Counts calls from the window; tests compare them, or their change, against expected numbers.
    int marked = 0, unmarked = 0, redrawn = 0;
    void rangeMarked() override { ++marked; }
    void rangeUnmarked() override { ++unmarked; }
    void redraw() override { ++redrawn; }
};

class FunctionsWindow : public SeqTest {
protected:
    void SetUp() override {
        SeqTest::SetUp();
        // Both Registrations are held until TearDown, so the recorder and the window stay
        // installed for the whole test.
        joined = seqRangeView.install(surface);
        windowJoined = SeqPFun::install();
    }
    void TearDown() override {
        // The window is destroyed before either registration is released.
        SeqPFun::destroy();
        windowJoined.release();
        joined.release();
        SeqTest::TearDown();
    }
    // Opened as the step editor's "FUNCTIONS" button opens it.
    SeqPFun& openWindow() {
        SeqFunctions::window().ShowMe(0);
        SeqPFun* w = SeqPFun::find();
        // ASSERT cannot stand in a function that returns a reference, so a missing window is only
        // reported here.
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // Reads the stored caption text rather than anything painted.
    static QString caption(const SimpleLabel* l) { return l->xCaption; }
    static void clickRow(QListWidget* list, const QString& text) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        // Clicks the centre of the single row whose text matches exactly, as a user would. The
        // ASSERT above ends only this helper.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    }

    SurfaceRecorder surface;
    Registration joined, windowJoined;
};

}  // namespace

TEST_F(FunctionsWindow, OpensOverTheWholeSequenceAndShowsTheModelsTracks) {
    // A range of 3-5 is set before opening so the test can see the window reset it to the whole
    // sequence.
    seq().Track_E[2] = true;
    seq().SeqFunStart = 3;
    seq().SeqFunEnd = 5;
    SeqPFun& w = openWindow();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Sequencer Functions"));
    EXPECT_EQ(w.size(), QSize(654, 353));
    EXPECT_EQ(w.ScrEnd->Max, 15);
    // The start bar stops one step short of the end bar: 14 against 15 for 16 steps.
    EXPECT_EQ(w.ScrStart->Max, 14);
    EXPECT_EQ(caption(w.StartCap), QStringLiteral("1"));
    EXPECT_EQ(caption(w.EndCap), QStringLiteral("16"));
    EXPECT_EQ(std::make_pair(seq().SeqFunStart, seq().SeqFunEnd), std::make_pair(0, 15));
    EXPECT_GT(surface.marked, 0) << "the surface tints the range";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w.TrE[size_t(i)]->Value, i == 2) << i;
    EXPECT_EQ(w.List11->count(), 11);
    EXPECT_EQ(w.List2->item(9)->text(), QStringLiteral("Cycle Right"));
    EXPECT_TRUE(sim.received().empty()) << "opening sends nothing";

    // A second press of the button keeps the window and resets the range again.
    w.ScrStart->SetPosition(6, true);
    // A second press must keep the same window and put the start caption back to 1 after the bar
    // was moved to 6.
    SeqFunctions::window().ShowMe(0);
    EXPECT_EQ(SeqPFun::find(), &w);
    EXPECT_EQ(caption(w.StartCap), QStringLiteral("1"));
}

TEST_F(FunctionsWindow, ListHeadingsShowTheirTextWholeAtTheirPlaces) {
    // The named fonts must be mapped before the window is built, or the headings would be measured
    // in another font.
    Fonts::installSubstitutes();  // as main maps the named fonts before the first window
    SeqPFun& w = openWindow();
    EXPECT_EQ(w.Chords1->text(), QStringLiteral("Riffs:"));
    EXPECT_EQ(w.Chords1->geometry(), QRect(382, 0, 100, 20));
    EXPECT_EQ(w.StaticText1->text(), QStringLiteral("Functions"));
    EXPECT_EQ(w.StaticText1->geometry(), QRect(502, 0, 100, 20));
    for (const QLabel* l : {w.Chords1, w.StaticText1}) {
        const QFontMetrics m(l->font());
        // The heading's text must fit in the label's contents, both in width and in height.
        EXPECT_LE(m.horizontalAdvance(l->text()), l->contentsRect().width()) << l->text().toStdString();
        EXPECT_LE(m.height(), l->contentsRect().height()) << l->text().toStdString();
    }
}

TEST_F(FunctionsWindow, RangeBarsCarryTheOtherEndAlong) {
    struct Case {
        const char* what;
        int start, end;   // the range before
        bool moveStart;   // which bar the user moves
        int to;           // where
        int first, last;  // the range after, 0-based
    };
    // A start moved past the end carries the end with it, and an end moved before the start
    // carries the start. Movements within the range leave the other end alone.
    const Case cases[] = {
        {"start past the end", 0, 5, true, 10, 10, 10},
        {"end before the start", 8, 12, false, 3, 3, 3},
        {"start within", 0, 15, true, 4, 4, 15},
        {"end to the last step", 2, 6, false, 15, 2, 15},
    };
    SeqPFun& w = openWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Start goes to 0 first, so the end can be set without carrying the start. The start is
        // then moved to its place, reaching the before-range without any carry.
        w.ScrStart->SetPosition(0, true);
        w.ScrEnd->SetPosition(c.end, true);
        w.ScrStart->SetPosition(c.start, true);
        (c.moveStart ? w.ScrStart : w.ScrEnd)->SetPosition(c.to, true);
        EXPECT_EQ(std::make_pair(seq().SeqFunStart, seq().SeqFunEnd), std::make_pair(c.first, c.last));
        EXPECT_EQ(caption(w.StartCap), QString::number(c.first + 1));
        EXPECT_EQ(caption(w.EndCap), QString::number(c.last + 1));
        EXPECT_EQ(std::make_pair(w.ScrStart->Value, w.ScrEnd->Value), std::make_pair(c.first, c.last));
    }

    // Shortened since the window opened: the end bar past the last step is ignored.
    ed().setByte(QRN_program::SeqLengthOffset, 8);
    // After shortening to 8 steps, 12 lies past the last step 7, so the range and its caption keep
    // 15 and 16.
    w.ScrEnd->SetPosition(12, true);
    EXPECT_EQ(seq().SeqFunEnd, 15);
    EXPECT_EQ(caption(w.EndCap), QStringLiteral("16"));
}

TEST_F(FunctionsWindow, OneStepSequenceGivesARangeOfStepOneOnly) {
    ed().setByte(QRN_program::SeqLengthOffset, 1);
    SeqPFun& w = openWindow();
    EXPECT_EQ(w.ScrEnd->Max, 0);
    // With one step the start bar's maximum falls to -1.
    EXPECT_EQ(w.ScrStart->Max, -1);
    EXPECT_EQ(caption(w.StartCap), QStringLiteral("1"));
    EXPECT_EQ(caption(w.EndCap), QStringLiteral("1"));
}

TEST_F(FunctionsWindow, TickedTracksOutliveTheWindow) {
    SeqPFun* w = &openWindow();
    // A real click on the box must toggle the model's flag, not only the box.
    QTest::mouseClick(w->TrE[1], Qt::LeftButton);
    EXPECT_TRUE(seq().Track_E[1]);
    EXPECT_TRUE(w->TrE[1]->Value);
    w->close();
    // Closing through the widget must also mark the window closed and take the tint off.
    EXPECT_FALSE(SeqFunctions::window().isOpen());
    EXPECT_GT(surface.unmarked, 0) << "closing takes the tint off";

    w = &openWindow();
    // On reopening, the box reads the tick kept in Track_E.
    EXPECT_TRUE(w->TrE[1]->Value);
    QTest::mouseClick(w->TrE[1], Qt::LeftButton);
    EXPECT_FALSE(seq().Track_E[1]);
    EXPECT_FALSE(w->TrE[1]->Value);
}

TEST_F(FunctionsWindow, FunctionRowAppliesToTickedTracksAndMovesTheShiftedRange) {
    put(0, 4, 60, 100);
    put(2, 4, 70, 100);
    SeqPFun& w = openWindow();
    // Calls the box slot directly instead of clicking.
    w.TrE_Clicked(0);
    w.TrE_Clicked(2);
    sim.clearLog();
    clickRow(w.List2, QStringLiteral("Transpose Up"));
    EXPECT_EQ(sent(), QStringLiteral("T0:n4=61 T2:n4=71"));
    EXPECT_EQ(editDumps().size(), 1u);
    ASSERT_EQ(newUpdateModule::UNDO_PARAM->undoCount(), 1);
    EXPECT_EQ(newUpdateModule::UNDO_PARAM->Description[0], QStringLiteral("Transpose Up"));
    // Row 1 is "Transpose Up", and the click leaves it current.
    EXPECT_EQ(w.List2->currentRow(), 1);
    EXPECT_EQ(surface.redrawn, 1);
    // Tracks are ticked, so no warning shows.
    EXPECT_FALSE(w.Stat->isVisible());

    w.ScrStart->SetPosition(4, true);
    w.ScrEnd->SetPosition(7, true);
    clickRow(w.List2, QStringLiteral("Shift Right"));
    // Range 4-7 shifted right becomes 5-8, and the captions show it 1-based as 6 and 9.
    EXPECT_EQ(caption(w.StartCap), QStringLiteral("6"));
    EXPECT_EQ(caption(w.EndCap), QStringLiteral("9"));
    EXPECT_EQ(w.ScrStart->Value, 5);
}

TEST_F(FunctionsWindow, NoTickedTrackWarnsForTwoSecondsAndSendsNothing) {
    const QByteArray before = ed().Data;
    SeqPFun& w = openWindow();
    // Row 0 is chosen with no track ticked.
    w.List2_CellClick(0);
    EXPECT_TRUE(sim.received().empty());
    EXPECT_EQ(ed().Data, before);
    EXPECT_TRUE(w.Stat->isVisible());
    EXPECT_EQ(caption(w.Stat), QStringLiteral("No track selected. Select tracks 1 - 6."));
    // The warning sits at y 310 while shown and moves to -20 with an empty caption once the
    // single-shot timer of 2000 ms fires.
    EXPECT_EQ(w.Stat->y(), 310);
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_TRUE(w.Timer1->isSingleShot());
    EXPECT_EQ(w.Timer1->interval(), 2000);

    // Calls the timer slot directly rather than waiting two seconds.
    w.Timer1_Action();
    EXPECT_FALSE(w.Stat->isVisible());
    EXPECT_EQ(caption(w.Stat), QString());
    EXPECT_EQ(w.Stat->y(), -20);

    // A riff warns the same way and leaves the functions list unselected.
    w.List2->setCurrentRow(3);
    w.List11_CellClick(1);
    EXPECT_TRUE(w.Stat->isVisible());
    EXPECT_TRUE(w.List2->selectedItems().isEmpty());
    EXPECT_TRUE(sim.received().empty());
}

TEST_F(FunctionsWindow, RightwardFunctionsFromTheLastStepStopWithoutAWarning) {
    ed().setByte(QRN_program::SeqLengthOffset, 64);
    SeqPFun& w = openWindow();
    w.ScrStart->SetPosition(62, true);
    w.ScrEnd->SetPosition(63, true);
    // Moves the model's start to 63 without the bar, so both functions start from the last step.
    seq().Fun_set_Range_L(63);
    for (const QString& name : {QStringLiteral("Cycle Right"), QStringLiteral("Shift Right")}) {
        clickRow(w.List2, name);
        EXPECT_FALSE(w.Stat->isVisible()) << name.toStdString();
    }
    EXPECT_TRUE(sim.received().empty());
    // Nothing is sent, yet each of the two clicks redraws the surface.
    EXPECT_EQ(surface.redrawn, 2) << "the surface is redrawn all the same";
}

TEST_F(FunctionsWindow, RiffRowRecordsEachTrackAndRedrawsTheSurface) {
    SeqPFun& w = openWindow();
    w.TrE_Clicked(1);
    w.TrE_Clicked(3);
    w.List2->setCurrentRow(2);
    clickRow(w.List11, QStringLiteral("Major"));
    // Two ticked tracks give one undo step and one dump each.
    EXPECT_EQ(newUpdateModule::UNDO_PARAM->undoCount(), 2);
    EXPECT_EQ(editDumps().size(), 2u);
    EXPECT_TRUE(w.List2->selectedItems().isEmpty());
    EXPECT_EQ(w.List11->currentRow(), 1);
    EXPECT_EQ(surface.redrawn, 1);
}

TEST_F(FunctionsWindow, KeysGoToTheNotePlayerAndLeavingTakesTheTintOff) {
    // Records every key offered and claims only "a" as a shortcut.
    struct Player : KeyboardPlayer {
        QStringList offered;
        bool isShortcut(const QString& key, bool) override {
            offered << key;
            return key == QStringLiteral("a");
        }
    };
    auto player = std::make_shared<Player>();
    Registration playing = keyboardPlayer.install(player);
    SeqPFun& w = openWindow();
    QKeyEvent note(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QKeyEvent other(QEvent::KeyPress, Qt::Key_F, Qt::NoModifier, QStringLiteral("f"));
    QApplication::sendEvent(&w, &note);
    QApplication::sendEvent(&w, &other);
    EXPECT_EQ(player->offered, QStringList({QStringLiteral("a"), QStringLiteral("f")}));
    // The window accepts a key event only when the player claims it.
    EXPECT_TRUE(note.isAccepted());
    EXPECT_FALSE(other.isAccepted());

    const int before = surface.unmarked;
    // Deactivating takes the tint off exactly once.
    w.Event_Deactivate();
    EXPECT_EQ(surface.unmarked, before + 1);
}

TEST(SimpleLabel, OpaqueCentresTransparentStartsAtTwoAndUninitialisedDrawsNothing) {
    const QColor back(0, 0, 0), fore(0xF3, 0xF3, 0xF3);
    // The columns holding caption ink in a picture.
    auto ink = [&](const QImage& img, QColor bg) {
        int first = img.width(), last = -1, bottom = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) != bg) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                    bottom = std::max(bottom, y);
                }
        return std::make_tuple(first, last, bottom);
    };

    QWidget host;
    host.resize(100, 40);
    // A red host lets a transparent label be told apart from its own black background.
    host.setStyleSheet(QStringLiteral("background: #FF0000;"));
    host.setAutoFillBackground(true);
    SimpleLabel opaque(&host), transparent(&host), blank(&host);
    for (SimpleLabel* l : {&opaque, &transparent, &blank}) l->resize(46, 16);
    // An uninitialised label must paint no caption colour.
    EXPECT_TRUE(blank.grab().toImage().pixelColor(10, 8) != fore);

    opaque.InitializeMe(QString(), QStringLiteral("System"), 12, true, back, fore, false);
    opaque.Caption(QStringLiteral("16"));
    const int advance = QFontMetrics(opaque.captionFont()).horizontalAdvance(QStringLiteral("16"));
    const auto [first, last, bottom] = ink(opaque.PPP, back);
    // A centred caption starts at (46 - advance) / 2. The ink must stay within that span, with
    // side margins differing by at most 2 pixels.
    const int x = (46 - advance) / 2;
    EXPECT_GE(first, x);
    EXPECT_LE(last, x + advance);
    EXPECT_LE(std::abs(first - (46 - 1 - last)), 2) << "centred";
    EXPECT_LE(bottom, 13) << "baseline 13 pixels down";

    // Wider than the label: it starts left of the edge and is cut.
    opaque.Caption(QStringLiteral("No track selected"));
    // A caption wider than 46 pixels has ink from column 0.
    EXPECT_EQ(std::get<0>(ink(opaque.PPP, back)), 0);

    transparent.InitializeMe(QStringLiteral("16"), QStringLiteral("System"), 12, true, back, fore, true);
    const QImage shown = transparent.grab().toImage();
    // The background colour is taken from pixel (45, 0), where the host shows through.
    const auto [tFirst, tLast, tBottom] = ink(shown.copy(0, 0, 46, 16), shown.pixelColor(45, 0));
    // A transparent label's text starts between columns 2 and 4 instead of being centred.
    EXPECT_GE(tFirst, 2);
    EXPECT_LE(tFirst, 4);
    EXPECT_NE(shown.pixelColor(0, 0), back) << "no background of its own";
    (void)tLast;
    (void)tBottom;
}

TEST(GF_CheckClass, PressTogglesOnceAndSetValueRaisesNothing) {
    GF_CheckClass box;
    box.resize(79, 13);
    QSignalSpy clicked(&box, &LedCheckBase::Clicked);
    // A press alone, with no release, must toggle the value and emit Clicked once.
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(60, 6));
    EXPECT_TRUE(box.Value);
    EXPECT_EQ(clicked.count(), 1);
    box.SetValue(false);
    // SetValue never emits Clicked, even when it repeats the same value.
    box.SetValue(false);
    EXPECT_EQ(clicked.count(), 1);

    box.SetValue(true);
    const QImage lamp = Pictures::LED_Ch1();
    ASSERT_FALSE(lamp.isNull());
    const QImage shown = box.grab().toImage();
    // When on, the box's centre pixel must match the lamp picture's centre pixel.
    EXPECT_EQ(shown.pixelColor(lamp.width() / 2, lamp.height() / 2),
              lamp.pixelColor(lamp.width() / 2, lamp.height() / 2));
}

TEST(FunctionsWindowStarted, OpensFromTheStepEditorAndAppliesToTheInstrument) {
    StartedEditor editor;
    ZeruSim sim;
    // The simulated instrument becomes the editor's output until it is detached at the end.
    MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
    Seq_Class& model = *SeqNote_Module::Seq64;
    // The editor starts without data of its own; a program of the instrument's.
    Declaration_Module::EVL_EDIT->SetData(ZeruSim::defaultProgram(0, 0));
    // 15 is the last step index, giving 16 steps.
    model.Send_Sequencer_Length(15);
    model.Note_xCreate(0, 0, 60);
    ASSERT_EQ(model.get_NOTE(0, 0), 60);
    sim.clearLog();

    SeqFunctions::window().ShowMe(0);
    SeqPFun* w = SeqPFun::find();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    QTest::mouseClick(w->TrE[0], Qt::LeftButton);
    ASSERT_TRUE(model.Track_E[0]);
    const QList<QListWidgetItem*> row = w->List2->findItems(QStringLiteral("Transpose Oct. Up"), Qt::MatchExactly);
    ASSERT_EQ(row.size(), 1);
    QTest::mouseClick(w->List2->viewport(), Qt::LeftButton, {}, w->List2->visualItemRect(row.first()).center());
    // One octave up: 60 + 12 = 72.
    EXPECT_EQ(model.get_NOTE(0, 0), 72);
    EXPECT_FALSE(sim.nrpns().empty());
    bool dumped = false;
    // The dump is picked out among the SysEx messages by its size alone.
    for (const QByteArray& m : sim.receivedSysex()) dumped |= m.size() == 4693;
    EXPECT_TRUE(dumped) << "the edit buffer follows as one dump";

    // Clicking OK must close the window.
    QTest::mouseClick(w->QrNOK, Qt::LeftButton, {}, QPoint(30, 9));
    EXPECT_FALSE(SeqFunctions::window().isOpen());
    model.Track_E = {};
    // The output is detached before the local sim goes out of scope.
    MidiPorts::setOutput(nullptr);
}
