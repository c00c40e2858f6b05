#pragma once
// The bank browser's panel of 32 program grids, one per bank (0-15 user
// banks U-1..U-G, 16-31 factory banks F-1..F-G), all bound to the one set of
// handlers below and told apart by the grid's index.

#include "library/ui/List_Box_Class.h"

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
    // Grid i (0-31), built now if it has not been; an index outside that
    // range is the caller's fault.
    BankLista_PgGrid& PgGrid(int i) { return grids_[size_t(i)] ? *grids_[size_t(i)] : buildGrid(i); }
    // Grid i if it has been built, else null: a grid nobody has seen yet has
    // no selection and nothing to repaint.
    BankLista_PgGrid* builtGrid(int i) const { return bankOk(i) ? grids_[size_t(i)] : nullptr; }
    // Where grid i stands, built or not.
    QRect gridPlace(int i) const { return places_[size_t(i)]; }

    // The strip's opening, after every grid has opened (row height, 16
    // rows): the bank mirror is there, the grids are laid out, an all-banks
    // file may be dropped.
    void Event_Open();
    // Fills the bank mirror from its two files unless the start-up sequence
    // already has. The strip's only road to the loader.
    static void loadBankMirror();
    // A negative mode changes nothing; otherwise it becomes the grid mode and
    // the grids are laid out again.
    void setGridMode(int mode);
    // Grid mode 0 one row of 32, 1 the user banks above the factory banks;
    // any other mode leaves the grids where they are.
    void PositionAllGrids();
    // Height of a grid in the current grid mode; never below 20.
    int getGridH() const;
    void setDimmed(bool dimmed);
    // Where grid i stands before any grid mode has placed it.
    static QPoint designPlace(int i);

    // What the librarian's selection, refreshes and view modes ask of the
    // grids (the panel's view receiver answers with these).
    int gridListIndex(int bank) {
        BankLista_PgGrid* g = builtGrid(bank);
        return g ? g->currentRow() : -1;
    }
    void setGridListIndex(int bank, int row) {
        if (bankOk(bank) && (row >= 0 || grids_[size_t(bank)])) PgGrid(bank).setListindex(row);
    }
    void refreshBankGrid(int bank) {
        if (BankLista_PgGrid* g = builtGrid(bank)) g->RefreshMe();
    }
    void changeGridView(int bank, int mode);

    // The strip's own events.
    void Event_Activate();
    bool Event_KeyDown(const QString& key);
    // A dropped file goes to the importer as an all-banks file.
    bool Event_DropFile(const QString& path, int action);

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

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void showEvent(QShowEvent*) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void bind(BankLista_PgGrid& g);
    static bool bankOk(int bank) { return bank >= 0 && bank < Grids; }
    // A grid is a list widget with its rows: only those that come into view
    // (or that someone asks for) are built, taking the place, row height and
    // dimming they would have had from the start.
    BankLista_PgGrid& buildGrid(int i);
    void buildGridsWithin(const QRect& area);
    void buildGridsInView();
    void placeGrid(int i, const QRect& r);
    bool opened_ = false;
    bool dimmed_ = false;
    QTimer timerEX_;
    std::array<BankLista_PgGrid*, Grids> grids_{};
    std::array<QRect, Grids> places_{};
    // The row height a grid takes when built after the strip has opened.
    std::array<int, Grids> rowHeights_{};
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
