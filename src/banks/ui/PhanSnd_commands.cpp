// The phantom banks window's commands on slots and banks: the Edit and MIDI
// menus, the bank sources of the Load menu, the panel's EDIT and the program
// list's pop-up menu.
#include "banks/ui/PhanSnd.h"

#include "banks/ui/P_BANK.h"
#include "banks/ui/PhanSnd_parts.h"
#include "base/Seams.h"
#include "library/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "midi/CommandCodes.h"
#include "midi/KLR_MIDI_Module.h"
#include "widgets/ui/CommandRegistry.h"
#include "widgets/ui/renwin.h"

using PhanSndParts::store;

// Nothing is added here: the call only asks for a dump aimed at the phantom banks. Like every
// action in this file, it returns true whatever happens, so the command always counts as handled.
bool PhanSnd::_EditAddCurrentProgram_Action() {
    KLR_MIDI_Module::req_DUMP_toPHAN();
    return true;
}

// Runs only while the store shows the phantom banks (ACTIVE). In the factory view the command does
// nothing.
bool PhanSnd::_EditAddIntializedbank_Action() {
    if (PhantomClass* s = store(); s && s->ACTIVE) s->EXE_AddInitializedBank();
    return true;
}

bool PhanSnd::_EditClearBank_Action() {
    if (PhantomClass* s = store()) s->menu_EditClearBank();
    return true;
}

// The store decides which programs are copied. They go into the library's shared copy list, and an
// empty result leaves the library's copy as it was.
bool PhanSnd::_EditCopyX_Action() {
    PhantomClass* s = store();
    const auto& library = NewLibrary_Module::PLIB;
    if (!s || !library) return true;
    const std::vector<ProgramPtr> programs = s->EXE_CopyFromPhantom();
    if (!programs.empty()) library->copy_Add_Shared(programs, true);
    return true;
}

bool PhanSnd::_EditPaste_Action() {
    PhantomClass* s = store();
    const auto& library = NewLibrary_Module::PLIB;
    if (!s || !library) return true;
    std::vector<QByteArray> blocks;
    // Reads only the first COPY_COUNT entries, capped at the vector's size so a larger count
    // cannot index past it. Null entries are skipped, so the store may get fewer blocks than
    // COPY_COUNT, or none.
    for (int i = 0; i < library->COPY_COUNT && i < int(library->COPY.size()); ++i)
        if (library->COPY[size_t(i)]) blocks.push_back(library->COPY[size_t(i)]->Data);
    s->EXE_PasteToPhantom(blocks);
    return true;
}

bool PhanSnd::_EditRename_Action() {
    // The store picks the slot to rename and calls back with its number, which opens the rename
    // window on that slot.
    if (PhantomClass* s = store()) s->EXE_ChangeName([](int slot) { renwin::Set_RenamePhan(slot); });
    return true;
}

bool PhanSnd::_EditInitialize_Action() {
    if (PhantomClass* s = store()) s->EXE_InitializePhantom();
    return true;
}

bool PhanSnd::_EditWriteProgram_Action() {
    KLR_MIDI_Module::req_DUMP_toWRITE();
    return true;
}

bool PhanSnd::_FileClose_Action() {
    hide();
    return true;
}

bool PhanSnd::_LoadFromGeneticsTopOffSpring_Action() {
    PhantomClass* s = store();
    if (!s) return true;
    std::vector<QByteArray> programs;
    // The bank manager fills the vector, and the store then loads whatever it got.
    bankManagerOutside().topOffspring(&programs);
    s->menu_LoadFromGeneticsTopOffSpring(programs);
    return true;
}

bool PhanSnd::_UserBankBank_Action(int bank) {
    if (PhantomClass* s = store()) s->menu_LoadFromProgramBank(bank);
    return true;
}

bool PhanSnd::_DumptoUserBank_Action(int bank) {
    PhantomClass* s = store();
    // A false return from the store means no bank was chosen, and the user is told to select one.
    // When there is no store, no message is shown.
    if (s && !s->menu_MIDIDumpBanktoBank(bank)) Seams::prompt().message(QStringLiteral("Select a bank to dump."));
    return true;
}

void PhanSnd::Send_and_edit() {
    PhantomClass* s = store();
    // assert_BP must pass before phan_PROG is used as an index into PHAN_P. An empty slot (null
    // pointer) then sends nothing.
    if (!s || !s->assert_BP()) return;
    const ProgramPtr p = s->PHAN_P[size_t(s->phan_PROG)];
    if (!p) return;
    // The editor opens on its first view, whatever view it was left on, so
    // the program arrives where its editing starts.
    Commands::run(arrangeView(ViewStop::Oscillators));
    // The program is sent before the editor window opens, so the editor shows it.
    QRN_program::Send_Edit_Program(*p, true);
    Commands::open(Window::Editor);
}

void PhanSnd::construct_PROG_Popmenu(QPoint at) {
    PhantomClass* s = store();
    if (!s) return;
    // Gathered like the paste blocks, but as trimmed names, so the menu can show what a paste
    // would bring in.
    std::vector<QString> clipboard;
    if (const auto& library = NewLibrary_Module::PLIB)
        for (int i = 0; i < library->COPY_COUNT && i < int(library->COPY.size()); ++i)
            if (library->COPY[size_t(i)]) clipboard.push_back(library->COPY[size_t(i)]->trimName());
    const std::vector<Seams::MenuItem> items = s->PROG_PopmenuItems(clipboard);
    if (items.empty()) return;
    // Only a positive code runs a command. Zero or less means the menu closed without a choice.
    const int code = Seams::menus().popupAt(items, at);
    if (code > 0) EXE_PROG_menu(code);
}

void PhanSnd::EXE_PROG_menu(int code) {
    PhantomClass* s = store();
    // Unlike the menu bar's Copy, Paste and Initialize, the pop-up's versions need a valid bank
    // and program here first. Codes not listed below are ignored.
    if (!s || !s->assert_BP()) return;
    switch (code) {
        case PhantomClass::PopCopy:
            _EditCopyX_Action();
            break;
        case PhantomClass::PopPaste:
            _EditPaste_Action();
            break;
        case PhantomClass::PopInitialize:
            _EditInitialize_Action();
            break;
        case PhantomClass::PopAddCurrent:
            // The same dump request as Add Current Program, made without that action's wrapper.
            KLR_MIDI_Module::req_DUMP_toPHAN();
            break;
        default:
            break;
    }
}
