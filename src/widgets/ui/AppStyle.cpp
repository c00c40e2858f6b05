/*
 * Draws the toolbar extension arrow as a vector icon through its own icon engine and leaves every
 * other standard icon to the base proxy style. standardIcon takes the arrow colour from the
 * widget's palette, or from the standard palette when there is no widget, and extensionArrow wraps
 * a new engine in the QIcon it returns.
 */
#include "widgets/ui/AppStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

class ArrowEngine final : public QIconEngine {
public:
    ArrowEngine(bool vertical, QColor colour) : vertical_(vertical), colour_(colour) {}

    void paint(QPainter* g, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        // The arrow is drawn in an s-by-s square centred in rect, s being the shorter side.
        const double s = std::min(rect.width(), rect.height());
        g->save();
        g->setRenderHint(QPainter::Antialiasing);
        QColor colour = colour_;
        // A disabled icon keeps its colour at 40% opacity.
        if (mode == QIcon::Disabled) colour.setAlphaF(0.4f);
        // The stroke is a tenth of the square's side, e.g. 2 pixels at s 20.
        g->setPen(QPen(colour, s / 10.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g->setBrush(Qt::NoBrush);
        g->translate(rect.x() + (rect.width() - s) / 2, rect.y() + (rect.height() - s) / 2);
        // Swapping x and y mirrors the right-pointing chevrons across the diagonal; combining
        // keeps the centring translation above.
        if (vertical_) g->setTransform(QTransform(0, 1, 1, 0, 0, 0), true);  // across the diagonal: pointing down
        QPainterPath chevrons;
        // Two chevrons start at 28% and 52% of the side and reach 18% further right, spanning 30%
        // to 70% down; at s 20 the first runs from x 5.6 to 9.2.
        for (const double at : {0.28, 0.52}) {
            chevrons.moveTo(at * s, 0.3 * s);
            chevrons.lineTo((at + 0.18) * s, 0.5 * s);
            chevrons.lineTo(at * s, 0.7 * s);
        }
        g->drawPath(chevrons);
        g->restore();
    }
    // Qt's own leaves the pixmap's pixels as they come: cleared here.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter g(&picture);
        paint(&g, QRect(QPoint(0, 0), size), mode, state);
        return picture;
    }
    // QIcon asks for a clone when it needs its own engine; the copy keeps direction and colour.
    QIconEngine* clone() const override { return new ArrowEngine(vertical_, colour_); }

private:
    bool vertical_;
    QColor colour_;
};

}  // namespace

QIcon AppStyle::extensionArrow(bool vertical, QColor colour) { return QIcon(new ArrowEngine(vertical, colour)); }

QIcon AppStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const {
    if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton) {
        const QPalette palette = widget ? widget->palette() : standardPalette();
        return extensionArrow(which == SP_ToolBarVerticalExtensionButton, palette.color(QPalette::ButtonText));
    }
    return QProxyStyle::standardIcon(which, option, widget);
}
