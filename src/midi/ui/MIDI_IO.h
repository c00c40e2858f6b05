#pragma once
// The MIDI set-up window: the output, the instrument input and the
// controller-keyboard input, the instrument's global channel, the clock-thru
// option, the connection line, Poll and Reset. One window, created hidden on
// first use (the MIDI layer's open starts its port search); OK hides it.
//
// Connection line: "Not Connected" blinks from every poll on (and the port
// counts are watched meanwhile); the identity reply replaces the text, a
// global dump shows the instrument on line. Only "Not Connected" may begin
// with "N": the blink tells the states apart by that letter.

#include "base/Port.h"
#include "globals/Global_Module.h"
#include "midi/ui/SetupControls.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace SetupTexts {
// The instructions beside the channel; lines end in a carriage return, the
// last one too.
extern const QString kRealTime;
extern const QString kDataCommunication;
}  // namespace SetupTexts

class MIDI_IO : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 614;
    static constexpr int kHeight = 396;
    static constexpr int kWinPumpMs = 100;
    static constexpr int kSearchDelayMs = 1000;
    static constexpr int kBlinkMs = 500;
    static constexpr int kResetLockMs = 3000;
    enum View { kPortsView = 0, kControllerView = 1 };

    // The one window; created hidden when none exists.
    static MIDI_IO* instance();
    static bool exists();

    // Connection line.
    void SetOffLine();
    void SetOnLine();
    void SetViews(int view);
    bool DeviceList_Changed();
    void ActivateMe();
    void DisplayDevices();

    // Handlers.
    void CB_IN_Change();
    void CB_OUT_Change();
    void CB_KB_Change();
    void ChKbd_Clicked();
    void MChannel_Changed(int channel);
    void MIDIClock1_Clicked();
    void TimerConn_Action();
    void butRST_Action();
    void TimerRST_Action();
    void SearchForIF_Action();
    void WinMIDITimer_Action();
    void Welcl_Action() { hide(); }
    void Gtt_Action();
    // True cancels the close (the window is then only hidden).
    bool Event_CancelClose(bool quitting);

    QLabel* StatC;
    MSButton* MSButton1;
    MSButton* MSButton2;
    MSButton* MSButton3;
    QLabel* mSChanCap;
    MChannelClass* MChannel;
    QLabel* StatVIP;
    QLabel* StaticText2;
    QLabel* StaticText4;
    QPushButton* butRST;
    QPushButton* Gtt;
    QPushButton* Welcl;
    QLabel* cbi_LB;
    QLabel* cbo_LB;
    QLabel* cbk_LB;
    MidiListClass* CB_IN;
    MidiListClass* CB_OUT;
    MidiListClass* CB_KB;
    msCheckClass* ChKbd;
    QLabel* ChKbd_LB;
    msCheckClass* MIDIClock1;
    QLabel* MIDIClock1_LB;

    QTimer WinMIDITimer;
    QTimer SearchForIF;
    QTimer TimerConn;
    QTimer TimerRST;

protected:
    explicit MIDI_IO(QWidget* parent = nullptr);
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Event_Open();
    void StatC_Open();
    void setStatus(const QString& text, const QColor& colour, bool bold);

    struct ChannelView : Global_Module::SetupChannelView {
        MIDI_IO* window = nullptr;
        void showChannel(int channel) override { window->MChannel->SetChannel(channel); }
    } channelView_;
    Registration channelRegistration_;
    static inline QPointer<MIDI_IO> the_;
};

namespace MIDI_IO_Links {
// Joins the set-up window and the global panel to the MIDI layer while the
// registration lives: the one place they are wired at start-up.
[[nodiscard]] Registration install();
}  // namespace MIDI_IO_Links
