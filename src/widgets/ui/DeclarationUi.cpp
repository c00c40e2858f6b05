#include "widgets/ui/DeclarationUi.h"

#include "model/Declaration_Module.h"
#include "widgets/ui/Pictures.h"

#include <QPainter>
#include <QWidget>

namespace Declaration_Module {

void CenterWithSize(QWidget* window) {
    if (!window) return;
    const QSize avail = Seams::screen().availableSize();
    window->show();
    const int top = AssertSize((avail.height() - window->height()) / 2, 0, avail.height());
    const int left = AssertSize((avail.width() - window->width()) / 2, 0, avail.width());
    window->move(left, top);
}

void PaintBackground(QPainter& g, int width, int height) {
    const QImage& back = Pictures::ParGBack();
    if (back.isNull()) return;
    for (int y = 0; y <= height; y += 630)
        for (int x = 0; x <= width; x += 960) g.drawImage(x, y, back);
}

}  // namespace Declaration_Module
