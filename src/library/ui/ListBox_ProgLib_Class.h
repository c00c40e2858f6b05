#pragma once
// The bank manager's library list: row r is record r of the library's
// current category. Selecting a row auditions it when Auto Audition is on,
// its send icon auditions it when it is off; drags and drops go through the
// drag broker. The list shows; its commands change the library and then ask
// the host to redisplay (ChangeCategory), never refilling themselves.

#include "library/ui/List_Box_Class.h"

#include <initializer_list>

class ListBox_ProgLib_Class : public List_Box_Class {
public:
    explicit ListBox_ProgLib_Class(QWidget* parent = nullptr);

    std::function<bool()> isAUTO;
    std::function<void()> ChangeCategory;
    std::function<int()> getCurProgram;  // selected slot of the bank list, -1 none
    // After a library file was taken in: the host redraws its category
    // column and this list, then its bank side.
    std::function<void()> DISPLAY_CATS;
    std::function<void()> DISPLAY_BANK;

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

    // ---- imports from files ----
    // Each reader is tried on the whole file by its content, never its name:
    // a library file, a single program (4096, 4693 or 4695 bytes) or SysEx
    // program dumps. A file no reader takes is refused with a message and
    // changes nothing; only whole 4096-byte records enter the library.
    // "Load": a library file, else its dumps, else a single program.
    bool Load_LibraryPrg_As(const QString& ignored);
    // "Import": every program file kind, through Import_Data.
    bool Load_LibraryPrg_Import_As(const QString& ignored);
    // A library file, else a single program, else SysEx dumps; true when one
    // took the data.
    bool Import_Data(const QByteArray& data);
    // One program into the category of its byte 215 (above 25: 0), which
    // becomes the current one.
    bool Load_Program_Single_to_Lib(const QByteArray& data);
    // The dumps of a SysEx file, after the sort question.
    bool Load_LibraryPrgSysex_File(const QByteArray& data);
    // Imports the file at path; the other arguments are not used.
    void Drop_File_toLib(const QString& path, int, const QString&, int);

    // Opens the rename window on the selected record; nothing without one.
    void RenameItem();

    // The send icon's hit area in cell coordinates.
    bool sendIconHit(double x, double y) const;
    // A click on the send icon auditions its row; a contextual click asks for
    // the menu and leaves the selection as it is.
    void Event_CellClick(int row, int x, int y, bool contextual) override;

protected:
    // A double click renames the selected record.
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    // How a reader met the data: took it, stopped the import (the user
    // cancelled, or the refusal was told), or found nothing of its kind.
    enum class Read { Taken, Stopped, NotMine };
    Read readLibraryFile(const QByteArray& data);
    Read readSingleProgram(const QByteArray& data);
    Read readSysexDumps(const QByteArray& data);
    bool importInOrder(const QByteArray& data,
                       std::initializer_list<Read (ListBox_ProgLib_Class::*)(const QByteArray&)>);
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
