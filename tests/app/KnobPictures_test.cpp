#include "widgets/ui/KnobPictures.h"
#include "base/BackgroundWork.h"
#include "base/StateReset.h"
#include "support/SeamRecorders.h"
#include "widgets/ui/Pictures.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <atomic>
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

TEST(KnobPictures, MissingBackPackDoesNotStopStartUp) {
    TempFolders folders;
    EXPECT_FALSE(KnobPictures::Load_Knob_PH());
    EXPECT_TRUE(Additions_Module::KnobFilmImage_sm.isNull());
}

namespace {
// The warnings logged while it lives.
struct Warnings {
    static inline QStringList* caught = nullptr;
    QStringList list;
    QtMessageHandler previous;
    Warnings() {
        caught = &list;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg) caught->append(text);
        });
    }
    ~Warnings() {
        qInstallMessageHandler(previous);
        caught = nullptr;
    }
};
}  // namespace

// A pack that is missing or damaged is refused with its message; the knobs
// then draw without a picture, and nothing crashes.
TEST(KnobPictures, ADamagedPackIsRefusedWithItsMessage) {
    QByteArray garbage(4096, '\x7F');
    garbage += QByteArray(59358 + 158529, '\x55');
    QByteArray cutShort(4096, '\x7F');
    cutShort += pngPaddedTo(solid(61 * 70, 52, Qt::red), 59358).left(30000);
    for (const auto& [what, pack] :
         {std::pair{"missing", QByteArray()}, std::pair{"not pictures", garbage}, std::pair{"cut short", cutShort}}) {
        SCOPED_TRACE(what);
        StateReset::resetAll();
        TempFolders folders;
        if (!pack.isNull()) folders.writeResource(QStringLiteral("BackPack"), pack);
        EXPECT_FALSE(KnobPictures::Load_Knob_PH());
        Warnings warnings;
        KnobPictures::Load_Knob_PH_Begin();
        const KnobPictures::Frame frame = KnobPictures::largeFrame(3);
        EXPECT_EQ(warnings.list, QStringList{"knob pictures could not be built from BackPack"});
        EXPECT_TRUE(frame.picture->isNull());
        EXPECT_TRUE(Additions_Module::KnobFilmImage_sm.isNull());
    }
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

// The launch's cut, begun on the picture thread, is finished by the first
// painter that asks for a frame, and gives the pixels the whole load gives.
TEST(KnobPictures, ACutBegunOnTheWorkerIsFinishedByTheFirstPainter) {
    TempFolders folders;
    writeNoisyLargeStrip(folders);
    ASSERT_TRUE(KnobPictures::Load_Knob_PH());
    const QImage small = Additions_Module::KnobFilmImage_sm, large = Additions_Module::KnobFilmImage_lg;
    Additions_Module::KnobFilmImage_sm = Additions_Module::KnobFilmImage_lg = QImage();
    KnobPictures::Load_Knob_PH_Begin();
    const KnobPictures::Frame frame = KnobPictures::largeFrame(59);
    EXPECT_EQ(frame.picture, &Additions_Module::KnobFilmImage_lg);
    EXPECT_EQ(frame.source, QRect(59 * 120, 0, 120, 120));
    EXPECT_EQ(Additions_Module::KnobFilmImage_lg, large);
    EXPECT_EQ(Additions_Module::KnobFilmImage_sm, small);
    Additions_Module::KnobFilmImage_sm = QImage();
    KnobPictures::knobPicturesReady();
    EXPECT_TRUE(Additions_Module::KnobFilmImage_sm.isNull()) << "a finished cut is not applied again";
}

// The application's end cancels the background decodes: the picture thread
// stops at its next picture, so the end waits for the one read in progress
// (held here until the end has begun), never for the work still queued.
TEST(BackgroundWork, TheEndStopsThePictureThreadAtItsNextPicture) {
    TempFolders folders;
    const QStringList queued{"p0.png", "p1.png", "p2.png", "p3.png", "p4.png", "p5.png"};
    for (const QString& name : queued) solid(8, 8, Qt::green).save(folders.resources() + '/' + name);
    std::atomic<int> reads{0};
    std::promise<void> entered, go;
    std::shared_future<void> released = go.get_future().share();
    BackgroundWork::setReadHook([&] {
        if (reads++ == 0) {
            entered.set_value();
            released.wait();
        }
    });
    Pictures::prefetch(queued);
    entered.get_future().wait();
    BackgroundWork::cancel();
    go.set_value();
    BackgroundWork::finish();
    BackgroundWork::setReadHook(nullptr);
    EXPECT_EQ(reads.load(), 1) << "nothing more is read once the end has begun";
}
