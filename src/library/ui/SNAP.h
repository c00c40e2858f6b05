#pragma once
// The snapshot window: the snapshot list in an LCD-styled list with the
// columns "No.", "Program", "Category" and "Send". A click in "Send" sends
// the snapshot to the instrument's edit buffer and loads it; "Edit" loads
// the selected one and shows the editor; names are edited in place (stored
// as typed) or through the rename dialog; the contextual menu copies the
// selected snapshots to the clipboard, pastes the clipboard in as new ones,
// or renames. Closing only hides the window, except when the editor quits.
//
// Several rows may be selected (copying several snapshots is the point of
// the contextual "Copy"); a contextual click leaves the selection as it is;
// letters typed in the list play the computer keyboard's notes.

#include "base/Port.h"
#include "widgets/ui/WindowRegistry.h"

#include <QString>
#include <QWidget>
#include <vector>

class List_BoxClass;
class QLabel;
class QPushButton;
class QTimer;

class SNAP : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 387;
    static constexpr int Height = 389;
    enum Column { ColNo = 0, ColProgram = 1, ColCategory = 2, ColSend = 3 };

    explicit SNAP(QWidget* parent = nullptr);
    // The grid goes first, while the window is whole, so its focus-out on
    // the way down reaches a whole window (which then leaves the grid alone).
    ~SNAP() override;

    QPushButton* PushFile;
    QLabel* Stat;
    QPushButton* PushEdit;
    QPushButton* PushSend;
    List_BoxClass* SnGrid;
    QTimer* TimerStat;

    int CurSnap = -1;
    int lastrow = 0;
    // A close really closes once the editor is quitting (Miscellenous::QUITED)
    // or when this is set.
    static inline bool quitting = false;

    // "View Snap Shots": the single window, made on first use, brought up.
    static void showSnapshots();

    // Rewrites row i from snapshot i.
    void SnapList(int row);
    void AppendRow(int index);

    // Handlers, also called by tests. contextual: secondary button.
    bool SnGrid_CellClick(int row, int column, bool contextual);
    void SnGrid_Change();
    void SnGrid_DoubleClick();
    void SnGrid_CellTextChange(int row, int column, const QString& text);
    void SnGrid_LostFocus();
    // The contextual menu's items (caption, tag) for the current snapshot.
    std::vector<std::pair<QString, int>> contextualMenu() const;
    void SnGrid_ContextualMenuAction(int tag);
    void PushEdit_Action();
    void PushSend_Action() { SendOne(); }
    void PushFile_Action();
    void TimerStat_Action();

    void SendOne();
    void RenameOne(const QString& name);
    void mnuCopy();
    void mnuPaste();
    void mnuRename();
    void ResizeMe();
    // Rows selected, ascending.
    std::vector<int> selectedRows() const;

    // Keeps the list's new rows and the toolbar's command reaching this
    // window for the run.
    [[nodiscard]] static Registration install();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    int snapOfRow(int row) const;
};

inline WindowSlot<SNAP> snapWindow;
