#include "app/ui/PreferencesUi.h"

#include "base/Preferences_Module.h"

#include <QWidget>

namespace Preferences_Module {

void set_EditXposition(QWidget* window) {
    if (!window) return;
    const EditXPlacement p = set_EditXposition();
    QRect g = window->geometry();
    g.setWidth(p.width);
    if (p.left) g.moveLeft(*p.left);
    if (p.height) g.setHeight(*p.height);
    window->setGeometry(g);
}

}  // namespace Preferences_Module
