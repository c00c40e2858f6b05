// The program picker grid: its scroll model, selection, keys, wheel, scroll
// column, the row drag out and what a paint draws.
#include "banks/Bank_Module.h"
#include "banks/ui/QrnGridCont.h"
#include "base/StateReset.h"
#include "library/drag_Class_Prg.h"
#include "model/Declaration_Module.h"

#include <gtest/gtest.h>
#include <QMimeData>
#include <QTest>
#include <memory>

namespace {

// Each test starts from reset shared state and a grid whose callbacks record into raised and
// drags, so selections and drag outs are checked through those recorded values.
class PickerGrid : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests write statics such as Declaration_Module::m_Ticks and read
        // Bank_Module::dragprg_OBJ, so shared state is reset before each one.
        StateReset::resetAll();
        // Rows are 22 pixels high, so 133 holds 6 of them (132) with one pixel over; tests that
        // need another size resize again.
        grid.resize(200, 133);  // the genetics panel's parent grids: 6 whole rows
        grid.GetCaption = [](int row, int column) { return QStringLiteral("r%1c%2").arg(row).arg(column); };
        grid.ValueChanged = [this](int row) { raised.push_back(row); };
        // The hook records the mime text, the picture's size and the bytes under
        // drag_Class_Prg::Mime, then deletes the mime data, since no real drag takes it here.
        grid.runDrag = [this](QMimeData* mime, const QImage& picture) {
            drags.push_back({mime->text(), picture.size(), mime->data(drag_Class_Prg::Mime)});
            delete mime;
        };
    }
    // Rows is set before ResetTopIndex, which reads it: after each fill the checks see
    // scrollVisible, Max and a Value of 0 for that count.
    void fill(int rows) {
        grid.Rows = rows;
        grid.ResetTopIndex();
    }
    // A click far from the last one, so no two clicks make a double click.
    bool click(int x, int y, bool modifier = false) {
        Declaration_Module::m_Ticks = -1000;
        // The result is what Event_MouseDown returns: true when the press selects a row or holds
        // the thumb, false on the scroll column's zones or on an empty list.
        return grid.Event_MouseDown(x, y, modifier);
    }
    // One recorded drag out, as the runDrag hook in SetUp stores it.
    struct Drag {
        QString text;
        QSize size;
        QByteArray privateData;
    };
    QrnGridCont grid;
    std::vector<int> raised;
    std::vector<Drag> drags;
};

TEST_F(PickerGrid, ScrollRangeAndThumbPlaceFollowTheRowsThatFit) {
    struct Case {
        int rows;
        bool scrollVisible;
        int max;
    };
    // While the scroll column shows, Max is rows less the 6 whole rows plus one (7 gives 2, 16
    // gives 11); when all rows fit it is rows less one (6 gives 5, 0 gives -1).
    for (const Case& c : {Case{7, true, 2}, Case{6, false, 5}, Case{16, true, 11}, Case{0, false, -1}}) {
        fill(c.rows);
        EXPECT_EQ(grid.scrollVisible, c.scrollVisible) << c.rows;
        EXPECT_EQ(grid.Max, c.max) << c.rows;
        EXPECT_EQ(grid.Value, 0) << c.rows;
    }
    fill(16);
    grid.SetPosition(11);
    EXPECT_EQ(grid.TopIndex, 11);
    // 59 is 133 less 74, the same height-less-74 track the drag test divides by, so at Max the
    // thumb's top sits at 59.
    EXPECT_EQ(grid.CalculateTop(), 59) << "the thumb's bottom at the track's bottom";
    // One row fits, Max is 0 and the thumb stays at the top.
    fill(1);
    EXPECT_EQ(grid.CalculateTop(), 0);
}

TEST_F(PickerGrid, RowUnderAPointIsClampedToTheList) {
    fill(5);
    grid.TopIndex = 3;
    // With TopIndex 3, y 0 to 21 is row 3, 22 to 43 row 4, and y 200, past the list, clamps to the
    // last row, 4.
    for (auto [y, row] : {std::pair{0, 3}, {21, 3}, {22, 4}, {43, 4}, {200, 4}})
        EXPECT_EQ(grid.get_Row(0, y), row) << y;
    fill(0);
    // With no rows, -1 means no row.
    EXPECT_EQ(grid.get_Row(0, 10), -1);
}

TEST_F(PickerGrid, AClickSelectsEvenTheSelectedRowAndBelowTheListTheLast) {
    fill(3);
    // y 91 lies in slot 4, below the 3 rows, so the last row, 2, is selected; the press at y 50
    // lands in row 2 again and still raises ValueChanged, hence {2, 2}.
    EXPECT_TRUE(click(20, 22 * 4 + 3));
    EXPECT_EQ(grid.Row, 2);
    EXPECT_TRUE(click(20, 50));
    EXPECT_EQ(raised, (std::vector<int>{2, 2}));

    // An empty list takes the click and selects nothing, also on the scroll column.
    fill(0);
    EXPECT_FALSE(click(20, 10));
    EXPECT_FALSE(click(195, 60));
    EXPECT_EQ(grid.Row, -1);
}

TEST_F(PickerGrid, TheSecondOfTwoNearClicksIsADoubleClickAndSelectsNothing) {
    int doubles = 0;
    grid.mouse_DoubleClick = [&] { ++doubles; };
    fill(16);
    Declaration_Module::m_Ticks = -1000;
    // The first press selects row 1 (30 / 22) and becomes the reference for the next press's time
    // and place.
    EXPECT_TRUE(grid.Event_MouseDown(20, 30, false));
    EXPECT_FALSE(grid.Event_MouseDown(21, 31, false)) << "1 pixel off, in time: a double click";
    EXPECT_EQ(doubles, 1);
    EXPECT_TRUE(grid.Event_MouseDown(21, 31, false)) << "a third click starts a new test";
    EXPECT_TRUE(grid.Event_MouseDown(23, 33, false)) << "2 pixels off: no double click";
    EXPECT_EQ(doubles, 1);
    // Each of the three single presses (y 30, 31, 33) selected row 1, while the double click
    // raised nothing.
    EXPECT_EQ(raised, (std::vector<int>{1, 1, 1}));
}

TEST_F(PickerGrid, ArrowKeysStepTheSelectionAndScrollItIntoView) {
    fill(16);
    // Code 30 with nothing selected selects row 0 and raises once; code 28 at row 0 is still taken
    // (true) but raises nothing.
    EXPECT_TRUE(grid.Event_KeyDown(30));
    EXPECT_EQ(grid.Row, 0) << "nothing selected: the up arrow selects row 0";
    EXPECT_TRUE(grid.Event_KeyDown(28));
    EXPECT_EQ(raised, (std::vector<int>{0})) << "no event against the top";

    grid.Row = 5;
    // Row 6 is one past the 6 visible slots, so the view scrolls by one: Value 1.
    grid.Event_KeyDown(31);
    EXPECT_EQ(grid.Row, 6);
    EXPECT_EQ(grid.Value, 1);
    // Twenty presses of code 29 from row 6 stop at the last row, 15; the top then is 10, 16 rows
    // less 6 slots.
    for (int i = 0; i < 20; ++i) grid.Event_KeyDown(29);
    EXPECT_EQ(grid.Row, 15);
    EXPECT_EQ(grid.Value, 10) << "the keys leave the last row in the last whole slot";
    EXPECT_EQ(raised.back(), 15);
    const size_t before = raised.size();
    // Code 31 at the last row neither moves nor raises.
    grid.Event_KeyDown(31);
    EXPECT_EQ(raised.size(), before);
    // Increase goes past the keys' limit of 10 up to Max 11, but no further although 5 was asked.
    grid.Increase(5);
    EXPECT_EQ(grid.Value, 11) << "the scroll bar still reaches Max";

    // A selection scrolled away above the view comes back into it.
    grid.Row = 2;
    // Row 2 lies above TopIndex 11; stepping to row 3 puts it in the top slot.
    grid.Event_KeyDown(31);
    EXPECT_EQ(grid.Row, 3);
    EXPECT_EQ(grid.TopIndex, 3);
    // A key outside these codes is not handled.
    EXPECT_FALSE(grid.Event_KeyDown('a'));
}

TEST_F(PickerGrid, TheWheelMovesOneRowAndTheOtherWayOverTheScrollColumn) {
    fill(16);
    grid.SetPosition(5);
    // The wheel's zone comes from the last mouse move: x 50 is over the rows, where a delta of
    // -120 moves the top up one row.
    grid.Event_MouseMove(50, 10);
    EXPECT_TRUE(grid.Event_MouseWheel(50, 10, 0, -120));
    EXPECT_EQ(grid.TopIndex, 4);
    EXPECT_EQ(grid.Value, 4);
    grid.Event_MouseMove(190, 10);
    // Over the scroll column the direction flips, and a delta of -360 still moves a single row,
    // from 4 to 5.
    grid.Event_MouseWheel(50, 10, 0, -360);
    EXPECT_EQ(grid.TopIndex, 5) << "the last move's x decides the zone; one row per event";

    fill(6);
    // With 6 rows all fitting the wheel is taken but the top stays 0.
    EXPECT_TRUE(grid.Event_MouseWheel(50, 10, 0, 120));
    EXPECT_EQ(grid.TopIndex, 0);
}

TEST_F(PickerGrid, TheScrollColumnStepsByItsZonesAndTheThumbFollowsTheDrag) {
    // 322 high fits 14 rows of 22, so 100 rows give Max 87 and a track of 322 less 74, 248 pixels.
    grid.resize(200, 322);  // 14 whole rows
    fill(100);
    grid.LargeChange = 3;
    struct Case {
        int from, y, to;
    };
    // Thumb at 16 + t; the track above and below it moves by 10, the arrows by LargeChange.
    for (const Case& c : {Case{0, 5, 0}, Case{20, 5, 17}, Case{0, 316, 3}, Case{86, 316, 87}, Case{0, 300, 10},
                          Case{50, 20, 40}, Case{5, 20, 0}}) {
        // y 5 is the top arrow (20 to 17, 0 stays 0), y 316 the bottom arrow (86 clamps at 87), y
        // 300 the track below the thumb (0 to 10), y 20 the track above it (50 to 40, 5 clamps at
        // 0).
        grid.SetPosition(c.from);
        EXPECT_FALSE(click(190, c.y)) << c.from << " " << c.y;
        EXPECT_EQ(grid.Value, c.to) << c.from << " " << c.y;
    }
    grid.SetPosition(0);
    // At Value 0 the thumb starts at y 16, so y 30 grabs it, and this press returns true.
    EXPECT_TRUE(click(190, 30)) << "the thumb is held";
    grid.Event_MouseDrag(190, 0);
    EXPECT_EQ(grid.Value, 0);
    // The expected value takes 16 and 21 off the pointer's y, leaving 100, and divides by 248 / 87
    // pixels per step: int(100 / 2.85) is 35.
    grid.Event_MouseDrag(190, 16 + 21 + 100);
    EXPECT_EQ(grid.Value, int(100.0f / (float(322 - 74) / 87.0f)));
    // Far past the track the value clamps at Max.
    grid.Event_MouseDrag(190, 5000);
    EXPECT_EQ(grid.Value, grid.Max);
    // Dragging the thumb never starts a row drag.
    EXPECT_TRUE(drags.empty());

    fill(6);  // all fit: the column only takes the focus
    EXPECT_FALSE(click(190, 30));
}

TEST_F(PickerGrid, ListIndexClampsAndTellsNoOne) {
    fill(16);
    // 99 clamps to the last row, 15; a negative index clears the selection to -1.
    grid.ListIndex(99);
    EXPECT_EQ(grid.Row, 15);
    grid.ListIndex(-5);
    EXPECT_EQ(grid.Row, -1);
    EXPECT_TRUE(raised.empty());
}

TEST_F(PickerGrid, OnlyAModifierClickStartsOneRowDragThatNoListTakes) {
    fill(16);
    // A press without the modifier, then a drag move, starts no drag out.
    click(20, 30);
    grid.Event_MouseDrag(25, 40);
    EXPECT_TRUE(drags.empty());

    click(20, 30, true);
    grid.Event_MouseDrag(25, 40);
    // Two drag moves after the modifier press still give one drag out, with a picture one row
    // high, 180 by 22.
    grid.Event_MouseDrag(30, 50);
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].text, QStringLiteral("Obj_Bank"));
    EXPECT_EQ(drags[0].size, QSize(180, 22));
    EXPECT_TRUE(Bank_Module::dragprg_OBJ);
    // The broker refuses the recorded text and data, so no list takes this drag.
    EXPECT_FALSE(drag_Class_Prg::broker().accepts(drags[0].text, drags[0].privateData));
    click(20, 30);
    EXPECT_FALSE(Bank_Module::dragprg_OBJ) << "cleared at the next press";
}

TEST_F(PickerGrid, PlatformEventsReachTheGrid) {
    fill(16);
    // The grid is shown so QTest's events go through Qt's delivery to it.
    grid.show();
    // y 50 selects row 2.
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, QPoint(20, 50));
    EXPECT_EQ(raised, (std::vector<int>{2}));
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row, 3);
    // Shift serves as the modifier here, starting from row 4 (y 90).
    QTest::mousePress(&grid, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 90));
    // The move carries the left button held and Shift, as a drag move does.
    QMouseEvent move(QEvent::MouseMove, QPointF(22, 95), QPointF(22, 95), Qt::NoButton, Qt::LeftButton,
                     Qt::ShiftModifier);
    QApplication::sendEvent(&grid, &move);
    QTest::mouseRelease(&grid, Qt::LeftButton, Qt::ShiftModifier, QPoint(22, 95));
    ASSERT_EQ(drags.size(), 1u);
}

TEST_F(PickerGrid, APaintDrawsRowsFrameGroundAndTheSelection) {
    fill(3);
    grid.Row = 1;
    // The alpha byte is masked off before each colour is compared.
    const QImage p = grid.grab_BUFF();
    auto at = [&](int x, int y) { return p.pixel(x, y) & 0xFFFFFF; };
    // Separators lie on each row's last pixel line, 22 times k less 1.
    for (int y : {21, 43, 65}) EXPECT_EQ(at(100, y), 0x7C7C7Cu) << "separator at " << y;
    EXPECT_EQ(at(100, 0), 0x7C7C7Cu) << "frame along the top";
    EXPECT_EQ(at(0, 60), 0x7C7C7Cu) << "frame down the left side beside the rows";
    EXPECT_EQ(at(0, 100), 0x000000u) << "the ground below the rows covers the frame";
    EXPECT_EQ(at(100, 120), 0x000000u);
    EXPECT_EQ(at(170, 30), 0x4E4E4Eu) << "the selected row's background";
    EXPECT_EQ(at(182, 60), 0x0A0A0Au) << "the strip beside the scroll column";

    fill(0);
    const QImage empty = grid.grab_BUFF();
    EXPECT_EQ(empty.pixel(0, 0) & 0xFFFFFF, 0x000000u) << "an empty list has no frame";
}

}  // namespace
