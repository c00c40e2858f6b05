#include "model/ui/ProgramRows.h"
#include "model/QRN_program.h"
#include "support/RowPictures.h"
#include "widgets/ui/Pictures.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

#include <thread>

using namespace QRN_programRows;

namespace {
QRN_program program(bool arp, bool unison, int tempo) {
    QRN_program p;
    p.SetData(QByteArray(QRN_program::BlockSize, '\0'));
    p.SetNameA(QStringLiteral("Warm Pad"));
    p.setByte(218, arp ? 1 : 0);
    p.setByte(35, unison ? 1 : 0);
    p.setByte(173, tempo);
    return p;
}

QImage row(const QRN_program& p, bool selected, int width, int height, int margin, int bank = 0) {
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    QPainter g(&img);
    const QRect r(0, 0, width, height);
    if (height == 48)
        ROW_DRAW_exp(p, selected, bank, 3, g, r, margin);
    else if (height == 20)
        ROW_DRAW_nn(p, selected, bank, 3, g, r);
    else
        ROW_DRAW_ncat(p, selected, bank, 3, g, r);
    return img;
}

}  // namespace

TEST(ProgramRows, MarksSitAtTheRightEdgeOnlyWhenOn) {
    // 300 wide, margin 24: ARP from x 182, UNI from 204, tempo from 226.
    const QRect arpArea(182, 30, 22, 14), uniArea(204, 30, 22, 14), tempoArea(226, 30, 60, 14);
    const QImage off = row(program(false, false, 120), true, 300, 48, 24);
    EXPECT_EQ(inkPixels(off, arpArea, 0xE18324), 0);
    EXPECT_EQ(inkPixels(off, uniArea, 0xDDBFF9), 0);
    EXPECT_GT(inkPixels(off, tempoArea, 0xC4ECFF), 0) << "the tempo is always drawn";

    const QImage on = row(program(true, true, 120), true, 300, 48, 24);
    EXPECT_GT(inkPixels(on, arpArea, 0xE18324), 0);
    EXPECT_GT(inkPixels(on, uniArea, 0xDDBFF9), 0);
}

TEST(ProgramRows, SelectedRowIsFilledAndClosedByItsBottomLine) {
    TempFolders folders;
    writeLcdPictures(folders, 0x204020);
    const QRN_program p = program(false, true, 90);
    const QImage sel = row(p, true, 300, 48, 24);
    EXPECT_EQ(sel.pixel(2, 2) & 0xFFFFFF, 0x0078D7u);
    EXPECT_EQ(sel.pixel(150, 47) & 0xFFFFFF, 0x8F8F8Fu);

    const QImage plain = row(p, false, 300, 48, 24);
    EXPECT_EQ(plain.pixel(2, 2) & 0xFFFFFF, 0x204020u) << "the LCD picture, stretched from its first 240 columns";
    EXPECT_EQ(plain.pixel(299, 2) & 0xFFFFFF, 0x204020u);
    EXPECT_EQ(plain.pixel(150, 47) & 0xFFFFFF, 0x8F8F8Fu);
    // UNI keeps a colour of its own per state.
    EXPECT_GT(inkPixels(plain, QRect(204, 30, 22, 14), 0xCA9AF5), 0);
    EXPECT_GT(inkPixels(sel, QRect(204, 30, 22, 14), 0xDDBFF9), 0);
}

TEST(ProgramRows, NumberIsLeftOutForANegativeBank) {
    const QRN_program p = program(false, false, 120);
    const QRect numberArea(0, 0, 48, 20);
    EXPECT_GT(inkPixels(row(p, true, 300, 32, 0, 0), numberArea, 0xF0C646), 0);
    EXPECT_EQ(inkPixels(row(p, true, 300, 32, 0, -1), numberArea, 0xF0C646), 0);
    EXPECT_GT(inkPixels(row(p, true, 300, 32, 0, -1), QRect(50, 0, 100, 20), 0xFFFFFE), 0) << "the name stays put";
}

TEST(ProgramRows, NamesOnlyRowHasItsLineAt19AndNoCategory) {
    // On a black LCD, so that no blend of the name's white with the selection
    // blue passes for the category's colour.
    TempFolders folders;
    writeLcdPictures(folders, 0x000000);
    const QImage img = row(program(false, false, 120), false, 200, 20, 0);
    EXPECT_EQ(img.pixel(10, 19) & 0xFFFFFF, 0x8F8F8Fu);
    EXPECT_EQ(inkPixels(img, img.rect(), 0x8BB5E2), 0);
    const QImage cat = row(program(false, false, 120), false, 300, 32, 0);
    EXPECT_GT(inkPixels(cat, QRect(100, 18, 200, 12), 0x8BB5E2), 0);
}

TEST(ProgramRows, DragPictureChoosesItsViewByHeight) {
    const QRN_program p = program(true, false, 120);
    const QImage small = Drag_Program(p, 0, 0, 200, 20);
    EXPECT_EQ(small.size(), QSize(200, 20));
    EXPECT_EQ(small.pixel(10, 19) & 0xFFFFFF, 0x8F8F8Fu);

    // Any other height is the expanded view with margin 0: the marks sit 24
    // pixels further right than in a list.
    const QImage big = Drag_Program(p, 0, 0, 300, 48);
    EXPECT_GT(inkPixels(big, QRect(206, 30, 22, 14), 0xE18324), 0);
    EXPECT_EQ(inkPixels(big, QRect(182, 30, 22, 14), 0xE18324), 0);
}

TEST(ProgramRows, PaintingLeavesABadCategoryByteAlone) {
    QRN_program p = program(false, false, 120);
    p.setByte(215, 200);
    QImage img(300, 48, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&img);
    ROW_DRAW_exp(p, false, 0, 0, g, img.rect(), 24);
    EXPECT_EQ(p.byteAt(215), 200);
}

namespace {
// The row as painted twice into a picture of this ratio: the second paint
// comes from the kept picture where one is kept.
QImage rowAt(const QRN_program& p, bool selected, int height, qreal ratio) {
    QImage img(QSize(300, height) * ratio, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(ratio);
    for (int pass = 0; pass < 2; ++pass) {
        img.fill(Qt::black);
        QPainter g(&img);
        // Rows sit at whole-pixel offsets inside their lists.
        g.translate(0, 5);
        drawListRow(p, selected, 2, 3, g, QRect(0, 0, 300, height));
    }
    return img;
}

// Off the GUI thread rows are always painted directly.
QImage rowPaintedDirectly(const QRN_program& p, bool selected, int height, qreal ratio) {
    QImage img;
    std::thread worker([&] { img = rowAt(p, selected, height, ratio); });
    worker.join();
    return img;
}
}  // namespace

TEST(ProgramRows, RepaintedRowsAreThePixelsOfADirectPaint) {
    // Only rows on an opaque ground are kept.
    TempFolders folders;
    writeLcdPictures(folders, 0x305070);
    ASSERT_FALSE(Pictures::MoLCD().isNull());
    QRN_program p = program(true, true, 120);
    for (const int height : {48, 32, 20})
        for (const bool selected : {false, true})
            for (const qreal ratio : {1.0, 2.0}) {
                SCOPED_TRACE(testing::Message() << height << (selected ? " selected x" : " plain x") << ratio);
                EXPECT_EQ(rowAt(p, selected, height, ratio), rowPaintedDirectly(p, selected, height, ratio));
            }
    // A renamed program shows its new name, never the picture of the old one.
    p.SetNameA(QStringLiteral("Cold Lead"));
    const QImage renamed = rowAt(p, false, 48, 1.0);
    EXPECT_EQ(renamed, rowPaintedDirectly(p, false, 48, 1.0));
    EXPECT_NE(renamed, rowAt(program(true, true, 120), false, 48, 1.0));
}

namespace {
// A row only partly painted on its first paint, then painted whole.
enum class Cut { PainterClip, OffTheImage, RegionBeingRepainted };

QImage rowAfterACut(const QRN_program& p, int height, qreal ratio, Cut cut) {
    QImage img(QSize(300, height) * ratio, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(ratio);
    for (int pass = 0; pass < 2; ++pass) {
        img.fill(Qt::black);
        const bool cutNow = pass == 0;
        const QRegion left(0, 0, int(150 * ratio), int(height * ratio));
        // The window system's clip is set on the engine before painting.
        img.paintEngine()->setSystemClip(cutNow && cut == Cut::RegionBeingRepainted ? left : QRegion());
        QPainter g(&img);
        if (cutNow && cut == Cut::PainterClip) g.setClipRect(QRect(0, 0, 300, height / 2));
        g.translate(0, cutNow && cut == Cut::OffTheImage ? height / 2 : 0);
        drawListRow(p, false, 2, 3, g, QRect(0, 0, 300, height));
    }
    img.paintEngine()->setSystemClip(QRegion());
    return img;
}

QImage rowAfterACutPaintedDirectly(const QRN_program& p, int height, qreal ratio) {
    QImage img;
    std::thread worker([&] {
        img = QImage(QSize(300, height) * ratio, QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(ratio);
        img.fill(Qt::black);
        QPainter g(&img);
        drawListRow(p, false, 2, 3, g, QRect(0, 0, 300, height));
    });
    worker.join();
    return img;
}
}  // namespace

TEST(ProgramRows, ARowPartlyPaintedIsNotKeptAsItsPicture) {
    TempFolders folders;
    writeLcdPictures(folders, 0x305070);
    int n = 0;
    for (const Cut cut : {Cut::PainterClip, Cut::OffTheImage, Cut::RegionBeingRepainted})
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << "cut " << int(cut) << " x" << ratio);
            // A row not painted before.
            QRN_program p = program(true, true, 120);
            p.SetNameA(QStringLiteral("Cut %1").arg(n++));
            EXPECT_EQ(rowAfterACut(p, 48, ratio, cut), rowAfterACutPaintedDirectly(p, 48, ratio));
        }
}

namespace {
// Rows in a list that sits inside a window, the first and the last only
// partly in view.
class RowList : public QWidget {
public:
    using QWidget::QWidget;
    std::vector<QRN_program> programs;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        paintRows(g, width(), programs);
    }

public:
    static void paintRows(QPainter& g, int width, const std::vector<QRN_program>& programs) {
        for (size_t i = 0; i < programs.size(); ++i)
            drawListRow(programs[i], i == 2, 2, int(i), g, QRect(0, int(i) * 48 - 20, width, 48));
    }
};
}  // namespace

TEST(ProgramRows, RowsOfAListInAWindowRepaintAsTheyWerePainted) {
    TempFolders folders;
    writeLcdPictures(folders, 0x305070);
    QWidget window;
    window.resize(400, 300);
    RowList list(&window);
    for (int i = 0; i < 5; ++i) {
        list.programs.push_back(program(i & 1, true, 100 + i));
        list.programs.back().SetNameA(QStringLiteral("Listed %1").arg(i));
    }
    const QRect at(17, 23, 300, 5 * 48 - 44);
    list.setGeometry(at);

    QImage direct;
    std::thread worker([&] {
        direct = QImage(at.size(), QImage::Format_ARGB32_Premultiplied);
        direct.fill(Qt::black);
        QPainter g(&direct);
        RowList::paintRows(g, at.width(), list.programs);
    });
    worker.join();

    QImage shown(window.size(), QImage::Format_ARGB32_Premultiplied);
    // First only the left half of the window is repainted, then all of it,
    // twice.
    window.render(&shown, QPoint(), QRegion(0, 0, 150, 300));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        shown.fill(Qt::black);
        window.render(&shown);
        EXPECT_EQ(shown.copy(at), direct);
    }
}
