#include "widgets/ui/KnobPictures.h"
#include "base/BackgroundWork.h"
#include "base/StateReset.h"
#include "support/SeamRecorders.h"
#include "widgets/ui/Pictures.h"
#include "widgets/ui/PixelImage.h"
#include "widgets/ui/PngRect.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QPainter>
#include <QThread>
#include <atomic>
#include <functional>
#include <future>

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
// A palette picture for the large strip cannot be read a frame at a time.
void writePack(TempFolders& folders, bool paletteLarge = true) {
    QByteArray pack(4096, '\x7F');  // the first 4096 bytes are never read
    pack += pngPaddedTo(solid(61 * 70, 52, Qt::red), 59358);
    const QImage large = solid(60 * 120, 120, Qt::blue);
    pack += pngPaddedTo(paletteLarge ? large.convertToFormat(QImage::Format_Indexed8) : large, 158529);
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
    // This pack's large strip is a palette picture, so it cannot be read a
    // frame at a time: the first frame asked for builds the whole strip.
    EXPECT_EQ(KnobPictures::largeFrame(59).source, QRect(59 * 120, 0, 120, 120));
    KnobPictures::decodeLargeStripInBackground();
    while (KnobPictures::largeFrame(59).picture != &Additions_Module::KnobFilmImage_lg) QThread::yieldCurrentThread();
    EXPECT_EQ(Additions_Module::KnobFilmImage_lg.size(), QSize(60 * 120, 120));
    EXPECT_EQ(qAlpha(sm.pixel(70 * 60 + 10, 10)), 255) << "masked on the main thread";
    EXPECT_EQ(qAlpha(sm.pixel(60, 10)), 0);
    Additions_Module::KnobFilmImage_sm = QImage();
    KnobPictures::knobPicturesReady();
    EXPECT_TRUE(Additions_Module::KnobFilmImage_sm.isNull()) << "a finished cut is not applied again";
}

// A small strip shipped masked is drawn as it is; one that is not whole, or
// too narrow for the frames, is left for the strip decoded from the pack.
TEST(KnobPictures, ASmallStripShippedMaskedIsTakenOnlyWhole) {
    QImage shipped(61 * 70, 52, QImage::Format_ARGB32_Premultiplied);
    shipped.fill(QColor(0, 255, 0, 255));
    const QByteArray whole = PixelImage::encode(shipped, PixelFile::Layout::Premultiplied);
    const QByteArray narrow = PixelImage::encode(shipped.copy(0, 0, 60 * 70, 52), PixelFile::Layout::Premultiplied);
    const QByteArray opaque = PixelImage::encode(shipped, PixelFile::Layout::Opaque);
    for (const auto& [bytes, taken] : {std::pair{whole, true}, std::pair{whole.left(whole.size() - 4), false},
                                       std::pair{narrow, false}, std::pair{opaque, false}}) {
        StateReset::resetAll();
        TempFolders folders;
        writePack(folders);
        folders.writeResource(QString::fromLatin1(KnobPictures::kShippedSmallStrip), bytes);
        KnobPictures::Load_Knob_PH_Begin();
        KnobPictures::knobPicturesReady();
        const QImage& sm = Additions_Module::KnobFilmImage_sm;
        ASSERT_EQ(sm.size(), QSize(61 * 70, 52)) << bytes.size();
        EXPECT_EQ(qGreen(sm.pixel(70 * 60 + 10, 10)), taken ? 255 : 0) << bytes.size();
        EXPECT_EQ(qRed(sm.pixel(70 * 60 + 10, 10)), taken ? 0 : 255) << bytes.size();
    }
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

TEST(KnobPictures, WhereNoMaskFrameLiesThePictureIsTransparent) {
    QImage target = solid(30, 6, Qt::green);
    QImage mask(8, 4, QImage::Format_Grayscale8);
    mask.fill(Qt::black);
    KnobPictures::applyRepeatedMask(target, mask, 10, 2);
    EXPECT_EQ(qAlpha(target.pixel(7, 3)), 255);
    EXPECT_EQ(qAlpha(target.pixel(8, 0)), 0) << "between frames";
    EXPECT_EQ(qAlpha(target.pixel(25, 0)), 0) << "past the last frame";
    EXPECT_EQ(qAlpha(target.pixel(3, 4)), 0) << "below the mask";
}

namespace {
// A large strip whose every pixel differs, with a mask that is not plain.
void writeNoisyLargeStrip(TempFolders& folders) {
    QImage large(60 * 120, 120, QImage::Format_ARGB32);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 60 * 120; ++x) large.setPixel(x, y, qRgba(x % 251, y * 2, (x / 120) * 4, (x + y) % 256));
    QByteArray pack(4096, '\x7F');
    pack += pngPaddedTo(solid(61 * 70, 52, Qt::red), 59358);
    pack += pngPaddedTo(large, 158529);
    folders.writeResource(QStringLiteral("BackPack"), pack);
    QImage mask(120, 120, QImage::Format_RGB32);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) mask.setPixel(x, y, qRgb(x * 2, x * 2, x * 2));
    mask.save(folders.resources() + QStringLiteral("/kn_lg_mask.png"));
}
}  // namespace

// The launch draws the large knob from a frame read alone: it must be the
// strip's frame, pixel for pixel, where it is drawn scaled too.
TEST(KnobPictures, AFrameReadAloneDrawsAsTheStripsFrame) {
    TempFolders folders;
    writeNoisyLargeStrip(folders);
    auto draw = [](const KnobPictures::Frame& frame) {
        QImage out(150, 150, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::darkGreen);
        QPainter g(&out);
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        g.drawImage(QRectF(3.5, 2.25, 150, 150), *frame.picture, frame.source);
        return out;
    };
    ASSERT_TRUE(KnobPictures::Load_Knob_PH());
    std::vector<QImage> fromStrip;
    for (int index : {0, 1, 37, 59}) fromStrip.push_back(draw(KnobPictures::largeFrame(index)));
    Additions_Module::KnobFilmImage_lg = QImage();
    KnobPictures::Load_Knob_PH_Begin();
    KnobPictures::knobPicturesReady();
    size_t n = 0;
    for (int index : {0, 1, 37, 59}) {
        const KnobPictures::Frame alone = KnobPictures::largeFrame(index);
        ASSERT_NE(alone.picture, &Additions_Module::KnobFilmImage_lg);
        EXPECT_EQ(draw(alone), fromStrip[n++]) << "frame " << index;
    }
}

// A rectangle read alone holds the pixels, in the format, that decoding the
// whole picture gives there, with or without alpha.
TEST(PngRect, ARectangleIsWhatTheWholePictureHoldsThere) {
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
        QImage picture(40, 30, format);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) picture.setPixel(x, y, qRgba(x * 6, y * 8, (x + y) * 3, 100 + x + y));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "PNG"));
        const QImage whole = QImage::fromData(png);
        const QRect rect(7, 5, 20, 12);
        const QImage part = PngRect::read(reinterpret_cast<const uchar*>(png.constData()), png.size(), rect);
        EXPECT_EQ(part, whole.copy(rect)) << format;
        EXPECT_EQ(part.format(), whole.format());
        EXPECT_TRUE(
            PngRect::read(reinterpret_cast<const uchar*>(png.constData()), png.size(), QRect(30, 0, 20, 5)).isNull())
            << "a rectangle outside the picture";
    }
}

// The application's end cancels the background decodes: a worker stops at
// its next picture, so the end waits for the one read in progress (held
// here until the end has begun), never for the work still queued.
TEST(BackgroundWork, TheEndStopsEachWorkerAtItsNextPicture) {
    struct Case {
        const char* worker;
        std::function<void(TempFolders&)> prepare, start;
    };
    const QStringList queued{"p0.png", "p1.png", "p2.png", "p3.png", "p4.png", "p5.png"};
    const Case cases[] = {
        {"picture thread",
         [&](TempFolders& f) {
             for (const QString& name : queued) solid(8, 8, Qt::green).save(f.resources() + '/' + name);
         },
         [&](TempFolders&) { Pictures::prefetch(queued); }},
        {"large knob strip",
         [](TempFolders& f) {
             writePack(f, /*paletteLarge=*/false);
             KnobPictures::Load_Knob_PH_Begin();
             KnobPictures::knobPicturesReady();
         },
         [](TempFolders&) { KnobPictures::decodeLargeStripInBackground(); }},
    };
    for (const Case& c : cases) {
        StateReset::resetAll();
        TempFolders folders;
        c.prepare(folders);
        std::atomic<int> reads{0};
        std::promise<void> entered, go;
        std::shared_future<void> released = go.get_future().share();
        BackgroundWork::setReadHook([&] {
            if (reads++ == 0) {
                entered.set_value();
                released.wait();
            }
        });
        c.start(folders);
        entered.get_future().wait();
        BackgroundWork::cancel();
        go.set_value();
        BackgroundWork::finish();
        BackgroundWork::setReadHook(nullptr);
        EXPECT_EQ(reads.load(), 1) << c.worker << ": nothing more is read once the end has begun";
    }
    // What the end left unread is read when a painter asks, as before.
    EXPECT_TRUE(Additions_Module::KnobFilmImage_lg.isNull());
    EXPECT_EQ(KnobPictures::largeFrame(59).source, QRect(0, 0, 120, 120)) << "a frame read alone";
}
