/*
 * Checks the small controls: LED lamps with and without a caption, ArrowButton and List_BoxClass.
 * Each case builds a control on its own and drives it with QTest clicks or direct calls. It then
 * reads the control's fields, signals or grabbed pixels.
 */
#include "widgets/ui/LedCheck.h"
#include "widgets/ui/List_BoxClass.h"

#include <gtest/gtest.h>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>

// Clicks at both ends of the 100-wide lamp flip the value, and Clicked already sees the new value:
// true, then false.
TEST(LedCheck, APressFlipsTheValueBeforeClicked) {
    LedCheckClassLb lamp;
    lamp.resize(100, 16);
    lamp.Caption = "Auto";
    lamp.show();
    std::vector<bool> seen;
    QObject::connect(&lamp, &LedCheckClassLb::Clicked, [&] { seen.push_back(lamp.Value); });
    QTest::mouseClick(&lamp, Qt::LeftButton, {}, QPoint(90, 3));
    QTest::mouseClick(&lamp, Qt::LeftButton, {}, QPoint(2, 3));
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    lamp.SetValue(true);
    EXPECT_EQ(seen.size(), 2u) << "SetValue raises nothing";

    LedCheckClass bare;
    QSignalSpy clicked(&bare, &LedCheckClass::Clicked);
    bare.SetValue(true);
    EXPECT_EQ(clicked.count(), 0);
    bare.show();
    // The bare lamp was set true without a signal, so this click flips it to false and raises
    // Clicked once.
    QTest::mouseClick(&bare, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(bare.Value);
    EXPECT_EQ(clicked.count(), 1);
}

TEST(LedCheck, TheBareLampKeepsItsOwnSize) {
    QWidget form;
    auto* lamp = new LedCheckClass(&form);
    lamp->setGeometry(10, 10, 146, 13);
    form.show();
    // Its own 30 x 12 wins over the 146 x 13 geometry asked for.
    EXPECT_EQ(lamp->size(), QSize(30, 12));
}

TEST(LedCheck, TheCaptionedLampSitsInTheMiddleOfItsHeight) {
    struct Case {
        int height, top;
    };
    // The cases fit (height - 12) / 2 rounded toward zero: 16 gives 2, 13 gives 0, 10 gives -1 and
    // 21 gives 4.
    for (const Case& c : {Case{16, 2}, Case{13, 0}, Case{10, -1}, Case{21, 4}}) {
        LedCheckClassLb lamp;
        lamp.resize(80, c.height);
        EXPECT_EQ(lamp.ledTop(), c.top) << c.height;
    }
    // Without a caption: the lamp at the corner on the dark fill.
    LedCheckClassLb lamp;
    lamp.resize(80, 20);
    const QImage img = lamp.grab().toImage();
    // The default dark fill; setting hasOwnColor makes meColor replace it.
    EXPECT_EQ(img.pixel(60, 10) & 0xFFFFFF, 0x282828u);
    lamp.hasOwnColor = true;
    lamp.meColor = QColor(0x10, 0x20, 0x30);
    EXPECT_EQ(lamp.grab().toImage().pixel(60, 10) & 0xFFFFFF, 0x102030u);
}

TEST(ArrowButton, ActionOnlyWhenReleasedInsideTheFrame) {
    struct Case {
        QPoint release;
        bool action;
    };
    // On a 40 x 30 button a release counts only from 1 to 39 across and from 1 to 29 down, so
    // column 0, column 40 and row 0 miss.
    const Case cases[] = {{{20, 15}, true},  {{0, 15}, false}, {{20, 0}, false},
                          {{40, 15}, false}, {{39, 29}, true}, {{90, 90}, false}};
    ArrowButton arrow(nullptr, 1);
    arrow.resize(40, 30);
    arrow.show();
    for (const Case& c : cases) {
        QSignalSpy action(&arrow, &ArrowButton::Action);
        QTest::mousePress(&arrow, Qt::LeftButton, {}, QPoint(20, 15));
        EXPECT_TRUE(arrow.Arbdowm);
        EXPECT_EQ(arrow.grab().toImage().pixel(0, 0) & 0xFFFFFF, 0x888888u) << "pressed frame";
        QTest::mouseRelease(&arrow, Qt::LeftButton, {}, c.release);
        EXPECT_FALSE(arrow.Arbdowm);
        EXPECT_EQ(action.count(), c.action ? 1 : 0) << c.release.x() << "," << c.release.y();
    }
    arrow.Facing = 2;
    const QImage img = arrow.grab().toImage();
    // Facing 2 gives its own frame colour and leaves the centre plain.
    EXPECT_EQ(img.pixel(0, 0) & 0xFFFFFF, 0x6A6A6Au);
    EXPECT_EQ(img.pixel(20, 15) & 0xFFFFFF, 0x383838u) << "no arrow for Facing 2";
}

TEST(List_BoxClass, TextColoursByColumnAndCurrentRow) {
    List_BoxClass list;
    list.setColumnCount(5);
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    for (int r = 0; r < 3; ++r) list.AddRow(QString::number(r));
    list.setListIndex(1);
    const QColor own = list.palette().color(QPalette::Text);
    struct Case {
        int row, column;
        QColor colour;
    };
    // Columns 0 to 2 have their own colours and later columns take the palette text; the current
    // row, 1, takes FFFFEE in every column.
    const Case cases[] = {{0, 0, QColor(0xD3, 0xA4, 0x12)},
                          {0, 1, QColor(0xFF, 0xFF, 0xFF)},
                          {2, 2, QColor(0x60, 0x98, 0xD7)},
                          {2, 3, own},
                          {0, 4, own},
                          {1, 0, QColor(0xFF, 0xFF, 0xEE)},
                          {1, 3, QColor(0xFF, 0xFF, 0xEE)}};
    for (const Case& c : cases)
        EXPECT_EQ(list.List_CellText(c.row, list.ListIndex(), c.column), c.colour) << c.row << "," << c.column;
    // Another selected row keeps its column colours.
    list.selectionModel()->select(list.model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(list.List_CellText(2, list.ListIndex(), 0), QColor(0xD3, 0xA4, 0x12));
}

TEST(List_BoxClass, OpeningTakesTheClassRowsOverTheHostsAndBlackBelow) {
    List_BoxClass list;
    list.resize(200, 200);
    list.setColumnCount(2);
    list.verticalHeader()->setDefaultSectionSize(18);
    list.setShowGrid(true);
    // Sets the host's own row height and font when the list opens; the class's values checked
    // below must win over them.
    QObject::connect(&list, &List_BoxClass::OpenMe, [&] {
        list.verticalHeader()->setDefaultSectionSize(30);  // the host's own, replaced
        list.setFont(QFont("Serif", 20));
    });
    list.AddRow("A");
    list.AddRow("B");
    list.show();
    EXPECT_EQ(list.verticalHeader()->defaultSectionSize(), 22);
    EXPECT_EQ(list.rowHeight(0), 22);
    EXPECT_EQ(list.rowHeight(1), 22);
    EXPECT_EQ(list.font().pixelSize(), 12);
    EXPECT_FALSE(list.showGrid());

    const QImage img = list.viewport()->grab().toImage();
    // Two 22-pixel rows end at y 44, so y 74 lies past them and is black.
    EXPECT_EQ(img.pixel(100, 44 + 30) & 0xFFFFFF, 0x000000u) << "below the last row";
    EXPECT_NE(img.pixel(100, 11) & 0xFFFFFF, 0x000000u) << "a row lies on the LCD";

    list.DeleteAllRows();
    const QImage empty = list.viewport()->grab().toImage();
    EXPECT_EQ(empty.pixel(100, 11) & 0xFFFFFF, 0x000000u) << "an empty list is black";
    list.RefreshMe();
    // RefreshMe keeps the two columns the host set.
    EXPECT_EQ(list.columnCount(), 2) << "a refresh keeps the host's columns";
}
