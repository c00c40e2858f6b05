#pragma once
// The bank manager's library list: row r is record r of the library's
// current category. Selecting a row auditions it when Auto Audition is on,
// its send icon auditions it when it is off; drags and drops go through the
// drag broker. The list shows; its commands change the library and then ask
// the host to redisplay (ChangeCategory), never refilling themselves.

#include "banks/ui/List_Box_Class.h"

class ListBox_ProgLib_Class : public List_Box_Class {
public:
    explicit ListBox_ProgLib_Class(QWidget* parent = nullptr);

    std::function<bool()> isAUTO;
    std::function<void()> ChangeCategory;
    std::function<int()> getCurProgram;  // selected slot of the bank list, -1 none

    int Cur_MoveTo = 0;

    void fun_DisplayCat(int category);
    // Auditions record row when Auto Audition is on (selection) ...
    void Change_LibSelection(int row);
    // ... or off (send icon); a row that is no longer a whole record sends nothing.
    void send_LibSelection(int row);
    void fun_WriteProgramsFromLib();
    // Moves the selected records to category: appended there first, removed
    // here only when every one was appended.
    bool fun_MoveFromCurCatToOtherCat(int category);
    bool fun_Add_Program(const QByteArray& block, int category);
    // The menu and its commands; each that changes the library ends with
    // ChangeCategory and leaves refilling to the host.
    bool PopUp(int x, int y);
    void fun_CopyProgramsFromLib();
    void fun_Add_FromCopyToLib(int category);
    void fun_DeleteSelected();
    void fun_DeleteCurrentCat();
    void fun_Delete_All();
    // Offers to save first; the library is emptied only when it was saved,
    // or the user chose not to save.
    void fun_New_Library();
    void Select_CurCat(int category);
    // Selects the row once more, so its audition runs again.
    void RefreshLibSelection();
    // A drop on category box i of the bank manager.
    void dropOnCategoryBox(const ClaimedDrag& d, int category);
    // The send icon's hit area in cell coordinates.
    bool sendIconHit(double x, double y) const;
    // A click on the send icon auditions its row; a contextual click asks for
    // the menu and leaves the selection as it is.
    void Event_CellClick(int row, int x, int y, bool contextual) override;

private:
    bool recordAt(int row, QByteArray* block) const;
    void sendRecord(int row);
};

// A category box of the bank manager as a drop target: programs from any
// list are added to its category; records from the library list move there.
class LibCategoryDrop : public QWidget {
public:
    LibCategoryDrop(int category, ListBox_ProgLib_Class& list, QWidget* parent = nullptr);
    int category() const { return category_; }

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    int category_;
    ListBox_ProgLib_Class& list_;
};
