#pragma once
// The commands that menus, buttons and context menus share, so a command
// does the same thing wherever it comes from: the program commands on a bank
// slot or the edit buffer, the transfers with the instrument, and the
// commands that open a window by its name. They are registered in the
// command registry (installCommandLinks); the bank-slot context menu and the
// category pop-up live here too.
//
// The library clipboard and the program files are reached through the ports
// below; until their owners install themselves, those commands do nothing.

#include "base/Port.h"
#include "midi/CommandCodes.h"
#include "model/QRN_program.h"

#include <QString>

class QKeySequence;
class QWidget;

namespace ModPop {

// A menu's shortcut as the tables write it, the way a Mac shows it ("Cmd",
// "Option", "Shift", "Control" joined by "+"), as this platform's keys: Cmd
// is Ctrl, Option is Alt, Control is Meta. "Cmd+Shift+G" gives Ctrl+Shift+G.
QKeySequence keySequence(const QString& macText);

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

// Shows a floating window where it was, or centred the first time.
void showOrCentre(QWidget* window, bool openedBefore);
// The context menu of a bank slot, shown at the pointer.
void ProgBankMenu(const QString& name, int bank, int program);
// One of the 26 categories picked at the pointer, or -1.
int SetCategory();

// Registers the shared commands in the command registry.
[[nodiscard]] Registration installCommandLinks();

}  // namespace ModPop
