#pragma once
// The bank browser's panel of 32 program grids, one per bank (0-15 user
// banks U-1..U-G, 16-31 factory banks F-1..F-G), all bound to the one set of
// handlers below and told apart by the grid's index.

#include "banks/ui/List_Box_Class.h"

#include <QTimer>
#include <QWidget>
#include <array>

namespace Bank_Module {
// True for 500 ms after a program exchange.
inline bool EXCH_ENA = false;
}  // namespace Bank_Module

class BankLista_PgGrid : public List_Box_Class {
public:
    BankLista_PgGrid(int index, QWidget* parent) : List_Box_Class(parent), index_(index) {}
    int index() const { return index_; }

private:
    int index_;
};

class BankLista_cont : public QWidget {
public:
    static constexpr int Grids = 32;
    static constexpr int GridWidth = 230;
    static constexpr int GridPitch = 240;
    static constexpr int GridTop = 20;

    explicit BankLista_cont(QWidget* parent = nullptr);

    QTimer& TimerEX() { return timerEX_; }
    BankLista_PgGrid& PgGrid(int i) { return *grids_[size_t(i)]; }

    // Opens every grid (row height, 16 rows) and places them.
    void Event_Open();
    // mode 0 one row of 32, mode 1 the user banks above the factory banks;
    // any other mode leaves the grids where they are.
    void PositionAllGrids(int mode);
    int getGridH(int mode) const;
    void setDimmed(bool dimmed);

    // The eleven handlers every grid is bound to.
    void PgGrid_ACTION(BankLista_PgGrid& g, int bank, int prog);
    void PgGrid_CellPaint(BankLista_PgGrid& g, QPainter& p, const QRect& cell, int row, bool selected);
    void PgGrid_DragOver(BankLista_PgGrid& g, int row);
    QString PgGrid_DragRow(BankLista_PgGrid& g, int row);
    void PgGrid_DropObject(BankLista_PgGrid& g, const ClaimedDrag& d);
    int PgGrid_get_BankNo(BankLista_PgGrid& g, int row);
    int PgGrid_get_ProgNo(BankLista_PgGrid& g, int row);
    void PgGrid_OpenMe(BankLista_PgGrid& g);
    void PgGrid_Pop_Cat(BankLista_PgGrid& g, int bank, int prog, int x, int y);
    void PgGrid_Pop_Menu(BankLista_PgGrid& g, int bank, int prog, int x, int y);
    void TimerEX_Action();

private:
    void bind(BankLista_PgGrid& g);
    QTimer timerEX_;
    std::array<BankLista_PgGrid*, Grids> grids_{};
};

// Lies over the bank browser while it is dimmed: half-dark, takes every
// click, and a release ends the dimming.
class CurtContainer : public QWidget {
public:
    explicit CurtContainer(QWidget* parent = nullptr);
    std::function<void()> undim;  // the dimming's end

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};
