#pragma once
// The floating piano window "V-Piano": the keyboard, the pitch and
// modulation wheels, the channel, velocity and octave selectors on one shared
// slider, and a status line. Every key and wheel movement goes to the
// instrument at once on the editor's channel; notes arriving from the
// instrument, a controller keyboard or the computer keyboard light its keys.
//
// There is one window, made at the first "Piano" command; closing it only
// hides it until the application quits (closeForQuit).

#include <QWidget>
#include <array>

class GrandPiano_Class;
class ParameterP;
class QLabel;
class QSlider;

class VPiano : public QWidget {
    Q_OBJECT
public:
    // The one window, made (not shown) when none exists.
    static VPiano& window();
    // The window if it was made, else nullptr.
    static VPiano* existing();
    // The application quits: the window closes for good.
    static void closeForQuit();

    int Transp = 36;  // semitones added to a key number to give its note
    int Adj = 0;      // what the slider sets: 0 nothing, 1 channel, 2 velocity, 3 octave

    GrandPiano_Class* GrandP() const { return grandP_; }
    ParameterP* ModC11() const { return modC11_; }
    ParameterP* WheelC11() const { return wheelC11_; }
    QLabel* MIDIbox() const { return midiBox_; }
    QLabel* LabVol() const { return labVol_; }
    QLabel* LabOct() const { return labOct_; }
    QSlider* Slid() const { return slid_; }
    QLabel* Stat() const { return stat_; }

    // Incoming notes (instrument, controller keyboard, computer keyboard).
    void NoteON(int note);
    void NoteOFF(int note);

    // Opens a selector on the shared slider: 1 channel, 2 velocity, 3 octave.
    void openSelector(int mode);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    VPiano();
    void keyOn(int key);
    void keyOff(int key);
    void sliderMoved(int value);
    void showSettings();
    void ResizeMe();

    GrandPiano_Class* grandP_;
    ParameterP* modC11_;
    ParameterP* wheelC11_;
    QLabel* midiBox_;
    QLabel* labVol_;
    QLabel* labOct_;
    QSlider* slid_;
    QLabel* stat_;
    // The status byte and note each mouse-pressed key's note-on used, so
    // that its note-off ends that very note; -1 for none.
    std::array<int, 128> sentStatus_{};
    std::array<int, 128> sentNote_{};
    bool quitting_ = false;
};
