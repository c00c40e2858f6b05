#pragma once
// The program picker grid of the genetics and morpher panels: a self-drawn
// column of 22-pixel rows and a 16-pixel scroll column of its own on the
// right. The grid knows nothing about programs: row r stands for the slot
// (BN[r], PR[r]) that a host's fill (BankUi::Populate_*) stored, the
// host gives each cell's text through GetCaption and hears of a chosen row
// through ValueChanged, reading Row.
//
// Scroll model: Value is the scroll position and TopIndex the row shown in
// the first slot, equal after every SetPosition that moves. While the rows
// overflow (scrollVisible) Max = Rows - visible + 1, so the list can move
// one slot past its last row; otherwise Max = Rows - 1.
//
// Every paint draws the whole grid again into a buffer of the control's
// size (made again only when the size changes) and copies that out.

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QMimeData;

class QrnGridCont : public QWidget {
public:
    explicit QrnGridCont(QWidget* parent = nullptr);

    // ---- model ----
    int Rows = 0;
    int RowHeight = 0;
    unsigned Color_Grid = 0x000000;
    int Row = -1;  // selected row, -1 none
    int Cols = 0;  // last column
    std::array<int, 8> ColWidth{};
    unsigned Color_Back = 0x000000;
    unsigned Color_BackSel = 0x000000;
    std::array<unsigned, 8> Color_Fore{};
    std::array<unsigned, 8> Color_ForeSel{};
    int TopIndex = 0;
    std::array<int, 8> TextSizes{};
    int LargeChange = 10;
    int Max = 100;
    int Value = 0;
    bool scrollVisible = false;
    int Style = 0;
    std::array<int, 8> TextTops{};
    std::array<int, 8> TextLefts{};
    std::vector<int> BN = std::vector<int>(129, 0);  // for the host: the grid never reads them
    std::vector<int> PR = std::vector<int>(129, 0);

    // Press state: the thumb is held; a selection click with a modifier key
    // arms one program drag; x of the last move with no button down.
    bool drag_On = false;
    bool drag_OBJ = false;
    int msX = 0;

    // ---- events to the host ----
    std::function<QString(int row, int column)> GetCaption;
    std::function<void(int row)> ValueChanged;
    std::function<void()> mouse_DoubleClick;
    // Runs a program drag: the item and its picture. The default starts a
    // platform drag; tests look at what would be dragged.
    std::function<void(QMimeData* mime, const QImage& picture)> runDrag;

    // ---- style and drawing ----
    void Set_Style(int style);
    // The row under y, clamped to the list; -1 for an empty list.
    int get_Row(int x, int y) const;
    void SetMax();
    // The thumb's offset below the top of the track.
    int CalculateTop() const;
    // The picture of one row; a row past the list gets its background only.
    QImage f_drawRow(int row) const;
    const QImage& Make_LIst();
    void reDraw(bool erase);
    // The whole grid, as one paint draws it.
    QImage grab_BUFF();

    // ---- interaction (modifiers: any of Option, Shift, Alt, Command down) ----
    bool Event_MouseDown(int x, int y, bool modifierDown);
    void Event_MouseDrag(int x, int y);
    void Event_MouseMove(int x, int /*y*/) { msX = x; }
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
    // Arrow keys as the byte their text carries: 28 left, 29 right, 30 up, 31 down.
    bool Event_KeyDown(int keyByte);
    bool Scroll_MouseDown(int y);
    void ListIndex(int i);
    void ResetTopIndex();
    void Action() { reDraw(false); }
    // Starts the platform drag of row's picture.
    void Bank_Drag_start(int row);
    void setTopIndex(int t);
    void Increase(int n);
    void SetPosition(int p);
    void Increment(int n);

    // The private drag text of a row dragged out of a grid; no target takes it.
    static inline const QString DragText = QStringLiteral("Obj_Bank");

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    int visibleRows() const;
    int lastWholeSlot() const;
    float step() const;
    void init_BUFF();
    void RePaint(QImage& g);
    QImage Make_Scroll() const;

    QImage LIST;
    QImage BUFF;
    int gWidth = 0;
    int gHeight = 0;
    bool pressWanted_ = false;
};
