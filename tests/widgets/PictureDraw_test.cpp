#include "widgets/ui/AppStyle.h"
#include "widgets/ui/PictureDraw_Module.h"

#include <gtest/gtest.h>
#include <QPainter>

namespace {

QImage canvas() {
    QImage image(40, 301, QImage::Format_RGB32);
    image.fill(QColor(30, 160, 90));
    return image;
}

QImage gradient() {
    QImage picture(7, 333, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 30, (y * 7) % 256, (y / 3) % 256));
    return picture;
}

}  // namespace

// A translucent fill and a smoothly scaled picture drawn band by band give
// the very pixels of one drawing, whatever rows the area starts and ends at.
TEST(PictureDraw, DrawingInRowBandsGivesThePixelsOfOneDrawing) {
    const QImage picture = gradient();
    const QColor veil(0, 0, 0, 128);
    for (const QRect area : {QRect(0, 0, 40, 301), QRect(3, 17, 30, 250), QRect(0, 5, 40, 64), QRect(0, 0, 40, 1)}) {
        const auto drawn = [&](bool banded) {
            QImage image = canvas();
            QPainter g(&image);
            g.setRenderHint(QPainter::SmoothPixmapTransform);
            const auto draw = [&] {
                g.fillRect(area, veil);
                g.drawImage(QRect(area.left(), area.top(), 7, area.height()), picture, picture.rect());
            };
            if (banded)
                PictureDraw_Module::inRowBands(g, area, draw);
            else
                draw();
            return image;
        };
        EXPECT_EQ(drawn(true), drawn(false)) << area.top() << "+" << area.height();
    }
}

// The menu bar's overflow arrow is drawn by our own code, at the size shown
// and in the colour asked, pointing right or down.
TEST(AppStyle, TheOverflowArrowIsDrawnHereAtTheSizeShown) {
    AppStyle style;
    const QIcon arrow = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    for (const int side : {16, 32}) {
        const QImage image = arrow.pixmap(QSize(side, side)).toImage();
        ASSERT_EQ(image.size(), QSize(side, side));
        int inked = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) inked += qAlpha(image.pixel(x, y)) > 128;
        EXPECT_GT(inked, side * side / 40) << side;
        EXPECT_LT(inked, side * side / 3) << side;
    }
    // Red where it is inked; the right-pointing arrow's ink turned across
    // the diagonal is the downward one's.
    const QImage right = AppStyle::extensionArrow(false, Qt::red).pixmap(QSize(32, 32)).toImage();
    const QImage down = AppStyle::extensionArrow(true, Qt::red).pixmap(QSize(32, 32)).toImage();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb p = right.pixel(x, y);
            if (qAlpha(p) == 255) {
                EXPECT_EQ(p, qRgb(255, 0, 0)) << x << "," << y;
            }
            EXPECT_NEAR(qAlpha(p), qAlpha(down.pixel(y, x)), 2) << x << "," << y;
        }
}
