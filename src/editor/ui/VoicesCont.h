#pragma once
// The editor container: the program editor page at the top, as tall as the
// zoomed page, the navigation bar along the bottom and the dimmed bank
// browser in the gap between them when the gap is more than 100 pixels; or,
// on the bank-browser side, the browser alone. It owns the editor's zoom.
//
// Zoom steps are counted in whole thousandths, so the 0.05 grid never drifts
// and 25 steps are exactly 1.25.

#include <QWidget>

class EditACon;
class PRBK_cont;
class ScrollCont;

class VoicesCont : public QWidget {
public:
    // The bottom edge of the lowest section panel at zoom 1.
    static constexpr int kPageBottom = 440 + 80;
    static constexpr int kBrowserGap = 100;
    static constexpr float kZoomLow = 0.25f;
    static constexpr float kZoomHigh = 1.25f;

    explicit VoicesCont(QWidget* parent = nullptr);

    float mSC = 0.0f;
    qint64 V_Mode = 0;  // 0 program-editor side, 1 bank-browser side

    EditACon* EdP() const { return EdP_; }
    ScrollCont* Scroll_C() const { return Scroll_C_; }
    PRBK_cont* PRX() const { return PRX_; }

    void set_VocBounds(int left, int top, int w, int h);
    void ScaleVoice(float factor);
    void Show_Bank();
    void Show_Voice();
    void set_Panels();
    void ZoomIn(float step);
    void ZoomOut(float step);

    // The zoom scale's position for a factor: whole per cent less 25.
    static int scalePosition(float factor);

private:
    EditACon* EdP_;
    ScrollCont* Scroll_C_;
    PRBK_cont* PRX_;
};
