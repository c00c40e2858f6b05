// The exclusion filter panel: its lamps and list, the clicks that exclude a
// group or one parameter (each telling the host once), Reset All, showing
// stored exclusions, and following the host's height.
#include "generators/ui/GenFilters_cont.h"
#include "model/ZERU_5_Module.h"
#include "model/Zud_2_Module.h"
#include "widgets/ui/LscrollClass.h"
#include "widgets/ui/QrNBut.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTest>

namespace {

// Checks the exclusion panel through real mouse clicks and compares what it shows with the
// engine's flags. SetUp loads the parameter table, builds and shows a panel, and only then
// attaches a spy to Changed, so each test counts just the signals its own clicks cause. clickCell
// and clickLamp turn a row, column or lamp into a press at a pixel position. groupOfSlot and
// expectChecksFollowFlags read the panel's GEN_OBJ directly, so every check compares the grid
// against the same engine the clicks change.
class GenFiltersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Zud_2_Module::Load_D12_Parameters();
        panel = std::make_unique<GenFilters_cont>();
        panel->show();
        changed = std::make_unique<QSignalSpy>(panel.get(), &GenFilters_cont::Changed);
    }
    GeneratParClass& gen() { return panel->GEN_OBJ; }
    ParamGrid& grid() { return *panel->PPGrid(); }
    // A press in a column of a row, as the user gives it.
    void clickCell(int row, int column) {
        // Scrolls the row to the top first, because a row outside the viewport has a visual rect
        // the click would miss; later tests click row 130.
        grid().scrollToItem(grid().item(row), QAbstractItemView::PositionAtTop);
        const QRect r = grid().visualItemRect(grid().item(row));
        int x = 0;
        // The x position is the sum of the widths of the columns before the wanted one, plus 5
        // pixels to land just inside it. For column 1 that is kColumnWidths[0] + 5.
        for (int c = 0; c < column; ++c) x += GenFilters::kColumnWidths[c];
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, QPoint(x + 5, r.center().y()));
    }
    void clickLamp(int index) {
        EXCLF* l = panel->lamp(index);
        // A failed ASSERT here returns only from this helper, and the test then goes on without
        // the click.
        ASSERT_TRUE(l);
        // On the painted name, right of the LED.
        QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(80, 6));
    }
    // A slot maps to a parameter offset through GenPar_Inx, and that offset's entry in ParV gives
    // the group.
    static int groupOfSlot(const GeneratParClass& g, int s) {
        return Zud_2_Module::ParV[size_t(g.GenPar_Inx[size_t(s)])].Group();
    }
    void expectChecksFollowFlags() {
        // The bound is inclusive because GenPar_Count is the last slot index, not the number of
        // slots.
        for (int s = 0; s <= gen().GenPar_Count; ++s) ASSERT_EQ(grid().isChecked(s), gen().isExcluded(s)) << s;
    }

    std::unique_ptr<GenFilters_cont> panel;
    std::unique_ptr<QSignalSpy> changed;
};

}  // namespace

// Lamps 0 to 23 stand 19 pixels apart from y 57, so lamp 23 sits at 494. The name lamp stands
// apart at 57 + 460 = 517, and no other index up to 120 has a lamp.
TEST_F(GenFiltersTest, LampsAndListStandWhereTheOpeningPutsThem) {
    for (int index = 0; index <= 120; ++index) {
        const bool exists = index <= 23 || index == GenFilters::kNameLamp;
        ASSERT_EQ(panel->lamp(index) != nullptr, exists) << index;
        if (!exists) continue;
        EXCLF& l = *panel->lamp(index);
        EXPECT_EQ(l.size(), QSize(146, 12)) << index;
        EXPECT_EQ(l.y(), index == 100 ? 57 + 460 : 57 + 19 * index) << index;
    }
    EXPECT_EQ(panel->ResetBut()->y(), 543);
    // Pairs of lamp index and the GroupType it carries. The name lamp carries group 100.
    const std::pair<int, int> groups[] = {{0, 1}, {8, 11}, {10, 9}, {19, 16}, {22, 20}, {23, 10}, {100, 100}};
    for (const auto& [lamp, group] : groups) EXPECT_EQ(panel->lamp(lamp)->GroupType, group) << lamp;

    // There is one row per slot. The display text is the slot number padded to three digits, and
    // UserRole holds the label of the parameter behind the slot, here offset 34 for slot 0.
    ASSERT_EQ(grid().count(), GeneratParClass::kSlots);
    const std::pair<int, const char*> numbers[] = {{0, "000"}, {7, "007"}, {42, "042"}, {145, "145"}};
    for (const auto& [row, text] : numbers)
        EXPECT_EQ(grid().item(row)->data(Qt::DisplayRole).toString(), QString::fromLatin1(text));
    EXPECT_EQ(grid().item(0)->data(Qt::UserRole).toString(), Zud_2_Module::ParV[34].get_Label());
}

TEST_F(GenFiltersTest, EveryCellClickChangesOneFlagAndTellsTheHost) {
    // Each click must raise exactly one Changed, so the running count goes up by one per click.
    clickCell(5, 1);  // the "E" box of an unchecked row
    EXPECT_TRUE(gen().isExcluded(5));
    EXPECT_TRUE(grid().isChecked(5));
    EXPECT_EQ(changed->count(), 1);

    // A label click toggles the flag just as the box does, and the row stays current.
    clickCell(5, 2);  // the label of an excluded row
    EXPECT_FALSE(gen().isExcluded(5));
    EXPECT_FALSE(grid().isChecked(5));
    EXPECT_EQ(grid().currentRow(), 5) << "the list still selects the row";
    EXPECT_EQ(changed->count(), 2) << "the host hears of a label click too, so a morph follows the list";

    // The number cell decides by the flag, not by what the check shows.
    gen().set_ParFilter(9, true);
    // The flag was set behind the panel's back, so the row still shows unchecked. A click on the
    // number cell still clears the flag because it toggles from the flag, and the check then
    // follows.
    clickCell(9, 0);
    EXPECT_FALSE(gen().isExcluded(9));
    EXPECT_FALSE(grid().isChecked(9));
    EXPECT_EQ(changed->count(), 3);
    for (int lamp : {0, 1, 100}) EXPECT_FALSE(panel->lamp(lamp)->Value) << "single exclusions leave the lamps";
}

TEST_F(GenFiltersTest, LampsExcludeTheirWholeGroupAndGiveItBack) {
    const int clock = 19;
    gen().set_ParFilter(118, true);  // the tempo, one of the clock's slots, excluded by itself first
    ASSERT_EQ(groupOfSlot(gen(), 118), clock);
    // Lamps 17 and 21 both stand for group 19, the clock group that slot 118 belongs to.
    clickLamp(17);
    clickLamp(21);  // the clock's second lamp
    EXPECT_EQ(changed->count(), 2);
    clickLamp(21);
    // Switching lamp 21 off leaves lamp 17 lit and its GF_BUTSET byte at 1, yet every slot of the
    // group is cleared. That includes slot 118, which had been excluded on its own before.
    EXPECT_TRUE(panel->lamp(17)->Value) << "the other lamp of the group stays lit";
    EXPECT_FALSE(panel->lamp(21)->Value);
    EXPECT_EQ(gen().GF_BUTSET.at(17), 1);
    EXPECT_EQ(gen().GF_BUTSET.at(21), 0);
    for (int s = 0; s <= gen().GenPar_Count; ++s)
        EXPECT_FALSE(gen().isExcluded(s)) << "switching a lamp off gives back every slot of its group: " << s;
    expectChecksFollowFlags();

    // The name lamp excludes exactly the slots from kFirstNameSlot up to GenPar_Count.
    clickLamp(GenFilters::kNameLamp);
    for (int s = 0; s <= gen().GenPar_Count; ++s)
        EXPECT_EQ(gen().isExcluded(s), s >= GeneratParClass::kFirstNameSlot) << "the name lamp holds the name: " << s;
    expectChecksFollowFlags();
    // Three clock lamp clicks and one name lamp click make four signals.
    EXPECT_EQ(changed->count(), 4);
}

TEST_F(GenFiltersTest, ResetAllClearsEveryFlagAndLampAndTellsOnce) {
    clickLamp(4);
    clickCell(130, 1);
    // Clears the spy so that only the signal raised by Reset All is counted.
    changed->clear();
    QTest::mouseClick(panel->ResetBut(), Qt::LeftButton, {}, QPoint(40, 7));
    EXPECT_EQ(changed->count(), 1);
    // Every byte of GF_FILTER and GF_BUTSET is zero when the count of zero bytes equals the size.
    EXPECT_EQ(gen().GF_FILTER.count('\0'), gen().GF_FILTER.size());
    EXPECT_EQ(gen().GF_BUTSET.count('\0'), gen().GF_BUTSET.size());
    for (int index : GenFilters::lampIndexes()) EXPECT_FALSE(panel->lamp(index)->Value) << index;
    expectChecksFollowFlags();
}

TEST_F(GenFiltersTest, LoadPrefShowsStoredExclusionsQuietly) {
    // LoadPref reads the stored bytes as they are, so the byte 7 counts as excluded just as 1
    // does.
    gen().GF_FILTER[3] = 7;  // any non-zero byte shows as ticked
    gen().GF_BUTSET[12] = 1;
    panel->LoadPref();
    EXPECT_TRUE(grid().isChecked(3));
    EXPECT_TRUE(panel->lamp(12)->Value);
    EXPECT_FALSE(panel->lamp(11)->Value);
    // Showing stored state raises no Changed.
    EXPECT_EQ(changed->count(), 0);
    gen().GF_FILTER.fill('\0');
    gen().GF_BUTSET.fill('\0');
    // A second LoadPref after zeroing unticks the row and dims the lamp, so it clears what it
    // shows as well as setting it.
    panel->LoadPref();
    expectChecksFollowFlags();
    EXPECT_FALSE(panel->lamp(12)->Value);
}

TEST_F(GenFiltersTest, ResizeMeStretchesTheListOnlyWhereItStaysTenHigh) {
    const int gridHeight = grid().height();
    struct Case {
        int asked, panelHeight, gridHeight;
    };
    // Below 10 the request is ignored and the panel keeps kHeight. From 10 to 76 the panel follows
    // but the list keeps its height. From 77 on, the list is the request minus 67, so 77 gives 10
    // and 632 gives 565.
    const Case cases[] = {{9, GenFilters::kHeight, gridHeight},
                          {10, 10, gridHeight},
                          {76, 76, gridHeight},
                          {77, 77, 10},
                          {632, 632, 565}};
    for (const Case& c : cases) {
        panel->ResizeMe(c.asked);
        EXPECT_EQ(panel->height(), c.panelHeight) << c.asked;
        EXPECT_EQ(grid().height(), c.gridHeight) << c.asked;
    }
    // 565 pixels hold 31 rows of 18: the bar shows while rows are left over.
    EXPECT_TRUE(panel->LS()->isVisibleTo(panel.get()));
    // This request makes the list 57 + 146 * 18 + 20 - 67 = 146 * 18 + 10 pixels high, so all 146
    // rows fit and the bar hides.
    panel->ResizeMe(57 + 146 * 18 + 10 + 10);
    EXPECT_FALSE(panel->LS()->isVisibleTo(panel.get()));
}
