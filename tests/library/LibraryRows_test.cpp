// Library rows: the three views, their inks and marks, and the drag picture.
#include "LibraryFixture.h"

#include "library/ui/LibraryRows.h"
#include "support/RowPictures.h"

#include <gtest/gtest.h>
#include <QPainter>

using namespace Library_ClassRows;

namespace {
// The image is filled black first, so the ink counts see only what drawRow paints. The index picks
// the record, and the height picks the view the tests below check: 48 for expanded, 32 and 20 for
// the smaller views.
QImage paint(Library_Class& lib, bool selected, int index, int width, int height) {
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    QPainter g(&img);
    drawRow(lib, g, selected, 2, index, width, height);
    return img;
}

// One record in category 2 named Warm Pad, with the ARP and UNI flags set as asked and a tempo
// byte of 120.
Library_Class libraryWith(bool arp, bool unison) {
    Library_Class lib;
    QByteArray b = libBlock("Warm Pad", 2);
    b[Library_Class::ArpOffset] = arp ? 1 : 0;
    b[Library_Class::UniOffset] = unison ? 1 : 0;
    b[Library_Class::BpmOffset] = char(120);
    lib.AddItem(b, 2);
    return lib;
}
}  // namespace

TEST(LibraryRows, ExpandedRowInksAndMarks) {
    TempFolders folders;
    writeLcdPictures(folders, 0x000000);
    Library_Class lib = libraryWith(true, false);
    const QImage plain = paint(lib, false, 0, 300, 48);
    // Each region is probed for pixels of one ink: the number, the name, the category label, the
    // ARP and UNI marks and the tempo.
    EXPECT_GT(inkPixels(plain, QRect(0, 2, 45, 15), 0xECB613), 0) << "the number";
    EXPECT_GT(inkPixels(plain, QRect(50, 2, 120, 15), 0xF4F4F4), 0) << "the name";
    EXPECT_GT(inkPixels(plain, QRect(50, 19, 120, 13), 0x8BB5E2), 0) << "the category label";
    EXPECT_GT(inkPixels(plain, QRect(182, 30, 22, 14), 0xE18324), 0) << "ARP";
    EXPECT_EQ(inkPixels(plain, QRect(204, 30, 22, 14), 0xCA9AF5), 0) << "no UNI";
    EXPECT_GT(inkPixels(plain, QRect(226, 30, 70, 14), 0x51C7FF), 0) << "the tempo";
    // The last pixel row of a 48-high row is the separator, and it has the same grey whether or
    // not the row is selected.
    EXPECT_EQ(plain.pixel(150, 47) & 0xFFFFFF, 0x8F8F8Fu);

    Library_Class uni = libraryWith(false, true);
    const QImage sel = paint(uni, true, 0, 300, 48);
    // A selected row paints a background at (2, 2), and its UNI mark and tempo switch to lighter
    // inks than in a plain row.
    EXPECT_EQ(sel.pixel(2, 2) & 0xFFFFFF, 0x0078D7u);
    EXPECT_GT(inkPixels(sel, QRect(204, 30, 22, 14), 0xDDBFF9), 0);
    EXPECT_GT(inkPixels(sel, QRect(226, 30, 70, 14), 0xC4ECFF), 0);
    EXPECT_EQ(sel.pixel(150, 47) & 0xFFFFFF, 0x8F8F8Fu);
}

TEST(LibraryRows, SmallerViewsAndRowsOutsideTheCategory) {
    TempFolders folders;
    writeLcdPictures(folders, 0x000000);
    Library_Class lib = libraryWith(false, false);
    const QImage ncat = paint(lib, false, 0, 300, 32);
    // At height 32 the category label moves right of the name and no tempo is drawn.
    EXPECT_GT(inkPixels(ncat, QRect(100, 18, 150, 12), 0x8BB5E2), 0);
    EXPECT_EQ(inkPixels(ncat, QRect(0, 0, 300, 31), 0x51C7FF), 0) << "no tempo";
    // At height 20 the separator sits on row 19 and no category label is drawn at all.
    const QImage nn = paint(lib, false, 0, 200, 20);
    EXPECT_EQ(nn.pixel(10, 19) & 0xFFFFFF, 0x8F8F8Fu);
    EXPECT_EQ(inkPixels(nn, nn.rect(), 0x8BB5E2), 0);
    // A stale row: its number, the label of category 0, no marks.
    const QImage stale = paint(lib, false, 5, 300, 48);
    EXPECT_GT(inkPixels(stale, QRect(0, 2, 45, 15), 0xECB613), 0);
    EXPECT_EQ(inkPixels(stale, QRect(182, 30, 110, 14), 0x51C7FF), 0);
}

TEST(LibraryRows, DragPicture) {
    Library_Class lib;
    // With nothing dragged, the picture is a null image.
    EXPECT_TRUE(get_DragPicture(lib, 0, 300, 48).isNull()) << "an empty buffer has no picture";
    const QRN_program a = libProgram("First", 1), b = libProgram("Last", 1);
    lib.drag_Add_Program(a, true);
    // One entry gives a picture of exactly the requested size.
    EXPECT_EQ(get_DragPicture(lib, 0, 300, 32).size(), QSize(300, 32));
    lib.drag_Add_Programs({&b, &b}, false);
    // Three entries at a height of 20 give a 48-high picture, with the second line's number ink
    // between y 20 and 34.
    const QImage many = get_DragPicture(lib, 4, 300, 20);
    EXPECT_EQ(many.size(), QSize(300, 48));
    EXPECT_GT(inkPixels(many, QRect(0, 20, 300, 14), 0xECB613), 0) << "the second line";
}
