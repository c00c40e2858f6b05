#include "model/ui/ProgramRows.h"

#include "app/Declaration_Module.h"
#include "splash/ui/Pictures.h"

#include <QFont>
#include <QPainter>

namespace QRN_programRows {
namespace {

constexpr QRgb kSelectedBack = 0x0078D7;
constexpr QRgb kBottomLine = 0x8F8F8F;
constexpr QRgb kCategory = 0x8BB5E2;
constexpr QRgb kArp = 0xE18324;
// The LCD pictures are read from this width, whatever their own width.
constexpr int kLcdSourceWidth = 240;

struct Ink {
    int size;
    QRgb selected;
    QRgb plain;
};
constexpr Ink kNumber{12, 0xF0C646, 0xECB613};
constexpr Ink kName{12, 0xFFFFFE, 0xF4F4F4};
constexpr Ink kCategoryInk{11, kCategory, kCategory};
constexpr Ink kArpInk{10, kArp, kArp};
constexpr Ink kUni{10, 0xDDBFF9, 0xCA9AF5};
constexpr Ink kTempo{10, 0xC4ECFF, 0x51C7FF};

enum class View { Expanded, NamesCategories, NamesOnly };

class RowPainter {
public:
    RowPainter(QPainter& g, const QRect& row, bool selected) : g_(g), row_(row), selected_(selected) {
        QFont f(QStringLiteral("System"));
        f.setBold(false);
        g_.setFont(f);
    }

    int width() const { return row_.width(); }
    int height() const { return row_.height(); }

    void background(const QString& lcdPicture) {
        if (selected_) {
            g_.fillRect(QRect(row_.topLeft(), row_.size()), QColor(kSelectedBack));
            return;
        }
        const QImage& lcd = Pictures::get(lcdPicture);
        if (!lcd.isNull()) g_.drawImage(row_, lcd, QRect(0, 0, kLcdSourceWidth, height()));
    }

    void text(const Ink& ink, int x, int baseline, const QString& s) {
        QFont f = g_.font();
        f.setPixelSize(ink.size);
        g_.setFont(f);
        g_.setPen(QColor(selected_ ? ink.selected : ink.plain));
        g_.drawText(QPoint(row_.left() + x, row_.top() + baseline), s);
    }

    void bottomLine() {
        g_.setPen(QColor(kBottomLine));
        const int y = row_.top() + height() - 1;
        g_.drawLine(QPoint(row_.left(), y), QPoint(row_.left() + width() - 1, y));
    }

private:
    QPainter& g_;
    QRect row_;
    bool selected_;
};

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
