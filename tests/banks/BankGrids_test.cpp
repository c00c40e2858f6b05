// The bank browser's strip of 32 grids on the simulated instrument: layout,
// the selection road, the dimmer and the strip's own events.
#include "library/LibrarianFixture.h"

#include "banks/Bank_Module.h"
#include "banks/ui/BankLista_cont.h"
#include "banks/ui/BankUi.h"
#include "base/Preferences_Module.h"
#include "files/FilePorts.h"
#include "widgets/ui/StatWin.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace {

// The librarian's view of the screen answered by the strip itself.
struct StripView : LibrarianViewPort {
    // Set once the strip exists; each override forwards to it, and bankBrowserVisible always
    // answers true, so the librarian treats the strip as showing.
    BankLista_cont* strip = nullptr;
    int gridListIndex(int bank) override { return strip->gridListIndex(bank); }
    void setGridListIndex(int bank, int row) override { strip->setGridListIndex(bank, row); }
    bool bankBrowserVisible() override { return true; }
    void refreshBankGrid(int bank) override { strip->refreshBankGrid(bank); }
    void changeGridView(int bank, int mode) override { strip->changeGridView(bank, mode); }
};

class BankGridsTest : public LibrarianTest {
protected:
    // The library road is installed before the strip opens, and the view is registered only after
    // strip points at a live strip, so every librarian call reaches it.
    void SetUp() override {
        LibrarianTest::SetUp();
        road = NewLibrary_Module::install();
        strip = std::make_unique<BankLista_cont>();
        // 9000 wide is more than the 32 grids on their 240-pixel pitch need (grid 31 ends at 7440
        // + 230 = 7670), so every grid lies inside the strip.
        strip->resize(9000, 416);
        strip->Event_Open();
        stripView.strip = strip.get();
        stripReg = librarianViewPort.install(stripView);
        strip->show();
    }
    // Torn down in reverse: the view's registration goes before the strip it points at, and the
    // road last.
    void TearDown() override {
        stripReg.release();
        strip.reset();
        road.release();
        LibrarianTest::TearDown();
    }
    // Presses and releases at one point 10 right and 5 down from the row's top-left corner, so the
    // click lands inside the row and not on its edge.
    void click(int bank, int row, Qt::MouseButton button = Qt::LeftButton) {
        List_Box_Class& g = strip->PgGrid(bank);
        const QPoint at = g.visualRect(g.model()->index(row, 0)).topLeft() + QPoint(10, 5);
        QTest::mousePress(g.viewport(), button, Qt::NoModifier, at);
        QTest::mouseRelease(g.viewport(), button, Qt::NoModifier, at);
    }
    // Counts banks whose grid has a selected row (an index of -1 means none); the selection tests
    // expect exactly 1.
    int selectedGrids() const {
        int n = 0;
        for (int b = 0; b < 32; ++b) n += strip->gridListIndex(b) >= 0;
        return n;
    }

    Registration road, stripReg;
    StripView stripView;
    std::unique_ptr<BankLista_cont> strip;
};

// With every mirror slot emptied, opening the strip must still give each grid 16 rows and fill the
// mirror's slots, checked at the first and last program of the first and last user and factory
// banks.
TEST(BankGridLayout, WithoutMirrorFilesEveryGridStillShowsSixteenPrograms) {
    TempFolders tmp;
    for (auto& bank : Declaration_Module::TX5_PROG) bank.fill(nullptr);
    BankLista_cont strip;
    strip.Event_Open();
    for (int b : {0, 15, 16, 31}) {
        EXPECT_EQ(strip.PgGrid(b).count(), 16);
        for (int p : {0, 15}) EXPECT_NE(Declaration_Module::mirrorSlot(b, p), nullptr) << b << " " << p;
    }
}

// Programs in every slot, so the strip's opening leaves the loader alone.
void fillMirror() {
    // A fresh program in each slot, so no slot is null.
    for (auto& bank : Declaration_Module::TX5_PROG)
        for (auto& slot : bank) slot = std::make_shared<QRN_program>();
}

// Grids sit on a 240-pixel pitch, 230 wide and 20 from the top. Mode 0 puts all 32 in one row, so
// grid 16 stands at 16 × 240 = 3840; mode 1 puts grids 16 to 31 on a second row from left 0, at
// factoryTop. The first layout and a later one differ: at 416 high, mode 0 gives 373 first and 392
// later.
TEST(BankGridLayout, StripHeightModeAndFirstOrLaterLayout) {
    fillMirror();
    struct Case {
        int height, mode;
        bool later;
        int gridHeight, factoryTop;  // factoryTop: where grid 16 stands
    };
    for (Case c : {Case{416, 0, false, 373, 20}, Case{416, 0, true, 392, 20}, Case{416, 1, false, 166, 206},
                   Case{416, 1, true, 176, 216}, Case{50, 0, true, 26, 20}, Case{50, 1, true, 20, 60}}) {
        Preferences_Module::ED_Bank_Mode = c.mode;
        BankLista_cont strip;
        strip.resize(9000, c.height);
        strip.Event_Open();  // first layout: grid 0 is still at its design top
        // Only the later cases lay out a second time, through setGridMode with the same mode.
        if (c.later) strip.setGridMode(c.mode);
        const QString at = QStringLiteral("%1 mode %2 %3").arg(c.height).arg(c.mode).arg(c.later ? "later" : "first");
        for (int n : {0, 1, 15, 31}) {
            // For example mode 1, grid 31: left = 240 × (31 − 16) = 3600 and top = factoryTop.
            const bool factoryBelow = c.mode == 1 && n >= 16;
            const int left = 240 * (factoryBelow ? n - 16 : n);
            EXPECT_EQ(strip.PgGrid(n).geometry(), QRect(left, factoryBelow ? c.factoryTop : 20, 230, c.gridHeight))
                << at.toStdString() << " grid " << n;
        }
        EXPECT_EQ(strip.PgGrid(16).geometry().topLeft(), QPoint(c.mode == 1 ? 0 : 3840, c.factoryTop));
    }
}

// Mode 2 moves no grid, so each keeps its design rectangle; setGridMode(-1) is refused, leaving
// the stored mode at the 0 set just before it.
TEST(BankGridLayout, OtherModesPlaceNothingAndNegativeModesAreIgnored) {
    fillMirror();
    Preferences_Module::ED_Bank_Mode = 2;
    BankLista_cont strip;
    strip.resize(9000, 416);
    strip.Event_Open();
    EXPECT_EQ(strip.PgGrid(0).geometry(), QRect(41, 39, 14, 100));
    EXPECT_EQ(strip.PgGrid(31).geometry(), QRect(447, 99, 14, 100));
    strip.setGridMode(0);
    // A negative mode changes neither the stored mode nor the layout.
    strip.setGridMode(-1);
    EXPECT_EQ(Preferences_Module::ED_Bank_Mode, 0);
    // Grid 0 was never moved from its design top, so this layout measures from it.
    EXPECT_EQ(strip.PgGrid(31).geometry(), QRect(7440, 20, 230, 373));
    // A resize of the opened strip lays it out again.
    strip.resize(9000, 216);
    // Shown after the resize to 216, whose layout makes the grids 192 high.
    strip.show();
    EXPECT_EQ(strip.PgGrid(5).height(), 192);
}

// Grids out of view are built when they come into view or are asked for,
// with the row height and dimming they were given while unbuilt.
TEST(BankGridLayout, AGridBuiltLateTakesWhatItWasToldWhileOutOfView) {
    // With the mirror full, Event_Open has nothing to load.
    fillMirror();
    Preferences_Module::ED_Bank_Mode = 0;
    QWidget panel;
    panel.resize(500, 440);
    auto* strip = new BankLista_cont(&panel);
    // The strip is 9000 wide inside a 500-wide panel, so only the first grids are in view; grid
    // 20, at 240 × 20 = 4800, is not built and so has no selection (-1).
    strip->setGeometry(0, 26, 9000, 416);
    strip->Event_Open();
    panel.show();
    EXPECT_NE(strip->builtGrid(1), nullptr) << "in view";
    EXPECT_EQ(strip->builtGrid(20), nullptr) << "out of view";
    EXPECT_EQ(strip->gridListIndex(20), -1);

    // Given to grids that are not yet built; the values are kept and applied when each grid is
    // built.
    strip->changeGridView(20, 1);  // names only, 20 high
    strip->changeGridView(31, 2);
    strip->setDimmed(true);
    // Moving the strip left by grid 20's left edge brings that grid to the panel's left edge,
    // which builds it with the stored row height, 16 rows and the dimming.
    strip->move(-strip->gridPlace(20).x(), 26);  // scrolled to bank 20
    BankLista_PgGrid* g = strip->builtGrid(20);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->geometry(), strip->gridPlace(20));
    EXPECT_EQ(g->rowHeight(), 20);
    EXPECT_EQ(g->count(), 16);
    EXPECT_FALSE(g->isEnabled());

    // At 1500 wide, grid 24 lies 4 × 240 = 960 right of grid 20 and comes into view; grid 31, at
    // 2640, does not. Asking for it through PgGrid builds it at once, with the row height 32
    // stored by changeGridView(31, 2).
    panel.resize(1500, 440);  // a wider panel shows more grids
    EXPECT_NE(strip->builtGrid(24), nullptr);
    EXPECT_EQ(strip->builtGrid(31), nullptr);
    EXPECT_EQ(strip->PgGrid(31).rowHeight(), 32) << "asked for: built at once";
    // Undimming also reaches a grid built after the dimming was set.
    strip->setDimmed(false);
    EXPECT_TRUE(strip->PgGrid(31).isEnabled());
}

// A click sends three messages to the instrument and marks row 5 of grid 3 as selected; what
// deliver() puts in the edit buffer is the instrument's answer, not the mirror's copy.
TEST_F(BankGridsTest, AClickSelectsOnTheInstrumentAndTheDumpLandsInTheEditBuffer) {
    // The instrument holds something else than the mirror: its answer wins.
    QByteArray held = sim.program(3, 5);
    // One changed byte makes the instrument's copy differ from the mirror's, so the last check
    // shows which of the two arrived.
    held[1000] = char(77);
    sim.setProgram(3, 5, held);
    click(3, 5);
    ASSERT_EQ(sim.received().size(), 3u);
    EXPECT_EQ(sim.received()[0], QByteArray::fromHex("B02003"));
    EXPECT_EQ(sim.received()[1], QByteArray::fromHex("C005"));
    EXPECT_EQ(sim.received()[2], QByteArray::fromHex("F00135050305F7"));
    EXPECT_EQ(strip->gridListIndex(3), 5);
    deliver();
    EXPECT_EQ(Declaration_Module::EVL_EDIT->Data, held);

    // The selected row again: nothing goes out.
    click(3, 5);
    EXPECT_EQ(sim.received().size(), 3u);

    // Another grid: the previous selection goes, one selection is sent.
    click(20, 0);
    // Three more messages; the first differs from the first click's first message only in its last
    // byte. Grid 3 loses its row, so exactly one grid holds a selection.
    ASSERT_EQ(sim.received().size(), 6u);
    EXPECT_EQ(sim.received()[3], QByteArray::fromHex("B02014"));
    EXPECT_EQ(strip->gridListIndex(3), -1);
    EXPECT_EQ(selectedGrids(), 1);
}

// A row is painted from its mirror slot as the slot is at refresh time: renaming slot 0 of bank 2
// and refreshing changes the first 20 pixel rows, which make up one row in view 1.
TEST_F(BankGridsTest, RowsPaintFromTheMirrorAsItIsNow) {
    strip->PgGrid(2).Change_View(1);  // names only, 20 high
    auto shot = [&] { return strip->PgGrid(2).viewport()->grab(QRect(0, 0, 200, 20)).toImage(); };
    const QImage before = shot();
    Declaration_Module::mirrorSlot(2, 0)->SetNameA(QStringLiteral("Renamed Lead"));
    strip->refreshBankGrid(2);
    EXPECT_NE(shot(), before);
}

// Change_List_View_Mode must set row height 32 on grids across the strip (0, 17 and 31) without
// returning to the event loop; a zero-delay timer posted before the call would otherwise fire
// while the change is still running.
TEST_F(BankGridsTest, ViewModeReachesEveryGridWithoutYielding) {
    bool finished = false, ranInside = false;
    // A posted call runs early only if the change yields to the event loop.
    QTimer::singleShot(0, strip.get(), [&] { ranInside = !finished; });
    NewLibrary_Module::Change_List_View_Mode(2);
    finished = true;
    for (int b : {0, 17, 31}) EXPECT_EQ(strip->PgGrid(b).rowHeight(), 32);
    QCoreApplication::processEvents();
    // The timer fires only here; ranInside stays false only because finished was already true.
    EXPECT_FALSE(ranInside);
}

// ---- dimmer ----

TEST_F(BankGridsTest, DimmingDisablesTheGridsUnderACurtainThatAClickLifts) {
    // The strip moves into a local panel so that the curtain and the dimmer share its parent; it
    // is taken out again at the end, because Qt would delete it with the panel while the fixture
    // still owns it.
    QWidget panel;
    panel.resize(700, 450);
    strip->setParent(&panel);
    CurtContainer curtain(&panel);
    // The dimmer links set_PRX_DIMMER to the strip's grids and to the curtain.
    BankUi::PanelDimmer dimmer(*strip, curtain, panel);
    panel.show();

    Bank_Module::set_PRX_DIMMER(true);
    EXPECT_TRUE(Bank_Module::DIMMER_PRX);
    EXPECT_FALSE(strip->PgGrid(0).isEnabled());
    EXPECT_FALSE(strip->PgGrid(31).isEnabled());
    EXPECT_TRUE(curtain.isVisible());
    // The curtain covers the whole 700 × 450 panel.
    EXPECT_EQ(curtain.geometry(), QRect(0, 0, 700, 450));

    // A click anywhere on the curtain turns the dimmer off, enables the grids and hides the
    // curtain.
    QTest::mouseClick(&curtain, Qt::LeftButton, Qt::NoModifier, {300, 200});
    EXPECT_FALSE(Bank_Module::DIMMER_PRX);
    EXPECT_TRUE(strip->PgGrid(7).isEnabled());
    EXPECT_FALSE(curtain.isVisible());
    EXPECT_EQ(curtain.geometry(), QRect(0, 0, 2, 2)) << "shrunk where it stood";

    // The other MIDI back end has no dimming.
    MidiTransport::state().MACX = false;
    // With MACX false, turning the dimmer on leaves DIMMER_PRX false and the grids enabled.
    Bank_Module::set_PRX_DIMMER(true);
    EXPECT_FALSE(Bank_Module::DIMMER_PRX);
    EXPECT_TRUE(strip->PgGrid(7).isEnabled());
    strip->setParent(nullptr);
}

// Counts pixels of one caption colour in the top 20 rows of the first two grids (2 × 240 = 480);
// setting DIMMER_PRX replaces every caption pixel of the one colour with the other.
TEST_F(BankGridsTest, CaptionsDimWithThePanel) {
    auto countOf = [&](QRgb colour) {
        // Converted to RGB32 and compared with the alpha byte masked off, so only the RGB values
        // decide a match.
        const QImage img = strip->grab(QRect(0, 0, 480, 20)).toImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    };
    EXPECT_GT(countOf(0xD7D7D7), 0);
    EXPECT_EQ(countOf(0x939393), 0);
    Bank_Module::DIMMER_PRX = true;
    EXPECT_GT(countOf(0x939393), 0);
    EXPECT_EQ(countOf(0xD7D7D7), 0);
}

// ---- the strip's own events ----

TEST_F(BankGridsTest, EveryKeyIsOfferedToTheKeyboardPlayerAndStopsThere) {
    // Records every key offered and takes only "a" as a shortcut; the second argument must always
    // be false.
    struct Player : KeyboardPlayer {
        std::vector<QString> keys;
        bool isShortcut(const QString& key, bool flag) override {
            EXPECT_FALSE(flag);
            keys.push_back(key);
            return key == QStringLiteral("a");
        }
    } player;
    Registration r = keyboardPlayer.install(player);
    // Event_KeyDown reports the key as handled whether or not the player took it, including an
    // empty key, and offers each key once.
    EXPECT_TRUE(strip->Event_KeyDown(QStringLiteral("a")));
    EXPECT_TRUE(strip->Event_KeyDown(QString()));
    EXPECT_EQ(player.keys, (std::vector<QString>{QStringLiteral("a"), QString()}));
}

// Both files hold the same bytes, so only the .zeru5 name decides the drop. The loader receives
// the 1,048,576 bytes between the two markers, not the whole file.
TEST_F(BankGridsTest, AnAllBanksFileDroppedOnTheStripGoesToTheBankLoader) {
    struct Loader : BankLoaderPort {
        std::vector<qsizetype> sizes;
        void Load_BanksToBanks(const QByteArray& data, const QString&, int) override { sizes.push_back(data.size()); }
    } loader;
    Registration r = bankLoaderPort.install(loader);
    TempFolders tmp;
    const QString banks = tmp.prefs() + QStringLiteral("/half.zeru5");
    const QString other = tmp.prefs() + QStringLiteral("/notes.txt");
    for (const QString& path : {banks, other}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ZERU5   Data>" + QByteArray(1048576, '\1') + "<ZERU5   Data");
    }
    auto dropOnStrip = [&](const QString& path) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at(5, 5);  // above the grids, on the strip itself
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // Both events start refused, so a true result means the strip's own handler accepted the
        // drop.
        enter.setAccepted(false);
        QCoreApplication::sendEvent(strip.get(), &enter);
        // Delivered even when refused: the strip itself must not take it.
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        drop.setAccepted(false);
        QCoreApplication::sendEvent(strip.get(), &drop);
        return drop.isAccepted();
    };
    // The .txt drop is refused and nothing reaches the loader.
    EXPECT_FALSE(dropOnStrip(other));
    EXPECT_TRUE(loader.sizes.empty()) << "only an all-banks file is taken";
    EXPECT_TRUE(dropOnStrip(banks));
    EXPECT_EQ(loader.sizes, (std::vector<qsizetype>{1048576}));
    // An empty path with 0 is refused.
    EXPECT_FALSE(strip->Event_DropFile(QString(), 0));
}

// A right click first selects the row and sends the same three messages as a left click, then
// shows the program menu; the answer -1 closes the menu without a choice. The menu's first entry
// names bank 6 and program 2.
TEST_F(BankGridsTest, ARightClickSelectsAndSendsBeforeTheProgramMenu) {
    auto menus = ScriptedMenus::install();
    size_t sentBeforeMenu = 0;
    menus->answers.push_back(-1);
    click(6, 2, Qt::RightButton);
    sentBeforeMenu = sim.received().size();
    EXPECT_EQ(sentBeforeMenu, 3u);
    ASSERT_EQ(menus->shown.size(), 1u);
    EXPECT_EQ(menus->shown[0].front().text, QStringLiteral("Copy B6 P2"));
    EXPECT_EQ(strip->gridListIndex(6), 2);
}

}  // namespace
