#pragma once
// The step editor's canvases. Each tells its container what the user did by
// calling it directly, so every follow-up runs inside the gesture, in order.
// Columns are 30 pixels a step and note rows 10 pixels a key; every canvas
// keeps the first visible step the note surface gives it.
//
// Drawing is gathered: a change only marks the steps it touches, and each
// marked step is drawn once, at the next paint. A function that rewrites
// hundreds of bytes, a program shown and a gesture's own follow-ups all end
// in one draw of what changed, in the same turn of the event loop. The rows
// draw into an off-screen picture of their own; the note surface, the
// largest, draws straight from the sequence.

#include <QHash>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <bitset>
#include <functional>

class QPainter;
class SeqEditCon;
class Seq_Class;

namespace SeqGrid {
inline constexpr int StepWidth = 30;
inline constexpr int RowHeight = 10;
inline constexpr int Keys = 128;
inline constexpr int EditableNoteMax = 120;  // rows above it take no edits
// "C5" for 60: the key's name and its octave, note / 12.
QString KeyListCol(int note);
}  // namespace SeqGrid

// A scroll bar with its own rules: a value may be stored beyond its maximum,
// a set may raise Changed or not, and the arrows report their press and
// release so that a timer can repeat them. Orient 0 is vertical, 1
// horizontal. Both ends hold an 18-pixel arrow and the thumb is 60 long.
class SQ_ScrollClass : public QWidget {
    Q_OBJECT
public:
    static constexpr int ArrowLength = 18;
    static constexpr int ThumbLength = 60;
    SQ_ScrollClass(QWidget* parent, int orient);

    int Orient;
    int Min = 0;
    int Max = 63;
    int LargeChange = 2;
    int Value = 0;
    std::function<QString()> GetCaption;  // drawn on the thumb when not empty

    // Held within Min and Max; raises Changed when raise is set and the value is new.
    void SetPosition(int v, bool raise);
    void step(int d) { SetPosition(Value + d, true); }
    // The length along the bar's direction (height of a vertical bar).
    void setSize(int length);
    int length() const { return Orient == 0 ? height() : width(); }
    // Where the thumb starts along the bar, in single precision as the
    // drag's inverse uses it.
    int thumbAt() const;
    int valueAt(int pos) const;

Q_SIGNALS:
    void Changed();
    void Arrow_Start(int direction);
    void Arrow_Stop();
    void On_mouseDown();
    void On_mouseWheel();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    int along(const QPoint& p) const { return Orient == 0 ? p.y() : p.x(); }
    enum class Press { None, Arrow, Thumb, Page } press_ = Press::None;
    int grab_ = 0;
};

// Steps a bar once per tick while one of its arrows is held.
class Scroll_Timer : public QTimer {
public:
    explicit Scroll_Timer(QObject* parent);
    SQ_ScrollClass* Scroll = nullptr;
    int tm_Command = 0;
    void Start(SQ_ScrollClass* bar, int periodMs, int direction);
    void Stop();
    void tick();  // one step of the held arrow
};

// What the step-wise rows below the surface share: the first visible step,
// the last step of the sequence and the off-screen picture of the row, in
// which each step owns its column.
class SqS_StepRow : public QWidget {
public:
    SqS_StepRow(QWidget* parent, SeqEditCon* host);
    int pLeft = 0;
    int pLen = 0;
    int Layer_ID = 0;
    // Not held to the last step: a press in the part of a cell shown past
    // step 63 addresses step 64, which every row ignores.
    int getCol(int x) const { return x / SeqGrid::StepWidth + pLeft; }
    // Held to what the row's width can show; repaints only when the first
    // visible step moved, so a vertical scroll leaves the rows alone.
    void setLeft(int left);
    // Stores the last step; repaints only when it changed.
    void upDateLen(int last);
    // Every step is looked at again at the next paint, and drawn again if
    // what it shows changed.
    void PaintMe();
    // Steps first to last (held to 0-63) are drawn again at the next paint.
    void markSteps(int first, int last);
    // The picture with everything marked drawn into it.
    const QImage& picture();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    // What step s shows, as a number that differs whenever its drawing
    // would: a marked step that still shows the same is not drawn again.
    // The default draws every marked step.
    static constexpr quint64 kAlwaysDraw = ~quint64(0);
    virtual quint64 lookOf(int) { return kAlwaysDraw; }
    // Draws step s, which now shows look (just found by lookOf), into its
    // column of the picture, the row's background included; was is the look
    // the column shows, kAlwaysDraw when that is not known.
    virtual void drawStep(QPainter& g, int s, quint64 look, quint64 was) = 0;
    SeqEditCon* host_;

private:
    // Every step drawn again, whatever it showed: the picture's columns moved.
    void redrawWhole();
    void drawMarked();
    QImage pic_;
    std::bitset<64> marked_;
    std::array<quint64, 64> shown_{};
    bool whole_ = true;
};

// The velocity bars of the current track.
class SqS_Velocity_Control : public SqS_StepRow {
public:
    using SqS_StepRow::SqS_StepRow;
    int Draw_Mode = 0;
    int CurStep = 0;
    int mC = -1, mR = -1;
    void Seq_SelectPenMode(int mode) { Draw_Mode = mode; }
    int getValue(int y) const;
    // Writes (store) or only shows a velocity, then tells the container.
    void Set_Vel_Value(int t, int s, int velocity, bool store);

protected:
    quint64 lookOf(int s) override;
    void drawStep(QPainter& g, int s, quint64 look, quint64 was) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    struct Parts {
        QRect bar;
        bool line = false;
    };
    Parts partsOf(quint64 look, int x) const;
};

// A row of one short text per step of the current track. A cell past the
// last step is dark and empty.
class SqS_TextRow : public SqS_StepRow {
public:
    using SqS_StepRow::SqS_StepRow;

protected:
    // What a cell within the sequence shows: no text leaves it empty.
    struct Cell {
        QString text;
        int size = 11;
        bool separator = true;
        bool operator==(const Cell&) const = default;
        // Looked up as it stands: finding a cell's picture builds no key.
        friend size_t qHash(const Cell& c, size_t seed = 0) { return qHashMulti(seed, c.text, c.size, c.separator); }
    };
    virtual Cell cellOf(const Seq_Class& m, int t, int s) const = 0;
    quint64 lookOf(int s) override;
    void drawStep(QPainter& g, int s, quint64 look, quint64 was) override;

private:
    // Each look of a cell (text, size, line) is drawn once while the row
    // keeps its height and copied after: a function that rewrites every
    // step lays out no text twice.
    const QImage& cellPicture(const Cell& c);
    QHash<Cell, QImage> cells_;
    int cellsHeight_ = -1;
    std::array<QImage, 64> cellAt_;  // each step's cell as lookOf found it; none is a dark empty cell
};

// The velocity numbers: a note's velocity in its first cell. A press takes
// a step's velocity away or brings back the one taken last (kept per track,
// so one track never gets another's).
class SqS_CapVel_Control : public SqS_TextRow {
public:
    using SqS_TextRow::SqS_TextRow;
    std::array<std::array<int, 65>, 5> TAG{};

protected:
    Cell cellOf(const Seq_Class& m, int t, int s) const override;
    void mousePressEvent(QMouseEvent* e) override;
};

// The tie row and the rest row are twins: one flag per step of the current
// track, shown as a text and toggled by a press.
class SqS_FlagRow : public SqS_TextRow {
public:
    using SqS_TextRow::SqS_TextRow;
    // Stores the flag (write) and draws its cell again; a value other than 0
    // or 1, or a step outside 0-63, is ignored.
    void Set_FlagValue(int t, int s, int value, bool write);

protected:
    // The press leaves its undo step before any test, so a press that
    // changes nothing is still one step of the history.
    void mousePressEvent(QMouseEvent* e) override;
    // Toggles the flag of a step within the sequence and tells the container.
    void Change_Flag(int t, int s);
    virtual int flag(const Seq_Class& m, int t, int s) const = 0;
    virtual void store(Seq_Class& m, int t, int s, int value) const = 0;
    virtual const char* undoCaption() const = 0;
    virtual bool editsFirstStep() const = 0;
    virtual void hasChanged(int t, int s) = 0;
};

class SqS_CapTie_control : public SqS_FlagRow {
public:
    using SqS_FlagRow::SqS_FlagRow;
    // A change the note surface asks for: nothing for step 0 or past the
    // last step; otherwise written and reported, also when the value was
    // refused.
    void Make_Change_Tie(int t, int s, int value);

protected:
    Cell cellOf(const Seq_Class& m, int t, int s) const override;
    int flag(const Seq_Class& m, int t, int s) const override;
    void store(Seq_Class& m, int t, int s, int value) const override;
    const char* undoCaption() const override { return "Note Tie"; }
    bool editsFirstStep() const override { return false; }  // step 0 continues nothing
    void hasChanged(int t, int s) override;
};

class SqS_CapRest_control : public SqS_FlagRow {
public:
    using SqS_FlagRow::SqS_FlagRow;

protected:
    Cell cellOf(const Seq_Class& m, int t, int s) const override;
    int flag(const Seq_Class& m, int t, int s) const override;
    void store(Seq_Class& m, int t, int s, int value) const override;
    const char* undoCaption() const override { return "Note Rest"; }
    bool editsFirstStep() const override { return true; }
    void hasChanged(int t, int s) override;
};

// Step numbers above the surface.
class SqS_Hor_Control : public SqS_StepRow {
public:
    using SqS_StepRow::SqS_StepRow;
    void ResizeMe(int surfaceWidth);

protected:
    void drawStep(QPainter& g, int s, quint64 look, quint64 was) override;
};

// Key names beside the surface.
class SqS_Ver_Control : public QWidget {
public:
    // Its keys cover it: nothing under it needs painting first.
    explicit SqS_Ver_Control(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    int pTop = 0;
    void ResizeVerCnt(int w, int surfaceHeight);
    void SetPosition(int track, int row, bool redraw);

protected:
    void paintEvent(QPaintEvent*) override;
};

// The corner between key list and step header, and the velocity scale.
class SqS_Mode_Control : public QWidget {
public:
    explicit SqS_Mode_Control(QWidget* parent) : QWidget(parent) {}
    int Draw_Mode = 1;

protected:
    void paintEvent(QPaintEvent*) override;
};
class NoteVelCntr : public QWidget {
public:
    explicit NoteVelCntr(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override;
};

// The piano-roll grid of all five tracks: creates, deletes, transposes and
// lengthens notes. It keeps no picture: a paint draws the grid and the notes
// of what it is asked for straight from the sequence.
class SqS_Surface_Control : public QWidget {
public:
    enum Drag { DragNone = 0, DragTranspose = 3, DragEnd = 5 };
    SqS_Surface_Control(QWidget* parent, SeqEditCon* host);

    int pLeft = 0;
    int pTop = 0;
    int Drag_Type = DragNone;
    int CurRow = 0;
    int CurStep = 0;
    int Layer_ID = 0;
    std::array<bool, 6> Trk_ON{};
    bool HasStepsSelected = false;
    int SeqLen = 0;
    int edge_Note = -1, edge_Step = -1, b_NoteLength = 0, reach_ = -1;
    bool tie_changed = false;

    int getRow(int y) const;
    int getCol(int x) const;
    int Max_HOR() const { return 64 - width() / SeqGrid::StepWidth; }
    int Max_VER() const { return SeqGrid::Keys - height() / SeqGrid::RowHeight; }
    void SetPosition(int track, int left, int top, bool repaint);
    void ResizeSurf(int w, int h);
    // The whole surface drawn again at the next paint.
    void SET_SURFACE();
    // The columns of steps first to last drawn again at the next paint, the
    // range's tint kept.
    void Repaint_Steps(int first, int last);
    // Step s and the current track's steps tied after it, likewise.
    void Draw_Step(int s);
    static QColor Track_Color(int t, int v);
    void VisibleTracks(const std::array<bool, 5>& on);

    // The gestures, in the surface's own pixels.
    bool Event_MouseDown(int x, int y, bool contextual);
    void Event_MouseDrag(int x, int y);
    void Event_MouseUp(int x, int y);
    void Event_MouseMove(int x, int y);
    bool FindEdgeOfNote(int t, int x, int y);
    int FindNoteOnTrack(int t, int x, int y) const;
    void Note_Create(int t, int s, int n);
    void Note_Delete(int t, int s);
    void Set_Ties(int x);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    int firstStep(int t, int& x) const;
    bool action_LocateNoteAndSwitchTrack(int x, int y);
    void Drag_Surface(int x, int y);
    void Make_Change_Tie(int t, int s, int wanted);
    void PAINT_A_NOTE(QPainter& g, const Seq_Class& m, int t, int s) const;
    const QImage& grid();
    SeqEditCon* host_;
    QImage grid_;
    int gridTop_ = -1;
    std::bitset<64> marked_;  // invalidated since the last paint
    bool pressTaken_ = false;
};
