/*
 * Tests of TemplateGrid, the scrolling row list over a TemplateCollection. The Grid fixture builds
 * a 321-pixel-wide grid of a chosen height and template count, runs refresh and then SetMax, and
 * records every ValueChanged row in `events`. The tests call MouseDown, MouseDrag, MouseWheel,
 * KeyDown and the Temp* methods directly. They check Value (scroll position), TopIndex, Row
 * (selection), the reported events, and the painted row picture.
 */
#include "sequencer/ui/TemplateGrid.h"

#include <gtest/gtest.h>
#include <QImage>

namespace {

// A zeroed program whose name carries n, so tests can tell templates apart by Name().
QByteArray blockNamed(int n) {
    QRN_program p;
    p.Initialize_Zero();
    p.SetNameA(QStringLiteral("Template %1").arg(n));
    return p.Data;
}

class Grid : public ::testing::Test {
protected:
    // A grid of the resized window: 276 pixels, six whole rows.
    void make(int templates, int height = 276, const GridTraits& traits = TemplateGridStyle::Sequencer) {
        // The previous grid is destroyed before the collection it was built over is cleared and a
        // new one is made.
        grid.reset();
        list.clear();
        grid = std::make_unique<TemplateGrid>(traits, list);
        grid->resize(321, height);
        for (int i = 0; i < templates; ++i) grid->TempAdd(blockNamed(i));
        // refresh runs after the adds and before SetMax, so Max is computed over the full list.
        grid->refresh();
        grid->SetMax();
        // Installed last, so only events raised by the test's own actions are collected.
        grid->ValueChanged = [this](int row) { events.push_back(row); };
    }
    void scrollTo(int p) {
        // Value is set to -1 first so SetPosition starts from a value unlike any valid position,
        // even when p equals the current one.
        grid->Value = -1;
        grid->SetPosition(p);
    }
    Seq_Module::TemplateCollection list;
    std::unique_ptr<TemplateGrid> grid;
    std::vector<int> events;
};

// Rows are 46 pixels high: 276 holds six whole rows and 244 only five (230). Max is templates
// minus six plus one: 7 gives 2 and 20 gives 15.
TEST_F(Grid, ScrollRangeAndThumbFollowTheSinglePrecisionStep) {
    make(6);
    EXPECT_FALSE(grid->scrollVisible) << "six templates fit six rows";
    make(7);
    EXPECT_TRUE(grid->scrollVisible);
    EXPECT_EQ(grid->Max, 2);
    make(6, 244);
    EXPECT_TRUE(grid->scrollVisible) << "a 244-pixel grid shows five whole rows";
    make(20);
    EXPECT_EQ(grid->Max, 15);
    scrollTo(15);
    EXPECT_EQ(grid->CalculateTop(), 201) << "13.466666 x 15 falls short of 202";
    scrollTo(10);
    // 13.466666 × 10 = 134.67, cut to 134.
    EXPECT_EQ(grid->CalculateTop(), 134);
}

// Presses at x 310 on the scroll column. From 0, y 0..15 does nothing, 16..58 grabs the thumb and
// lower y pages to 10. From 10 the thumb spans 150..192 (16 + CalculateTop's 134); above it pages
// to 0, and below it pages to 15, clamped at Max.
TEST_F(Grid, PressesOnTheScrollColumnStepPageOrGrabTheThumb) {
    make(20);
    struct Case {
        int from, y, to;
        bool grabbed;
    };
    const Case cases[] = {{0, 0, 0, false},    {0, 15, 0, false},   {0, 16, 0, true},    {0, 58, 0, true},
                          {0, 59, 10, false},  {0, 260, 10, false}, {0, 261, 10, false}, {10, 16, 0, false},
                          {10, 149, 0, false}, {10, 150, 10, true}, {10, 192, 10, true}, {10, 193, 15, false},
                          {10, 275, 15, false}};
    for (const Case& c : cases) {
        scrollTo(c.from);
        EXPECT_EQ(grid->MouseDown(310, c.y), c.grabbed) << "from " << c.from << " y " << c.y;
        EXPECT_EQ(grid->Value, c.to) << "from " << c.from << " y " << c.y;
        // TopIndex follows Value after every press.
        EXPECT_EQ(grid->TopIndex, grid->Value);
    }
    EXPECT_TRUE(events.empty()) << "scrolling raises nothing";
}

// The thumb's middle is put under the pointer: y 37 is its middle at position 0, 138 maps to 7,
// and y 10 and y 400 clamp to 0 and 15.
TEST_F(Grid, TheDraggedThumbsMiddleFollowsThePointer) {
    make(20);
    for (auto [y, p] : {std::pair{37, 0}, {138, 7}, {239, 15}, {10, 0}, {400, 15}}) {
        scrollTo(3);
        grid->MouseDrag(y);
        EXPECT_EQ(grid->Value, p) << "y " << y;
    }
}

// At scroll 3, y 91 is still screen row 1 (row 4) and y 92 starts screen row 2 (row 5). Clicking
// the same row again is still reported.
TEST_F(Grid, ClicksSelectTheRowUnderThePointerAndAlwaysTellTheHost) {
    make(20);
    scrollTo(3);
    grid->MouseDown(100, 91);
    EXPECT_EQ(grid->Row, 4);
    grid->MouseDown(100, 92);
    grid->MouseDown(100, 92);
    EXPECT_EQ(events, (std::vector<int>{4, 5, 5}));

    // With three templates, clicks on rows 3 and 4 are selected and reported even though no
    // template is there.
    make(3);
    events.clear();
    for (auto [y, row] : {std::pair{150, 2}, {200, 3}, {275, 4}}) {
        grid->MouseDown(100, y);
        EXPECT_EQ(grid->Row, row) << "y " << y;
    }
    EXPECT_EQ(events, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(grid->selected(), nullptr) << "a row past the list names no template";

    grid->Row = 1;
    // The third argument marks a contextual click, which neither changes Row nor raises an event.
    grid->MouseDown(100, 10, true);
    EXPECT_EQ(grid->Row, 1) << "a contextual click keeps the selection";
    grid->MouseDown(310, 10);
    EXPECT_EQ(grid->Row, 1) << "the scroll column without a bar selects nothing";
    EXPECT_EQ(events.size(), 3u);
}

// Over the rows, +1 scrolls down one and the result is clamped to 0..Max. With msX over the scroll
// column, +1 scrolls up instead, so 5 goes to 4 and two -1 steps reach 6.
TEST_F(Grid, TheWheelMovesOneRowAndTheTwoAreasMoveOppositeWays) {
    make(6);
    EXPECT_TRUE(grid->MouseWheel(1)) << "taken even without a bar";
    EXPECT_EQ(grid->TopIndex, 0);
    make(20);
    grid->MouseWheel(-1);
    EXPECT_EQ(grid->Value, 0);
    grid->MouseWheel(1);
    EXPECT_EQ(grid->Value, 1);
    scrollTo(15);
    grid->MouseWheel(1);
    EXPECT_EQ(grid->Value, 15);
    grid->msX = 310;
    scrollTo(5);
    grid->MouseWheel(1);
    EXPECT_EQ(grid->Value, 4);
    grid->MouseWheel(-1);
    grid->MouseWheel(-1);
    EXPECT_EQ(grid->Value, 6);
}

// Per the cases, codes 31 and 29 move the selection down and 30 and 28 move it up. The view moves
// one row toward a selection that leaves it (row 5 at top 0 gives top 1; row 1 at top 4 gives top
// 3). No selection (-1) moves to row 0. Moves blocked at either end change nothing and raise no
// event.
TEST_F(Grid, ArrowKeysMoveTheSelectionAndTheViewByOneRow) {
    make(20);
    struct Case {
        int row, top;
        int key;
        int rowAfter, topAfter;
        bool told;
    };
    const Case cases[] = {{5, 0, 31, 6, 1, true},      {3, 2, 31, 4, 2, true},  {1, 1, 30, 0, 0, true},
                          {19, 14, 31, 19, 14, false}, {-1, 0, 30, 0, 0, true}, {-1, 0, 31, 0, 0, true},
                          {0, 0, 28, 0, 0, false},     {1, 4, 31, 2, 3, true},  {18, 13, 29, 19, 14, true},
                          {19, 13, 29, 19, 13, false}};
    for (const Case& c : cases) {
        grid->Row = c.row;
        scrollTo(c.top);
        events.clear();
        EXPECT_TRUE(grid->KeyDown(QString(QChar(c.key))));
        EXPECT_EQ(grid->Row, c.rowAfter) << "from row " << c.row << " top " << c.top;
        EXPECT_EQ(grid->TopIndex, c.topAfter) << "from row " << c.row << " top " << c.top;
        EXPECT_EQ(events.empty(), !c.told);
    }
    // Any other text is not taken.
    EXPECT_FALSE(grid->KeyDown(QStringLiteral("a")));
}

// After deleting row 2, Row stays 2 and now names "Template 3". Rows -1 and 7 delete nothing.
TEST_F(Grid, DeletingMovesTheFollowingTemplatesUpAndKeepsEveryTemplateReachable) {
    make(5);
    grid->Row = 2;
    grid->TempDelete();
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list.at(2)->Name().trimmed(), QStringLiteral("Template 3"));
    EXPECT_EQ(grid->Row, 2);
    EXPECT_TRUE(events.empty()) << "so Auto Send does not send it";
    for (int row : {-1, 7}) {
        grid->Row = row;
        grid->TempDelete();
        EXPECT_EQ(list.count(), 4);
    }

    make(20);
    scrollTo(15);
    grid->Row = 0;
    // Deleting 15 of 20 while scrolled to 15 leaves 5: the bar goes and the view returns to the
    // top.
    for (int i = 0; i < 15; ++i) grid->TempDelete();
    EXPECT_EQ(list.count(), 5);
    EXPECT_FALSE(grid->scrollVisible);
    EXPECT_EQ(grid->TopIndex, 0) << "no template left above the view without a bar";

    grid->Row = 0;
    while (list.count() > 0) grid->TempDelete();
    // The grid hides when its list is empty.
    EXPECT_TRUE(grid->isHidden());
}

// TempReset empties the list, hides the grid and zeroes the selection and scroll. The grid shows
// again once templates are added and refresh runs.
TEST_F(Grid, ClearingStartsAgainAtTheTopWithNoSelection) {
    make(20);
    scrollTo(9);
    grid->Row = 12;
    grid->TempReset();
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(grid->isHidden());
    EXPECT_EQ(grid->Row, -1);
    EXPECT_EQ(grid->TopIndex, 0);
    EXPECT_EQ(grid->Value, 0);
    for (int i = 0; i < 3; ++i) grid->TempAdd(blockNamed(i));
    grid->refresh();
    EXPECT_EQ(grid->Rows, 3);
    EXPECT_FALSE(grid->isHidden());
}

// Changing the caller's array after TempAdd leaves the stored template untouched.
TEST_F(Grid, TheStoredTemplateIsACopyOfTheBlock) {
    make(0);
    QByteArray block = blockNamed(1);
    grid->TempAdd(block);
    block[195] = 'X';
    EXPECT_EQ(list.at(0)->Name().trimmed(), QStringLiteral("Template 1"));
}

// picture() is the 301×276 row image. Selected row 1 spans y 46..91, so 46+20 is inside it and
// 46+45 is its last line. Below the two rows the image is black. The shot is pre-filled with (1,
// 2, 3), so any pixel still that colour was never painted: the strip at x 318 is painted only when
// fillStrip is set.
TEST_F(Grid, ThePaintShowsTheSelectionAndTheTwinsStrips) {
    for (const GridTraits* traits : {&TemplateGridStyle::Sequencer, &TemplateGridStyle::Filter}) {
        make(2, 276, *traits);
        grid->Row = 1;
        QImage shot(grid->size(), QImage::Format_ARGB32_Premultiplied);
        shot.fill(QColor(1, 2, 3));
        grid->render(&shot, {}, {}, QWidget::DrawChildren);
        const QImage& rows = grid->picture();
        EXPECT_EQ(rows.size(), QSize(301, 276));
        EXPECT_EQ(rows.pixelColor(290, 46 + 20), QColor(QRgb(0x4E4E4E))) << "the selected row";
        EXPECT_EQ(rows.pixelColor(150, 46 + 45), QColor(QRgb(0x7C7C7C))) << "the line under it";
        EXPECT_EQ(rows.pixelColor(150, 200), QColor(QRgb(0x000000))) << "below the last row";
        EXPECT_EQ(shot.pixelColor(318, 100), traits->fillStrip ? QColor(QRgb(0x202124)) : QColor(1, 2, 3));
        EXPECT_EQ(shot.pixelColor(303, 100), QColor(1, 2, 3)) << "the gap before the strip is never painted";
    }
}

}  // namespace
