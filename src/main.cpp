#include "app/AppLifecycle.h"
#include "app/QuitSignals.h"
#include "app/ui/CompositionRoot.h"
#include "app/ui/DesktopSteps.h"
#include "app/ui/FirstPaint.h"
#include "app/ui/ProcessEnd.h"
#include "app/ui/UiSeams.h"
#include "app/ui/ZeruApplication.h"
#include "editor/ui/EditX.h"
#include "editor/ui/FirstPagePictures.h"
#include "editor/ui/MenuEdit.h"
#include "editor/ui/SectionPainters.h"
#include "files/Z5_FileTypes.h"
#include "midi/ui/RtMidiClient.h"
#include "widgets/ui/Fonts.h"
#include "widgets/ui/Pictures.h"

#include <QSessionManager>

int main(int argc, char** argv) {
    Z5_FileTypes::_Initialize();
    ZeruApplication app(argc, argv);
    const Registration seams = UiSeams::installDesktopSeams();
    const Registration midiPorts = RtMidiPorts::install();
    const Registration wiring = CompositionRoot::install();
    // Opening the ports can take a while; the window is on the screen first.
    App::WindowFirst = true;
    // The window's pictures decode on workers while the open sequence runs.
    Pictures::prefetch(FirstPagePictures::names());
    App::Event_Open();
    // The section backgrounds at the zoom just read, one at a time on a
    // worker while the window is built: only their copies are kept.
    SectionPainters::prepareArtwork(FirstPagePictures::backgrounds(), app.devicePixelRatio());
    // The named fonts are mapped before the first window resolves one.
    Fonts::installSubstitutes();
    EditX window;
    // The desktop's own quit (log-out) asks the same question.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, [](QSessionManager& manager) {
        if (!manager.allowsInteraction())
            App::QuitWithoutQuestion();
        else if (App::Event_CancelClose())
            manager.cancel();
    });
    // A signal to end is a log-out nobody can answer (the composition root's quit).
    QuitSignals::listen();
    DesktopSteps::openMidiAfterFirstPaint(*window.surface());
    // The application's own bar, shown by platforms with an application-wide
    // bar: nothing in the window needs it, so it is made after the paint.
    FirstPaint::then(*window.surface(), [] { MenuEdit::MenuBarApp(); });
    // Hooked last, so it runs first: the bench's launch leaves before MIDI opens.
    if (FirstPaint::exitRequested()) FirstPaint::exitAt(*window.surface());
    window.show();
    // A MIDI server line still at work ends the process here (ProcessEnd).
    return ProcessEnd::leave(app.exec());
}
