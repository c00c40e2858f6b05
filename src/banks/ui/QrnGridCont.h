#pragma once
// Stand-in for the genetics and morpher panels' program picker until those
// panels are built: a plain list of program rows with its own scroll bar.
// Row r stands for mirror slot (BN[r], PR[r]); the host gives each cell's
// text and hears of a chosen row. It offers what the bank module's fills and
// the hosts use, and no row drags.

#include <QWidget>
#include <functional>
#include <vector>

class QScrollBar;

class QrnGridCont : public QWidget {
public:
    explicit QrnGridCont(QWidget* parent = nullptr);

    std::vector<int> BN;  // bank of each row (0-31, or 32 the children copies)
    std::vector<int> PR;  // program of each row (0-15)
    int Rows = 0;
    int Row = -1;  // selected row, -1 none
    int TopIndex = 0;
    int RowHeight = 18;
    int Style = 1;  // 0 bank style, 1 picker style
    std::vector<int> ColumnWidths{48, 150, 100};

    // The host's cell text for (row, column).
    std::function<QString(int row, int column)> GetCaption;
    // The host hears of a row chosen with the mouse.
    std::function<void(int row)> ValueChanged;

    // No row selected, row 0 on top, the scroll bar fitted to Rows.
    void ResetTopIndex();
    // The row at vertical position y, never below 0.
    int get_Row(int x, int y) const;
    int visibleRows() const;
    bool scrollBarShown() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void fitScrollBar();
    QScrollBar* bar_;
};
