#pragma once
// The on-line indicator of the top bar: "ON-LINE" or "OFF-LINE" from
// MidiTransport::state().ON_LINE, repainted when the check timer fires. The check timer
// (TimerONLINE, 500 ms one-shot) lives here until the top bar takes it over.
// Between checks the indicator looks at the output as often: an output that
// lost its server or its connection shows "OFF-LINE" at once.

#include "base/Port.h"

#include <QTimer>
#include <QWidget>

class OnLineClass : public QWidget {
public:
    explicit OnLineClass(QWidget* parent = nullptr);

    // Asks for a repaint; the paint shows the flag as it stands then.
    void Status();
    // The word the next paint draws.
    static QString word();

    QTimer TimerONLINE;
    void TimerONLINE_Action();
    QTimer outputWatch;

    // Makes this indicator's timer the one a check arms while the registration lives.
    [[nodiscard]] Registration installAsOnLineCheck();

protected:
    void paintEvent(QPaintEvent*) override;
};
