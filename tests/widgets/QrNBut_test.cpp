/*
 * Drives QrNBut with QTest presses and releases, and watches its Changed, PopMenu and MenuStatus
 * signals through QSignalSpy. Most cases share a fixture that places the button at 80 x 20 inside
 * a shown host. Pop-up menus are answered by the installed ScriptedMenus recorder, and right
 * clicks can be offered to a QrNButHost. SetMe sets the caption, the command code and the style;
 * the later cases check the preset and the face each style paints, then the brightness helper.
 */
#include "widgets/ui/QrNBut.h"
#include "support/CommandLog.h"
#include "support/SeamRecorders.h"
#include "widgets/ui/PictureDraw_Module.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTest>

namespace {

// The button is a child of host, so host deletes it; setBounds gives it the 80 x 20 size that the
// zone and menu-position cases count on.
struct ButtonFixture : ::testing::Test {
    QWidget host;
    QrNBut* b = new QrNBut(&host, 3);
    ButtonFixture() {
        host.resize(200, 100);
        b->setBounds(10, 10, 80, 20);
        host.show();
    }
    // The press is always at (5, 5), well inside, so only the release point decides whether a
    // click counts.
    void pressRelease(QPoint release, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(b, button, {}, QPoint(5, 5));
        QTest::mouseRelease(b, button, {}, release);
    }
};

// Counts every offer of a right click; answer true means the host takes the click, so the button
// raises nothing.
class RightClickHost : public QrNButHost {
public:
    bool answer = false;
    int asked = 0;
    bool Pop_Right(QrNBut&) override {
        ++asked;
        return answer;
    }
};

}  // namespace

TEST_F(ButtonFixture, ReleaseCountsOnlyInsideTheClickZone) {
    // Column 0 lies outside, the column at the width and the row at the
    // height inside.
    struct Case {
        QPoint at;
        bool clicks;
    };
    // With the 80 x 20 button, x from 1 to 80 and y from 0 to 20 count, so 81, 21 and -1 each
    // miss.
    const Case cases[] = {{{0, 5}, false}, {{1, 5}, true},   {{80, 5}, true},   {{81, 5}, false},
                          {{40, 0}, true}, {{40, 20}, true}, {{40, 21}, false}, {{40, -1}, false}};
    for (const Case& c : cases) {
        // Reset before each case with kRaiseChanged so that a counted release raises Changed; the
        // spy is made afterwards and sees only this press.
        b->SetMe("Go", QrNBut::kRaiseChanged, 0);
        QSignalSpy changed(b, &QrNBut::Changed);
        pressRelease(c.at);
        EXPECT_EQ(changed.count(), c.clicks ? 1 : 0) << c.at.x() << "," << c.at.y();
        EXPECT_FALSE(b->Down) << "the face comes back after every release";
        EXPECT_FALSE(b->Value) << "a click never toggles by itself";
    }
}

TEST_F(ButtonFixture, ACommandCodeGoesToTheDispatcherInsteadOfChanged) {
    CommandLog views;
    views.command(Command::LastChanged, "last");
    // Code 776 is not kRaiseChanged, so the release goes to the command dispatcher, which
    // CommandLog records instead of raising Changed.
    b->SetMe("CHANGED", 776, 201);
    QSignalSpy changed(b, &QrNBut::Changed);
    pressRelease({40, 10});
    EXPECT_EQ(views.calls.size(), 1);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ButtonFixture, PopUpItemsCountSeparatorsAndHangFromTheBottomLeftCorner) {
    auto menus = ScriptedMenus::install();
    for (const char* t : {"Copy", "Paste", "-", "Delete"}) b->AddMenuItem(t, QString(t) == "Paste");
    b->SetMe("Edit", QrNBut::kRaiseChanged, 0);
    QSignalSpy chosen(b, &QrNBut::PopMenu), changed(b, &QrNBut::Changed);
    // Starts at 99, so a MenuStatus that never fired fails the check below.
    size_t shownAtStatus = 99;
    QObject::connect(b, &QrNBut::MenuStatus, [&] { shownAtStatus = menus->shown.size(); });

    // The scripted menu answers tag 4. Tags run one above the item number, so this is Delete at
    // number 3, counted across the separator.
    menus->answers = {4};
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(30, 7));
    EXPECT_EQ(shownAtStatus, 0u) << "MenuStatus comes before the menu is built";
    EXPECT_FALSE(b->Down) << "a pop-up button never looks pressed";
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(30, 7));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toInt(), 3) << "\"Delete\" is item 3: the separator keeps its number";
    EXPECT_EQ(changed.count(), 0);

    ASSERT_EQ(menus->shown.size(), 1u);
    const auto& items = menus->shown[0];
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(items[2].separator);
    EXPECT_TRUE(items[1].checked);
    EXPECT_EQ(items[3].tag, 4);
    ASSERT_EQ(menus->positions.size(), 1u);
    // (0, 20) is the button's bottom-left corner, given its height of 20.
    EXPECT_EQ(menus->positions[0], b->mapToGlobal(QPoint(0, 20)));

    // Dismissed: nothing reaches the host.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(30, 7));
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(menus->shown.size(), 2u) << "the menu is built anew on every press";
}

TEST_F(ButtonFixture, ARightClickTheHostLeavesActsAsAPress) {
    RightClickHost h;
    struct Case {
        bool hasHost, answer;
        int clicks;
    };
    // Without a host, or with a host that declines, the right click raises Changed; only an
    // accepting host swallows it.
    for (const Case& c : {Case{false, false, 1}, Case{true, false, 1}, Case{true, true, 0}}) {
        b->setHost(c.hasHost ? &h : nullptr);
        h.answer = c.answer;
        b->SetMe("R", QrNBut::kRaiseChanged, 77);
        QSignalSpy changed(b, &QrNBut::Changed);
        pressRelease({40, 10}, Qt::RightButton);
        EXPECT_EQ(changed.count(), c.clicks) << c.hasHost << c.answer;
    }
    // Asked only twice, because the case without a host never consults h.
    EXPECT_EQ(h.asked, 2);
}

TEST_F(ButtonFixture, SetMeLoadsThePresetOfItsStyleOnly) {
    struct Case {
        int style;
        QColor back;
        qint64 fontSize, justific, left, top;
    };
    const QColor mine(1, 2, 3), preset(0x35, 0x2E, 0x43);
    // Styles 0 and 5 leave the values set by BackColor and SetJustific. Style 77 loads colour
    // 0x352E43, size 11 and justification 1 but keeps the offsets 7 and 8; 201 and 202 also set
    // the offsets to 0 and 1.
    const Case cases[] = {{0, mine, 9, 0, 7, 8},
                          {5, mine, 9, 0, 7, 8},
                          {77, preset, 11, 1, 7, 8},
                          {201, preset, 11, 1, 0, 1},
                          {202, preset, 11, 1, 0, 1}};
    for (const Case& c : cases) {
        QrNBut fresh;
        fresh.BackColor = mine;
        fresh.SetJustific(0, 9, 7, 8);
        fresh.SetMe("X", 9999, c.style);
        EXPECT_EQ(fresh.BackColor, c.back) << c.style;
        EXPECT_EQ(fresh.FontSize, c.fontSize) << c.style;
        EXPECT_EQ(fresh.Justific, c.justific) << c.style;
        EXPECT_EQ(fresh.leftOffset, c.left) << c.style;
        EXPECT_EQ(fresh.topOffset, c.top) << c.style;
    }
}

TEST_F(ButtonFixture, StyleFacesFollowPressedOverOn) {
    // Style 77, sampled away from the caption: fill at the lower right, frame
    // at the top-left corner.
    struct Case {
        bool down, on;
        QRgb fill, frame;
    };
    // Pressed wins over on: down with on gives the black fill of the plain face, with a DFDFDF
    // frame rather than the on face's white.
    const Case cases[] = {
        {false, false, 0x000000, 0xC0C0C0}, {false, true, 0x494949, 0xFFFFFF}, {true, true, 0x000000, 0xDFDFDF}};
    b->SetMe("", 9999, 77);
    for (const Case& c : cases) {
        b->Value = c.on;
        b->Down = c.down;
        const QImage face = b->grab().toImage();
        EXPECT_EQ(face.pixel(75, 15) & 0xFFFFFF, c.fill) << c.down << c.on;
        EXPECT_EQ(face.pixel(0, 0) & 0xFFFFFF, c.frame) << c.down << c.on;
    }
}

TEST_F(ButtonFixture, ASilverFaceIsDarkerWhilePressed) {
    b->SetMe("", 9999, 201);
    const QRgb up = b->grab().toImage().pixel(40, 10);
    b->Down = true;
    const QRgb down = b->grab().toImage().pixel(40, 10);
    // Pressed darkens each channel by 30, floored at 0, so a red of 20 would become 0.
    EXPECT_EQ(qRed(down), std::max(qRed(up) - 30, 0));
    EXPECT_EQ(qGreen(down), std::max(qGreen(up) - 30, 0));
    b->setEnabled(false);
    EXPECT_EQ(b->grab().toImage().pixel(40, 10), down) << "a disabled button keeps its face";
}

TEST(QrNButPainting, AnUnknownStylePaintsNothingButStillClicks) {
    QWidget host;
    host.setAutoFillBackground(true);
    QPalette pal;
    pal.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    host.setPalette(pal);
    auto* b = new QrNBut(&host);
    b->setBounds(0, 0, 40, 20);
    b->SetMe("Hidden", QrNBut::kRaiseChanged, 5);
    host.show();
    // Style 5 paints nothing, so the host's own Window colour shows through at the sampled point.
    EXPECT_EQ(host.grab().toImage().pixel(10, 10) & 0xFFFFFF, 0x123456u);
    QSignalSpy changed(b, &QrNBut::Changed);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(changed.count(), 1);
}

TEST(QrNButPainting, BrightnessChangesEveryChannelWithinRange) {
    QImage img(3, 1, QImage::Format_ARGB32);
    img.setPixel(0, 0, qRgba(10, 100, 250, 255));
    img.setPixel(1, 0, qRgba(0, 20, 245, 128));
    img.setPixel(2, 0, qRgba(0, 0, 0, 0));
    // Adds the amount to red, green and blue only, clamping to 0..255: 250 + 15 gives 255, and 10
    // - 30 gives 0.
    const QImage up = PictureDraw_Module::ChangeBrightnessAbsolutePX(img, 15);
    EXPECT_EQ(up.pixel(0, 0), qRgba(25, 115, 255, 255));
    EXPECT_EQ(up.pixel(1, 0), qRgba(15, 35, 255, 128)) << "alpha stays";
    EXPECT_EQ(qAlpha(up.pixel(2, 0)), 0) << "transparent stays transparent";
    const QImage down = PictureDraw_Module::ChangeBrightnessAbsolutePX(img, -30);
    EXPECT_EQ(down.pixel(0, 0), qRgba(0, 70, 220, 255));
}
