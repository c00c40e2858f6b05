#pragma once
// The bank manager window: one bank of the bank mirror on the left, the
// program library on the right, the transfer arrows and the column of
// category boxes between them, and a menu bar of its own.
//
// The window owns nothing it shows. The bank is the application's current
// bank (Program_Module::Cur_SBn), the library is NewLibrary_Module::PLIB;
// DISPLAY_BANK and DISPLAY_CATS redraw the two halves from them and are safe
// to call at any time. One window for the run: instance() makes it on first
// use (and shows it), existing() never makes it. A close hides it unless the
// application is quitting.

#include "base/Port.h"
#include "midi/CommandCodes.h"

#include <QByteArray>
#include <QHash>
#include <QMainWindow>
#include <array>
#include <functional>
#include <vector>

class ArrowButton;
class CatBox_Class;
class LedCheckClassLb;
class ListBox_ProgLib_Class;
class ListBox_Prog_Class;
class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QrNBut;
struct ClaimedDrag;

// What the window needs of the parts around it that live above it: the main
// window's category buttons, the genetics panel's top offspring, the about
// panel, the operating-system updater and the library's file imports. The
// defaults do nothing (the genetics panel was never shown, nothing to import).
class BankManagerOutside {
public:
    virtual ~BankManagerOutside() = default;
    // Category c was given a new name: the main window's category button shows it.
    virtual void categoryRenamed(int /*category*/, const QString& /*name*/) {}
    // The genetics panel's top offspring, in list order; false when the panel
    // was never shown in this run.
    virtual bool topOffspring(std::vector<QByteArray>* /*blocks*/) { return false; }
    virtual void showAbout() {}
    virtual void OSUPDATER() {}
    // Reads programs from files the user picks into the library.
    virtual void importLibraryFiles() {}
};
inline Port<BankManagerOutside> bankManagerOutside;

class P_BANK : public QMainWindow {
public:
    static constexpr int ContentWidth = 1025;
    static constexpr int ContentHeight = 760;
    static constexpr int BoxesShown = 26;

    // The one window, made (and shown) on first use.
    static P_BANK& instance();
    static P_BANK* existing();
    // Shows the window in front, making it first when needed.
    static void showInFront();
    ~P_BANK() override;

    // ---- controls ----
    QMenuBar* Menu_Bank = nullptr;  // the window's own menu bar
    QWidget* content = nullptr;
    QrNBut *but_Bank_LOAD, *but_Bank_SAVE, *but_Bank_REC, *but_Bank_TRAN, *PushEdB;
    QrNBut *but_Lib_AddCur, *but_Lib_NEW, *but_Lib_LOAD, *but_Lib_SAVE, *but_Lib_IMPORT, *PushEdL;
    LedCheckClassLb *AutoBLD, *AutoLAA;
    std::array<QrNBut*, 32> ButB{};
    ListBox_Prog_Class* PrgGrid;
    ListBox_ProgLib_Class* LibGrid;
    ArrowButton *but_ARROW_toLib, *but_ARROW_toBank;
    std::array<CatBox_Class*, 30> CatBox{};
    QLabel *NotifyT, *CurCLab;
    QLineEdit* CatText;
    int CatToChange = 0;

    // The menu item of that name (nullptr for none); separators included.
    QAction* item(const QString& name) const;
    // Runs the menu command of that item name, as choosing it does.
    bool runMenu(const QString& name);

    // ---- displays ----
    void DISPLAY_BANK();
    void DISPLAY_CATS();
    void ResizeMe();

    // ---- window events, public so tests drive them as the desktop would ----
    void Event_Activate();
    void Event_Deactivate();
    void ButB_Changed(int bank);

    // ---- category column ----
    void CatBox_MouseDown_Name(int category);
    void CatBox_MouseDown_NUM(int category);
    void CatBox_PopUp_Name(int category, int x, int y);
    void CatBox_Notify(int category, const QString& text);
    void CatBox_DropObject(int category, const ClaimedDrag& drag);
    void CatText_Show();
    void CatText_Hide();
    void RenameCategory(QString name, int category);
    // The rename field's key handler; never consumes the key.
    bool CatText_KeyDown(int key);

    // ---- transfers ----
    void but_ARROW_toLib_Action();
    void but_ARROW_toBank_Action();
    void Add_FromBankToLib();
    void CopyFromTopToLib();
    // Appends copies of bank programs to the library, each under category or,
    // when it is negative, under its own.
    void addBankPrograms(const std::vector<int>& rows, int bank, int category);
    // "Load From User Bank Data": the whole current bank, after the sort question.
    void fun_Add_BankToLib();

    // ---- commands ----
    // The New Bank save question answered: true goes on. A save that was
    // cancelled or failed stops the new bank as Cancel does.
    bool Bank_Warning(int answer);
    void Bank_NewBank();
    void Bank_Initialize();
    void PushEdB_Changed();
    void PushEdL_Changed();
    void Librarian_EditProgramFromLib();

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    P_BANK();
    void buildMenus();
    // The window's own menu commands, by role; registered while it lives.
    Registration registerMenuCommands();
    void addFileCommands(std::vector<Registration>& parts);
    void addBankCommands(std::vector<Registration>& parts);
    void addLibrarianCommands(std::vector<Registration>& parts);
    void addViewAndHelpCommands(std::vector<Registration>& parts);
    void buildControls();
    void buildBankSide();
    void buildCategoryBoxes();
    void buildLibrarySide();
    void buildCategoryEditor();
    void Event_Open();
    void paintContent(QPainter& g);
    void bankTextsFollowBank();
    QrNBut* commandButton(int left, int top, int width, const QString& caption, const QString& help,
                          std::function<void()> action);
    LedCheckClassLb* lamp(int left, int top, int width, const QString& caption, const QString& help);

    QHash<QString, QAction*> items_;
    Registration menuCommands_;
    int textsBank_ = -1;
    Registration links_;
    friend class BankManagerContent;
};

namespace BankManager {
// The menu bar's items in order: menu title, item name, caption at
// construction, shortcut ("" none), the command the item runs. A caption "-"
// is a separator.
struct MenuEntry {
    const char* menu;
    const char* name;
    const char* caption;
    const char* shortcut;
    Command command = Command::None;
};
const std::vector<MenuEntry>& menuTable();

// Joins the window to the editor for the run: the tool code that opens it,
// the lists' selection and write road, the drop refreshes of the library
// side and the bank transfer windows.
[[nodiscard]] Registration install();
}  // namespace BankManager
