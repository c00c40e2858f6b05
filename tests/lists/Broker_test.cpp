// The broker's drops that have no list of ours yet (phantom banks, top
// offspring) and the moment questions are asked.

#include "ListsFixture.h"

namespace {

// Implements DragTargetsPort for the tests. It has sixteen slots named PH0 to PH15, a selected
// slot where -1 means none, and a log of every block passed to addToTopOffspring.
struct PhantomBank : DragTargetsPort {
    std::array<QByteArray, 16> slots;
    int selected = -1;
    std::vector<QByteArray> offspring;
    PhantomBank() {
        for (int s = 0; s < 16; ++s) slots[size_t(s)] = namedBlock(QStringLiteral("PH%1").arg(s));
    }
    bool phantomActive() override { return true; }
    int phantomSelectedSlot() override { return selected; }
    // A name is the 20 bytes from byte 195 of the block, where namedBlock puts it. name() trims
    // the padding so tests can compare plain strings.
    QString phantomName(int s) override { return QString::fromLatin1(slots[size_t(s)].mid(195, 20)); }
    QByteArray phantomBlock(int s) override { return slots[size_t(s)]; }
    void setPhantomBlock(int s, const QByteArray& b) override { slots[size_t(s)] = b; }
    bool addToTopOffspring(const QRN_program& p) override {
        offspring.push_back(p.GetData());
        return true;
    }
    QString name(int s) const { return QString::fromLatin1(slots[size_t(s)].mid(195, 20)).trimmed(); }
};

// Builds a ClaimedDrag under the given tag that carries n programs, named C0 to C(n-1).
ClaimedDrag carried(const QString& tag, int n) {
    ClaimedDrag d;
    d.tag = tag;
    for (int i = 0; i < n; ++i) {
        auto p = std::make_shared<QRN_program>();
        p->SetData(namedBlock(QStringLiteral("C%1").arg(i)));
        d.DRAG.push_back(p);
    }
    return d;
}

TEST_F(ListsTest, ProgramsDroppedOnThePhantomBankFillFromTheSelectedSlot) {
    PhantomBank ph;
    Registration reg = dragTargets.install(ph);
    // With slot 13 selected, four programs fill from slot 13 on. Only slots 13 to 15 exist, so C0,
    // C1 and C2 are written and the fourth is dropped. The single question names the first and
    // last slots counted from 1, that is 14 and 16. Nothing is sent to out.
    ph.selected = 13;
    prompt->yesNoAnswers = {true};
    DragDrops::drop_toPhantom(carried(DragTags::Library, 4));
    EXPECT_EQ(prompt->asked, QStringList{"Replace: 14 PH13...  ...16 PH15?"});
    EXPECT_EQ(ph.name(13), "C0");
    EXPECT_EQ(ph.name(15), "C2");
    EXPECT_TRUE(out->bytes.isEmpty());

    // With no selected slot, the drop asks the user to choose a destination instead of writing.
    ph.selected = -1;
    DragDrops::drop_toPhantom(carried(DragTags::Library, 1));
    EXPECT_EQ(prompt->asked.last(), "Select destination.");
}

// Drags tagged Browser or TopKids are ignored by the top offspring list. Only the two programs of
// the Kids drag reach addToTopOffspring.
TEST_F(ListsTest, TopOffspringTakesOnlyWhatMayBeBredFrom) {
    PhantomBank ph;
    Registration reg = dragTargets.install(ph);
    DragDrops::drop_toTopKids(carried(DragTags::Browser, 2));
    DragDrops::drop_toTopKids(carried(DragTags::TopKids, 2));
    EXPECT_TRUE(ph.offspring.empty());
    DragDrops::drop_toTopKids(carried(DragTags::Kids, 2));
    EXPECT_EQ(ph.offspring.size(), 2u);
}

TEST_F(ListsTest, TheQuestionComesAfterTheDropWasAccepted) {
    // Two library records are dragged onto grid 4 while row 3 is hovered.
    select(*library, {0, 1});
    std::unique_ptr<QMimeData> mime(ProgramDrag::makeMimeData(library->DragRow(0)));
    hover(panel->PgGrid(4), *mime, 3);
    QWidget* vp = panel->PgGrid(4).viewport();
    const QPoint at = rowPoint(panel->PgGrid(4), 3);
    // A real QDropEvent sent to the grid's viewport is accepted at once, with no question shown
    // yet.
    QDropEvent ev(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    ev.setAccepted(false);
    QCoreApplication::sendEvent(vp, &ev);
    EXPECT_TRUE(ev.isAccepted());
    EXPECT_TRUE(prompt->asked.isEmpty());
    drag_Class_Prg::broker().dragEnded();  // the drag ends before the question
    prompt->yesNoAnswers = {true};
    // The question is posted and appears only when posted events run. One yes then writes slots 3
    // and 4 of bank 4.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(prompt->asked.size(), 1);
    EXPECT_EQ(out->writes(), (std::vector<std::pair<int, int>>{{4, 3}, {4, 4}}));
}

}  // namespace
