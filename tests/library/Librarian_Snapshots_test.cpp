// The snapshot list and its window: adding, renaming in place, copying
// several, sending from the "Send" column.
#include "LibrarianFixture.h"

#include "library/QSnapShots.h"
#include "library/ui/SNAP.h"
#include "widgets/ui/List_BoxClass.h"
#include "widgets/ui/StatWin.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {
// Logs each row the snapshot list appends and counts beeps.
struct SnapViewRecorder : SnapshotViewPort {
    std::vector<int> rows;
    int beeps = 0;
    void appendRow(int index) override { rows.push_back(index); }
    void beep() override { ++beeps; }
};

// Claims every key as a shortcut and logs its text, so keys typed on the grid can be checked as
// notes played.
struct KeyRecorder : KeyboardPlayer {
    std::vector<QString> keys;
    bool isShortcut(const QString& key, bool) override {
        keys.push_back(key);
        return true;
    }
};

class SnapshotTest : public LibrarianTest {
protected:
    // Clears the snapshots, marks the window as never opened and destroys any window a previous
    // test left, so each test builds its window itself.
    void SetUp() override {
        LibrarianTest::SetUp();
        QSnapShots::Clear();
        Declaration_Module::Win_Open_SN = 0;
        snapWindow.destroy();
        menus = ScriptedMenus::install();
    }
    void TearDown() override {
        snapWindow.destroy();
        LibrarianTest::TearDown();
    }
    // Adds a snapshot; the tag differs per call so the programs differ.
    void add(const char* name, int tag) { QSnapShots::AddSnapShot(libProgram(name, 1, tag)); }
    std::shared_ptr<ScriptedMenus> menus;
};
}  // namespace

TEST_F(SnapshotTest, SnapshotsAreIndependentCopiesAndEachBeeps) {
    SnapViewRecorder rec;
    Registration r = snapshotViewPort.install(rec);
    QRN_program p = libProgram("Take", 1, 1);
    // Each add stores its own copy: renaming `p` afterwards or changing one snapshot leaves the
    // other at "Take".
    QSnapShots::AddSnapShot(p);
    QSnapShots::AddSnapShot(p);
    p.SetNameA(QStringLiteral("Changed"));
    ASSERT_EQ(QSnapShots::SnapPrgCount, 2);
    EXPECT_EQ(QSnapShots::SnapPrg[0]->trimName(), QStringLiteral("Take"));
    QSnapShots::SnapPrg[0]->SetNameA(QStringLiteral("Only one"));
    EXPECT_EQ(QSnapShots::SnapPrg[1]->trimName(), QStringLiteral("Take"));
    EXPECT_EQ(rec.beeps, 2);
    EXPECT_TRUE(rec.rows.empty()) << "no rows before the window first opened";
    // Rows are appended only once Win_Open_SN is 1; the new snapshot's index, 2, is reported.
    // Every add beeps, opened or not.
    Declaration_Module::Win_Open_SN = 1;
    QSnapShots::AddSnapShot(p);
    EXPECT_EQ(rec.rows, std::vector<int>({2}));
}

TEST_F(SnapshotTest, WindowListsWhatIsHeldThenAppendsWhileHidden) {
    Registration reg = SNAP::install();
    add("First", 1);
    add("Second", 2);
    SNAP& w = snapWindow.open();
    ASSERT_EQ(w.SnGrid->rowCount(), 2);
    // Columns show a 1-based number, the name padded to 20 characters and the category text.
    EXPECT_EQ(w.SnGrid->item(1, SNAP::ColNo)->text(), QStringLiteral("2"));
    EXPECT_EQ(w.SnGrid->item(1, SNAP::ColProgram)->text(), QStringLiteral("Second").leftJustified(20));
    EXPECT_EQ(w.SnGrid->item(1, SNAP::ColCategory)->text(), QStringLiteral("Keys"));
    w.show();
    w.close();
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(snapWindow.find(), &w) << "closing only hides";
    // The hidden window still follows new snapshots, so the third add makes a third row.
    add("Third", 3);
    EXPECT_EQ(w.SnGrid->rowCount(), 3);
    // Clearing asks nothing; the next snapshot is number 1 again.
    menus->answers = {3};
    w.PushFile_Action();
    EXPECT_EQ(w.SnGrid->rowCount(), 0);
    add("Again", 4);
    EXPECT_EQ(w.SnGrid->item(0, SNAP::ColNo)->text(), QStringLiteral("1"));
}

TEST_F(SnapshotTest, SendColumnSendsLoadsAndRestoresEchoSuppression) {
    Registration reg = SNAP::install();
    add("Alpha", 1);
    SNAP& w = snapWindow.open();
    Declaration_Module::LIVEEDIT = true;
    bool gonotWhileSending = false;
    // Records whether GONOT was on at any showProgram during the send.
    struct Spy : RecordingView {
        bool* seen;
        void showProgram() override { *seen = *seen || Declarations::GONOT; }
    };
    auto spy = std::make_shared<Spy>();
    spy->seen = &gonotWhileSending;
    Registration spyJoined = View::port.install(spy);

    // A click in the Send column returns false. GONOT is on while the program is shown and off
    // again afterwards.
    EXPECT_FALSE(w.SnGrid_CellClick(0, SNAP::ColSend, false));
    EXPECT_TRUE(gonotWhileSending);
    EXPECT_FALSE(Declarations::GONOT);
    EXPECT_EQ(w.Stat->text(), "Sent: " + QStringLiteral("Alpha").leftJustified(20));
    EXPECT_EQ(Declaration_Module::EVL_EDIT->trimName(), QStringLiteral("Alpha"));
    EXPECT_EQ(sentSysex(0x03).size(), 1u) << "to the instrument's edit buffer";
    // Counts 3-byte control changes with controller 123, one per channel, 16 in all.
    int notesOff = 0;
    for (const QByteArray& m : sim.received())
        if (m.size() == 3 && (quint8(m[0]) & 0xF0) == 0xB0 && quint8(m[1]) == 123) ++notesOff;
    EXPECT_EQ(notesOff, 16);
    EXPECT_TRUE(w.TimerStat->isActive());
    // The status timer's action clears the text it left.
    w.TimerStat_Action();
    EXPECT_EQ(w.Stat->text(), QString());

    // A click while echo suppression is on is ignored altogether.
    const auto before = sim.received().size();
    Declarations::GONOT = true;
    // With GONOT already on, the click sends nothing and leaves GONOT on.
    EXPECT_FALSE(w.SnGrid_CellClick(0, SNAP::ColSend, false));
    EXPECT_TRUE(Declarations::GONOT) << "the previous value stays";
    EXPECT_EQ(sim.received().size(), before);
}

TEST_F(SnapshotTest, ContextualClickKeepsSelectionAndCopiesEverySelectedRow) {
    Registration reg = SNAP::install();
    for (int i = 0; i < 4; ++i) add(QStringLiteral("Snap %1").arg(i).toLatin1().constData(), i);
    SNAP& w = snapWindow.open();
    w.resize(SNAP::Width, 400);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, kHangGuardMs));
    auto clickRow = [&](int row, Qt::MouseButton b, Qt::KeyboardModifiers m = {}) {
        const QRect cell = w.SnGrid->visualItemRect(w.SnGrid->item(row, SNAP::ColNo));
        QTest::mouseClick(w.SnGrid->viewport(), b, m, cell.center());
    };
    // A left click then a Ctrl-click selects rows 0 and 2.
    clickRow(0, Qt::LeftButton);
    clickRow(2, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(w.selectedRows(), std::vector<int>({0, 2}));

    menus->answers = {1};  // "Copy ..."
    // The right click on row 3 names that row (number "004", padded name) in the menu, yet "Copy"
    // takes the selected rows 0 and 2 into the library's COPY list and leaves the selection as it
    // was.
    clickRow(3, Qt::RightButton);
    EXPECT_EQ(w.selectedRows(), std::vector<int>({0, 2})) << "a contextual click leaves the selection";
    ASSERT_EQ(menus->shown.size(), 1u);
    EXPECT_EQ(menus->shown[0][0].text, "Copy 004 " + QStringLiteral("Snap 3").leftJustified(20));
    EXPECT_EQ(menus->shown[0][2].text, "Rename 004 " + QStringLiteral("Snap 3").leftJustified(20));
    const auto& lib = NewLibrary_Module::PLIB;
    ASSERT_EQ(lib->COPY_COUNT, 2);
    EXPECT_EQ(lib->COPY[0]->trimName(), QStringLiteral("Snap 0"));
    EXPECT_EQ(lib->COPY[1]->trimName(), QStringLiteral("Snap 2"));

    // Paste appends the clipboard as new snapshots; the menu names them.
    EXPECT_EQ(w.contextualMenu()[1].first, QStringLiteral("Paste Snap 0 and Snap 2"));
    // Paste appends both copied programs as snapshots 5 and 6.
    w.SnGrid_ContextualMenuAction(2);
    EXPECT_EQ(QSnapShots::SnapPrgCount, 6);
    EXPECT_EQ(w.SnGrid->rowCount(), 6);
    EXPECT_EQ(QSnapShots::SnapPrg[5]->trimName(), QStringLiteral("Snap 2"));
}

TEST_F(SnapshotTest, InPlaceRenameStoresAsTypedAndLettersPlayNotes) {
    Registration reg = SNAP::install();
    add("Old", 1);
    SNAP& w = snapWindow.open();
    w.show();
    w.SnGrid->setCurrentCell(0, SNAP::ColProgram);
    w.SnGrid->selectRow(0);
    // A double click opens an in-place editor on row 0 and records it as lastrow.
    w.SnGrid_DoubleClick();
    EXPECT_EQ(w.lastrow, 0);
    auto* edit = qobject_cast<QLineEdit*>(w.SnGrid->indexWidget(w.SnGrid->model()->index(0, SNAP::ColProgram)));
    ASSERT_TRUE(edit);
    edit->clear();
    QTest::keyClicks(edit, "Bright");
    EXPECT_EQ(QSnapShots::SnapPrg[0]->trimName(), QStringLiteral("Bright")) << "stored at every keystroke";
    // Each keystroke stores the name, cut to 20 characters: "Bright pad with a lo".
    QTest::keyClicks(edit, " pad with a long tail");
    EXPECT_EQ(QSnapShots::SnapPrg[0]->Name(), QStringLiteral("Bright pad with a lo"));
    // Losing focus closes the editor and leaves the cell with the full typed text, longer than the
    // stored name.
    w.SnGrid_LostFocus();
    EXPECT_EQ(w.SnGrid->item(0, SNAP::ColProgram)->text(), QStringLiteral("Bright pad with a long tail"));
    EXPECT_FALSE(w.SnGrid->isPersistentEditorOpen(w.SnGrid->item(0, SNAP::ColProgram)));

    KeyRecorder keys;
    Registration k = keyboardPlayer.install(keys);
    w.SnGrid->setFocus();
    // With no editor open, letters typed on the grid go to the keyboard player as lowercase key
    // text.
    QTest::keyClick(w.SnGrid, Qt::Key_Z);
    QTest::keyClick(w.SnGrid, Qt::Key_X);
    EXPECT_EQ(keys.keys, std::vector<QString>({QStringLiteral("z"), QStringLiteral("x")}));
}

TEST_F(SnapshotTest, UnusableSnapshotsAndTheSendButtonBeforeAnyClick) {
    Registration reg = SNAP::install();
    add("Fine", 1);
    // A program with no data block is kept as a snapshot row.
    QSnapShots::AddSnapShot(QRN_program());  // no block
    SNAP& w = snapWindow.open();
    // Before any row is clicked, Send has nothing to send.
    w.PushSend_Action();
    EXPECT_TRUE(sim.received().empty()) << "nothing clicked yet";
    w.SnGrid->selectRow(1);
    // The blockless row gets no editor on double click.
    w.SnGrid_DoubleClick();
    EXPECT_FALSE(w.SnGrid->isPersistentEditorOpen(w.SnGrid->item(1, SNAP::ColProgram)));
    w.SnGrid->selectRow(0);
    // The change makes row 0 current, so Send sends its program once. It leaves the status timer
    // off, keeping the button's text.
    w.SnGrid_Change();
    w.PushSend_Action();
    EXPECT_EQ(sentSysex(0x03).size(), 1u);
    EXPECT_FALSE(w.TimerStat->isActive()) << "the button's status stays";
}
