#pragma once
// One envelope drawn as six points over its background picture. Dragging a
// point sideways changes a time (delay, attack, decay, release), dragging the
// sustain point up and down its level; every applied step goes out through
// ModuleNew::SendParamChange, and the edit buffer's change comes back through
// set_eValue, which renders the graph again.
//
// Times are shown, dragged and sent on the parameter's own 0-127 scale for
// both envelopes: a drag never sends back a scaled value.
//
// The graph is rendered into SLF only when its values change or a drag ends;
// a paint is one scaled copy of SLF.

#include <QImage>
#include <QWidget>
#include <array>

class EnvClass : public QWidget {
public:
    static constexpr int kPoints = 13;

    explicit EnvClass(QWidget* parent = nullptr);

    std::array<bool, 11> Box{};
    int CurrentX = 0, CurrentY = 0;
    bool Down = false;
    int DownIndex = 0;
    bool DragOn = false;
    int DValX = 0, DvalY = 0;
    int EHeight = 0, Eleft = 0, ETop = 0, EWidth = 0;
    bool HasGrid = false;
    int MaxX = 0, MaxY = 0, MinY = 0;
    int NumberOfLines = 0;
    int offset = 0;
    float Scale = 0.0f;
    std::array<bool, kPoints> SkipY{};
    QImage SLF;
    std::array<int, kPoints> ValueX{}, ValueY{}, XX{}, YY{};
    int xxx = 0, yyy = 0;
    bool HasBk = false;
    float ScaleWN = 1.0f;
    int Par1 = 0, Par2 = 0, Par3 = 0, Par4 = 0, Par5 = 0;
    int NRPN1 = 0, NRPN2 = 0, NRPN3 = 0, NRPN4 = 0, NRPN5 = 0;

    // How often the graph was rendered into SLF.
    int renders = 0;

    void Event_Open();
    bool Event_MouseDown(int x, int y);
    void Event_MouseDrag(int x, int y);
    void Event_MouseUp(int x, int y);

    void InitializeEnv(int left, int top, int w, int h, int unused, bool hasBackground, bool hasGrid);
    void InitializePar(int p1, int p2, int p3, int p4, int p5);
    void InitializeNR(int n1, int n2, int n3, int n4, int n5);
    void Set_ValueX(int point, int value);
    void Set_ValueY(int point, int level);
    void set_eValue(int kind, int value);
    void ValueChangedX(int point, int value);
    void ValueChangedY(int point, int level);
    void PaintMeP();
    void ScaleMe(float factor);
    void setBounds(int left, int top, int w, int h);
    void reDraw(bool erase);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void positionsX();
    void positionsY();
    void send(int parameter, int nrpn, int value);
};
