#include "app/ui/CompositionRoot.h"

#include "app/ui/AppMenu.h"
#include "app/ui/DesktopSteps.h"
#include "banks/ui/BanksRoot.h"
#include "editor/ui/EditorRoot.h"
#include "files/ui/FilesRoot.h"
#include "globals/ui/GlobalsRoot.h"
#include "library/ui/LibraryRoot.h"
#include "midi/ZZZZZ.h"

namespace CompositionRoot {

Registration install() {
    std::vector<Registration> parts;
    parts.push_back(ZZZZZ::installProgramSends());
    // Joined in the open sequence's steps, in its order: transfer windows,
    // main window tools, command menus, librarian, bank manager, MIDI windows.
    parts.push_back(DesktopSteps::install());
    // Installed now for the run: each looks up what it serves when called.
    parts.push_back(Editor::installWindows());
    parts.push_back(Library::installWindows());
    parts.push_back(Files::installWindows());
    parts.push_back(Banks::installWindows());
    parts.push_back(Globals::installWindows());
    // The application bar's "Voice" item brings the main window back.
    parts.push_back(App::bindVoiceMenu());
    return together(std::move(parts));
}

}  // namespace CompositionRoot
