/*
 * Drives three small activity lamps, each a child canvas whose paint callback calls back into the
 * indicator to draw a filled circle in a lit or dark colour according to its flag. A trigger sets
 * the flag and restarts that lamp's single-shot timer, and the timer's action clears it, so a lamp
 * stays lit for kLampMs after its latest trigger. Both changes count in the lamp's repaint
 * counter. The transport reaches the triggers through a port adapter that installAsMidiLamps
 * registers.
 */
#include "midi/ui/MIDIIndicator.h"

#include "midi/TransportPorts.h"

#include <QPainter>
#include <QPointer>
#include <functional>

namespace {
// A lamp canvas: paints through its container's handler.
class LampCanvas : public QWidget {
public:
    LampCanvas(QWidget* parent, int left, const QString& tip, std::function<void(QPainter&)> paint)
        : QWidget(parent), paint_(std::move(paint)) {
        // Each lamp is kLampSize square, 2 pixels from the top; the lefts 0, 16 and 32 set the
        // three lamps side by side across the 59-pixel indicator.
        setGeometry(left, 2, MIDIIndicator::kLampSize, MIDIIndicator::kLampSize);
        setToolTip(tip);
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        g.setRenderHint(QPainter::Antialiasing);
        paint_(g);
    }

private:
    std::function<void(QPainter&)> paint_;
};

void fillLamp(QPainter& g, const QColor& colour) {
    g.setPen(Qt::NoPen);
    g.setBrush(colour);
    g.drawEllipse(0, 0, MIDIIndicator::kLampSize, MIDIIndicator::kLampSize);
}

// Only a change from dark to lit repaints and counts; a repeat only restarts the timer. Example:
// five triggers 100 ms apart raise the counter by 1, and the lamp goes dark kLampMs after the
// fifth.
void light(bool& flag, QWidget* lamp, QTimer& timer, int& repaints) {
    if (!flag) {
        flag = true;
        ++repaints;
        lamp->update();
    }
    timer.start(MIDIIndicator::kLampMs);
}
}  // namespace

MIDIIndicator::MIDIIndicator(QWidget* parent) : QWidget(parent) {
    resize(59, 12);
    setAttribute(Qt::WA_TranslucentBackground);
    C_IN = new LampCanvas(this, 0, QStringLiteral("MIDI In"), [this](QPainter& g) { C_IN_Paint(g); });
    C_KBD = new LampCanvas(this, 16, QStringLiteral("MIDI IN Controller"), [this](QPainter& g) { C_KBD_Paint(g); });
    C_OUT = new LampCanvas(this, 32, QStringLiteral("MIDI Out"), [this](QPainter& g) { C_OUT_Paint(g); });
    for (QTimer* t : {&Timer_IN, &Timer_KBD, &Timer_OUT}) t->setSingleShot(true);
    connect(&Timer_IN, &QTimer::timeout, this, [this] { Timer_IN_Action(); });
    connect(&Timer_KBD, &QTimer::timeout, this, [this] { Timer_KBD_Action(); });
    connect(&Timer_OUT, &QTimer::timeout, this, [this] { Timer_OUT_Action(); });
}

void MIDIIndicator::Trigger_IN() { light(M_IN, C_IN, Timer_IN, repaintsIn); }
void MIDIIndicator::Trigger_KBD() { light(M_KBD, C_KBD, Timer_KBD, repaintsKbd); }
void MIDIIndicator::Trigger_OUT() { light(M_OUT, C_OUT, Timer_OUT, repaintsOut); }

void MIDIIndicator::Timer_IN_Action() {
    M_IN = false;
    ++repaintsIn;
    C_IN->update();
}
void MIDIIndicator::Timer_KBD_Action() {
    M_KBD = false;
    ++repaintsKbd;
    C_KBD->update();
}
void MIDIIndicator::Timer_OUT_Action() {
    M_OUT = false;
    ++repaintsOut;
    C_OUT->update();
}

void MIDIIndicator::C_IN_Paint(QPainter& g) { fillLamp(g, M_IN ? inLitColour() : darkColour()); }
void MIDIIndicator::C_KBD_Paint(QPainter& g) { fillLamp(g, M_KBD ? inLitColour() : darkColour()); }
void MIDIIndicator::C_OUT_Paint(QPainter& g) { fillLamp(g, M_OUT ? outLitColour() : darkColour()); }

namespace {
class Lamps : public MidiLampsPort {
public:
    explicit Lamps(MIDIIndicator* lamps) : lamps_(lamps) {}
    void triggerIn() override {
        if (lamps_) lamps_->Trigger_IN();
    }
    void triggerOut() override {
        if (lamps_) lamps_->Trigger_OUT();
    }
    void triggerKbd() override {
        if (lamps_) lamps_->Trigger_KBD();
    }

private:
    // Becomes null when the indicator is destroyed, so a trigger that arrives through the port
    // afterwards is dropped instead of reaching the destroyed widget.
    QPointer<MIDIIndicator> lamps_;
};
}  // namespace

Registration MIDIIndicator::installAsMidiLamps() {
    return MIDI_Module::lampsPort.install(std::make_shared<Lamps>(this));
}
