#pragma once
// The three MIDI activity lamps of the top bar: instrument in, controller
// keyboard, out. A trigger lights its lamp at once; the lamp goes dark by
// itself 500 ms after the last trigger. A trigger on a lit lamp only re-arms
// its timer, so a dense stream costs two repaints.

#include <QColor>
#include <QTimer>
#include <QWidget>
#include "base/Port.h"
#include "base/Timings.h"

class MIDIIndicator : public QWidget {
public:
    static constexpr int kLampMs = Timings::kLampMs;
    static constexpr int kLampSize = 7;

    explicit MIDIIndicator(QWidget* parent = nullptr);

    void Trigger_IN();
    void Trigger_KBD();
    void Trigger_OUT();

    // Makes this indicator the one the transport flashes while the registration lives.
    [[nodiscard]] Registration installAsMidiLamps();

    bool M_IN = false;
    bool M_OUT = false;
    bool M_KBD = false;

    QWidget* C_IN;
    QWidget* C_KBD;
    QWidget* C_OUT;
    QTimer Timer_IN;
    QTimer Timer_KBD;
    QTimer Timer_OUT;

    // How often each lamp was repainted (for the burst rule).
    int repaintsIn = 0, repaintsKbd = 0, repaintsOut = 0;

    static QColor inLitColour() { return QColor(0xD9, 0xAD, 0x48); }
    static QColor outLitColour() { return QColor(0xBA, 0xDC, 0x45); }
    static QColor darkColour() { return QColor(0x46, 0x35, 0x0F); }

private:
    void Timer_IN_Action();
    void Timer_KBD_Action();
    void Timer_OUT_Action();
    void C_IN_Paint(QPainter& g);
    void C_KBD_Paint(QPainter& g);
    void C_OUT_Paint(QPainter& g);
};
