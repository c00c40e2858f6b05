#pragma once
// The command vocabularies that menus, buttons and context menus share, so a
// command does the same thing wherever it comes from: program commands
// (Command) on a bank slot or the edit buffer, editor commands by name, tool
// codes (Tool), the bank-slot context menu and the category pop-up. Each
// vocabulary has its one dispatcher here (midi/CommandCodes.h names the codes).
//
// The library clipboard, the program files and the tool windows are reached
// through the ports below; until their owners install themselves, those
// commands do nothing.

#include "base/Port.h"
#include "midi/CommandCodes.h"
#include "model/QRN_program.h"

#include <QString>

class QWidget;

namespace ModPop {

// The program clipboard of the library (Library_Class).
class ProgramClipboard {
public:
    virtual ~ProgramClipboard() = default;
    virtual void copy_Add_OneProgram(const ProgramPtr& /*program*/, bool /*clear*/) {}
    virtual void copy_Add_EditProgram() {}
    virtual void copy_PasteToEdit() {}
    virtual void copy_PasteToBank(int /*bank*/, int /*program*/) {}
    // The clipboard's caption: empty when it is empty.
    virtual QString Copy_RangeString(bool /*full*/) { return {}; }
};
inline Port<ProgramClipboard> programClipboard;

// Program files (File_Manager).
class ProgramFiles {
public:
    virtual ~ProgramFiles() = default;
    virtual void Save_Single_Program_As(const QByteArray& /*dump*/, const QString& /*suggestedName*/) {}
    virtual void Load_ROM_Program_As(int /*bank*/, int /*program*/) {}
    virtual void Load_RAM_Program_As() {}
    virtual void App_Save_ALL_UserData() {}
    virtual void App_Load_ALL_UserData() {}
};
inline Port<ProgramFiles> programFiles;

// Windows and views the commands open.
class ToolWindows {
public:
    virtual ~ToolWindows() = default;
    virtual void showEditor() {}                     // EditX, shown and raised
    virtual void OrganizeEdit(int /*view*/) {}       // the main window's views
    virtual void showBankManager() {}                // P_BANK
    virtual void showSnapshots() {}                  // SNAP
    virtual void showPhantomBanks() {}               // PhanSnd
    virtual void AddSnapShot(const QRN_program&) {}  // QSnapShots
    virtual QWidget* VPiano() { return nullptr; }    // made on first use
    virtual QWidget* MousePad() { return nullptr; }  // made on first use
};
inline Port<ToolWindows> toolWindows;

// Program command `code` on the slot (bank, program) of the bank mirror.
void ProgramListMenu(Command code, int bank, int program);
// Editor command: the one dispatcher of that vocabulary.
void EditorsListMenu(EditorCommand command);
// Editor command by its whole name (kEditorCommandNames); other names do nothing.
void EditorsListMenu(const QString& name);
// Tool code; the two further arguments are not read.
void AccessPRO(Tool code, int = 0, int = 0);
// The context menu of a bank slot, shown at the pointer.
void ProgBankMenu(const QString& name, int bank, int program);
// One of the 26 categories picked at the pointer, or -1.
int SetCategory();

// Makes the shared button's command codes reach these dispatchers.
[[nodiscard]] Registration installCommandLinks();

}  // namespace ModPop
