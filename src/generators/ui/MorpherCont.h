#pragma once
// The morpher: program A and program B picked in two grids, the 101 steps
// between them computed at once by the generator of the embedded exclusion
// panel, a slider that picks a step and a graph of where each parameter of
// the step lies between A and B. The step on the slider goes to the
// instrument's edit buffer and into the editor 100 ms after the slider has
// come to rest, so a drag sends one dump, not one per position.
//
//   grid row chosen / exclusions changed -> SetPrograms(position)
//     -> copies of A and B, Morph_Function, labels
//     -> slider to position (always a change) -> SCR_Changed
//          -> TimerMF armed (100 ms, restarted by every move), graph drawn
//   TimerMF -> the step sent, loaded into the editor, one undo step "Morph"
//
// The morph sends keep the editor's undo history: the first one records the
// editor's program as one undo step, so opening the morpher never loses an
// unsaved program.

#include "generators/ui/GenFilters_cont.h"
#include "generators/ui/MorphScreen.h"

#include <QWidget>
#include <map>

class LedCheckClass;
class PadControl;
class LscrollClass;
class QLabel;
class QrNBut;
class QrnGridCont;
class QTimer;

namespace MorpherPanel {
inline constexpr int kWidth = 1000, kHeight = 632;
inline constexpr int kGridTop = 285;
inline constexpr int kScreenLeft = 10, kScreenTop = 10, kScreenWidth = 607, kScreenHeight = 130;
inline constexpr int kRestMs = 100;
// The bank buttons of each side: banks 0-31, "Arps", "By Category".
inline constexpr int kArps = 34, kByCategory = 35;
// The undo key of the morph sends: repeated sends make one step.
inline constexpr int kUndoKey = 2501;
}  // namespace MorpherPanel

class MorpherCont : public QWidget {
public:
    explicit MorpherCont(QWidget* parent = nullptr);

    bool Loaded = false;
    int SlidTag = 0;
    int openings = 0;  // OpenMe calls

    GenFilters_cont& GFT;
    PadControl& PadC;  // a child of the panel, at 230, 247

    LscrollClass* SCR() const { return scr_; }
    QrNBut* BUT_A(int index) const;
    QrNBut* BUT_B(int index) const;
    QrnGridCont* PrGA() const { return grid_[0]; }
    QrnGridCont* PrGB() const { return grid_[1]; }
    LedCheckClass* ResetMBut() const { return resetLamp_[0]; }
    LedCheckClass* ResetDBut() const { return resetLamp_[1]; }
    QLabel* mLabelT() const { return label_[0]; }
    QLabel* mLabelM() const { return label_[1]; }
    QLabel* mLabelB() const { return label_[2]; }
    MorphScreenClass* Morph_Screen() const { return screen_; }
    QTimer* TimerMF() const { return timer_; }

    // The pair from both grids' selected rows, the steps, the labels, and
    // the slider at position (0-100) with the send armed; nothing while
    // either grid has no selected row.
    void SetPrograms(int position);
    void SetMorphPreset(int bankA, int rowA, int bankB, int rowB, int position, int padPreset);
    // The first showing's set-up: U-5 03 to U-5 04 at 41 %.
    void OpenMe();
    // The slider's change: arms the send for its position.
    void qSv_Change();
    void setBounds(int left, int top, int width, int height);
    void SetSize();

    // The step on the slider to the instrument and the editor.
    void TimerMF_Action();
    // A send still armed goes out now (before the instrument's edit buffer
    // is asked for, so what comes back is the step on the slider).
    void sendPending();
    void GFT_Changed();
    void SCR_Changed();
    QString SCR_GetCaption() const;
    void bankButton(int side, int index);
    QString gridCaption(int side, int row, int column) const;
    void rowChosen(int side);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void drawGraph();
    QString pairCaption(int bank, int prog) const;

    LscrollClass* scr_;
    std::map<int, QrNBut*> buttons_[2];
    QrnGridCont* grid_[2];
    LedCheckClass* resetLamp_[2];
    QLabel* label_[3];
    MorphScreenClass* screen_;
    QTimer* timer_;
    MorphGraph graph_;
};
