#include "app/ui/CompositionRoot.h"

#include "app/AppLifecycle.h"
#include "app/QuitSignals.h"
#include "app/ui/AppMenu.h"
#include "app/ui/DesktopSteps.h"
#include "banks/ui/BanksRoot.h"
#include "editor/ui/EditorRoot.h"
#include "files/ui/FilesRoot.h"
#include "globals/ui/GlobalsRoot.h"
#include "library/ui/LibraryRoot.h"
#include "midi/FrontPanelRoad.h"
#include "midi/ModuleNew.h"
#include "midi/ZZZZZ.h"
#include "perform/ui/PerformRoot.h"
#include "sequencer/ui/SeqPFun.h"
#include "widgets/ui/WindowPlace.h"

#include <QCoreApplication>
#include <csignal>

namespace CompositionRoot {
namespace {
// A signal to end is a log-out nobody can answer: save, then leave.
class QuitWithoutQuestion final : public QuitSignals::QuitOnSignal {
public:
    void quit(int /*signal*/) override {
        App::QuitWithoutQuestion();
        QCoreApplication::quit();
    }
};
}  // namespace

Registration install() {
    // A write past the file-size limit must fail as on a full disk, with
    // its reason, not end the editor in the middle of the quit saves.
    std::signal(SIGXFSZ, SIG_IGN);
    // Every window opens inside the screen, wherever its place came from.
    WindowPlace::installWatch();
    std::vector<Registration> parts;
    parts.push_back(ZZZZZ::installProgramSends());
    // The controls' changes to the edit buffer and the instrument, and the
    // front panel's controls to the transport.
    parts.push_back(ModuleNew::installRouter());
    parts.push_back(FrontPanelRoad::install());
    // Joined in the open sequence's steps, in its order: transfer windows,
    // main window tools, command menus, librarian, bank manager, MIDI windows.
    parts.push_back(DesktopSteps::install());
    // Installed now for the run: each looks up what it serves when called.
    parts.push_back(Editor::installWindows());
    parts.push_back(Library::installWindows());
    parts.push_back(Files::installWindows());
    parts.push_back(Banks::installWindows());
    parts.push_back(Globals::installWindows());
    parts.push_back(Perform::installWindows());
    parts.push_back(SeqPFun::install());
    // The application bar's "Voice" item brings the main window back.
    parts.push_back(AppMenu::bindVoiceMenu());
    parts.push_back(QuitSignals::quitPort.install(std::make_shared<QuitWithoutQuestion>()));
    return together(std::move(parts));
}

}  // namespace CompositionRoot
