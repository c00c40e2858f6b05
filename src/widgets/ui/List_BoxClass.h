#pragma once
// The list in the look of the instrument's LCD: every cell lies on a slice of
// the LCD picture, texts take a colour by column, the current row's text is
// pale cream and the area below the last row is black. Hosts fill it, choose
// its columns and handle its clicks; when it opens it takes rows 22 pixels
// high in "System" 12 without grid lines, whatever its host set before.

#include <QColor>
#include <QTableWidget>

class List_BoxClass : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 22;

    explicit List_BoxClass(QWidget* parent = nullptr);

    // Raises OpenMe, then applies the defaults above (runs at the first show).
    void Event_Open();
    // Repaints every row; columns and contents stay.
    void RefreshMe();
    // The text colour of a cell, given the list's current row.
    QColor List_CellText(int row, int currentRow, int column) const;
    // Draws the LCD slice into a cell's rectangle.
    static void List_CellBack(QPainter& g, const QRect& cell);

    // Rows as the hosts use them.
    void AddRow(const QString& firstCell);
    void setCell(int row, int column, const QString& text);
    void DeleteAllRows() { setRowCount(0); }
    int ListIndex() const { return currentRow(); }
    void setListIndex(int row);

Q_SIGNALS:
    void OpenMe();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void applyDefaults();
    bool opened_ = false;
};
