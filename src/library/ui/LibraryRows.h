#pragma once
// Library records drawn as rows of the library list, in the list's three
// views: expanded (48 pixels), names and category (32), names only (20).
// Texts are read from the store at every paint; reading a name blanks the
// control bytes of the stored record, as every name read does.

#include <QImage>

class Library_Class;
class QPainter;

namespace Library_ClassRows {

// Each draws the whole cell (0, 0, width, height) of g: ground, texts, separator.
void f_ROW_BOX_exp(Library_Class& lib, QPainter& g, bool selected, int category, int index, int width, int height);
void f_ROW_BOX_ncat(Library_Class& lib, QPainter& g, bool selected, int category, int index, int width, int height);
void f_ROW_BOX_nn(Library_Class& lib, QPainter& g, bool selected, int category, int index, int width, int height);
// The row painter a list with rows of this height uses.
void drawRow(Library_Class& lib, QPainter& g, bool selected, int category, int index, int width, int height);

// The picture of the drag buffer: one program's own row, or a 48-pixel
// picture naming the first and the last program. A null picture when the
// buffer is empty.
QImage get_DragPicture(const Library_Class& lib, int firstRow, int width, int rowHeight);

}  // namespace Library_ClassRows
