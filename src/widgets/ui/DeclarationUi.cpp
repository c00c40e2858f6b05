/*
 * Centres a window on the screen's available area before showing it, and tiles the background
 * picture over a painted area.
 */
#include "widgets/ui/DeclarationUi.h"

#include "model/Declaration_Module.h"
#include "widgets/ui/Pictures.h"
#include "widgets/ui/WindowPlace.h"

#include <QPainter>
#include <QWidget>

namespace DeclarationUi {

void CenterWithSize(QWidget* window) {
    if (!window) return;
    const QRect area = Seams::screen().availableGeometry();
    // The offset is the half of the free space on each axis, passed through AssertSize with 0 and
    // the area's size as bounds.
    const int top = Declaration_Module::AssertSize((area.height() - window->height()) / 2, 0, area.height());
    const int left = Declaration_Module::AssertSize((area.width() - window->width()) / 2, 0, area.width());
    // Placed before it shows, so that it never flashes up elsewhere first.
    window->move(area.left() + left, area.top() + top);
    window->show();
    WindowPlace::keepOnScreen(window);
}

void PaintBackground(QPainter& g, int width, int height) {
    const QImage& back = Pictures::ParGBack();
    // With no background picture nothing is painted.
    if (back.isNull()) return;
    // Tiles start at 0 and repeat while their origin is at most the size, so a height of 630
    // paints two rows.
    for (int y = 0; y <= height; y += 630)
        for (int x = 0; x <= width; x += 960) g.drawImage(x, y, back);
}

}  // namespace DeclarationUi
