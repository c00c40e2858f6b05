// The control painters draw from the right frame and cell at the right
// place. Pictures are plain colours of our own, so a pixel tells which
// frame or cell was drawn.

#include "editor/ui/ControlPainter.h"
#include "model/Declaration_Module.h"
#include "model/QrNVirCont.h"
#include "model/Zud_2_Module.h"
#include "support/SeamRecorders.h"
#include "widgets/ui/Fonts.h"
#include "widgets/ui/KnobPictures.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

namespace {

// Frame i of a strip is filled with red i, so a pixel names its frame.
QImage strip(int frames, int pitch, int size) {
    // Frame i starts at x = i * pitch and fills a size-by-size square, so when pitch is larger
    // than size the columns between frames stay transparent. The red channel only reaches 60 here,
    // well inside 0..255.
    QImage img(frames * pitch, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // For the small strip, strip(61, 70, 52), frame 60 covers x 4200 to 4251 and is coloured
    // QColor(60, 200, 0).
    for (int i = 0; i < frames; ++i) p.fillRect(i * pitch, 0, size, size, QColor(i, 200, 0));
    return img;
}

// Plain ARGB32 images are encoded as PNG resources. The tests compare the colour read back, gray
// for off and yellow for on, against these fills.
QImage solid(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(c);
    return img;
}

// The area of every pixel drawn on a transparent canvas.
QRect drawnArea(const QImage& img) {
    // A default QRect is null, and joining a null rect with a pixel gives just that pixel. If no
    // pixel has any alpha, the result stays null, which the tests check with isNull().
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 0) r |= QRect(x, y, 1, 1);
    return r;
}

class Painting : public ::testing::Test {
protected:
    void SetUp() override {
        // The model is set before the parameters are loaded. StripLedStandsByModel later changes
        // MODEL_ID within a test, and the next SetUp puts it back to 54.
        ModelSelect::MODEL_ID = 54;
        Zud_2_Module::Load_D12_Parameters();
        // The small strip has 61 frames (0 to 60) at pitch 70 and size 52. The large strip has 60
        // frames (0 to 59) at pitch 120 and size 120. The knob tests expect exactly these last
        // frames.
        Additions_Module::KnobFilmImage_sm = strip(61, 70, 52);
        Additions_Module::KnobFilmImage_lg = strip(60, 120, 120);
        Declaration_Module::ShadowSm = QImage();
        // Each resource is written as PNG bytes. The button sizes are 21 by 19, and Bank's sample
        // point at +5, +5 lies inside them.
        folders.writeResource(QStringLiteral("octaveLed.png"), png(solid(24, 24, Qt::green)));
        folders.writeResource(QStringLiteral("Ledpro3_off.png"), png(solid(21, 19, Qt::gray)));
        folders.writeResource(QStringLiteral("Ledpro3_on.png"), png(solid(21, 19, Qt::yellow)));
        // The canvas is also cleared in paint(), so this only matters for code that reads the
        // canvas without painting first.
        canvas.fill(Qt::transparent);
    }
    // QBuffer writes into bytes, so the PNG is encoded in memory and never reaches a file.
    static QByteArray png(const QImage& img) {
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        return bytes;
    }
    template <class Paint>
    QImage paint(Paint&& f) {
        // Each paint clears the canvas first, so only the drawing in f shows. The returned QImage
        // shares data with canvas, but the next fill() detaches canvas under Qt's copy-on-write,
        // so earlier results stay intact.
        canvas.fill(Qt::transparent);
        QPainter p(&canvas);
        f(p);
        // The painter is ended before the canvas is returned, so all drawing has landed in the
        // image.
        p.end();
        return canvas;
    }
    TempFolders folders;
    // Every control painted here must fall inside 1200 by 400. Anything drawn outside is clipped
    // and missed by drawnArea.
    QImage canvas{1200, 400, QImage::Format_ARGB32_Premultiplied};
};

}  // namespace

TEST_F(Painting, KnobDrawsTheFrameOfItsValue) {
    QrNVirCont& depth = Zud_2_Module::ParV[47];  // 80 wide at (232, 36)
    // The sample x is the control's left plus 48: (80 - 46) / 2 = 17, then 5 and 26. The sample y
    // is 20 below its top.
    const int cx = depth.Left() + (80 - 46) / 2 + 5 + 26, cy = depth.Top() + 20;
    // The frame follows half the value up to 120 and then holds at 60, the small strip's last
    // frame. For example, 64 gives 32, 119 gives 59, and 127 gives 60.
    for (auto [value, frame] : {std::pair{0, 0}, {64, 32}, {119, 59}, {120, 60}, {127, 60}}) {
        depth.face().xValue = value;
        const QImage img = paint([&](QPainter& p) { ControlPainter::get_Image(p, depth); });
        EXPECT_EQ(depth.KnobIndex, frame) << value;
        // Frame i is red i, so the red channel at the sample point names the frame actually drawn,
        // not just the stored KnobIndex.
        EXPECT_EQ(qRed(img.pixel(cx, cy)), frame) << value;
        EXPECT_EQ(depth.x_Caption, QString::number(value));
    }
}

TEST_F(Painting, CutoffDrawsTheLargeStripAndStopsAtItsLastFrame) {
    QrNVirCont& cutoff = Zud_2_Module::ParV[QrNVirCont::kCutoff];
    // 1023 must stop at frame 59, because the large strip has no frame 60.
    cutoff.face().xValue = 1023;
    const QImage img = paint([&](QPainter& p) { ControlPainter::get_Image(p, cutoff); });
    EXPECT_EQ(cutoff.KnobIndex, 59);
    // The point is 60 pixels into the 120-wide frame. It sits 2 right of the frame's left, which
    // is centred on a 97 width, and 17 + 60 below the top.
    const int x = cutoff.Left() + (cutoff.Width() - 97) / 2 + 2 + 60, y = cutoff.Top() + 17 + 60;
    EXPECT_EQ(qRed(img.pixel(x, y)), 59);
}

TEST_F(Painting, ArpeggiatorKnobsJumpBetweenFixedFrames) {
    QrNVirCont& repeat = Zud_2_Module::ParV[QrNVirCont::kArpRepeat];
    QrNVirCont& octave = Zud_2_Module::ParV[QrNVirCont::kArpOctave];
    // These arpeggiator values land on fixed frames 1, 20, 40 and 60 rather than on an even scale.
    // Octave value 1 is expected to land on frame 30.
    for (auto [value, frame] : {std::pair{0, 1}, {1, 20}, {2, 40}, {3, 60}}) {
        repeat.face().xValue = value;
        paint([&](QPainter& p) { ControlPainter::get_Image(p, repeat); });
        EXPECT_EQ(repeat.KnobIndex, frame) << value;
    }
    octave.face().xValue = 1;
    paint([&](QPainter& p) { ControlPainter::get_Image(p, octave); });
    EXPECT_EQ(octave.KnobIndex, 30);
}

TEST_F(Painting, HiddenAndDescriptorOnlyEntriesDrawNothing) {
    QrNVirCont& seqEntry = Zud_2_Module::ParV[231];
    QrNVirCont& nameChar = Zud_2_Module::ParV[195];
    QrNVirCont& attack = Zud_2_Module::ParV[89];
    // Only attack is hidden. Entries 231 and 195 are expected to draw nothing while still marked
    // visible.
    attack.face().Visible = false;
    const QImage img = paint([&](QPainter& p) {
        ControlPainter::get_Image(p, seqEntry);
        ControlPainter::get_Image(p, nameChar);
        ControlPainter::get_Image(p, attack);
        ControlPainter::Print_Cap(p, attack, 0, 0);
    });
    EXPECT_TRUE(drawnArea(img).isNull());
    // Print_CapStr with an explicit text draws even for the hidden attack control, unlike
    // Print_Cap.
    const QImage withText = paint([&](QPainter& p) { ControlPainter::Print_CapStr(p, attack, 0, 0, "ATTACK"); });
    EXPECT_FALSE(drawnArea(withText).isNull()) << "a given text is drawn, hidden or not";
}

TEST_F(Painting, StripLedStandsByModel) {
    QrNVirCont& shape = Zud_2_Module::ParV[67];
    shape.face().xValue = 2;
    // The same value of 2 places the LED 8 pixels in on model 54 and 23 pixels in on model 53, at
    // 43 pixels (17 * 2 + 9) below the top either way.
    for (auto [model, inset] : {std::pair{54, 8}, {53, 23}}) {
        ModelSelect::MODEL_ID = model;
        const QRect area = drawnArea(paint([&](QPainter& p) { ControlPainter::get_Image(p, shape); }));
        EXPECT_EQ(area.left(), shape.Left() + inset) << model;
        EXPECT_EQ(area.top(), shape.Top() + 17 * 2 + 9);
    }
}

TEST_F(Painting, NarrowButtonsStandAtTheirOwnLeftAndShowTheirState) {
    QrNOtherCont& bank = *Zud_2_Module::BankCntr;
    const QImage off = paint([&](QPainter& p) { ControlPainter::GetImage(p, bank); });
    // The drawn area starts exactly at bank.Left, with no centring offset.
    EXPECT_EQ(drawnArea(off).left(), bank.Left);
    EXPECT_EQ(QColor(off.pixel(bank.Left + 5, bank.Top + 5)), QColor(Qt::gray));
    // After setValue(1), the same point reads the Ledpro3_on yellow instead of the off gray.
    bank.setValue(1);
    const QImage on = paint([&](QPainter& p) { ControlPainter::GetImage(p, bank); });
    EXPECT_EQ(QColor(on.pixel(bank.Left + 5, bank.Top + 5)), QColor(Qt::yellow));
}

TEST_F(Painting, VolumeKnobDrawsTheFrameItKept) {
    QrNOtherCont& volume = *Zud_2_Module::VolCntr;
    volume.xValue = 100;
    // KnobIndex is set by hand to 7, unrelated to the value 100. The test expects frame 7 to be
    // drawn and KnobIndex left unchanged, so this painter does not recompute the frame from
    // xValue.
    volume.KnobIndex = 7;
    const QImage img = paint([&](QPainter& p) { ControlPainter::GetImage(p, volume); });
    EXPECT_EQ(qRed(img.pixel(volume.Left + 10 + 5 + 26, volume.Top + 20)), 7);
    EXPECT_EQ(volume.KnobIndex, 7);
    EXPECT_EQ(volume.x_Caption, "100");
}

TEST_F(Painting, ScaledControlsDrawWithinTheirScaledPlace) {
    QrNVirCont& depth = Zud_2_Module::ParV[47];
    // At half scale, everything drawn must stay between the control's left and right edges and no
    // lower than 28 below its top.
    depth.ScaleMe(0.5f);
    depth.face().xValue = 127;
    const QRect area = drawnArea(paint([&](QPainter& p) { ControlPainter::get_Image(p, depth); }));
    EXPECT_GE(area.left(), depth.Left());
    EXPECT_LE(area.right(), depth.Left() + depth.Width());
    EXPECT_LE(area.bottom(), depth.Top() + 28);
}

TEST(Fonts, NamedFontsDrawWithTheMetricCompatibleFamily) {
    // As the launch does it: the database fills on a worker, and the
    // substitutions wait for it.
    Fonts::startLoading();
    // The substitutions are installed only after loading starts, matching the order at launch.
    Fonts::installSubstitutes();
    // The test is skipped, not failed, when the metric-compatible family is not installed.
    if (!QFontDatabase::hasFamily(Fonts::kMetricFamily)) GTEST_SKIP() << "run scripts/deps.sh";
    for (const char* name : {"Arial", "Helvetica", "System"})
        EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(name))).family(), Fonts::kMetricFamily) << name;
}
