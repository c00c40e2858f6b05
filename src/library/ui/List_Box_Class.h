#pragma once
// The program list control: rows that stand for programs, painted by the
// host, with the host answering which (bank, program) a row is. The control
// turns a selection change into one ACTION, clicks into menu requests, and
// hands drags and drops to the host through the drag broker.
//
// Qt item views select on a right press; our lists each keep their own click
// rules, so the control takes its presses itself.

#include "library/drag_Class_Prg.h"

#include <QListWidget>
#include <functional>
#include <optional>
#include <vector>

class List_Box_Class : public QListWidget {
public:
    explicit List_Box_Class(QWidget* parent = nullptr);

    // Events raised to the host; an unset one answers 0 / nothing.
    std::function<void(int bank, int prog)> ACTION;
    std::function<void()> OpenMe;
    std::function<void(int bank, int prog, int x, int y)> Pop_Menu;
    std::function<void(int bank, int prog, int x, int y)> Pop_Cat;
    std::function<int(int row)> get_BankNo;
    std::function<int(int row)> get_ProgNo;
    // Paints row into rect (background and, for a selected row, again marked).
    std::function<void(QPainter&, const QRect&, int row, bool selected)> CellPaint;
    // Starts a drag of row through the broker; answers the tag, empty for none.
    std::function<QString(int row)> DragRow;
    // The row under the pointer during a drag (-1 off the rows).
    std::function<void(int row)> DragOver;
    // The bank (or category) the list stands for when it claims a drop.
    std::function<int()> DropBank;
    // A claimed drop, delivered after the drop event has been accepted.
    std::function<void(const ClaimedDrag&)> DropObject;

    // A contextual click on an unselected row selects it first (the grids);
    // the library list leaves its selection alone.
    bool selectOnContextClick = true;
    // The lower-right corner where a plain click asks for the category menu.
    bool categoryHotZone = true;

    bool blocked = false;
    std::vector<int> BANK, PROG;

    void Event_Open();
    void setListindex(int row);
    void RefreshMe();
    void Change_View(int mode);
    void setRowHeight(int height);
    int rowHeight() const { return rowHeight_; }
    void Add_Row(int bank, int prog);
    void Populate_Cat(int category);
    void Populate_Bank(int bank);
    void Populate_Arp();
    void Populate_Unison();
    // Rows selected, ascending.
    std::vector<int> selectedRows() const;

    // The handlers of the list's events, public so hosts and tests drive
    // them as the toolkit would.
    void Event_Change();
    virtual void Event_CellClick(int row, int x, int y, bool contextual);

protected:
    // The bank manager's lists: several rows selectable, the menu leaves the
    // selection alone, no category corner; rows are programs of bank().
    void actAsManagerList(std::function<int()> bank);
    void mousePressEvent(QMouseEvent* e) override;
    void startDrag(Qt::DropActions actions) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    int answerBank(int row) const { return get_BankNo ? get_BankNo(row) : 0; }
    int answerProg(int row) const { return get_ProgNo ? get_ProgNo(row) : 0; }
    void populate(const std::function<bool(QRN_program&)>& test);
    int rowHeight_ = 48;
};
