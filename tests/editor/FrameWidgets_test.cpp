// The frame's painted controls: the two scroll bars' orders, the small
// button, the display mirror, the status lines.

#include "editor/ui/But_Qrn.h"
#include "editor/ui/FrameLinks.h"
#include "editor/ui/Hor_ScrollClass.h"
#include "editor/ui/OLEDClass.h"
#include "editor/ui/StatusLabel.h"
#include "midi/ModuleNew.h"
#include "model/Zud_2_Module.h"
#include "support/CommandLog.h"
#include "support/SeamRecorders.h"
#include "widgets/ui/LscrollClass.h"

#include <gtest/gtest.h>
#include <QListWidget>
#include <vector>

// Shows that Changed runs before mValue is stored: the callback sees 0 while being told of 5, and
// the host's own SetPosition(9, false) inside it is overwritten when 5 is stored. A false second
// argument stores without calling Changed, so 20 is clamped to Max 13 silently, and -5 (clamped to
// 0) is the second call.
TEST(CaptionedScrollBar, TellsBeforeItStoresSoTheGestureWins) {
    Hor_ScrollClass bar;
    bar.resize(301, 15);
    bar.Max = 13;
    std::vector<qint64> seenWhileTold;
    bar.Changed = [&](int v) {
        seenWhileTold.push_back(bar.mValue);
        if (v == 5) bar.SetPosition(9, false);  // a host's own move, overwritten
    };
    bar.SetPosition(5, true);
    EXPECT_EQ(seenWhileTold, std::vector<qint64>{0});
    EXPECT_EQ(bar.mValue, 5);
    bar.SetPosition(20, false);
    EXPECT_EQ(bar.mValue, 13);
    bar.SetPosition(-5, true);
    EXPECT_EQ(bar.mValue, 0);
    EXPECT_EQ(seenWhileTold.size(), 2u);
    bar.SetPosition(-1, true);  // clamps to the value it has: nothing
    EXPECT_EQ(seenWhileTold.size(), 2u);
}

// The bar stores Value before calling Changed, and only when the value differs: the repeated 50
// tells nothing, and 500 is clamped to 100. Forcing Value to -1 makes the next SetPosition(100)
// differ, so it tells a third time.
TEST(PictureScrollBar, StoresBeforeItTellsWhoeverMovesIt) {
    LscrollClass bar;
    bar.resize(16, 400);
    std::vector<int> seen;
    bar.Changed = [&] { seen.push_back(bar.Value); };
    bar.SetPosition(50);
    bar.SetPosition(50);
    bar.SetPosition(500);
    EXPECT_EQ(seen, (std::vector<int>{50, 100}));
    bar.Value = -1;  // a host forcing the next move to tell
    bar.SetPosition(100);
    EXPECT_EQ(seen.size(), 3u);
}

TEST(CaptionedScrollBar, PressesStepByZone) {
    // Width 301, Max 13, thumb 120: s = 149/13, thumb at 16 + value * s.
    struct Case {
        int value, x, expected;
        bool drag;
    };
    // Worked example for {6, 20}: s = 149/13 ≈ 11.46, so the thumb starts at 16 + 6 * 11.46 ≈
    // 84.8. Press x 20 lies left of it, giving 6 - LargeChange 2 = 4. A thumb press returns true
    // and keeps the value, right edge 136 = 16 + 120 included.
    const Case cases[] = {
        {0, 5, 0, false},      // left end at 0
        {13, 295, 13, false},  // right end at Max
        {3, 5, 2, false},      // left end: -1
        {3, 290, 4, false},    // right end: +1
        {6, 20, 4, false},     // track left of the thumb: -LargeChange
        {0, 200, 2, false},    // track right of the thumb
        {0, 16, 0, true},      // the thumb's left edge
        {0, 136, 0, true},     // the thumb's right edge
    };
    for (const Case& c : cases) {
        Hor_ScrollClass bar;
        bar.resize(301, 15);
        bar.Max = 13;
        bar.LargeChange = 2;
        bar.slidSize = 120;
        bar.SetValue(c.value);
        EXPECT_EQ(bar.Event_MouseDown(c.x, 5), c.drag) << c.x;
        EXPECT_EQ(bar.mValue, c.expected) << c.value << " at " << c.x;
    }
}

// A drag centres the thumb on the pointer: track 156 - 32 - 40 = 84, s = 84/125 = 0.672, and (86 -
// 20 - 16) / 0.672 ≈ 74.4 truncates to 74. A vertical wheel delta of -120 steps +1, while a
// horizontal-only delta leaves the value as it is. A drag left of the track clamps to 0.
TEST(CaptionedScrollBar, DragCentresTheThumbOnThePointerAndWheelStepsOne) {
    Hor_ScrollClass bar;
    bar.resize(156, 15);
    bar.Max = 125;
    bar.slidSize = 40;
    bar.Event_MouseDrag(36 + 50, 0);  // (86 - 20 - 16) / (84/125)
    EXPECT_EQ(bar.mValue, 74);
    bar.Event_MouseWheel(0, -120);
    EXPECT_EQ(bar.mValue, 75);
    bar.Event_MouseWheel(120, 0);
    EXPECT_EQ(bar.mValue, 75);
    bar.Event_MouseDrag(-50, 0);
    EXPECT_EQ(bar.mValue, 0);
}

TEST(SmallButton, AReleaseClicksInsideTheButtonAndItsEdges) {
    struct Case {
        int x, y;
        bool clicks;
    };
    const Case cases[] = {{0, 5, false}, {1, 0, true}, {80, 15, true}, {81, 5, false}, {5, 16, false}};
    for (const Case& c : cases) {
        But_Qrn b;
        b.resize(80, 15);
        b.SetMe(QStringLiteral("VIEW A"), But_Qrn::kHostCommand, 202);
        int clicks = 0;
        b.Changed = [&] { ++clicks; };
        ASSERT_TRUE(b.Event_MouseDown(3, 3));
        EXPECT_TRUE(b.Down);
        b.Event_MouseUp(c.x, c.y);
        EXPECT_FALSE(b.Down);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.x << "," << c.y;
    }
}

// An empty caption with code 1004 gives font size 11 and top offset 1. A click then reaches the
// dispatcher's ArrangeView command, logged as "view 4". Once menu items exist, a press pops the
// menu instead: the scripted answer 3 arrives as PopMenu(2), the press returns false, the button
// never goes down and no further command is logged.
TEST(SmallButton, ACommandGoesToTheDispatcherAndAMenuButtonNeverClicks) {
    CommandLog views;
    views.command(Command::ArrangeView, "view %1");
    But_Qrn b;
    b.resize(88, 15);
    b.SetMe(QString(), 1004, 201);
    EXPECT_EQ(b.FontSize, 11);
    EXPECT_EQ(b.topOffset, 1);
    b.Event_MouseDown(3, 3);
    b.Event_MouseUp(3, 3);
    EXPECT_EQ(views.calls, QStringList{"view 4"});

    auto menus = ScriptedMenus::install();
    menus->answers = {3};
    int chosen = -1;
    b.PopMenu = [&](int i) { chosen = i; };
    b.AddMenuItem(QStringLiteral("one"), false);
    b.AddMenuItem(QStringLiteral("two"), true);
    b.AddMenuItem(QStringLiteral("three"), false);
    EXPECT_FALSE(b.Event_MouseDown(10, 3));
    EXPECT_FALSE(b.Down);
    EXPECT_EQ(chosen, 2);
    ASSERT_EQ(menus->shown.size(), 1u);
    EXPECT_TRUE(menus->shown[0][1].checked);
    EXPECT_FALSE(menus->shown[0][0].checked);
    EXPECT_EQ(views.calls.size(), 1);
}

// Adds the offset to each colour channel, clamped to 0..255, keeping alpha: 250 + 15 → 255, 100 -
// 60 → 40, 20 - 60 → 0.
TEST(SmallButton, BrightnessChangeIsAbsoluteAndClamped) {
    QImage img(1, 1, QImage::Format_ARGB32);
    img.setPixel(0, 0, qRgba(250, 100, 20, 255));
    const QRgb up = But_Qrn::changeBrightness(img, 15).pixel(0, 0);
    EXPECT_EQ(up, qRgba(255, 115, 35, 255));
    const QRgb down = But_Qrn::changeBrightness(img, -60).pixel(0, 0);
    EXPECT_EQ(down, qRgba(190, 40, 0, 255));
}

namespace {
// Counts openRename calls so the display mirror's release can be observed.
struct RenameRecorder : FrameLinks {
    int renames = 0;
    void openRename() override { ++renames; }
};
}  // namespace

// Scales from the design rectangle (60, 10, 240, 62), not from its current position, truncating:
// 62 * 0.5 = 31, 10 * 1.25 = 12.5 → 12, 62 * 1.25 = 77.5 → 77. A repeated factor leaves a manual
// move in place.
TEST(DisplayMirror, ScalesFromItsDesignGeometryTruncating) {
    OLEDClass m;
    EXPECT_EQ(m.geometry(), QRect(60, 10, 240, 62));
    m.ScaleMe(0.5f);
    EXPECT_EQ(m.geometry(), QRect(30, 5, 120, 31));
    m.move(0, 0);
    m.ScaleMe(0.5f);  // the same factor moves nothing
    EXPECT_EQ(m.pos(), QPoint(0, 0));
    m.ScaleMe(1.25f);
    EXPECT_EQ(m.geometry(), QRect(75, 12, 300, 77));
}

// setLCD trims the first text only, so " PAD " keeps its spaces. The release at (-400, 900), far
// outside the widget, still opens rename once.
TEST(DisplayMirror, TrimsOnlyTheNameAndAReleaseAnywhereOpensRename) {
    RenameRecorder rec;
    Registration r = frameLinks.install(rec);
    OLEDClass m;
    m.setLCD(QStringLiteral("  Warm Pad  "), QStringLiteral(" PAD "), QString());
    EXPECT_EQ(m.CurSndT, "Warm Pad");
    EXPECT_EQ(m.CurSndC, " PAD ");
    EXPECT_TRUE(m.CurSndN.isEmpty());
    EXPECT_TRUE(m.Event_MouseDown(5, 5));
    m.Event_MouseUp(-400, 900);
    EXPECT_EQ(rec.renames, 1);
    QImage shot = m.grab().toImage();  // paints without a program
    EXPECT_FALSE(shot.isNull());
}

// NRPN 44 maps to parameter 95, and its label becomes the second Trn line. 4100 reads as MAIN
// PAR:4 with an empty second line, while 4099's Trn line carries no PAR part. A label never
// initialised stores its caption but has no picture.
TEST(StatusLines, ComposeTheParameterLines) {
    Zud_2_Module::Load_D12_Parameters();
    const int sustain = Zud_2_Module::parameterForNrpn(44);
    ASSERT_EQ(sustain, 95);
    const QStringList trn = StatusLabel::linesTRN(44, 64);
    EXPECT_EQ(trn[0], "Trn PAR:95 - NRPN: 44 Val: 64");
    EXPECT_EQ(trn[1], Zud_2_Module::ParV[95].get_Label());
    EXPECT_EQ(StatusLabel::linesREC(4100, 3), (QStringList{"Rec MAIN PAR:4 - NRPN: 4100 Val: 3", ""}));
    EXPECT_EQ(StatusLabel::linesTRN(4099, 1)[0], "Trn  NRPN: 4099 Val: 1");
    int unused = 1;
    while (Zud_2_Module::parameterForNrpn(unused) >= 0) ++unused;
    EXPECT_TRUE(StatusLabel::linesTRN(unused, 1).isEmpty());
    EXPECT_TRUE(StatusLabel::linesREC(unused, 1)[0].startsWith("Rec PAR: ??? - NRPN: "));
    StatusLabel label;
    label.resize(273, 28);
    label.Caption(QStringLiteral("x"));  // never initialised: stored, not drawn
    EXPECT_EQ(label.xCaption, "x");
    EXPECT_TRUE(label.PPP.isNull());
    label.CaptionREC(4198, 1);
    EXPECT_EQ(label.MessIn, QStringList{"Rec PAR: Seq Start/Stop - NRPN: 4198 Val: 1    "});
}

// Twenty 10-pixel rows in a 100-pixel frameless list give Max 11 and a visible bar as tall as the
// list. Position 7 puts row 7 at the top. With five rows everything fits, so the bar hides, and a
// negative position leaves Value and the list's top row at 0 or above.
TEST(PictureScrollBar, BoundListGivesRangeVisibilityAndScrollRow) {
    QListWidget list;
    list.setFrameShape(QFrame::NoFrame);
    list.resize(200, 100);
    for (int i = 0; i < 20; ++i) {
        auto* item = new QListWidgetItem(QStringLiteral("row %1").arg(i), &list);
        item->setSizeHint(QSize(200, 10));
    }
    list.show();
    LscrollClass bar;
    bar.LSB = &list;
    bar.SetMax();
    EXPECT_EQ(bar.Max, 11);
    EXPECT_FALSE(bar.isHidden());
    EXPECT_EQ(bar.height(), 100);
    bar.SetPosition(7);
    EXPECT_EQ(list.indexAt(QPoint(5, 2)).row(), 7);
    while (list.count() > 5) delete list.takeItem(0);
    bar.SetMax();  // every row fits: hidden, and no negative position reaches the list
    EXPECT_TRUE(bar.isHidden());
    bar.SetPosition(-3);
    EXPECT_GE(bar.Value, 0);
    EXPECT_GE(list.indexAt(QPoint(5, 2)).row(), 0);
}
