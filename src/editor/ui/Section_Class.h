#pragma once
// One section panel of the editor page: a canvas that lists light-weight
// controls, finds the one under the pointer, hands it the gestures and
// draws the panel's artwork, captions and controls. The panel number is the
// catalogue section of the parameters it shows.
//
// A press a control keeps brings its drags and one release; a press it does
// not keep brings neither, although Qt would send them to the pressed widget.

#include <QWidget>
#include <vector>

class QrNOtherCont;

class Section_Class : public QWidget {
public:
    explicit Section_Class(int groupType, QWidget* parent = nullptr);

    std::vector<int> CntNo;  // the control list, built once when the panel opens
    int CurControl = 0;      // the control of the last press that found one
    int GroupType = 0;
    bool isVisible = false;  // shown once by the arrangement
    int msX = 0, msY = 0;    // the pointer's last place: a move's or the wheel's

    int ParEnd() const { return int(CntNo.size()) - 1; }

    // The canvas events, in panel coordinates.
    bool Event_MouseDown(int x, int y, bool contextual = false);
    void Event_MouseDrag(int x, int y);
    void Event_MouseUp(int x, int y);
    // On the control at (msX, msY), which a move and the wheel's own event set.
    bool Event_MouseWheel(int deltaY);
    void Event_MouseMove(int x, int y);
    void Event_Open();

    int FindControl(int x, int y) const;
    void InitializeMe();
    void PopParMenu(int x, int y);

    void setPosition(int x, int y);
    void setSize();
    void ShowMe();
    void Scale_Me(float factor);
    void Paint_Me(QPainter& g);
    void reDraw(bool eraseBackground = false);
    void reDrawPar(int index);
    void reDrawOther(const QrNOtherCont& control);
    // A parameter of this panel changed: its control, or the whole panel
    // where the panel shows other controls by its value.
    void Param_SetValue(int index, int value);
    void Param_SetGroup();
    void Par_SetVolume(int value);
    void Par_SetSeqPlay(int value);
    void Par_SetSeqRec(int value);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    bool active() const;
    void showFrontPanelValue(int code, int value);
    bool opened_ = false;
    bool pressKept_ = false;
};
