#include "app/ui/AppMenu.h"

#include "editor/ui/EditX.h"
#include "editor/ui/MenuEdit.h"

#include <QAction>
#include <QMenuBar>

namespace App {

bool _VoiceMenu_Action() {
    EditX* window = EditX::instance();
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

Registration bindVoiceMenu() {
    auto* voice = MenuEdit::MenuBarApp()->findChild<QAction*>(QStringLiteral("EditVoice"));
    if (!voice) return {};
    const QMetaObject::Connection link = QObject::connect(voice, &QAction::triggered, [] { _VoiceMenu_Action(); });
    return Registration([link] { QObject::disconnect(link); });
}

}  // namespace App
