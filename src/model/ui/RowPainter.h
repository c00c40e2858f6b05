#pragma once
// The pieces every program row is painted with: the inks of its texts, the
// LCD ground or the selection fill, and the separator on its bottom pixel row.
// Bank rows and library rows share them, so both look alike.

#include "widgets/ui/Pictures.h"

#include <QFont>
#include <QPainter>

namespace ProgramRowInk {

inline constexpr QRgb kSelectedBack = 0x0078D7;
inline constexpr QRgb kBottomLine = 0x8F8F8F;
inline constexpr QRgb kCategory = 0x8BB5E2;
inline constexpr QRgb kArp = 0xE18324;
// The LCD pictures are read from this width, whatever their own width.
inline constexpr int kLcdSourceWidth = 240;

struct Ink {
    int size;
    QRgb selected;
    QRgb plain;
};
inline constexpr Ink kNumber{12, 0xF0C646, 0xECB613};
inline constexpr Ink kName{12, 0xFFFFFE, 0xF4F4F4};
inline constexpr Ink kCategoryInk{11, kCategory, kCategory};
inline constexpr Ink kArpInk{10, kArp, kArp};
inline constexpr Ink kUni{10, 0xDDBFF9, 0xCA9AF5};
inline constexpr Ink kTempo{10, 0xC4ECFF, 0x51C7FF};

class RowPainter {
public:
    // The font every row starts from, before the device fills in the rest.
    static QFont baseFont() { return QFont(QStringLiteral("System")); }

    // base: baseFont(), or baseFont() as g has resolved it already (see
    // RowCache).
    RowPainter(QPainter& g, const QRect& row, bool selected, const QFont& base = baseFont())
        : g_(g), row_(row), selected_(selected) {
        QFont f(base);
        f.setBold(false);
        g_.setFont(f);
    }

    // Whether background() with that picture covers every pixel of a row
    // this high with opaque colour, so that nothing under the row shows through.
    static bool groundIsOpaque(const QImage& lcd, bool selected, int height) {
        if (selected) return true;
        return !lcd.isNull() && !lcd.hasAlphaChannel() && lcd.width() >= kLcdSourceWidth && lcd.height() >= height;
    }

    // Bold or not for the texts that follow.
    void bold(bool on) {
        QFont f = g_.font();
        f.setBold(on);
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

}  // namespace ProgramRowInk
