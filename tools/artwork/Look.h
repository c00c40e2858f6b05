#pragma once
// The common look of every picture: a dark hardware front panel with light
// labels, coloured LEDs and shaded knobs with a pointer.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <cstdint>

namespace Look {

inline const QColor kPanelTop{0x2b, 0x2e, 0x34};
inline const QColor kPanelBottom{0x18, 0x1a, 0x1e};
inline const QColor kGroove{0x0c, 0x0d, 0x10};
inline const QColor kEdgeLight{0x4a, 0x4f, 0x58};
inline const QColor kLabel{0xd9, 0xdd, 0xe6};
inline const QColor kLabelDim{0x8a, 0x90, 0x9c};
inline const QColor kAccent{0x4f, 0xa3, 0xe0};
inline const QColor kLedRed{0xff, 0x3b, 0x30};
inline const QColor kLedGreen{0x3d, 0xdc, 0x84};
inline const QColor kLedAmber{0xff, 0xb0, 0x20};
inline const QColor kLedBlue{0x42, 0xa5, 0xf5};
inline const QColor kLcdTop{0x12, 0x2a, 0x3a};
inline const QColor kLcdBottom{0x08, 0x16, 0x20};

// A fixed-seed generator for textures, so every build draws the same pixels.
class Grain {
public:
    explicit Grain(uint32_t seed) : s_(seed ? seed : 1u) {}
    int next(int range) {  // -range..range
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return int(s_ % uint32_t(2 * range + 1)) - range;
    }

private:
    uint32_t s_;
};

QImage newImage(int w, int h, bool alpha = true);
QFont font(qreal pixelSize, bool bold = false);

// Brushed dark metal: a vertical gradient with fine horizontal grain.
QImage brushedMetal(int w, int h, uint32_t seed, QColor top = kPanelTop, QColor bottom = kPanelBottom);
void bevel(QPainter& p, const QRectF& r, bool raised, qreal radius = 3);
void screw(QPainter& p, QPointF c, qreal r);
void engrave(QPainter& p, const QRectF& r, const QString& text, qreal px, Qt::Alignment align, QColor c = kLabelDim);
void led(QPainter& p, const QRectF& r, QColor c, bool lit, bool round = true);
void lcd(QPainter& p, const QRectF& r, qreal radius = 3);
// A knob turned to frac 0..1 (0 = the lowest value, at seven o'clock).
void knob(QPainter& p, QPointF c, qreal r, double frac);
// The scale drawn on the panel around a knob: ticks on a dark band, open
// below the knob.
void knobScale(QPainter& p, QPointF c, qreal inner, qreal outer, int ticks);

}  // namespace Look
