/*
 * Checks the picture cache that serves images from the resource folder each TempFolders gives.
 * Named accessors decode a file once and then hand out the same object, while a missing or
 * undecodable file gives a null picture and is looked for again at the next call. Scaled copies
 * are kept per name for one device-pixel size and ratio, made at first use or ahead by
 * prepareScaled, which keeps the copy rather than the picture. A shipped file named after a size
 * stands in for scaling when it decodes to exactly that size, and sizes are read from file headers
 * without decoding.
 */
#include "widgets/ui/Pictures.h"
#include "base/ResourceFiles.h"
#include "base/StateReset.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {
// QImage::save picks the format from the suffix, so a .bmp or .png name gives that format.
void writePicture(const TempFolders& folders, const QString& name, QSize size, QColor colour) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    ASSERT_TRUE(img.save(folders.resources() + QLatin1Char('/') + name));
}
}  // namespace

TEST(Pictures, LoadedOnceThenTheSameObject) {
    TempFolders folders;
    writePicture(folders, QStringLiteral("MoLCD.bmp"), QSize(240, 62), Qt::blue);
    const QImage& first = Pictures::MoLCD();
    ASSERT_EQ(first.size(), QSize(240, 62));

    // The file now holds a 10 by 10 picture, yet the accessor returns the first object at 240 by
    // 62, and still does once the file is removed.
    writePicture(folders, QStringLiteral("MoLCD.bmp"), QSize(10, 10), Qt::red);
    const QImage& again = Pictures::MoLCD();
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.size(), QSize(240, 62));
    QFile::remove(folders.resources() + QStringLiteral("/MoLCD.bmp"));
    EXPECT_EQ(Pictures::MoLCD().size(), QSize(240, 62));
}

TEST(Pictures, AMissingPictureIsLookedForAgain) {
    TempFolders folders;
    // A null result is not kept: both calls look for the file, and the third call finds it once
    // written.
    EXPECT_TRUE(Pictures::SendPh_up().isNull());
    EXPECT_TRUE(Pictures::SendPh_up().isNull());
    writePicture(folders, QStringLiteral("SendPh_up.png"), QSize(24, 15), Qt::green);
    EXPECT_EQ(Pictures::SendPh_up().size(), QSize(24, 15));
}

TEST(Pictures, AccessorsWhoseFileIsNamedOtherwise) {
    TempFolders folders;
    // Each file gets its own size, so each accessor is shown to read the file its name does not
    // give.
    writePicture(folders, QStringLiteral("Seg_7_21x30.png"), QSize(1, 2), Qt::red);
    writePicture(folders, QStringLiteral("IledR0.png"), QSize(3, 4), Qt::red);
    writePicture(folders, QStringLiteral("IledR1.png"), QSize(5, 6), Qt::red);
    writePicture(folders, QStringLiteral("IledR2.png"), QSize(7, 8), Qt::red);
    writePicture(folders, QStringLiteral("Zeru5_Splash.png"), QSize(9, 10), Qt::red);
    writePicture(folders, QStringLiteral("ParGBack.bmp"), QSize(11, 12), Qt::red);
    EXPECT_EQ(Pictures::LED7LED().size(), QSize(1, 2));
    EXPECT_EQ(Pictures::IledR01().size(), QSize(3, 4));
    EXPECT_EQ(Pictures::IledR11().size(), QSize(5, 6));
    EXPECT_EQ(Pictures::IledR21().size(), QSize(7, 8));
    EXPECT_EQ(Pictures::appSplash().size(), QSize(9, 10));
    EXPECT_EQ(Pictures::ParGBack().size(), QSize(11, 12));
}

TEST(Pictures, TheLinkCursorIsAlwaysNone) {
    // Every call gives nullptr, the first and later ones alike.
    EXPECT_EQ(Pictures::MousePointer_Cross(), nullptr);
    EXPECT_EQ(Pictures::MousePointer_Cross(), nullptr);
}

namespace {
// A picture whose scaled copies are easy to tell apart: a left half and a
// right half of different colours.
QImage halves(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::blue);
    // For width 100 the columns 50 to 99 turn yellow and 0 to 49 stay blue.
    for (int y = 0; y < size.height(); ++y)
        for (int x = size.width() / 2; x < size.width(); ++x) img.setPixelColor(x, y, Qt::yellow);
    return img;
}
}  // namespace

TEST(PicturesScaled, ACopyIsMadeOnceForItsSizeAndDrawsUnscaled) {
    TempFolders folders;
    ASSERT_TRUE(halves(QSize(100, 50)).save(folders.resources() + QStringLiteral("/z5_02_mix.png")));
    const QString name = QStringLiteral("z5_02_mix.png");
    // At 160 by 80 device pixels the split moves to column 80, leaving (10, 40) blue and (150, 40)
    // yellow.
    const QImage copy = Pictures::scaled(name, QSize(160, 80), 2.0);
    EXPECT_EQ(copy.size(), QSize(160, 80));
    EXPECT_EQ(copy.devicePixelRatio(), 2.0);
    EXPECT_EQ(copy.pixelColor(10, 40), QColor(Qt::blue));
    EXPECT_EQ(copy.pixelColor(150, 40), QColor(Qt::yellow));
    const qint64 made = copy.cacheKey();
    // An equal cache key shows the same copy is handed back rather than scaled again.
    EXPECT_EQ(Pictures::scaled(name, QSize(160, 80), 2.0).cacheKey(), made);
    // Another size or ratio replaces it.
    EXPECT_EQ(Pictures::scaled(name, QSize(80, 40), 1.0).size(), QSize(80, 40));
    // The ratio counts as well: 80 by 40 at 2.0 gives a copy marked 2.0, not the 1.0 copy just
    // made.
    EXPECT_EQ(Pictures::scaled(name, QSize(80, 40), 2.0).devicePixelRatio(), 2.0);
    EXPECT_TRUE(Pictures::scaled(QStringLiteral("missing.png"), QSize(8, 8), 1.0).isNull());
}

TEST(PicturesScaled, CopiesMadeAheadMatchThoseMadeAtOnceAndTheirPicturesAreNotKept) {
    TempFolders folders;
    const QImage a = halves(QSize(300, 200)), b = halves(QSize(120, 90));
    ASSERT_TRUE(a.save(folders.resources() + QStringLiteral("/a.png")));
    ASSERT_TRUE(b.save(folders.resources() + QStringLiteral("/b.png")));
    const QString nameA = QStringLiteral("a.png"), nameB = QStringLiteral("b.png");
    const QImage expectedA = a.scaled(QSize(240, 160), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Maps each picture's pixel size to its copy's device pixels: 300 by 200 becomes 240 by 160,
    // and 120 by 90 becomes 96 by 72.
    const auto fourFifths = [](QSize pixels) { return pixels * 4 / 5; };
    // The missing name is passed over while the other two are prepared.
    Pictures::prepareScaled({nameA, nameB, QStringLiteral("missing.png")}, fourFifths, 1.0);
    const QImage madeA = Pictures::scaled(nameA, QSize(240, 160), 1.0);
    // The copy made ahead equals a smooth, aspect-ignoring scaling of the original.
    EXPECT_EQ(madeA, expectedA);
    EXPECT_EQ(Pictures::scaled(nameB, QSize(96, 72), 1.0).size(), QSize(96, 72));
    // The original's size stays known after preparing.
    EXPECT_EQ(Pictures::size(nameA), QSize(300, 200));
    EXPECT_TRUE(Pictures::held(nameA) == nullptr) << "only the copy is kept";
    EXPECT_TRUE(Pictures::held(nameB) == nullptr);
    // Asked again ahead at the same size: the copy already made stays.
    const qint64 made = madeA.cacheKey();
    Pictures::prepareScaled({nameA}, fourFifths, 1.0);
    EXPECT_EQ(Pictures::scaled(nameA, QSize(240, 160), 1.0).cacheKey(), made);
}

TEST(PicturesScaled, ASizeIsReadWithoutDecodingAndAMissingFileIsLookedForAgain) {
    TempFolders folders;
    const QString name = QStringLiteral("z5_06_vo.png");
    // No file yet gives an empty size, and the next call looks again.
    EXPECT_TRUE(Pictures::size(name).isEmpty());
    ASSERT_TRUE(halves(QSize(12, 55)).save(folders.resources() + QLatin1Char('/') + name));
    EXPECT_EQ(Pictures::size(name), QSize(12, 55));
    EXPECT_TRUE(Pictures::held(name) == nullptr);
    // The same size, from the header of each kind of file, as an image reader gives.
    for (const char* format : {"PNG", "BMP", "XPM"}) {
        const QString other = QStringLiteral("other.") + QString::fromLatin1(format).toLower();
        const QString path = folders.resources() + QLatin1Char('/') + other;
        // Each format's header must give the same 301 by 7 as QImageReader reads.
        ASSERT_TRUE(halves(QSize(301, 7)).save(path, format));
        EXPECT_EQ(Pictures::size(other), QImageReader(path).size()) << format;
        EXPECT_EQ(Pictures::size(other), QSize(301, 7)) << format;
    }
}

namespace {
// Every pixel different, and a width whose rows are padded in the file.
QImage noisy(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 7 + y, y * 13 + x * 3, (x ^ y) * 5));
    return img;
}
}  // namespace

TEST(Pictures, AFileIsReadAsItsNameSaysAndOtherwiseAsQImageReadsIt) {
    TempFolders folders;
    const QImage picture = noisy(9, 6);
    const QString png = folders.resources() + QStringLiteral("/a.png");
    // b.png holds BMP bytes and c.dat has no picture suffix; for each, readFile must match what
    // QImage(path) decodes.
    const QString bmpNamedPng = folders.resources() + QStringLiteral("/b.png");
    const QString unnamed = folders.resources() + QStringLiteral("/c.dat");
    ASSERT_TRUE(picture.save(png, "PNG"));
    ASSERT_TRUE(picture.save(bmpNamedPng, "BMP"));
    ASSERT_TRUE(picture.save(unnamed, "PNG"));
    for (const QString& path : {png, bmpNamedPng, unnamed})
        EXPECT_EQ(Pictures::readFile(path), QImage(path)) << qPrintable(path);
    EXPECT_FALSE(Pictures::readFile(png).isNull());
    EXPECT_TRUE(Pictures::readFile(folders.resources() + QStringLiteral("/missing.png")).isNull());

    QFile file(png);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(Pictures::readBytes(bytes, "png"), QImage(png));
    // A format hint that does not fit the bytes still yields the PNG picture.
    EXPECT_EQ(Pictures::readBytes(bytes, "bmp"), QImage(png)) << "bytes not of the format named";
}

// A missing or damaged file is no picture: every road to it gives a null
// picture or an empty size, a copy made ahead included, and is looked at
// again at the next use.
TEST(Pictures, AMissingOrDamagedFileIsNoPicture) {
    QByteArray png;
    {
        // Encodes a 40 by 30 picture to PNG bytes in memory, to be written whole or cut.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(noisy(40, 30).save(&buffer, "PNG"));
    }
    QByteArray bmp;
    {
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(noisy(40, 30).save(&buffer, "BMP"));
    }
    // Five cases: no file, plain text, a PNG cut after 30 bytes, a BMP cut after 40 bytes, and no
    // BMP file at all.
    const struct {
        const char* name;
        QByteArray bytes;  // null: no file
    } cases[] = {{"z5_03_filter.png", QByteArray()},
                 {"z5_03_filter.png", "not a picture"},
                 {"z5_03_filter.png", png.left(30)},  // cut inside its header
                 {"MoLCD.bmp", bmp.left(40)},
                 {"MoLCD.bmp", QByteArray()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.bytes.size()) + " bytes");
        // Clears what an earlier case left, so each case starts with nothing cached.
        StateReset::resetAll();
        TempFolders folders;
        const QString name = QString::fromLatin1(c.name);
        // A null array means no file; the text and the cut bytes are written as they are.
        if (!c.bytes.isNull()) folders.writeResource(name, c.bytes);
        // prefetch and prepareScaled run first, so a failure met ahead must not be kept for the
        // calls after.
        Pictures::prefetch({name});
        Pictures::prepareScaled(
            {name}, [](QSize pixels) { return pixels; }, 1.0);
        EXPECT_TRUE(Pictures::get(name).isNull());
        EXPECT_TRUE(Pictures::held(name) == nullptr);
        EXPECT_TRUE(Pictures::scaled(name, QSize(20, 15), 1.0).isNull());
        EXPECT_TRUE(Pictures::readFile(folders.resources() + QLatin1Char('/') + name).isNull());
        // Whole PNG bytes, even under the .bmp name, are found at the next get.
        folders.writeResource(name, png);
        EXPECT_EQ(Pictures::get(name).size(), QSize(40, 30)) << "looked at again";
    }
}

TEST(PicturesScaled, ASizeWithAShippedCopyIsThatCopyAndOtherSizesAreScaledAsBefore) {
    // The shipped copy's name puts the device-pixel size between the base name and a .bmp suffix.
    EXPECT_EQ(ResourceFiles::scaledCopyName(QStringLiteral("z5_01_osc.png"), QSize(404, 240)),
              QStringLiteral("z5_01_osc.404x240.bmp"));
    // Once through scaled alone and once with prepareScaled before it; both paths must choose the
    // shipped file.
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "made ahead" : "made at first use");
        StateReset::resetAll();
        TempFolders folders;
        const QString name = QStringLiteral("a.png");
        const QImage picture = halves(QSize(100, 50));
        QImage shipped(QSize(80, 40), QImage::Format_RGB32);
        shipped.fill(Qt::red);  // nothing that scaling the picture gives
        // One odd pixel in the corner, so only the shipped file itself can match.
        shipped.setPixel(79, 39, qRgb(1, 2, 3));
        ASSERT_TRUE(picture.save(folders.resources() + QStringLiteral("/a.png")));
        ASSERT_TRUE(shipped.save(folders.resources() + QStringLiteral("/a.80x40.bmp")));
        // The size function ignores the picture's own size and always asks for the given device
        // pixels.
        const auto copyAt = [&](QSize devicePixels, qreal dpr) {
            if (ahead)
                Pictures::prepareScaled(
                    {name}, [devicePixels](QSize) { return devicePixels; }, dpr);
            return Pictures::scaled(name, devicePixels, dpr);
        };

        const QImage copy = copyAt(QSize(80, 40), 1.0);
        EXPECT_EQ(copy, shipped);
        EXPECT_EQ(copy.devicePixelRatio(), 1.0);
        EXPECT_TRUE(Pictures::held(name) == nullptr) << "the picture itself is not decoded";
        // The copy is chosen by its device pixels, whatever the ratio.
        EXPECT_EQ(copyAt(QSize(80, 40), 2.0), shipped);
        EXPECT_EQ(copyAt(QSize(80, 40), 2.0).devicePixelRatio(), 2.0);

        const QImage other = copyAt(QSize(60, 30), 1.0);
        // With no file of that size the picture is scaled smoothly, aspect ignored.
        EXPECT_EQ(other, picture.scaled(QSize(60, 30), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}

TEST(PicturesScaled, AShippedCopyThatIsNoPictureOfItsSizeLeavesThePictureScaled) {
    // One row short of the 80 by 40 the file name will claim.
    QImage narrow(QSize(80, 39), QImage::Format_RGB32);
    narrow.fill(Qt::red);
    QByteArray otherSize;
    {
        QBuffer buffer(&otherSize);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(narrow.save(&buffer, "BMP"));
    }
    // Text, a header cut after 30 bytes, and a whole BMP of the wrong size: each is passed over.
    for (const QByteArray& bad : {QByteArray("not a picture"), otherSize.left(30), otherSize}) {
        StateReset::resetAll();
        TempFolders folders;
        const QImage picture = halves(QSize(100, 50));
        ASSERT_TRUE(picture.save(folders.resources() + QStringLiteral("/a.png")));
        folders.writeResource(QStringLiteral("a.80x40.bmp"), bad);
        // Each bad file leaves the usual smooth scaling of a.png.
        EXPECT_EQ(Pictures::scaled(QStringLiteral("a.png"), QSize(80, 40), 1.0),
                  picture.scaled(QSize(80, 40), Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
            << bad.size();
    }
}
