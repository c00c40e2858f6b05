/*
 * Drives a horizontal scroll bar with real Qt input events and checks its public Value, its
 * Changed signal and the pixels of a grab. The fixture shows a 301 by 15 bar with Max 13 and
 * LargeChange 2. Mouse moves and wheel turns go through the two helpers, and presses and releases
 * go through QTest. A case that needs another width or range sets it before it acts.
 */
#include "widgets/ui/HorScrollClass.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {

class Caption : public HorScrollHost {
public:
    // The caption is the bar's value plus one, as text, so Value 4 reads "5".
    QString GetCaption(HorScrollClass& b) override { return QString::number(b.Value + 1); }
};

struct BarFixture : ::testing::Test {
    // Members are destroyed in reverse order, so declaring the host first keeps it alive until the
    // bar is gone.
    Caption caption;  // outlives the bar
    HorScrollClass bar;
    BarFixture() {
        bar.resize(301, 15);
        bar.Max = 13;
        bar.LargeChange = 2;
        bar.show();
    }
    void wheel(int dy) {
        // One wheel notch is 120 in angleDelta's y; the event lands mid-bar at (150, 7) with no
        // pixel delta.
        QWheelEvent e(QPointF(150, 7), bar.mapToGlobal(QPointF(150, 7)), QPoint(), QPoint(0, dy), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&bar, &e);
    }
    void drag(int x) {
        // A move with the left button held but no press of its own; the bar follows it only while
        // a drag begun by an earlier press is on.
        QMouseEvent e(QEvent::MouseMove, QPointF(x, 7), bar.mapToGlobal(QPointF(x, 7)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&bar, &e);
    }
};

}  // namespace

TEST_F(BarFixture, ThumbPositionsAreTruncatedFromASinglePrecisionStep) {
    struct Case {
        int width, max, value, thumb;
    };
    // From the cases, values 0 and 13 put the thumb at 16 and 225 on a 301-pixel bar, so a step is
    // about 16.08 pixels; seven steps reach about 128.5, which is kept as 128.
    const Case cases[] = {{301, 13, 13, 225}, {301, 13, 0, 16}, {301, 13, 7, 128}, {200, 3, 1, 52}, {200, 3, 3, 124}};
    for (const Case& c : cases) {
        bar.resize(c.width, 15);
        bar.Max = c.max;
        bar.Value = c.value;
        EXPECT_EQ(bar.CalculateTop(), c.thumb) << c.width << " " << c.max << " " << c.value;
        // The thumb's first pixel is its grey edge line, the pixel before it the track.
        const QImage img = bar.grab().toImage();
        // The mask drops the alpha byte, so only the colour is compared.
        EXPECT_EQ(img.pixel(c.thumb, 7) & 0xFFFFFF, 0x808080u);
        EXPECT_NE(img.pixel(c.thumb + 1, 7) & 0xFFFFFF, 0x808080u) << "silver thumb";
    }
}

TEST_F(BarFixture, ClicksStepOnTheCapsAndPageInTheTrack) {
    struct Case {
        int from, x, to, changed;
    };
    const Case cases[] = {
        {0, 3, 0, 0},      // left cap at 0: nothing
        {5, 3, 4, 1},      // left cap
        {5, 15, 3, 1},     // x = 15 is already track, left of the thumb
        {5, 290, 6, 1},    // right cap: 290 > 301 - 15
        {12, 280, 13, 1},  // track right of the thumb stops at Max
        {5, 120, 5, 0},    // on the thumb
    };
    for (const Case& c : cases) {
        bar.Value = c.from;
        // A fresh spy for each case, so each count covers only that click.
        QSignalSpy changed(&bar, &HorScrollClass::Changed);
        QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(c.x, 7));
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(c.x, 7));
        EXPECT_EQ(bar.Value, c.to) << c.from << " at " << c.x;
        EXPECT_EQ(changed.count(), c.changed) << c.from << " at " << c.x;
    }
}

TEST_F(BarFixture, DraggingTheThumbFollowsThePointerWithinRange) {
    bar.Value = 5;
    // Pressed on the thumb at value 5, the later moves set the value from the pointer, held to 0
    // and Max at the ends; after the release a move changes nothing.
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(120, 7));
    drag(46 + 3 * 16 + 8);  // half way into step 3
    EXPECT_EQ(bar.Value, 3);
    drag(1000);
    EXPECT_EQ(bar.Value, 13);
    drag(-50);
    EXPECT_EQ(bar.Value, 0);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(0, 7));
    drag(200);
    EXPECT_EQ(bar.Value, 0) << "no drag after the release";
}

TEST_F(BarFixture, TheWheelTurnedDownMovesTowardsZero) {
    bar.Value = 5;
    // A negative y delta steps one down and each positive notch one up: 5, then 4, then 6.
    wheel(-120);
    EXPECT_EQ(bar.Value, 4);
    wheel(+120);
    wheel(+120);
    EXPECT_EQ(bar.Value, 6);
}

TEST_F(BarFixture, SetValueStoresWhatItIsGivenAndRaisesNothing) {
    QSignalSpy changed(&bar, &HorScrollClass::Changed);
    // SetValue neither clamps nor signals, so 40 sits above Max 13 until Increase(-1) pulls it
    // back to 13 and SetPosition(-3, false) to 0; those two moves raise Changed once between them.
    bar.SetValue(40);
    EXPECT_EQ(bar.Value, 40);
    EXPECT_EQ(changed.count(), 0);
    bar.Increase(-1);
    EXPECT_EQ(bar.Value, 13) << "the next gesture brings it back into range";
    bar.SetPosition(-3, false);
    EXPECT_EQ(bar.Value, 0);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(BarFixture, ABarWithoutRangeShowsAnEmptyTrackAndStaysAtZero) {
    bar.setHost(&caption);
    // With Max 0 or below, a right-cap click, a track click, a press and drag and a wheel notch
    // all leave Value at 0 and raise no Changed.
    for (int max : {0, -2}) {
        bar.Max = max;
        bar.Value = 0;
        QSignalSpy changed(&bar, &HorScrollClass::Changed);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(290, 7));
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(200, 7));
        QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(40, 7));
        drag(250);
        wheel(+120);
        EXPECT_EQ(bar.Value, 0) << max;
        EXPECT_EQ(changed.count(), 0) << max;
        const QImage img = bar.grab().toImage();
        // The thumb's inside is not grey (see the first test), so grey at x 40 means no thumb is
        // drawn where value 0 would put one.
        EXPECT_EQ(img.pixel(40, 7) & 0xFFFFFF, 0x808080u) << "no thumb where position 0 would be";
    }
}
