#include "app/Z5_FileTypes.h"
#include "app/ui/AppLifecycle.h"
#include "app/ui/UiSeams.h"
#include "app/ui/ZeruApplication.h"
#include "editor/ui/EditX.h"
#include "editor/ui/MenuEdit.h"
#include "midi/ui/RtMidiClient.h"

#include <QSessionManager>

int main(int argc, char** argv) {
    Z5_FileTypes::_Initialize();
    ZeruApplication app(argc, argv);
    UiSeams::installDesktopSeams();
    RtMidiPorts::install();
    App::Event_Open();
    // The application's own bar, shown by platforms with an application-wide bar.
    MenuEdit::MenuBarApp();
    EditX window;
    // The desktop's own quit (log-out) asks the same question.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, [](QSessionManager& manager) {
        if (manager.allowsInteraction() && App::Event_CancelClose()) manager.cancel();
    });
    window.show();
    return app.exec();
}
