/*
 * Applies the saved edit-window placement: width always, and left, top and height only where the
 * stored placement has them; a null window is ignored.
 */
#include "app/ui/PreferencesUi.h"

#include "base/Preferences_Module.h"

#include <QWidget>

namespace PreferencesUi {

void set_EditXposition(QWidget* window) {
    if (!window) return;
    const Preferences_Module::EditXPlacement p = Preferences_Module::set_EditXposition();
    QRect g = window->geometry();
    g.setWidth(p.width);
    if (p.left) g.moveLeft(*p.left);
    if (p.top) g.moveTop(*p.top);
    if (p.height) g.setHeight(*p.height);
    window->setGeometry(g);
}

}  // namespace PreferencesUi
