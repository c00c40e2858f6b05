/*
 * Paints library records as rows of the library list and builds the picture shown while dragging
 * them. drawRow chooses the view from the row height: 48 gives expanded, 20 gives names only, and
 * any other height gives names and category. The three f_ROW_BOX functions each fix one view and
 * pass it to draw. draw lays out the background, number and name, then the texts of that view
 * through RowPainter, and ends with the bottom line. All positions are fixed pixel offsets, except
 * that the right-hand marks of the expanded view are placed from the cell width.
 */
#include "library/ui/LibraryRows.h"

#include "library/Library_Class.h"
#include "model/ui/ProgramRows.h"
#include "model/ui/RowPainter.h"

namespace Library_ClassRows {
namespace {
using namespace ProgramRowInk;

// Expanded adds the category, the ARP and UNI marks and the tempo; NamesCategories adds only the
// category; NamesOnly adds nothing and uses the smaller background.
enum class View { Expanded, NamesCategories, NamesOnly };

QString labelOf(const Library_Class& lib, int category, int index) {
    const int c = lib.get_Cat(category, index);
    // A category byte the library has no slot for shows as "not assigned".
    return lib.Cat_Label[size_t(Library_Class::validCategory(c) ? c : 0)];
}

void draw(View view, Library_Class& lib, QPainter& g, bool selected, int category, int index, int width, int height) {
    // Painter state changed while drawing, such as bold, is restored before returning to the
    // caller.
    g.save();
    RowPainter r(g, QRect(0, 0, width, height), selected);
    const bool small = view == View::NamesOnly;
    // The text baseline is 13 in the 20-pixel rows and 15 in the others.
    const int line = small ? 13 : 15;
    r.background(small ? QStringLiteral("MoLCD_sm.bmp") : QStringLiteral("MoLCD.bmp"));
    r.bold(view == View::Expanded);
    // Row numbers start at 1, so index 0 shows "1".
    r.text(kNumber, 6, line, QString::number(index + 1));
    r.text(kName, 50, line, lib.get_Name(category, index));
    r.bold(false);
    if (view == View::Expanded) {
        r.text(kCategoryInk, 50, 30, labelOf(lib, category, index));
        // The marks sit at fixed distances from the right edge: in a 300-pixel cell, ARP is at
        // 182, UNI at 204 and the tempo at 226.
        if (lib.getPar_Arp(category, index)) r.text(kArpInk, width - 118, 42, QStringLiteral("ARP"));
        if (lib.getPar_Uni(category, index)) r.text(kUni, width - 96, 42, QStringLiteral("UNI"));
        r.text(kTempo, width - 74, 42, lib.get_BPM(category, index));
    } else if (view == View::NamesCategories) {
        r.text(kCategoryInk, 100, 28, labelOf(lib, category, index));
    }
    r.bottomLine();
    g.restore();
}

}  // namespace

void f_ROW_BOX_exp(Library_Class& lib, QPainter& g, bool selected, int category, int index, int width, int height) {
    draw(View::Expanded, lib, g, selected, category, index, width, height);
}
void f_ROW_BOX_ncat(Library_Class& lib, QPainter& g, bool selected, int category, int index, int width, int height) {
    draw(View::NamesCategories, lib, g, selected, category, index, width, height);
}
void f_ROW_BOX_nn(Library_Class& lib, QPainter& g, bool selected, int category, int index, int width, int height) {
    draw(View::NamesOnly, lib, g, selected, category, index, width, height);
}

void drawRow(Library_Class& lib, QPainter& g, bool selected, int category, int index, int width, int height) {
    // Example: a 32-pixel list falls to the last branch, as does any height other than 48 and 20.
    if (height == 48)
        f_ROW_BOX_exp(lib, g, selected, category, index, width, height);
    else if (height == 20)
        f_ROW_BOX_nn(lib, g, selected, category, index, width, height);
    else
        f_ROW_BOX_ncat(lib, g, selected, category, index, width, height);
}

QImage get_DragPicture(const Library_Class& lib, int firstRow, int width, int rowHeight) {
    // An empty drag buffer or a width below 1 gives a null QImage.
    if (lib.DRAG_COUNT < 1 || width < 1) return {};
    const QRN_program& first = *lib.DRAG[0];
    // A single program is drawn by the program row painter at the list's own row height.
    if (lib.DRAG_COUNT == 1) return QRN_programRows::Drag_Program(first, -1, -1, width, rowHeight);
    // Several programs always get a 48-pixel picture, whatever rowHeight is, and it is filled
    // black before painting.
    QImage picture(width, 48, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    QPainter g(&picture);
    RowPainter r(g, QRect(0, 0, width, 48), false);
    r.background(QStringLiteral("MoLCD.bmp"));
    const QRN_program& last = *lib.DRAG[size_t(lib.DRAG_COUNT - 1)];
    // The second line names the last program of the run by its own row number.
    r.text(kNumber, 6, 15, QString::number(firstRow + 1) + QLatin1Char(' ') + first.trimName());
    // Example: with firstRow 4 and 3 programs dragged, the lines read "5 name" and "... 7 name".
    r.text(kNumber, 6, 31,
           QStringLiteral("... ") + QString::number(firstRow + lib.DRAG_COUNT) + QLatin1Char(' ') + last.trimName());
    return picture;
}

}  // namespace Library_ClassRows
