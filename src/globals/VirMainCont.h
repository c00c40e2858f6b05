#pragma once
// One control of the global panel: the descriptor of a global setting (its
// caption, place, range, control kind and NRPN) and its current value. The
// panel that draws it and turns gestures into values is built elsewhere.

#include "model/QrNVirCont.h"

#include <QString>

class VirMainCont {
public:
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
};
