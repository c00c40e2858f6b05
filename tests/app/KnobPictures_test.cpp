#include "widgets/ui/KnobPictures.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QPainter>

namespace {
QByteArray pngPaddedTo(const QImage& img, int length) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    // Trailing bytes after IEND are ignored by the decoder.
    bytes.append(QByteArray(length - bytes.size(), '\0'));
    return bytes;
}

QImage solid(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// A pack of a red small strip and a blue large one, with an opaque small mask.
void writePack(TempFolders& folders) {
    QByteArray pack(4096, '\x7F');  // the first 4096 bytes are never read
    pack += pngPaddedTo(solid(61 * 70, 52, Qt::red), 59358);
    pack += pngPaddedTo(solid(60 * 120, 120, Qt::blue), 158529);
    pack += QByteArray(100, '\x55');
    folders.writeResource(QStringLiteral("BackPack"), pack);
    QImage mask(52, 52, QImage::Format_Grayscale8);
    mask.fill(Qt::black);
    mask.save(folders.resources() + QStringLiteral("/kn_mask.png"));
}
}  // namespace

TEST(KnobPictures, CutsBothStripsAtTheirOffsetsAndMasksEveryFrame) {
    TempFolders folders;
    writePack(folders);
    EXPECT_TRUE(KnobPictures::Load_Knob_PH());
    const QImage& sm = Additions_Module::KnobFilmImage_sm;
    ASSERT_EQ(sm.size(), QSize(61 * 70, 52));
    EXPECT_EQ(Additions_Module::KnobFilmImage_lg.size(), QSize(60 * 120, 120));
    EXPECT_EQ(qAlpha(sm.pixel(70 * 60 + 10, 10)), 255) << "frame 60 is masked opaque";
    EXPECT_EQ(qRed(sm.pixel(70 * 60 + 10, 10)), 255);
    EXPECT_EQ(qAlpha(sm.pixel(60, 10)), 0) << "the gap between frames stays transparent";
}

TEST(KnobPictures, ACutBegunOnTheWorkerIsFinishedByTheFirstPainter) {
    TempFolders folders;
    writePack(folders);
    KnobPictures::Load_Knob_PH_Begin();
    KnobPictures::knobPicturesReady();
    const QImage& sm = Additions_Module::KnobFilmImage_sm;
    ASSERT_EQ(sm.size(), QSize(61 * 70, 52));
    EXPECT_EQ(Additions_Module::KnobFilmImage_lg.size(), QSize(60 * 120, 120));
    EXPECT_EQ(qAlpha(sm.pixel(70 * 60 + 10, 10)), 255) << "masked on the main thread";
    EXPECT_EQ(qAlpha(sm.pixel(60, 10)), 0);
    Additions_Module::KnobFilmImage_sm = QImage();
    KnobPictures::knobPicturesReady();
    EXPECT_TRUE(Additions_Module::KnobFilmImage_sm.isNull()) << "a finished cut is not applied again";
}

TEST(KnobPictures, MissingBackPackDoesNotStopStartUp) {
    TempFolders folders;
    EXPECT_FALSE(KnobPictures::Load_Knob_PH());
    EXPECT_TRUE(Additions_Module::KnobFilmImage_sm.isNull());
}

TEST(KnobPictures, LaterMaskFrameCoversTheOverlap) {
    QImage target = solid(30, 4, Qt::green);
    QImage mask(20, 4, QImage::Format_Grayscale8);
    mask.fill(Qt::black);
    for (int y = 0; y < 4; ++y) mask.setPixelColor(0, y, Qt::white);  // first column transparent
    KnobPictures::applyRepeatedMask(target, mask, 10, 2);
    EXPECT_EQ(qAlpha(target.pixel(5, 0)), 255);
    EXPECT_EQ(qAlpha(target.pixel(10, 0)), 0) << "the second frame's transparent column is drawn over the first";
    EXPECT_EQ(qAlpha(target.pixel(29, 0)), 255);
}
