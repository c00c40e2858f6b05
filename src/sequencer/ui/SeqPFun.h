#pragma once
// The "Sequencer Functions" window: the user ticks tracks, sets a step range
// with two bars and clicks a function or a riff, which SeqFunctions applies
// to the edit buffer's sequence. The window keeps no state of its own: the
// ticked tracks and the range live in the sequence model, so they outlast
// the window. One window at a time; closing destroys it.

#include "base/Port.h"

#include <QWidget>
#include <array>

class GF_CheckClass;
class HorScrollClass;
class QLabel;
class QListWidget;
class QrNBut;
class QTimer;
class SimpleLabel;

class SeqPFun : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 654;
    static constexpr int kHeight = 353;
    static constexpr int kTracks = 5;
    static constexpr int kWarningMs = 2000;

    explicit SeqPFun(QWidget* parent = nullptr);
    ~SeqPFun() override;

    QLabel* Chords1;
    QListWidget* List11;  // riffs
    QLabel* StaticText1;
    QListWidget* List2;  // functions
    std::array<GF_CheckClass*, kTracks> TrE{};
    HorScrollClass* ScrStart;
    SimpleLabel* StartCap;
    HorScrollClass* ScrEnd;
    SimpleLabel* EndCap;
    SimpleLabel* Stat;  // the warning line, out of sight until needed
    QrNBut* QrNOK;
    QTimer* Timer1;
    int Layer_ID = 0;

    // The open window, or a new one (made over the active window) when none is.
    static SeqPFun& open();
    static SeqPFun* find();
    // Destroys the window at once, without closing it (between tests).
    static void destroy();
    // Installs the window behind SeqFunctions::window for the run.
    [[nodiscard]] static Registration install();

    void ShowMe(int layer);
    void ActivateMe();
    void SetFunRange();
    void Warning(bool done);
    void ApplyFunction(const QString& name);

    void TrE_Clicked(int track);
    void ScrStart_Changed();
    void ScrEnd_Changed();
    void List2_CellClick(int row);
    void List11_CellClick(int row);
    void Timer1_Action();
    void Event_Deactivate();

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
};
