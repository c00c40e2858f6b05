#pragma once
// The bank browser's category view: lists the programs of the bank mirror
// of one category, one bank, or with unison or the arpeggiator on, in one
// program list, with the choice and the count in its status line. Rows are
// drawn from the mirror at paint time; a selected row becomes the current
// program. The play-list panel it holds stays hidden.

#include "library/ui/List_Box_Class.h"

#include <QWidget>
#include <array>

class PlayListCont;
class QLabel;
class QrNBut;

class CatBankCont : public QWidget {
public:
    static constexpr int Categories = 26;
    static constexpr int Banks = 32;

    explicit CatBankCont(QWidget* parent = nullptr);

    std::array<QrNBut*, Categories> ButC{};
    std::array<QrNBut*, Banks> ButB{};
    QrNBut* ButUNIS;
    QrNBut* ButARP;
    List_Box_Class* PrCat;
    QLabel* Stat;
    PlayListCont* PlayListC;

    // Places where the buttons stand (left, top).
    static QPoint bankButtonAt(int i);
    static QPoint categoryButtonAt(int cell);

    void ButC_OpenMe(int i);
    void ButC_Changed(int i);
    void ButB_Changed(int i);
    void ButUNIS_Changed();
    void ButARP_Changed();
    void PrCat_ACTION(int bank, int prog);
    void PrCat_CellPaint(QPainter& g, const QRect& cell, int row, bool selected);
    int PrCat_get_BankNo(int row) const;
    int PrCat_get_ProgNo(int row) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void showCount(const QString& prefix, const QrNBut& clicked);
};
