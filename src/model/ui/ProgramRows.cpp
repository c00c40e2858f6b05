#include "model/ui/ProgramRows.h"

#include "model/Declaration_Module.h"
#include "model/ui/RowPainter.h"

#include <QFont>
#include <QPainter>

namespace QRN_programRows {
namespace {
using namespace ProgramRowInk;

enum class View { Expanded, NamesCategories, NamesOnly };

void drawRow(View view, const QRN_program& program, bool selected, int bank, int prog, QPainter& g, const QRect& row,
             int margin) {
    g.save();
    RowPainter r(g, row, selected);
    const bool small = view == View::NamesOnly;
    const int line = small ? 13 : 15;
    r.background(small ? QStringLiteral("MoLCD_sm.bmp") : QStringLiteral("MoLCD.bmp"));
    if (bank >= 0) r.text(kNumber, 6, line, Declaration_Module::FormatPrg(bank, prog));
    r.text(kName, 50, line, program.Name());
    if (view != View::NamesOnly) {
        // Reading the category repairs a bad byte; a row never changes the
        // program, so the repair happens on a copy.
        QRN_program probe = program;
        if (view == View::Expanded)
            r.text(kCategoryInk, 50, 30, probe.Category());
        else
            r.text(kCategoryInk, 100, 28, probe.Category());
    }
    if (view == View::Expanded) {
        const int w = r.width();
        if (program.Arp_ON()) r.text(kArpInk, w - 94 - margin, 42, QStringLiteral("ARP"));
        if (program.is_Unison()) r.text(kUni, w - 72 - margin, 42, QStringLiteral("UNI"));
        r.text(kTempo, w - 50 - margin, 42, program.is_BPM());
    }
    r.bottomLine();
    g.restore();
}

}  // namespace

void ROW_DRAW_exp(const QRN_program& program, bool selected, int bank, int prog, QPainter& g, const QRect& row,
                  int margin) {
    drawRow(View::Expanded, program, selected, bank, prog, g, row, margin);
}

void ROW_DRAW_ncat(const QRN_program& program, bool selected, int bank, int prog, QPainter& g, const QRect& row) {
    drawRow(View::NamesCategories, program, selected, bank, prog, g, row, 0);
}

void ROW_DRAW_nn(const QRN_program& program, bool selected, int bank, int prog, QPainter& g, const QRect& row) {
    drawRow(View::NamesOnly, program, selected, bank, prog, g, row, 0);
}

void drawListRow(const QRN_program& program, bool selected, int bank, int prog, QPainter& g, const QRect& row) {
    if (row.height() == 48)
        ROW_DRAW_exp(program, selected, bank, prog, g, row, 24);
    else if (row.height() == 20)
        ROW_DRAW_nn(program, selected, bank, prog, g, row);
    else
        ROW_DRAW_ncat(program, selected, bank, prog, g, row);
}

QImage Drag_Program(const QRN_program& program, int bank, int prog, int width, int height) {
    QImage picture(qMax(1, width), qMax(1, height), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter g(&picture);
    const QRect row(0, 0, width, height);
    if (height == 20)
        ROW_DRAW_nn(program, false, bank, prog, g, row);
    else if (height == 32)
        ROW_DRAW_ncat(program, false, bank, prog, g, row);
    else
        ROW_DRAW_exp(program, false, bank, prog, g, row, 0);
    return picture;
}

}  // namespace QRN_programRows
