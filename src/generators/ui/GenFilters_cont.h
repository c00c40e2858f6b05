#pragma once
// The exclusion filter panel, embedded in the genetics and the morpher
// panels, each with its own generator: a column of group lamps and a list of
// the generator's slots with an "E" check each keep parameters out of
// breeding and morphing; "Add to Lib" and "Write" keep the edit buffer.
//
// The exclusions live in GEN_OBJ (GF_FILTER by slot, GF_BUTSET by lamp);
// the controls only show them. Every change the user makes raises Changed
// once, after the flags are written, whichever cell or lamp was clicked;
// what the panel's own code shows (LoadPref, a group's checks) raises
// nothing.

#include "generators/GeneratParClass.h"
#include "widgets/ui/LedCheck.h"

#include <QListWidget>
#include <QWidget>
#include <map>

class LscrollClass;
class QrNBut;

namespace GenFilters {
// Design size and the grid's place.
inline constexpr int kWidth = 387, kHeight = 610;
inline constexpr int kGridLeft = 160, kGridTop = 57, kGridWidth = 194, kGridHeight = 288;
inline constexpr int kRowHeight = 18;
// The grid's columns: number, "E" check, label.
inline constexpr int kColumnWidths[3] = {30, 18, 170};
// The lamp that stands for the program name: it covers the name
// characters' slots (their section, as no group carries them).
inline constexpr int kNameLamp = 100;
// Lamp index -> parameter group, top to bottom (0-23, then 100).
int groupOfLamp(int lamp);
// The lamp indexes in the order the panel creates them.
const std::vector<int>& lampIndexes();
}  // namespace GenFilters

// A group lamp: the LED at its left, the panel's painted group name
// showing through the rest of its 146 pixels, so a click on the name
// toggles it too.
class EXCLF : public LedCheckBase {
    Q_OBJECT
public:
    EXCLF(int index, QWidget* parent);
    int index() const { return index_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int index_;
};

// The parameter list: one row per slot in three painted columns; a click is
// reported with its cell before the list selects the row.
class ParamGrid : public QListWidget {
    Q_OBJECT
public:
    explicit ParamGrid(QWidget* parent);
    // Column of a point inside the list, -1 past the last column.
    static int columnAt(int x);
    bool isChecked(int row) const;
    void setChecked(int row, bool on);
    int firstVisibleRow() const;

    std::function<void(int row, int column)> CellClick;
    std::function<void()> Wheeled;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
};

class GenFilters_cont : public QWidget {
    Q_OBJECT
public:
    explicit GenFilters_cont(QWidget* parent = nullptr);

    GeneratParClass GEN_OBJ;

    ParamGrid* PPGrid() const { return grid_; }
    LscrollClass* LS() const { return scroll_; }
    QrNBut* ResetBut() const { return reset_; }
    QrNBut* BUT_ADD() const { return add_; }
    QrNBut* BUT_WRITE() const { return write_; }
    // The lamp of that index; null where the panel has none.
    EXCLF* lamp(int index) const;

    // One row per slot, appended: "000", the check, the parameter's label.
    void SetParGrid();
    // A lamp's state into its GF_BUTSET byte and every slot of its group.
    void ExcludeParameters(int lampIndex, int group, bool on);
    // Shows the generator's stored exclusions; raises nothing.
    void LoadPref();
    // Follows the host's height; the grid ends 10 pixels above the bottom.
    void ResizeMe(int height);

    // The handlers, reachable for the hosts' tests.
    void PPGrid_CellClick(int row, int column);
    void EXCLF_Clicked(EXCLF& lamp);
    void ResetBut_Changed();
    void BUT_ADD_Changed();
    void BUT_WRITE_Changed();

    // Runs before "Write" asks the instrument for its edit buffer (the
    // morpher sends a step still waiting to go).
    std::function<void()> beforeWrite;

Q_SIGNALS:
    void Changed();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void setCheck(int row, bool on);

    ParamGrid* grid_;
    LscrollClass* scroll_;
    QrNBut* reset_;
    QrNBut* add_;
    QrNBut* write_;
    std::map<int, EXCLF*> lamps_;
};
