#pragma once
// The global panel: the instrument's global settings on one dark page, the
// two tuning knobs in a "MASTER TUNING" frame, value labels with their
// captions to the left, LED buttons. The page is drawn into one off-screen
// picture (BUFF) and copied to the screen; a value change repaints only its
// control. Gestures go to the control under the pointer, in its own
// coordinates; a locked control answers with a status text instead.

#include "base/Port.h"
#include "globals/Global_Module.h"

#include <QImage>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <array>
#include <vector>

class Glob_Con : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStatusMs = 1500;
    explicit Glob_Con(QWidget* parent = nullptr);

    QLabel* Stat;
    QTimer TimerStat;

    int CurControl = 0;
    int ParEnd = -1;
    std::vector<int> CntNo;
    QImage BUFF;
    int msX = 0, msY = 0;

    void Display_Main() { Global_Module::Display_Main(); }
    void MAIN_Parameter(int number, int value) { Global_Module::MAIN_Parameter(number, value); }
    void Par_SetValue(int index, int value) { Global_Module::Par_SetValue(index, value); }
    void TurnOnStat(const QString& text);
    void setBounds(int left, int top, int width, int height);

    // Mouse protocol in panel coordinates; true when the press was claimed.
    void Event_MouseMove(int x, int y);
    bool Event_MouseDown(int x, int y);
    void Event_MouseDrag(int x, int y);
    void Event_MouseUp(int x, int y);
    // On the control at the pointer's last place (msX, msY), which a move
    // and the wheel's own event set; a positive delta is a scroll down.
    bool Event_MouseWheel(int delta);

    // The index of the shown control under the point (borders excluded), or -1.
    int FindControl(int x, int y) const;
    void PaintBUFF();
    // The text shown for a gesture on a locked control.
    static QString lockedText(const QString& caption);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    void InitializeMe();
    void redrawControl(int index);
    void PrintCap(QPainter& g, const QString& text, int x, int y, int width);
    void PrintLabels(QPainter& g);
    // A gesture on a locked control only says why nothing happens.
    bool refusedAsLocked(const VirMainCont& c);

    struct View : Global_Module::GlobalPanelView {
        Glob_Con* panel = nullptr;
        void redrawControl(int index) override { panel->redrawControl(index); }
    } view_;
    Registration registration_;
    std::array<QImage, Global_Module::GlobalSlots> images_;
    bool pressClaimed_ = false;
};
