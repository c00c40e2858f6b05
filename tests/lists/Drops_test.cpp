// Drags between the program lists, driven through real drop events: what
// each drop writes into the bank slots, sends and changes in the library.

#include "ListsFixture.h"

namespace {

// From is where a drag starts, Onto is what it is dropped on, and Over is the list last hovered
// before the drop. Nothing means there was no hover.
enum class From { Grid, BankList, Library, Phantom, Kids };
enum class Onto { Grid, BankList, Library, CategoryBox };
enum class Over { Nothing, Grid, BankList, Library };

// One row of the drop table. It holds the source and the rows selected there, the target, the
// hovered list and row, the answer to any question, and the expected sends and category sizes.
struct DropCase {
    const char* name;
    From from;
    int fromBank;  // grid index for a grid
    std::vector<int> rows;
    // This row is passed to DragRow or to the broker as the row the drag starts from.
    int startRow;
    Onto onto;
    int ontoIndex;  // grid index or category box
    Over over;
    int overIndex;  // grid index when over a grid
    // The value -1 means no row was hovered.
    int overRow;
    bool yes;
    std::vector<std::pair<int, int>> writes;  // (bank, slot), in order
    // Category 0 is the library's current category and holds five records before every case. A
    // value of 6 means one record was appended; 3 means two moved out.
    int cat0;                                 // records in category 0 after
    int cat7;                                 // and in category 7
};

// Lets gtest print a case by its name alone.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class DropTable : public ListsTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTable, WritesSendsAndFilesWhatTheDropAsks) {
    const DropCase c = GetParam();
    auto& broker = drag_Class_Prg::broker();
    QString tag;
    std::vector<QByteArray> carried;
    // Grid, bank list and library drags start through selection and DragRow. Phantom and kid drags
    // are handed straight to the broker together with the blocks they carry.
    switch (c.from) {
        case From::Grid: {
            auto& g = panel->PgGrid(c.fromBank);
            select(g, c.rows);
            tag = g.DragRow(c.startRow);
            break;
        }
        case From::BankList:
            select(*bankList, c.rows);
            tag = bankList->DragRow(c.startRow);
            break;
        case From::Library:
            select(*library, c.rows);
            tag = library->DragRow(c.startRow);
            break;
        case From::Phantom:
            for (int r : c.rows) carried.push_back(namedBlock(QStringLiteral("PH%1").arg(r)));
            // The phantom drag carries blocks named PH plus each selected row.
            tag = broker.drag_row_PHAN(c.startRow, carried);
            break;
        case From::Kids: {
            QRN_program kid;
            kid.SetData(namedBlock(QStringLiteral("KID")));
            tag = broker.drag_row_KIDS({&kid});
            break;
        }
    }
    // An empty tag would mean the drag never started, which no case expects.
    ASSERT_FALSE(tag.isEmpty());
    std::unique_ptr<QMimeData> mime(ProgramDrag::makeMimeData(tag));

    // The hovered row becomes the drop's target. Without a hover, a grid drop behaves differently,
    // as GridNoHover and OneRecordNoHover show.
    if (c.over == Over::Grid) hover(panel->PgGrid(c.overIndex), *mime, c.overRow);
    if (c.over == Over::Library) hover(*library, *mime, c.overRow);
    if (c.over == Over::BankList) hover(*bankList, *mime, c.overRow);

    // Names the question quotes, before anything is written.
    std::vector<QString> before;
    for (auto [b, s] : c.writes) before.push_back(mirrorName(b, s));

    prompt->yesNoAnswers = {c.yes};
    // A drop box for category 7 over the library list. Only the CategoryBox cases drop on it.
    LibCategoryDrop box(7, *library);
    bool accepted = false;
    switch (c.onto) {
        case Onto::Grid:
            accepted = drop(panel->PgGrid(c.ontoIndex), *mime);
            break;
        case Onto::BankList:
            accepted = drop(*bankList, *mime);
            break;
        case Onto::Library:
            accepted = drop(*library, *mime);
            break;
        case Onto::CategoryBox:
            accepted = drop(box, *mime);
            break;
    }
    EXPECT_TRUE(accepted);

    // Each write is one whole 4695-byte program message, so the bytes sent equal the number of
    // writes times 4695.
    EXPECT_EQ(out->writes(), c.writes);
    EXPECT_EQ(out->writeBytes(), qsizetype(c.writes.size()) * 4695);
    EXPECT_EQ(lib().getCatSize(0), c.cat0);
    EXPECT_EQ(lib().getCatSize(7), c.cat7);
    // After any drop, the broker must hold no live drag and have a DRAG_COUNT of 0.
    EXPECT_FALSE(broker.live());
    EXPECT_EQ(broker.DRAG_COUNT, 0);
}

using W = std::vector<std::pair<int, int>>;
// Each row reads: name, source, source bank, rows, start row, target, target index, hovered list,
// hovered index, hovered row, answer, writes, then the sizes of categories 0 and 7. For example,
// FiveRecordsFrom14Yes hovers row 14 of grid 4. Only slots 14 and 15 are left, so two records are
// written after the yes, and the No case writes none. Swaps write the target slot before the
// source slot.
INSTANTIATE_TEST_SUITE_P(
    Drops, DropTable,
    ::testing::Values(
        // Within the browser: one program changes places with the slot under the pointer, target first.
        DropCase{
            "GridToOwnGrid", From::Grid, 3, {2}, 2, Onto::Grid, 3, Over::Grid, 3, 5, true, W{{3, 5}, {3, 2}}, 5, 0},
        DropCase{
            "GridToOtherGrid", From::Grid, 3, {2}, 2, Onto::Grid, 7, Over::Grid, 7, 5, true, W{{7, 5}, {3, 2}}, 5, 0},
        DropCase{"GridOwnRow", From::Grid, 3, {2}, 2, Onto::Grid, 3, Over::Grid, 3, 2, true, W{}, 5, 0},
        // The row last hovered lay in another grid than the one dropped on: no target.
        DropCase{"GridHoverElsewhere", From::Grid, 3, {2}, 2, Onto::Grid, 7, Over::Grid, 9, 5, true, W{}, 5, 0},
        DropCase{"GridNoHover", From::Grid, 3, {2}, 2, Onto::Grid, 7, Over::Nothing, 0, -1, true, W{}, 5, 0},
        // Several slots dragged within one list do nothing (grids have one selected row;
        // the broker is asked with two).
        // Library records onto a grid: one is written at once, several after a question.
        DropCase{"OneRecordToGrid", From::Library, 0, {1}, 1, Onto::Grid, 4, Over::Grid, 4, 6, true, W{{4, 6}}, 5, 0},
        DropCase{
            "OneRecordNoHover", From::Library, 0, {1}, 1, Onto::Grid, 4, Over::Nothing, 0, -1, true, W{{4, 0}}, 5, 0},
        DropCase{"FiveRecordsFrom14Yes",
                 From::Library,
                 0,
                 {0, 1, 2, 3, 4},
                 0,
                 Onto::Grid,
                 4,
                 Over::Grid,
                 4,
                 14,
                 true,
                 W{{4, 14}, {4, 15}},
                 5,
                 0},
        DropCase{"FiveRecordsFrom14No",
                 From::Library,
                 0,
                 {0, 1, 2, 3, 4},
                 0,
                 Onto::Grid,
                 4,
                 Over::Grid,
                 4,
                 14,
                 false,
                 W{},
                 5,
                 0},
        // The bank manager's list shows bank 2; between it and the browser programs are transferred.
        DropCase{"BankListToGrid", From::BankList, 2, {3}, 3, Onto::Grid, 6, Over::Grid, 6, 1, true, W{{6, 1}}, 5, 0},
        DropCase{
            "GridToBankList", From::Grid, 6, {1}, 1, Onto::BankList, 0, Over::BankList, 0, 8, true, W{{2, 8}}, 5, 0},
        DropCase{"WithinBankList",
                 From::BankList,
                 2,
                 {3},
                 3,
                 Onto::BankList,
                 0,
                 Over::BankList,
                 0,
                 9,
                 true,
                 W{{2, 9}, {2, 3}},
                 5,
                 0},
        DropCase{"TwoWithinBankList",
                 From::BankList,
                 2,
                 {3, 4},
                 3,
                 Onto::BankList,
                 0,
                 Over::BankList,
                 0,
                 9,
                 true,
                 W{},
                 5,
                 0},
        DropCase{"PhantomToGrid", From::Phantom, 0, {3}, 3, Onto::Grid, 2, Over::Grid, 2, 9, true, W{{2, 9}}, 5, 0},
        // Onto the library: appended to the current category; within it, records change places.
        DropCase{"GridToLibrary", From::Grid, 3, {2}, 2, Onto::Library, 0, Over::Nothing, 0, -1, true, W{}, 6, 0},
        DropCase{"KidToLibrary", From::Kids, 0, {}, 0, Onto::Library, 0, Over::Library, 0, 1, true, W{}, 6, 0},
        DropCase{
            "RecordWithinLibrary", From::Library, 0, {0}, 0, Onto::Library, 0, Over::Library, 0, 3, true, W{}, 5, 0},
        DropCase{"TwoRecordsWithinLibrary",
                 From::Library,
                 0,
                 {0, 1},
                 0,
                 Onto::Library,
                 0,
                 Over::Library,
                 0,
                 3,
                 true,
                 W{},
                 5,
                 0},
        // Onto category box 7: programs from elsewhere are added, library records move.
        DropCase{
            "GridToCategoryBox", From::Grid, 3, {2}, 2, Onto::CategoryBox, 7, Over::Nothing, 0, -1, true, W{}, 5, 1},
        DropCase{"RecordsToCategoryBox",
                 From::Library,
                 0,
                 {1, 3},
                 1,
                 Onto::CategoryBox,
                 7,
                 Over::Nothing,
                 0,
                 -1,
                 true,
                 W{},
                 3,
                 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListsTest, SeveralRecordsAskOneQuestionNamingFirstAndLastSlot) {
    // Five records are dropped from row 14. One question quotes only the first and last target
    // slots, as programs 15 and 16 and as B4 P14 and B4 P15. L0 and L1 are written; the other
    // three do not fit.
    select(*library, {0, 1, 2, 3, 4});
    const QString tag = library->DragRow(0);
    std::unique_ptr<QMimeData> mime(ProgramDrag::makeMimeData(tag));
    hover(panel->PgGrid(4), *mime, 14);
    prompt->yesNoAnswers = {true};
    ASSERT_TRUE(drop(panel->PgGrid(4), *mime));
    EXPECT_EQ(prompt->asked, QStringList{"Replace Presets: U-5 Prog 15 B4 P14... to  U-5 Prog 16 B4 P15?"});
    EXPECT_EQ(mirrorName(4, 14), "L0");
    EXPECT_EQ(mirrorName(4, 15), "L1");
}

TEST_F(ListsTest, ExchangeWithinTheLibrarySwapsTheTwoRecords) {
    // Dropping record 0 on hovered row 3 of its own category swaps the two records, and the count
    // stays five.
    select(*library, {0});
    std::unique_ptr<QMimeData> mime(ProgramDrag::makeMimeData(library->DragRow(0)));
    hover(*library, *mime, 3);
    ASSERT_TRUE(drop(*library, *mime));
    EXPECT_EQ(recordName(0, 0), "L3");
    EXPECT_EQ(recordName(0, 3), "L0");
}

TEST_F(ListsTest, RecordsMovedToACategoryLeaveTheirOwn) {
    // Rows 1 and 3 moved onto box 7 keep their order there, and each stored category byte becomes
    // 7. Category 0 closes the gap, so L2 moves up to index 1.
    select(*library, {1, 3});
    std::unique_ptr<QMimeData> mime(ProgramDrag::makeMimeData(library->DragRow(1)));
    LibCategoryDrop box(7, *library);
    ASSERT_TRUE(drop(box, *mime));
    EXPECT_EQ(recordName(7, 0), "L1");
    EXPECT_EQ(recordName(7, 1), "L3");
    EXPECT_EQ(recordName(0, 1), "L2");
    EXPECT_EQ(lib().get_Cat(7, 0), 7);
}

// ---- drops that are not ours ----

struct ForeignCase {
    // The name gtest shows for the case.
    const char* name;
    // Returns a new QMimeData; the test takes ownership with a unique_ptr.
    std::function<QMimeData*()> make;
};
void PrintTo(const ForeignCase& c, std::ostream* os) { *os << c.name; }

class ForeignDrops : public ListsTest, public ::testing::WithParamInterface<ForeignCase> {};

// One foreign mime object is offered in turn to a grid, the library and a category box, and every
// one must refuse it. Nothing is sent, category sizes stay 5 and 0, grid 5 slot 4 keeps "B5 P4",
// and no question is asked.
TEST_P(ForeignDrops, ChangeNothingAnywhere) {
    // A drag of ours was started and has carried programs; the foreign drop
    // must not be able to deliver them.
    select(panel->PgGrid(3), {2});
    ASSERT_FALSE(panel->PgGrid(3).DragRow(2).isEmpty());
    std::unique_ptr<QMimeData> mime(GetParam().make());
    hover(panel->PgGrid(5), *mime, 4);
    LibCategoryDrop box(7, *library);
    EXPECT_FALSE(drop(panel->PgGrid(5), *mime));
    EXPECT_FALSE(drop(*library, *mime));
    EXPECT_FALSE(drop(box, *mime));
    EXPECT_TRUE(out->bytes.isEmpty());
    EXPECT_EQ(lib().getCatSize(0), 5);
    EXPECT_EQ(lib().getCatSize(7), 0);
    EXPECT_EQ(mirrorName(5, 4), "B5 P4");
    EXPECT_TRUE(prompt->asked.isEmpty());
}

// The foreign cases are: a real tag as plain text only; that tag with a program-drag data entry
// that is not this run's; a genuine Library-tag mime while the live drag came from a grid;
// picker-grid text; and a file URL.
INSTANTIATE_TEST_SUITE_P(Foreign, ForeignDrops,
                         ::testing::Values(ForeignCase{"TagAsPlainText",
                                                       [] {
                                                           auto* m = new QMimeData;
                                                           m->setText(DragTags::Browser);
                                                           return m;
                                                       }},
                                           ForeignCase{"TagWithForgedToken",
                                                       [] {
                                                           auto* m = new QMimeData;
                                                           m->setText(DragTags::Browser);
                                                           // The data under drag_Class_Prg::Mime does not match
                                                           // the live drag, so the tag in the text must not be
                                                           // enough.
                                                           m->setData(drag_Class_Prg::Mime, "another-run");
                                                           return m;
                                                       }},
                                           ForeignCase{"OtherTagThanTheLiveDrag",
                                                       [] { return ProgramDrag::makeMimeData(DragTags::Library); }},
                                           ForeignCase{"PickerGridText",
                                                       [] {
                                                           auto* m = new QMimeData;
                                                           m->setText(QStringLiteral("Obj_Bank"));
                                                           return m;
                                                       }},
                                           ForeignCase{"File",
                                                       [] {
                                                           auto* m = new QMimeData;
                                                           m->setUrls({QUrl::fromLocalFile(
                                                               QStringLiteral("/tmp/x.zeru5_bank"))});
                                                           return m;
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListsTest, AnEndedDragCannotBeDroppedAgain) {
    // A drag ended by dragEnded cannot be delivered later through its own mime data. Both the grid
    // and the library refuse it, and nothing is sent or filed.
    select(panel->PgGrid(3), {2});
    std::unique_ptr<QMimeData> mime(ProgramDrag::makeMimeData(panel->PgGrid(3).DragRow(2)));
    drag_Class_Prg::broker().dragEnded();  // released outside every list
    hover(panel->PgGrid(5), *mime, 4);
    EXPECT_FALSE(drop(panel->PgGrid(5), *mime));
    EXPECT_FALSE(drop(*library, *mime));
    EXPECT_TRUE(out->bytes.isEmpty());
    EXPECT_EQ(lib().getCatSize(0), 5);
}

}  // namespace
