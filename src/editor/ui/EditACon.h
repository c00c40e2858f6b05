#pragma once
// The program editor panel: the page that holds the twenty section panels,
// the two envelope graphs and the mirror of the instrument's display. It
// does not lay them out itself: the arrangement places them for a view and
// a zoom from the page rectangles.

#include "base/Port.h"

#include <QWidget>
#include <array>

class EnvClass;
class OLEDClass;
class QRN_program;
class Section_Class;

class EditACon : public QWidget {
public:
    explicit EditACon(QWidget* parent = nullptr);

    EnvClass* EnvA;
    EnvClass* EnvB;
    OLEDClass* OLED() const { return OLED_; }
    // Panel n, 1-20; null for any other n.
    Section_Class* ParSection(int n) const;

    void ScaleMe(float f);
    void ScaleSections(float f);
    // Sets the bounds that differ; a change arranges the current view again.
    void set_EdBounds(int left, int top, int w, int h);
    // Brings the section of the last changed parameter on screen.
    void LastChanged();
    void SetEnvelopes_A();
    void SetEnvelopes_B();

    // Places every panel, the graphs and the display mirror for a view at
    // the current zoom, and stretches the banner over the panel's width.
    void arrange(int view);
    // Places the envelope graphs on the envelopes panel.
    void placeGraphs(float zoom);
    // A program shown whole: settles what the painters read, repaints the
    // visible panels and the sequencer panel, fills the graphs and display.
    void showProgram(QRN_program& program, const QString& number);
    // One parameter of the edit buffer changed.
    void parameterChanged(int index);
    // True while panel n lies at least partly inside this page's bounds.
    bool panelShowing(int n) const;
    // A dropped single-program file; false when it is not one we take.
    bool dropFile(const QString& path, int action = 0);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    std::array<Section_Class*, 21> sections_{};
    OLEDClass* OLED_;
    float ScaleWN = 0.0f;
    float mSC = 0.0f;
};

// The transport's lamps and knob of the front panel (volume, PLAY, RECORD)
// shown on the page's panels; they do nothing once the page is gone.
[[nodiscard]] Registration joinPanelsToTransport(EditACon* page);
