#pragma once
// One control of the global panel: the descriptor of a global setting (its
// caption, place, range, control kind and NRPN), the value it shows and the
// gestures that change it. The panel (globals/ui/Glob_Con) paints it and
// hands it gestures in the control's own coordinates; the control turns them
// into a value, shows it through Global_Module::Par_SetValue and sends it.

#include "model/QrNVirCont.h"

#include <QString>

class VirMainCont {
public:
    enum Kind { kLabel = 0, kLed = 1, kKnob = 3, kSlider = 4, kSwitch = 5, kCentredLed = 101 };
    // A press this high or lower on a value label opens its menu.
    static constexpr int kMenuZone = 18;
    // A press left of this on an LED button hits the LED.
    static constexpr int kLedZone = 25;
    static constexpr int kKnobFrames = 61;
    static constexpr int kMenuCall = 99;

    int KnobIndex = 0;  // knob frame 0-60
    int Y_onMouseDown = 0;
    int X_onMouseDown = 0;
    int Range = 0;
    bool DragOn = false;  // a press on a knob armed the drags that follow
    bool DownOn = false;  // a press in a value label's menu zone
    QString xCaption;     // the value text shown
    int chValue = 0;      // the value last asked for by a gesture
    int bValue = 0;       // the value shown when the drag began

    int xIndex = 0;  // the global index, the value's place in the global dump
    int Group = 0;   // 77 for a member of the global panel
    QString Caption;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    float mLeft = 0, mTop = 0, mWidth = 0, mHeight = 0;
    int Min = 0, Max = 0;
    int CntType = 0;
    int NRPN = 0;
    bool DontChange = false;  // shown, but never changed or sent from the editor
    bool Visible = false;
    int xValue = 0;
    ControlGesture gesture;

    // Does nothing unless width and height are both above 0. The top is kept
    // as given.
    void InitializeMe(int index, int group, const QString& label, int left, int top, int width, int height, int min,
                      int max, int kind, int nrpn);

    // Shows v (held within the range, its text that of v itself); sends it
    // when asked.
    void setValue(int v, bool send);
    // Asks for chValue (held within the range); nothing when it is shown already.
    void Send_Change();
    // Shows the value on the panel, then sends it unless echo suppression is
    // on, the setting is locked or send is false. callType 99 asks the value
    // menu first.
    void SendGlobalChange(int callType, int index, int nrpn, int value, bool send);

    // Gestures in control coordinates; true claims the drags and the release.
    bool MouseDown(int x, int y);
    void MouseDrag(int x, int y);
    void MouseUp(int x, int y);
    // A positive delta is a scroll down. Always false.
    bool MouseWheel(int delta);

    // The knob frame for a value.
    int GetValueK(int value) const;
    // The value offset (0 to Max - Min) for a pointer around a knob centred at (c, c).
    int KnobImg_Turn(int x, int y, int c) const;
};
