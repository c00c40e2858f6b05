#pragma once
// The "Phantom Banks" window: the panel Phantom_control (bank list, factory
// list, program list, view buttons, status line) over the whole window and
// the menu bar Menu_Phantom. The store FileH::PhC holds every bank; the
// window binds it to the panel's lists on each activation in the phantom
// view and forwards each menu command to one store operation. The lists are
// handed to the store as a shared object the panel owns, so a closed window
// leaves the store bound to nothing.

#include "banks/PhantomClass.h"
#include "base/Port.h"
#include "midi/CommandCodes.h"
#include "widgets/ui/WindowRegistry.h"

#include <QMainWindow>
#include <QPoint>
#include <QWidget>
#include <memory>
#include <vector>

class PhantomBankListClass;
class PhantomProgListClass;
class QAction;
class QLabel;
class QMenu;
class QrNBut;
class QTimer;

class Phantom_control : public QWidget {
    Q_OBJECT
public:
    explicit Phantom_control(QWidget* parent = nullptr);

    QTimer* TimerStat;
    PhantomProgListClass* Combo_Prog;
    PhantomBankListClass* Combo_Bank;
    QLabel* Stat;
    PhantomBankListClass* FacList;
    QrNBut* ButPhantomBanks;
    QrNBut* But_Factory;
    QrNBut* But_Edit;
    QLabel* LabelB;
    QLabel* LabelP;

    std::shared_ptr<PhantomLists> lists() const { return lists_; }
    // Binds the store to the lists and shows the phantom view.
    void Event_Open();
    // True shows the phantom banks, false the factory banks.
    void SwitchPhan(bool phantom);
    void ResizeMe();
    void Combo_Bank_Change();
    void FacList_Change();
    void Combo_Prog_updateStatus(const QString& text);

    // Raised after every switch of views.
    std::function<void()> onSwitchPanels;
    // The host's answers: the panel's origin on the screen (0 unanswered).
    std::function<int()> getParentLeft;
    std::function<int()> getParentTop;
    int Combo_Prog_GetParentleft() const { return getParentLeft ? getParentLeft() : 0; }
    int Combo_Prog_GetParenttop() const { return getParentTop ? getParentTop() : 0; }
    // The program list's pop-up menu at a screen position, and the panel's
    // "EDIT" button.
    std::function<void(QPoint)> onProgramMenu;
    std::function<void()> onEdit;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // The program list's clicks, editing and drags, joined to the store.
    void joinProgramList();
    std::shared_ptr<PhantomLists> lists_;
};

class PhanSnd : public QMainWindow {
    Q_OBJECT
public:
    explicit PhanSnd(QWidget* parent = nullptr);
    ~PhanSnd() override;

    // The one window, made on first use, shown and raised.
    static PhanSnd& showInFront();

    Phantom_control* PCON;
    // A menu item by its name; array members by name and bank index.
    QAction* item(const QString& name, int index = -1) const;

    void Event_Activate();
    void PCON_Switch_Panels();
    // Where the panel's origin lies on the screen.
    int PCON_getParentLeft() const;
    int PCON_getParentTop() const;

    // Menu commands (true when handled).
    bool _EditAddCurrentProgram_Action();
    bool _EditAddIntializedbank_Action();
    bool _EditClearBank_Action();
    bool _EditCopyX_Action();
    bool _FileLoadBankCollectionFile_Action();
    bool _EditNewCollection_Action();
    bool _FileSaveBankCollectionFile_Action();
    bool _EditPaste_Action();
    bool _EditRename_Action();
    bool _LoadFromGeneticsTopOffSpring_Action();
    bool _FileClose_Action();
    bool _LoadBankFromFromFile_Action();
    bool _UserBankBank_Action(int bank);
    bool _DumptoUserBank_Action(int bank);
    bool _ExportBankSyx_Action(int bank);
    bool _EditInitialize_Action();
    bool _EditWriteProgram_Action();
    // The panel's "EDIT": the first selected slot to the edit buffer and the editor.
    void Send_and_edit();
    // The program list's pop-up menu, opened at a screen position, and the
    // command of its entry.
    void construct_PROG_Popmenu(QPoint at);
    void EXE_PROG_menu(int code);

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildMenus();
    // The window's own menu commands; registered while it lives.
    Registration registerMenuCommands();
    // Saves the collection; false when cancelled or not written.
    bool File_Save_Set();

    Registration menuCommands_;
};

inline WindowSlot<PhanSnd> phantomWindow;

namespace PhantomBanks {
// When a menu item shows: always, or only while the phantom banks are on
// view (the factory view cannot change its banks).
enum class Shows { Always, PhantomView };
// The menu bar's items in order. Depth 0 is a menu of the bar; an item at
// depth d lies in the nearest entry above it at depth d - 1. A caption "-" is
// a separator; an entry with a caption and no command is a submenu. An entry
// with a first bank stands for the sixteen banks from it, each item running
// its command on its bank. Shortcuts are written as in BankManager's table.
struct MenuEntry {
    int depth;
    const char* name;
    const char* caption;
    const char* shortcut;
    Command command = Command::None;
    Shows shows = Shows::Always;
    int firstBank = -1;
};
const std::vector<MenuEntry>& menuTable();
}  // namespace PhantomBanks
