#pragma once
// A program drawn as one row of a program list, in the style of the
// instrument's display, in one of three views: expanded (48 pixels: number,
// name, category and the ARP, UNI and tempo marks), names and categories
// (32), names only (20). Every program list paints through these, so a
// program looks the same wherever it is listed. None of them changes the
// program. A negative bank leaves the number out.

#include "model/QRN_program.h"

#include <QImage>
#include <QRect>

class QPainter;

namespace QRN_programRows {

// Each paints the row into `row` of g (a list cell, or a whole picture);
// positions inside are taken from the row's top-left corner. margin keeps the
// marks off the right edge.
void ROW_DRAW_exp(const QRN_program& program, bool selected, int bank, int prog, QPainter& g, const QRect& row,
                  int margin);
void ROW_DRAW_ncat(const QRN_program& program, bool selected, int bank, int prog, QPainter& g, const QRect& row);
void ROW_DRAW_nn(const QRN_program& program, bool selected, int bank, int prog, QPainter& g, const QRect& row);

// The painter that a list with rows of row.height() uses: 48 expanded (margin
// 24), 20 names only, any other height names and categories.
void drawListRow(const QRN_program& program, bool selected, int bank, int prog, QPainter& g, const QRect& row);

// The program's row as a picture, not selected: names only at height 20,
// names and categories at 32, expanded with margin 0 at any other height.
QImage Drag_Program(const QRN_program& program, int bank, int prog, int width, int height);

}  // namespace QRN_programRows
