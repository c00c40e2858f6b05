/*
 * Fills the painter's whole window with the model's bank background colour.
 */
#include "editor/Group_Module.h"

#include "model/Declaration_Module.h"

#include <QPainter>

namespace Group_Module {

void paint_PRX_back(QPainter& g) {
    const QColor back = QColor::fromRgb(ModelSelect::back_bank_color);
    g.setPen(back);
    g.fillRect(g.window(), back);
}

}  // namespace Group_Module
