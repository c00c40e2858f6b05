#pragma once
// Small stand-ins for the parts the frame holds but that are built elsewhere:
// the program editor panel, the bank browser, the shared command button and
// the shared scroll bar. Each offers only what the frame calls, so the real
// classes replace them one for one.

#include "editor/ui/But_Qrn.h"
#include "editor/ui/Hor_ScrollClass.h"

#include <QWidget>

class EnvClass;
class OLEDClass;
class QRN_program;

namespace FrameStandIn {

// The program editor panel: an empty page of its size carrying the two
// envelope graphs and the display mirror.
class EditACon : public QWidget {
public:
    explicit EditACon(QWidget* parent = nullptr);

    EnvClass* EnvA;
    EnvClass* EnvB;
    OLEDClass* OLED() const { return OLED_; }

    void ScaleSections(float factor);
    // Sets the bounds that differ; a change arranges the page again.
    void set_EdBounds(int left, int top, int w, int h);
    void LastChanged() {}
    // Places the graphs on the page for a zoom (the arrangement's share).
    void placeGraphs(float zoom);
    // Shows a program's envelopes and its display lines.
    void showProgram(QRN_program& program, const QString& number);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    OLEDClass* OLED_;
    float scaled_ = 0.0f;
};

// The bank browser: fills what it is given, under a curtain while dimmed.
class PRBK_cont : public QWidget {
public:
    explicit PRBK_cont(QWidget* parent = nullptr) : QWidget(parent) {}
    bool dimmed = false;
    void set_PrxBounds(int left, int top, int w, int h) { setGeometry(left, top, w, h); }

protected:
    void paintEvent(QPaintEvent*) override;
};

// The shared command button: the small toggle button paints it the same way.
class QrNBut : public But_Qrn {
public:
    explicit QrNBut(QWidget* parent = nullptr, int index = -1) : But_Qrn(parent, index) { Value = true; }
};

// The shared scroll bar: the captioned bar without caption, storing before
// it tells, so its host reads the new value.
class HorScrollClass : public Hor_ScrollClass {
public:
    explicit HorScrollClass(QWidget* parent = nullptr) : Hor_ScrollClass(parent) { storeFirst_ = true; }
    int Value() const { return int(mValue); }
};

}  // namespace FrameStandIn
