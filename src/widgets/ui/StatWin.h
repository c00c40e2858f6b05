#pragma once
// The one-line status window of the computer keyboard: it shows a changed
// octave or note velocity for a second and closes itself. While it is in
// front it plays the keys it receives, so playing goes on.

#include "base/Port.h"
#include "widgets/ui/WindowRegistry.h"

#include <QWidget>

class QLabel;
class QTimer;

// The computer keyboard's note player (Key_Piano_Module.isShortcut), offered
// a key by the text its key press types: true when it used the key.
class KeyboardPlayer {
public:
    virtual ~KeyboardPlayer() = default;
    virtual bool isShortcut(const QString& /*key*/, bool /*flag*/) { return false; }
};
inline Port<KeyboardPlayer> keyboardPlayer;

class StatWin : public QWidget {
    Q_OBJECT
public:
    explicit StatWin(QWidget* parent = nullptr);

    QLabel* Stat;
    QTimer* Timer1;  // 1000 ms, single shot, running from creation

    void Timer1_Action();
    // Switches the timer off and starts its 1000 ms again.
    void restartTimer();

    // One status line: the text, the timer restarted, the window shown (a
    // new window is placed in the middle of the main screen).
    static void showStatus(const QString& text);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
};

inline WindowSlot<StatWin> statWindow;
