#include "widgets/ui/ModPop.h"

#include "app/PopCatMenu.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/ModuleNew.h"
#include "midi/Program_Module.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"
#include "widgets/ui/DeclarationUi.h"
#include "widgets/ui/renwin.h"

#include <QWidget>

namespace ModPop {
namespace {

// A new program from the basic program; none when the basic program cannot
// be read, so that no slot is ever initialised with an empty block.
ProgramPtr basicProgram() {
    auto p = std::make_shared<QRN_program>();
    p->INITIALIZE();
    if (p->Data.size() != QRN_program::BlockSize) return nullptr;
    return p;
}

void showOrCentre(QWidget* window, bool openedBefore) {
    if (!window) return;
    if (openedBefore) {
        window->show();
        window->raise();
    } else {
        DeclarationUi::CenterWithSize(window);
    }
}

}  // namespace

void ProgramListMenu(Command code, int bank, int program) {
    const ProgramPtr slot = Declaration_Module::mirrorSlot(bank, program);
    switch (code) {
        case Command::CopyProgram:
            if (slot) programClipboard().copy_Add_OneProgram(slot, true);
            break;
        case Command::CopyEditBuffer:
            programClipboard().copy_Add_EditProgram();
            break;
        case Command::PasteToEditBuffer:
            programClipboard().copy_PasteToEdit();
            break;
        case Command::PasteToSlot:
            programClipboard().copy_PasteToBank(bank, program);
            break;
        case Command::SaveProgram:
            if (slot) programFiles().Save_Single_Program_As(ZZZZZ::Format_Z5_program_Edit(*slot), slot->trimName());
            break;
        case Command::LoadProgram:
            programFiles().Load_ROM_Program_As(bank, program);
            break;
        case Command::InitializeSlot:
            if (const ProgramPtr fresh = basicProgram()) ZZZZZ::Send_Write_Program(*fresh, bank, program, true);
            break;
        case Command::InitializeEditBuffer:
            if (const ProgramPtr fresh = basicProgram()) ZZZZZ::Send_Edit_Program(*fresh, true);
            break;
        case Command::RenameProgram:
            if (slot) renwin::Set_Rename(*slot, bank, program, QStringLiteral("BN"));
            break;
        case Command::EditCurrentProgram:
            if (const ProgramPtr current =
                    Declaration_Module::mirrorSlot(Program_Module::Cur_SBn, Program_Module::Cur_SPr))
                ZZZZZ::Send_Edit_Program(*current, true);
            break;
        case Command::SaveEditBuffer:
            KLR_MIDI_Module::req_DUMP_toSAVE();
            break;
        case Command::LoadIntoEditBuffer:
            programFiles().Load_RAM_Program_As();
            break;
        default:
            break;  // every other code (10, 13, 14 among them) does nothing
    }
}

void EditorsListMenu(EditorCommand command) {
    switch (command) {
        case EditorCommand::Receive:
            KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestEdit, 0, 0);
            break;
        case EditorCommand::Send:
            if (Declaration_Module::EVL_EDIT) ZZZZZ::Send_Edit_Program(*Declaration_Module::EVL_EDIT, true);
            break;
        case EditorCommand::Snap:
            AccessPRO(Tool::AddSnapshot);
            break;
        case EditorCommand::Write:
            KLR_MIDI_Module::req_DUMP_toWRITE();
            break;
        case EditorCommand::LayerA:
            toolWindows().showEditor();
            break;
        case EditorCommand::Global:
            toolWindows().OrganizeEdit(6);
            break;
        case EditorCommand::Piano: {
            // Asked before the window is made: making it sets the flag.
            const bool openedBefore = MidiTransport::state().VPiano_Win;
            showOrCentre(toolWindows().VPiano(), openedBefore);
            break;
        }
        case EditorCommand::Pad: {
            const bool openedBefore = Declaration_Module::MousePad_ON;
            showOrCentre(toolWindows().MousePad(), openedBefore);
            break;
        }
        case EditorCommand::MidiSetup:
            MIDI_Module::Show_MIDI_Setup();
            break;
        case EditorCommand::SaveAll:
            programFiles().App_Save_ALL_UserData();
            break;
        case EditorCommand::LoadAll:
            programFiles().App_Load_ALL_UserData();
            break;
        case EditorCommand::Morpher:
            AccessPRO(Tool::MorpherView);
            break;
        case EditorCommand::Genetics:
            AccessPRO(Tool::GeneticsView);
            break;
        case EditorCommand::Banks:
            toolWindows().OrganizeEdit(1);
            break;
        default:
            break;  // Controls and every other code do nothing
    }
}

void EditorsListMenu(const QString& name) {
    for (const EditorCommandName& named : kEditorCommandNames)
        if (name == QLatin1String(named.name)) {
            EditorsListMenu(named.command);
            return;
        }
}

void AccessPRO(Tool code, int, int) {
    switch (code) {
        case Tool::BankManager:
            toolWindows().showBankManager();
            break;
        case Tool::GeneticsView:
            toolWindows().OrganizeEdit(4);
            break;
        case Tool::MorpherView:
            toolWindows().OrganizeEdit(3);
            break;
        case Tool::SnapshotWindow:
            toolWindows().showSnapshots();
            break;
        case Tool::PhantomBanksWindow:
            toolWindows().showPhantomBanks();
            break;
        case Tool::AddSnapshot:
            if (Declaration_Module::EVL_EDIT) toolWindows().AddSnapShot(*Declaration_Module::EVL_EDIT);
            break;
        default:
            break;
    }
}

void ProgBankMenu(const QString& name, int bank, int program) {
    const QString n = name.trimmed();
    auto item = [](const QString& text, int command) {
        Seams::MenuItem i;
        i.text = text;
        i.tag = command;
        return i;
    };
    Seams::MenuItem separator;
    separator.separator = true;
    separator.text = QStringLiteral("-");

    std::vector<Seams::MenuItem> menu;
    menu.push_back(item(QStringLiteral("Copy ") + n, int(Command::CopyProgram)));
    if (!programClipboard().Copy_RangeString(false).isEmpty())
        menu.push_back(
            item(QStringLiteral("Paste ") + programClipboard().Copy_RangeString(true), int(Command::PasteToSlot)));
    menu.push_back(item(QStringLiteral("Rename ") + n, int(Command::RenameProgram)));
    menu.push_back(separator);
    menu.push_back(item(QStringLiteral("Save ") + n, int(Command::SaveProgram)));
    menu.push_back(item(QStringLiteral("Load Program"), int(Command::LoadProgram)));
    menu.push_back(separator);
    menu.push_back(item(QStringLiteral("Initialize "), int(Command::InitializeSlot)));

    const int command = Seams::menus().popup(menu);
    if (command > 0) ProgramListMenu(Command(command), bank, program);
}

int SetCategory() {
    // The category menu of the other pop-ups, with no mode: the pick is only
    // returned.
    return CategoryMenu::PopCatMenu(QString(), 0, 0);
}

namespace {
class CommandMenus : public EditorMenusPort {
public:
    void editorsListMenu(EditorCommand command) override { EditorsListMenu(command); }
    void accessPRO(Tool code) override { AccessPRO(code); }
};
}  // namespace

Registration installCommandLinks() { return ModuleNew::editorMenusPort.install(std::make_shared<CommandMenus>()); }

}  // namespace ModPop
