#pragma once
// The program write spooler's window: a plain modal box with the caller's
// two-line question, OK / Cancel / More, and in the expanded view the
// interval slider, the list of sent messages and DONE. The series itself
// (queue, pacing, storing) is ProgramWriteSpool; the window shows it and
// forwards its buttons.
//
// A caller that writes a series of programs into one bank:
//
//     ProgramWriteSpool spool;
//     spool.set_Boxes(lineA, lineB);
//     spool.reset_BCKP();
//     for (each slot) spool.queue(rowText, program, bank, slot);
//     WinPrgSend::run(spool);   // returns when the window has closed
//
// run() goes through spoolWindowPort, so headless code and tests may answer
// the window themselves.

#include "base/Port.h"
#include "library/ProgramWriteSpool.h"
#include "widgets/ui/WindowRegistry.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QSlider;

class WinPrgSend : public QDialog {
    Q_OBJECT
public:
    static constexpr int Width = 449;
    static constexpr int CollapsedHeight = 90;
    static constexpr int ExpandedHeight = 400;

    explicit WinPrgSend(ProgramWriteSpool& spool, QWidget* parent = nullptr);

    ProgramWriteSpool& spool() { return spool_; }

    // Shows the window modally for the spool's series; returns once closed.
    static void run(ProgramWriteSpool& spool);
    // Makes run() show this window (rather than drop the series) for as long
    // as the registration lives.
    [[nodiscard]] static Registration install();

    QLabel* Label_A;
    QLabel* Label_B;
    QPushButton* PushMORE;
    QPushButton* PushCAN;
    QPushButton* PushOK;
    QLabel* intTM;
    QSlider* TM;
    QPushButton* ButTM;
    QListWidget* LB;
    QPushButton* ButDone;

    // Handlers, also called by tests.
    void PushOK_Action();
    void PushCAN_Action();
    void PushMORE_Action();
    void ButDone_Action();
    void TM_ValueChanged(int value);
    // Whatever tries to close the window acts as Cancel: ignored while a
    // series runs.
    void reject() override;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void refresh();
    ProgramWriteSpool& spool_;
};
