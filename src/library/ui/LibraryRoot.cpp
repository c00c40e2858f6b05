#include "library/ui/LibraryRoot.h"

#include "library/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "library/QSnapShots.h"
#include "library/ui/ProgSearch.h"
#include "library/ui/SNAP.h"
#include "model/Declaration_Module.h"
#include "widgets/ui/CommandRegistry.h"
#include "widgets/ui/ModPop.h"

namespace Library {
namespace {

Library_Class* lib() { return NewLibrary_Module::PLIB.get(); }

class Clipboard : public ModPop::ProgramClipboard {
public:
    void copy_Add_OneProgram(const ProgramPtr& program, bool clear) override {
        if (lib() && program) lib()->copy_Add_OneProgram(*program, clear);
    }
    void copy_Add_EditProgram() override {
        if (lib()) lib()->copy_Add_EditProgram();
    }
    void copy_PasteToEdit() override {
        if (lib()) lib()->copy_PasteToEdit();
    }
    void copy_PasteToBank(int bank, int program) override {
        if (lib()) lib()->copy_PasteToBank(bank, program);
    }
    QString Copy_RangeString(bool full) override { return lib() ? lib()->Copy_RangeString(full) : QString(); }
};

}  // namespace

Registration installWindows() {
    std::vector<Registration> parts;
    parts.push_back(ModPop::programClipboard.install(std::make_shared<Clipboard>()));
    parts.push_back(Commands::addWindow(Window::Snapshots, [](int) { SNAP::showSnapshots(); }));
    parts.push_back(Commands::addWindow(Window::ProgramSearch, [](int) { ProgSearch::showSearch(); }));
    parts.push_back(Commands::add(Command::AddSnapshot, [](const Commands::Args&) {
        if (Declaration_Module::EVL_EDIT) QSnapShots::AddSnapShot(*Declaration_Module::EVL_EDIT);
    }));
    return together(std::move(parts));
}

}  // namespace Library
