/*
 * Installs the library area's receivers on the program's ports and commands for the whole run, and
 * returns all their registrations joined into one. Every receiver looks up the library through
 * lib() at each call instead of keeping it. Until a library is published, the name port answers
 * with default names, the SysEx import falls back to the base port's behaviour, and the other
 * receivers return empty values or do nothing. install() also gathers the registrations of the
 * library module, the write window and the snapshot module, and adds two window commands and one
 * snapshot command.
 */
#include "library/ui/LibraryRoot.h"

#include "library/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "library/QSnapShots.h"
#include "library/SysexClass.h"
#include "library/ui/ProgSearch.h"
#include "library/ui/SNAP.h"
#include "library/ui/WinPrgSend.h"
#include "midi/SysexPorts.h"
#include "model/CategoryNames.h"
#include "model/Declaration_Module.h"
#include "widgets/ui/CommandRegistry.h"
#include "widgets/ui/ModPop.h"
#include "widgets/ui/renwin.h"

namespace Library {
namespace {

// The library published in NewLibrary_Module::PLIB, or null, read afresh at every call.
Library_Class* lib() { return NewLibrary_Module::PLIB.get(); }

// The user's names once a library is published, the defaults before.
class LibraryNames : public CategoryNamesPort {
public:
    QString name(int category) override {
        if (!lib()) return ::CategoryNames::Default_Category(category);
        // category is used directly as an index into Cat_Label, so callers must pass one of the
        // library's category slots.
        return lib()->Cat_Label[size_t(category)];
    }
};

// The file dialogs' SysEx load into the library; nothing is filed before the
// open sequence publishes one.
class SysexImport : public LibraryImportPort {
public:
    bool Load_To_PrgLibrary(const QByteArray& data) override {
        // With no library yet, the call goes to the base LibraryImportPort implementation.
        return lib() ? LibrarySysexImport(*lib()).Load_To_PrgLibrary(data)
                     : LibraryImportPort::Load_To_PrgLibrary(data);
    }
};

// The rename dialog's road to snapshots and library entries.
class Renames : public RenameSources {
public:
    QString libraryName(int category, int index) override {
        return lib() ? lib()->get_Name(category, index) : QString();
    }
    void setLibraryName(int category, int index, const QString& name) override {
        if (lib()) lib()->set_Name(category, index, name);
    }
    // Snapshots do not go through lib(), so this entry answers even before a library exists.
    ProgramPtr snapshot(int index) override { return QSnapShots::usable(index); }
};

class Clipboard : public ModPop::ProgramClipboard {
public:
    void copy_Add_OneProgram(const ProgramPtr& program, bool clear) override {
        // A null program is ignored, the same as a missing library.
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

// A received edit buffer asked for the library ("Add Current Program" in the
// bank manager): the library list files it.
class LibraryAdd : public LibraryAddPort {
public:
    void addToLibrary(const QByteArray& block, int category) override {
        // Unlike the other receivers this one does not check lib(); the block goes to whatever
        // receives libraryListPort.
        libraryListPort().fun_Add_Program(block, category);
    }
};

// A received edit buffer asked for the clipboard.
class ClipboardCopy : public ProgramClipboardPort {
public:
    void copyToClipboard(const QRN_program& program) override {
        // Always passes true for clear, while the Clipboard receiver passes on the caller's
        // choice.
        if (lib()) lib()->copy_Add_OneProgram(program, true);
    }
};

}  // namespace

Registration install() {
    // Registrations are collected in this order and joined by together() into the single one
    // returned.
    std::vector<Registration> parts;
    parts.push_back(categoryNamesPort.install(std::make_shared<LibraryNames>()));
    parts.push_back(libraryImportPort.install(std::make_shared<SysexImport>()));
    parts.push_back(NewLibrary_Module::install());
    parts.push_back(WinPrgSend::install());
    parts.push_back(SNAP::install());
    parts.push_back(renameSources.install(std::make_shared<Renames>()));
    parts.push_back(ModPop::programClipboard.install(std::make_shared<Clipboard>()));
    parts.push_back(Program_Module::libraryAddPort.install(std::make_shared<LibraryAdd>()));
    parts.push_back(Program_Module::clipboardPort.install(std::make_shared<ClipboardCopy>()));
    // Both window commands ignore their int argument.
    parts.push_back(Commands::addWindow(Window::Snapshots, [](int) { SNAP::showSnapshots(); }));
    parts.push_back(Commands::addWindow(Window::ProgramSearch, [](int) { ProgSearch::showSearch(); }));
    parts.push_back(Commands::add(Command::AddSnapshot, [](const Commands::Args&) {
        // Adds a snapshot only when an edit program exists, because EVL_EDIT is dereferenced.
        if (Declaration_Module::EVL_EDIT) QSnapShots::AddSnapShot(*Declaration_Module::EVL_EDIT);
    }));
    return together(std::move(parts));
}

}  // namespace Library
