/*
 * Binds the application bar's "Voice" item, through MenuEdit::appBarPort, to a function that
 * shows, raises and focuses the main window.
 */
#include "app/ui/AppMenu.h"

#include "editor/ui/EditX.h"
#include "editor/ui/MenuEdit.h"

#include <memory>

namespace AppMenu {

bool _VoiceMenu_Action() {
    EditX* window = EditX::instance();
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

Registration bindVoiceMenu() {
    struct Voice final : MenuEdit::AppBarPort {
        void voice() override { _VoiceMenu_Action(); }
    };
    return MenuEdit::appBarPort.install(std::make_shared<Voice>());
}

}  // namespace AppMenu
