#include "editor/ui/FrameStandIns.h"

#include <QPainter>

namespace FrameStandIn {

void PRBK_cont::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), QColor(0x24, 0x24, 0x28));
    g.setPen(QColor(0x50, 0x50, 0x58));
    for (int x = 8; x < width(); x += 150)
        for (int y = 8; y + 30 < height(); y += 40) g.drawRect(x, y, 140, 30);
    if (dimmed) g.fillRect(rect(), QColor(0, 0, 0, 150));
}

}  // namespace FrameStandIn
