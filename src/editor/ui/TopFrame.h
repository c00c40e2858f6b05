#pragma once
// The strip across the top of the editor area: the MIDI lamps with the
// on-line label, the BANKS, MIDI and GLOBALS buttons, and from x 325 the
// panel-selector bar. It also keeps the on-line check's 500 ms timer and two
// status lines that are made hidden and stay so.

#include "base/Port.h"

#include <QTimer>
#include <QWidget>

class ParBar;
class QrNBut;
class StatusLabel;
class QListWidget;
class MIDIIndicator;
class OnLineClass;

class TopFrame : public QWidget {
public:
    static constexpr int kParBarLeft = 325;

    explicit TopFrame(QWidget* parent = nullptr);
    ~TopFrame() override;

    ParBar* ParamBar() const { return ParamBar_; }
    StatusLabel* StatT() const { return StatT_; }
    StatusLabel* StatR() const { return StatR_; }
    QListWidget* LBUG() const { return LBUG_; }
    MIDIIndicator* M_INDI() const { return M_INDI_; }
    QrNBut* BUTM() const { return BUTM_; }
    QrNBut* BUTB() const { return BUTB_; }
    QrNBut* BUTG() const { return BUTG_; }
    QTimer& TimerONLINE() { return TimerONLINE_; }
    OnLineClass* STAT_OnLine() const { return STAT_OnLine_; }

    bool LBUG_MouseDown();
    void TimerONLINE_Action();
    void Event_Open();
    void Event_Resized();
    // Sets only what differs, so an unchanged placement raises no resize.
    void setBounds(int left, int top, int w, int h);

    // Lets the transport flash these lamps and arm this bar's on-line check
    // until the registration ends. The one place the bar is joined to MIDI.
    [[nodiscard]] Registration joinTransport();

    int resizes = 0;  // Event_Resized calls, for the unchanged-placement rule

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ParBar* ParamBar_;
    StatusLabel* StatT_;
    StatusLabel* StatR_;
    QListWidget* LBUG_;
    MIDIIndicator* M_INDI_;
    QrNBut* BUTM_;
    QrNBut* BUTB_;
    QrNBut* BUTG_;
    QTimer TimerONLINE_;
    OnLineClass* STAT_OnLine_;
};
