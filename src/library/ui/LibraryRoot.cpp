#include "library/ui/LibraryRoot.h"

#include "library/Library_Class.h"
#include "library/NewLibrary_Module.h"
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

Registration installWindows() { return ModPop::programClipboard.install(std::make_shared<Clipboard>()); }

}  // namespace Library
