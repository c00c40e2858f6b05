#pragma once
// The main editor window. Its surface holds the frame (EditorFrame: the
// editor container, the top bar, the program genetics and morpher panels,
// the two wooden strips, the splash panel and the global panel); one view
// panel at a time fills the area below the top bar between the strips. It
// owns the menu bar's own commands and the timers through which the rest of the
// editor defers work: the edit-buffer request, the splash, received volume,
// the computer keyboard's note release and the reply watchdog.
//
// Closing it is one of the ways into the quit confirmation.

#include "base/Port.h"
#include "editor/ReplyWatchdog.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <functional>
#include <memory>

class EditorFrame;
class Glob_Con;
class QTimer;
class TopFrame;
class ViewHooks;
class VoicesCont;
class Wood_Class;
class IntroCon;
class MorpherCont;
class SndMutCont;

class EditX : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kInitialWidth = 1024;
    static constexpr int kInitialHeight = 670;

    // Builds the window: it is the accessor's window from here on, before its
    // controls and its open event run.
    explicit EditX(QWidget* parent = nullptr);
    ~EditX() override;

    // The accessor: the window, built on first use.
    static EditX* instance();
    // The window when one exists, else nullptr.
    static EditX* existing();

    // The frame on the content area (the editor container, the top bar, the
    // view panels and the strips); the controls below are the frame's.
    EditorFrame* frame() const { return frame_; }
    // The controls, in the order they are made.
    VoicesCont* VOC() const;
    QTimer* Timer1() const { return Timer1_; }
    TopFrame* DSPL() const;
    SndMutCont* SndMut() const;
    MorpherCont* Morpher() const;
    Wood_Class* WoodL() const;
    Wood_Class* WoodR() const;
    QTimer* TimerIntr() const { return TimerIntr_; }
    IntroCon* IntroPanel() const;
    Glob_Con* GlbC() const;
    QTimer* TimerNote() const { return TimerNote_; }
    QTimer* CCMIDITimer() const;
    QTimer* TimerED() const { return TimerED_; }
    // The content area the controls live on (the window less its menu bar).
    QWidget* surface() const { return surface_; }

    bool Blocked = true;
    // True once the open event has placed and scaled everything; before
    // that a resize only scales the strips.
    bool iLOADED = false;

    // Timer actions.
    void Timer1_Action();
    void TimerIntr_Action();
    void TimerNote_Action();
    void TimerED_Action();
    void WoodR_Open();

    // Window events.
    void Event_Open();
    void Event_Activate();
    // True when the key was handled; the text is what the key types.
    bool Event_KeyDown(int key, Qt::KeyboardModifiers modifiers, const QString& text = {});
    void Event_Close();
    void SetMenu_Undo(const QString&) {}
    void SetMenu_Redo(const QString&) {}

    // Stores the window's content rectangle for "zeru5rf.ini".
    void storeRectangle() const;
    // The generators' settings, written at quit as when their views are left.
    void saveGenerators();
    // Opening width by the available screen width.
    static int openingWidth(int availableWidth);

    // The reply watchdog's request (see ReplyWatchdog).
    void armDumpWatchdog();
    // The watchdog's clock; tests move it.
    std::function<qint64()> clock;

    // The frame's arrangement and views (the frame answers FrameLinks).
    void ArrangeEdit(int index);
    void OrganizeEdit(int view);
    void set_PRX_DIMMER(bool on);
    int DispIndex() const;
    QWidget* editorPanel() const;
    void openRename();
    // The about box over the whole window (Help > About here and in the bank
    // manager).
    void showAbout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    // The window's own menu commands, by role; registered while it lives.
    Registration registerMenuCommands();
    void addFileCommands(std::vector<Registration>& parts);
    void addEditCommands(std::vector<Registration>& parts);
    void addViewCommands(std::vector<Registration>& parts);
    void joinEditor();
    void toggleFullScreen();
    // The content size the window must have: its menu bar adds to it.
    int menuBarExtra() const;
    void layContent();
    // Moves the window in by its frame where the frame begins above or left
    // of the available area (or ends past it).
    void keepFrameOnScreen();

    QWidget* surface_ = nullptr;
    EditorFrame* frame_ = nullptr;
    QTimer* Timer1_ = nullptr;
    QTimer* TimerIntr_ = nullptr;
    QTimer* TimerNote_ = nullptr;
    QTimer* TimerED_ = nullptr;

    Registration menuCommands_;
    ReplyWatchdog watchdog_;
    // "Check connection." is open: the watchdog waits for it to be read.
    bool tellingConnection_ = false;
    QElapsedTimer since_;
    std::vector<Registration> registrations_;
};

// The main window's views and regions.
namespace P3_FunctionsModule {
inline constexpr int kBanks = 1, kEditor = 2, kMorpher = 3, kGenetics = 4, kGlobal = 6;
inline constexpr int kParked = -10100;

int ToolBarHeight();
int Edit_Top();
int Edit_Left();
int Edit_Width();
int Edit_Height();
int Wood_Height();

void ResizeAll();
void OrganizeEdit(int view);
void ShowSequencer();
}  // namespace P3_FunctionsModule
