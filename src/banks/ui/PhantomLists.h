#pragma once
// The phantom banks panel's own lists. The program list shows the 16 slots
// of the bank (or factory bank) on show and hands its clicks, its pop-up
// menu, its name editing and its drags to the host; the bank lists rename a
// bank in place. Both edit a name in place after a double-click: each change
// of the text goes to the host at once, and the list never writes the text
// back itself (the program list's host shows the stored 20 characters).

#include "widgets/ui/List_BoxClass.h"

#include <QPoint>
#include <functional>

class PhantomProgListClass : public List_BoxClass {
    Q_OBJECT
public:
    static constexpr int SendColumn = 3;

    explicit PhantomProgListClass(QWidget* parent = nullptr);

    // The row whose name was last made editable.
    int Lastrow = 0;
    // The lowest selected row, -1 for none: what the commands act on.
    int currentProgramRow() const;
    // Row r alone selected.
    void selectOnly(int r);

    // Set by the host.
    std::function<void(int row)> NameClicked;        // records the store's slot
    std::function<void()> CategoryClicked;           // the category menu
    std::function<void(int row)> SendClicked;        // the send picture
    std::function<void(QPoint screen)> ContextMenu;  // the pop-up menu
    // The screen position of the area the list's own left and top are
    // measured in (its host's origin); 0 while unanswered.
    std::function<int()> GetParentleft;
    std::function<int()> GetParenttop;
    std::function<bool(int row)> CanEditName;  // a whole program in that slot
    std::function<void(int row, const QString&)> NameTyped;
    std::function<QString(int row)> DragRow;  // the broker's tag, empty for none
    std::function<void()> Dropped;            // after a drop was delivered

    // Makes row r's name editable, as a double-click on it does.
    void editName(int r);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void startDrag(Qt::DropActions actions) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
};

class PhantomBankListClass : public List_BoxClass {
    Q_OBJECT
public:
    explicit PhantomBankListClass(QWidget* parent = nullptr);

    int Lastrow = 0;
    // Each change of a bank name typed in place; the cell keeps the text.
    std::function<void(int row, const QString&)> NameTyped;
    void editName(int r);

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};
