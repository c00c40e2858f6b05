// The splash and about panel in the running main window: the start-up
// timeline on a clock the test moves, the about box's ways out, and the
// credits strip's steps.
#include "banks/ui/P_BANK.h"
#include "base/ResourceFiles.h"
#include "editor/ui/TopFrame.h"
#include "midi/MidiPort.h"
#include "midi/ui/MIDIIndicator.h"
#include "midi/ui/OnLineClass.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "splash/ui/CreditClass.h"
#include "splash/ui/IntroCon.h"
#include "support/FakeClock.h"
#include "support/StartedEditor.h"
#include "widgets/ui/Pictures.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QStyle>
#include <QTest>

namespace {

const QByteArray kEditRequest = QByteArray::fromHex("f0013506f7");

int editRequests(const ZeruSim& sim) {
    int n = 0;
    for (const QByteArray& m : sim.received()) n += m == kEditRequest ? 1 : 0;
    return n;
}

class PageRecorder : public Seams::WebPages {
public:
    QStringList opened;
    void open(const QString& url) override { opened << url; }
};

struct SplashRun : StartedEditor {
    ZeruSim sim;
    IntroCon& panel = *window->IntroPanel();
    FakeClock clock{{window->TimerIntr(), window->Timer1(), panel.TimerStart, panel.TimerCredit, panel.TimerClose}};
    SplashRun() { MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim)); }
};

}  // namespace

TEST(Splash, RunsItsTimelineOnceAndAsksForTheEditBufferWhenItHasGone) {
    SplashRun run;
    IntroCon& panel = run.panel;
    ASSERT_EQ(panel.parentWidget()->parentWidget(), run.window.get()) << "the panel lives inside the main window";
    ASSERT_FALSE(panel.isVisibleTo(run.window.get()));

    run.clock.advanceTo(199);
    EXPECT_FALSE(panel.isVisibleTo(run.window.get()));
    run.clock.advanceTo(200);
    ASSERT_TRUE(panel.isVisibleTo(run.window.get()));
    const QWidget* surface = panel.parentWidget();
    EXPECT_EQ(panel.geometry(), QRect(QPoint(0, 0), surface->size())) << "it covers the whole window";
    EXPECT_FALSE(panel.QrNButOK->isVisibleTo(&panel));
    EXPECT_EQ(panel.Credlab->CR, 0);

    // The credits climb 3 pixels every 60 ms.
    run.clock.advanceTo(200 + 5 * 60);
    EXPECT_EQ(panel.Credlab->CR, 15);
    EXPECT_EQ(panel.g3, 0);

    // Ticks 1 to 5 change nothing; the sixth, 2.4 s after the show, places
    // the indicators and stops the credits.
    const QPoint online = run.window->DSPL()->STAT_OnLine()->pos();
    run.clock.advanceTo(2599);
    EXPECT_EQ(panel.g3, 5);
    EXPECT_EQ(run.window->DSPL()->STAT_OnLine()->pos(), online);
    run.clock.advanceTo(2600);
    EXPECT_EQ(panel.g3, 6);
    EXPECT_EQ(run.window->DSPL()->STAT_OnLine()->pos(), QPoint(260, 5));
    EXPECT_EQ(run.window->DSPL()->M_INDI()->y(), 6);
    EXPECT_FALSE(panel.TimerStart->isActive());
    EXPECT_FALSE(panel.TimerCredit->isActive());
    const int credits = panel.Credlab->CR;

    run.clock.advanceTo(2749);
    EXPECT_TRUE(panel.isVisibleTo(run.window.get()));
    EXPECT_EQ(editRequests(run.sim), 0);
    run.clock.advanceTo(2750);
    EXPECT_FALSE(panel.isVisibleTo(run.window.get())) << "hidden 150 ms after the sixth tick";
    run.clock.advanceTo(2849);
    EXPECT_EQ(editRequests(run.sim), 0);
    run.clock.advanceTo(2850);
    EXPECT_EQ(editRequests(run.sim), 1) << "the edit buffer is asked for once, 100 ms after the splash has gone";

    run.clock.advanceTo(20000);
    EXPECT_EQ(editRequests(run.sim), 1);
    EXPECT_EQ(panel.g3, 6);
    EXPECT_EQ(panel.Credlab->CR, credits);
}

// The timers start before any picture is looked at: a splash whose picture
// is missing still closes and still has the edit buffer asked for.
TEST(Splash, WithoutItsPictureTheSplashStillClosesAndAsks) {
    // The started editor's resources folder is an empty one of its own.
    SplashRun run;
    ASSERT_TRUE(Pictures::appSplash().isNull());
    run.clock.advanceTo(2850);
    EXPECT_FALSE(run.panel.isVisibleTo(run.window.get()));
    EXPECT_EQ(editRequests(run.sim), 1);
}

TEST(AboutBox, ClosesByOkAndByTheSecondMouseDownAndItsLinkOpensTheSupportPage) {
    SplashRun run;
    auto pages = std::make_shared<PageRecorder>();
    const Registration web = Seams::webPagesPort.install(pages);
    IntroCon& panel = run.panel;
    run.window->TimerIntr()->stop();

    StartedEditor::choose(*run.window, QStringLiteral("AppleAbout"));
    ASSERT_TRUE(panel.isVisibleTo(run.window.get()));
    EXPECT_TRUE(panel.AboutOn);
    EXPECT_TRUE(panel.QrNButOK->isVisibleTo(&panel));
    EXPECT_EQ(panel.SoftSupCap->text(), QStringLiteral("For software support and updates visit:"));
    EXPECT_EQ(panel.QrNButOK->pos(), QPoint(panel.Picleft + 420, panel.Pictop + 400));
    EXPECT_EQ(panel.TimerCredit->interval(), 150);

    QTest::mouseClick(panel.QrNButOK, Qt::LeftButton);
    EXPECT_FALSE(panel.isVisibleTo(run.window.get()));
    EXPECT_FALSE(panel.AboutOn);
    EXPECT_EQ(panel.geometry(), QRect(-100, -1000, 10, 10));

    // Shown again it counts mouse-downs from zero: the first does nothing,
    // the second closes it. A click on the link opens the page and counts.
    StartedEditor::choose(*run.window, QStringLiteral("AppleAbout"));
    QTest::mousePress(panel.URLCAP, Qt::LeftButton);
    EXPECT_EQ(pages->opened, QStringList{IntroCon::supportPage()});
    EXPECT_TRUE(panel.isVisibleTo(run.window.get()));
    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(panel.isVisibleTo(run.window.get()));
}

TEST(AboutBox, TheBankManagersAboutShowsItOverTheMainWindow) {
    SplashRun run;
    run.window->TimerIntr()->stop();
    P_BANK& manager = P_BANK::instance();
    QList<QAction*> about = manager.findChildren<QAction*>(QStringLiteral("Help_About"));
    ASSERT_FALSE(about.isEmpty());
    about.first()->trigger();
    EXPECT_TRUE(run.panel.isVisibleTo(run.window.get()));
    EXPECT_TRUE(run.panel.AboutOn);
    EXPECT_EQ(run.panel.size(), run.panel.parentWidget()->size());
    manager.close();
}

// During the splash no mouse-down closes the panel.
TEST(Splash, MouseDownsDoNotCloseIt) {
    SplashRun run;
    run.clock.advanceTo(200);
    for (int i = 0; i < 3; ++i) QTest::mousePress(&run.panel, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(run.panel.isVisibleTo(run.window.get()));
}

TEST(CreditStrip, StepsClimbThreePixelsFromTheHeading) {
    const QStringList lines = CreditClass::GetCredits();
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[0], QStringLiteral("Special thanks to:"));
    for (int i : {1, 12, 13}) EXPECT_TRUE(lines[i].isEmpty()) << i;
    for (int i = 2; i <= 11; ++i) EXPECT_EQ(lines[i].split(QLatin1Char(' ')).size(), 2) << "a first name and a surname";

    // Placing the strip over the picture, the first background is the
    // picture's area under it, without text.
    QFile shipped(ResourceFiles::resourcePath(QStringLiteral("Zeru5_Splash.png")));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    SplashRun run;
    run.folders.writeResource(QStringLiteral("Zeru5_Splash.png"), shipped.readAll());
    run.window->TimerIntr()->stop();
    run.window->showAbout();
    CreditClass& strip = *run.panel.Credlab;
    EXPECT_EQ(strip.pos(), QPoint(run.panel.Picleft + 42, run.panel.Pictop + 136));
    EXPECT_EQ(strip.size(), QSize(152, 80));
    const QImage under = Pictures::appSplash().copy(42, 136, 152, 80).convertToFormat(strip.CRPIC.format());
    ASSERT_EQ(strip.CRPIC.size(), under.size());
    int differ = 0;
    for (int y = 0; y < under.height(); ++y)
        for (int x = 0; x < under.width(); ++x) differ += strip.CRPIC.pixel(x, y) != under.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differ, 0);
    strip.FireImg();
    EXPECT_EQ(strip.CR, 3);
    EXPECT_NE(strip.CRPIC.copy(0, 0, 152, 30), under.copy(0, 0, 152, 30)) << "the heading is drawn";
    strip.FireImg();
    EXPECT_EQ(strip.CR, 6);
}

// After the splash has moved the maker line down, the About box still shows
// it whole: neither the support caption nor the link is drawn over it.
TEST(AboutBox, NothingIsDrawnOverTheMakerLine) {
    SplashRun run;
    run.window->TimerIntr()->stop();
    IntroCon& panel = run.panel;
    Splach_Support::ShowSplash(panel, run.window->width(), run.window->height());
    ASSERT_EQ(Splach_Support::state().appSplash_Height, 380);
    EXPECT_EQ(panel.makerBaseline(), 370) << "the splash itself";
    StartedEditor::choose(*run.window, QStringLiteral("AppleAbout"));
    ASSERT_TRUE(panel.AboutOn);

    QFont makerFont(QStringLiteral("System"));
    makerFont.setPixelSize(12);
    makerFont.setBold(true);
    const QFontMetrics maker(makerFont);
    const QRect line =
        maker.boundingRect(IntroCon::makerLine())
            .translated(panel.SplImg->pos() +
                        QPoint((Pictures::appSplash().width() - maker.horizontalAdvance(IntroCon::makerLine())) / 2,
                               panel.makerBaseline()));
    for (QLabel* l : {panel.SoftSupCap, panel.URLCAP}) {
        const QRect text =
            QStyle::alignedRect(Qt::LeftToRight, l->alignment(), l->fontMetrics().size(0, l->text()), l->geometry());
        EXPECT_FALSE(text.intersects(line)) << l->text().toStdString();
    }
}
