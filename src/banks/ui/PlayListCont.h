#pragma once
// One of the instrument's four play lists in a six-column list: position,
// slot, name and category, then the entry's bank and program, kept hidden,
// which a row carries so that dragged rows can be written back in their new
// order. List 1 to List 4 choose the list; Up, Down, dragged rows and
// Insert Current change the shown list at once.

#include "model/PlayListClass.h"

#include <QListWidget>
#include <QWidget>
#include <array>
#include <functional>

class LscrollClass;
class QLabel;
class QrNBut;

// The play list's rows: six cells per row, drawn by the panel.
class PlayListRows : public QListWidget {
public:
    static constexpr int Columns = 6;
    static constexpr std::array<int, Columns> Widths{22, 56, 154, 100, 0, 0};
    static constexpr int RowHeight = 20;

    explicit PlayListRows(QWidget* parent = nullptr);

    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    void appendRow();
    // Selected row, -1 for none.
    int selectedRow() const;
    void selectRow(int row);

    std::function<void()> DropObject;  // after the user's rows have moved
    std::function<void(int)> Wheel;    // the first visible row, before a wheel step

protected:
    void dropEvent(QDropEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
};

class PlayListCont : public QWidget, private PlayListViewPort {
public:
    explicit PlayListCont(QWidget* parent = nullptr);

    QLabel* Stat;
    std::array<QrNBut*, 4> BUT_list{};
    PlayListRows* Play;
    LscrollClass* LS;
    QrNBut* BUT_insert;
    QrNBut* BUT_UP;
    QrNBut* BUT_DN;
    QrNBut* BUT_send;

    int Cur_Play = 0;
    bool Block = false;

    void BUT_list_Changed(int index);
    void BUT_insert_Changed() { InsertCurrent(); }
    void BUT_UP_Changed() { moveSelected(-1); }
    void BUT_DN_Changed() { moveSelected(+1); }
    void BUT_send_Changed() {}
    void Play_DropObject();

    void DisplayList() override;
    void PlayCount();
    void InsertCurrent();
    void ListNumbers();
    void Reorder();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    PlayListClass& shown() { return Zud_2_Module::PLAY_LIST[size_t(Cur_Play)]; }
    void fillRow(int row);
    void moveSelected(int by);
    Registration view_;
};
