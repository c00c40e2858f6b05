#include "splash/ui/Pictures.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {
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

    writePicture(folders, QStringLiteral("MoLCD.bmp"), QSize(10, 10), Qt::red);
    const QImage& again = Pictures::MoLCD();
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.size(), QSize(240, 62));
    QFile::remove(folders.resources() + QStringLiteral("/MoLCD.bmp"));
    EXPECT_EQ(Pictures::MoLCD().size(), QSize(240, 62));
}

TEST(Pictures, AMissingPictureIsLookedForAgain) {
    TempFolders folders;
    EXPECT_TRUE(Pictures::SendPh_up().isNull());
    EXPECT_TRUE(Pictures::SendPh_up().isNull());
    writePicture(folders, QStringLiteral("SendPh_up.png"), QSize(24, 15), Qt::green);
    EXPECT_EQ(Pictures::SendPh_up().size(), QSize(24, 15));
}

TEST(Pictures, AccessorsWhoseFileIsNamedOtherwise) {
    TempFolders folders;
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
    EXPECT_EQ(Pictures::MousePointer_Cross(), nullptr);
    EXPECT_EQ(Pictures::MousePointer_Cross(), nullptr);
}
