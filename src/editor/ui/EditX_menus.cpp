// The main window's menu commands.

#include "editor/ui/EditX.h"
#include "editor/ui/MenuEdit.h"
#include "editor/ui/VoicesCont.h"
#include "files/File_Manager.h"
#include "files/Files_Module.h"
#include "library/NewLibrary_Module.h"
#include "midi/Program_Module.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "model/UndoClass.h"
#include "widgets/ui/CommandRegistry.h"

#include <QPointer>

// The main window's own menu commands, registered for the window's lifetime;
// the menus' other items run commands their areas register.

namespace {
using Commands::Args;
using Plain = std::function<void()>;

// Wraps a command that needs no arguments so it ignores the Args it is run with; its registration
// joins the others in parts.
void plain(std::vector<Registration>& parts, Command code, Plain f) {
    parts.push_back(Commands::add(code, [f = std::move(f)](const Args&) { f(); }));
}

// The Edit menu's "Copy Arp" copies this section of the edit buffer.
constexpr int kArpSection = 15;

}  // namespace

// The bank commands take the bank from the argument's index; a saved bank is offered the synth's
// name, " Bank " and that bank's short number as its file name.
void EditX::addFileCommands(std::vector<Registration>& parts) {
    plain(parts, Command::LoadSysexFile,
          [] { Files_Module::F_LOAD(Files_Module::KindSysex, QString(), Files_Module::ToBanks); });
    plain(parts, Command::SaveAllAsSysexFile, [] { Files_Module::F_SAVE(Files_Module::KindSysex, QString(), 0, {}); });
    parts.push_back(Commands::add(Command::LoadBankFile,
                                  [](const Args& a) { File_Manager::Load_Single_Bank_As(a.index, QString()); }));
    parts.push_back(Commands::add(Command::SaveBankFile, [](const Args& a) {
        File_Manager::Save_Single_Bank_As(a.index, NewLibrary_Module::SYNTH_NAME + QStringLiteral(" Bank ") +
                                                       Declaration_Module::FormatBankSmall(a.index));
    }));
    // Held weakly, so a quit command run after the window is gone does nothing; close() goes
    // through closeEvent and its quit confirmation.
    QPointer<EditX> self(this);
    plain(parts, Command::QuitEditor, [self] {
        if (self) self->close();
    });
}

void EditX::addEditCommands(std::vector<Registration>& parts) {
    QPointer<EditX> self(this);
    // Runs the undo or redo step only when a history exists, then refreshes the Undo and Redo
    // items either way while the window lives.
    auto step = [self](void (UndoClass::*take)()) {
        if (auto& history = newUpdateModule::UNDO_PARAM) ((*history).*take)();
        if (self) MenuEdit::showUndoSteps(*self);
    };
    plain(parts, Command::Undo, [step] { step(&UndoClass::Function_Undo); });
    plain(parts, Command::Redo, [step] { step(&UndoClass::Function_Redo); });
    // In the bank view the program commands take the current slot, elsewhere the edit buffer.
    auto here = [self](Command onSlot, Command onEdit) {
        // V_Mode 1 is the bank view: the slot command gets the current bank and program, and
        // anything else, including a vanished window, runs the edit-buffer command with {0, 0}.
        if (self && self->VOC()->V_Mode == 1)
            Commands::run(onSlot, {Program_Module::Cur_SBn, Program_Module::Cur_SPr});
        else
            Commands::run(onEdit, {0, 0});
    };
    plain(parts, Command::PasteProgramHere, [here] { here(Command::PasteToSlot, Command::PasteToEditBuffer); });
    plain(parts, Command::CopyProgramHere, [here] { here(Command::CopyProgram, Command::CopyEditBuffer); });
    // Nothing happens once the window is gone, unlike the copy and paste commands above, which
    // still fall back to the edit buffer.
    plain(parts, Command::RenameProgramHere, [self] {
        if (!self) return;
        if (self->VOC()->V_Mode == 1)
            Commands::run(Command::RenameProgram, {Program_Module::Cur_SBn, Program_Module::Cur_SPr});
        else
            self->openRename();
    });
    // Looked up at each run, so the commands act on whatever edit buffer is current and do nothing
    // while there is none.
    auto edit = [] { return Declaration_Module::EVL_EDIT.get(); };
    plain(parts, Command::CopyArp, [edit] {
        if (edit()) edit()->Copy_Fun_Group(kArpSection);
    });
    plain(parts, Command::PasteArp, [edit] {
        if (edit()) edit()->Paste_Arp(true, true);
    });
    plain(parts, Command::CopySequencer, [edit] {
        if (edit()) edit()->Copy_Sequencer_Data();
    });
    plain(parts, Command::PasteSequencer, [edit] {
        // Pasting needs both an edit buffer and a sequencer copied before.
        if (edit() && Declaration_Module::SEQ_COPY)
            edit()->Paste_Sequencer(Declaration_Module::SEQ_COPY.get(), false, true, true);
    });
}

void EditX::addViewCommands(std::vector<Registration>& parts) {
    QPointer<EditX> self(this);
    plain(parts, Command::FullScreen, [self] {
        if (self) self->toggleFullScreen();
    });
    // The fixed zooms set the scale outright; ZoomIn and ZoomOut below move it by 0.05 from where
    // it is.
    const std::pair<Command, float> zooms[] = {{Command::Zoom25, 0.25f},
                                               {Command::Zoom50, 0.5f},
                                               {Command::Zoom75, 0.75f},
                                               {Command::Zoom100, 1.0f},
                                               {Command::Zoom125, 1.25f}};
    for (const auto& [code, factor] : zooms)
        plain(parts, code, [self, factor = factor] {
            if (self) self->VOC()->ScaleVoice(factor);
        });
    plain(parts, Command::ZoomIn, [self] {
        if (self) self->VOC()->ZoomIn(0.05f);
    });
    plain(parts, Command::ZoomOut, [self] {
        if (self) self->VOC()->ZoomOut(0.05f);
    });
}

Registration EditX::registerMenuCommands() {
    std::vector<Registration> parts;
    addFileCommands(parts);
    addEditCommands(parts);
    addViewCommands(parts);
    // The parts become one registration that menuCommands_ holds until the window is destroyed.
    return together(std::move(parts));
}
