#pragma once
// What the bank loader and the bank saver share: their column of 32 bank
// buttons, the list of one bank's programs with its contextual menu, the
// menu bar whose Quit closes only the window, and their keys.

#include "model/QRN_program.h"
#include "widgets/ui/List_BoxClass.h"

#include <QPushButton>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class QKeyEvent;
class QLabel;
class QMainWindow;
class QMenu;
class QWidget;

// A bank button: pressed or released only by its window's code, never by a
// click of its own, and never holding the keyboard focus.
class BankBevel : public QPushButton {
public:
    BankBevel(const QString& caption, QWidget* parent);

protected:
    void nextCheckState() override {}
};

// The list of one bank's programs, row r for program r. A mouse press goes
// first to the host, whose answer says whether the list handles it too.
class BankProgramList : public List_BoxClass {
public:
    explicit BankProgramList(QWidget* parent);
    std::function<bool(QPoint at, bool contextual)> onMouseDown;
    // 16 rows of label, name and category; an empty slot shows only
    // "          empty" in its category column when `emptyText` is set.
    void showBank(const std::array<ProgramPtr, 16>& programs, int bank, bool emptyText);
    // The selected rows in ascending order.
    std::vector<int> selectedRows() const;

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

namespace BankColumns {

inline constexpr int Banks = 32;
inline constexpr int ListTop = 39;

// Rows 19 pixels apart in four groups of eight, 2 more between groups.
int rowTop(int top, int row);
// "Bank U-1" .. "Bank F-G".
QString caption(int bank);
// The bank buttons of a column: left, font size, and those visible at creation.
std::array<BankBevel*, Banks> makeButtons(QWidget* parent, int left, int fontSize, int visibleRows);
// The count labels beside them, "0", centred.
std::array<QLabel*, Banks> makeCounts(QWidget* parent, int visibleRows);
QLabel* label(QWidget* parent, const QString& text, QRect at);

// The contextual menu of a program list: "Copy  <label>  <name>", a
// separator and "Audit - send to edit buffer" for one selected row, only
// "Copy  Programs" for more.
QStringList programMenu(int bank, int row, const QRN_program& program, int selected);
inline constexpr int MenuCopy = 0;
inline constexpr int MenuAudit = 2;

// Copies of the programs with a whole block among those of `rows`, in row
// order, onto the program clipboard; an empty slot is left out, so the
// clipboard never holds a program without data. False when none was copied.
bool copyRows(const std::array<ProgramPtr, 16>& programs, const std::vector<int>& rows);

// A File menu of the given items (name, caption; "-" a separator) and
// "&Quit" on Ctrl+Q, which closes only this window. Each item calls run(name).
QMenu* fileMenu(QMainWindow& window, const std::vector<std::pair<QString, QString>>& items,
                const std::function<void(const QString&)>& run);

// Escape closes the window; other keys but Home go to the note player.
void keyDown(QWidget& window, QKeyEvent* e);

}  // namespace BankColumns
