#pragma once
// The splash and about panel. It lives inside the main window, covers it
// with a dark veil and shows the splash picture with the version line, the
// maker line and the credits strip.
//
// As the start-up splash it comes up once, 200 ms after the main window
// opens (the window's own timer calls Splach_Support::ShowSplash), counts
// six ticks of its 400 ms start timer and closes: the sixth tick places the
// top bar's indicators and brings the main window to the front
// (onSixthTick), and 150 ms later the panel hides and the main window asks
// the instrument for its edit buffer (onClosed).
//
// As the about box (Help > About of the main window or the bank manager) it
// adds the support caption, the link and OK, and stays until OK or the
// second mouse-down on it.

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>

class CreditClass;

class IntroCon : public QWidget {
public:
    explicit IntroCon(QWidget* parent = nullptr);

    // The panel's own callbacks to the window that holds it.
    std::function<void()> onSixthTick;
    std::function<void()> onClosed;

    int g3 = 0;  // start-timer ticks so far; never reset, so the splash runs once
    int Picleft = 0;
    int Pictop = 0;
    bool AboutOn = false;
    int DblC = 0;  // mouse-downs on the panel since the about box came up

    // Places in the splash picture, set once when the panel opens.
    int Credlab_Left = 0, Credlab_Top = 0;
    int SoftSupCap_Left = 0, SoftSupCap_Top = 0;
    int URLCAP_Left = 0, URLCAP_Top = 0;
    int QrNButOK_Left = 0, QrNButOK_Top = 0;
    int Version_Left = 0, Version_Top = 0;

    QWidget* SplImg;
    QLabel* SoftSupCap;
    QLabel* URLCAP;
    QTimer* TimerClose;
    QTimer* TimerCredit;
    CreditClass* Credlab;
    QTimer* TimerStart;
    QPushButton* QrNButOK;

    void ShowIntro(int w, int h);
    void ShowAbout(int w, int h);
    void HideMe();

    void TimerClose_Action();
    void TimerCredit_Action();
    void TimerStart_Action();
    void QrNButOK_Action();
    void URLCAP_MouseDown();
    // The maker line's baseline in the picture.
    int makerBaseline() const;
    bool Event_MouseDown();

    // Draws the splash picture with its version and maker lines, in the
    // picture's own coordinates.
    void Paint_Splash(QPainter& g) const;

    static const QString& supportPage();
    static const QString& makerLine();
    // The veil's opacity: black at this alpha lets the main window show
    // through at a little under half its brightness.
    static constexpr int kVeilAlpha = 148;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void Event_Open();
    void place(int w, int h);
};

namespace Splach_Support {
// 320 until the first splash, 380 from then on; the maker line's baseline
// lies 10 pixels above it.
struct State {
    int appSplash_Height = 320;
    void init() {}
    void reset() { *this = State{}; }
};
State& state();

// The panel covers the main window of this size.
void ShowSplash(IntroCon& panel, int width, int height);
void ShowAbout(IntroCon& panel, int width, int height);
}  // namespace Splach_Support
