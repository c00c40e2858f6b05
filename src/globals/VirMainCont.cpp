#include "globals/VirMainCont.h"

void VirMainCont::InitializeMe(int index, int group, const QString& label, int left, int top, int width, int height,
                               int min, int max, int kind, int nrpn) {
    if (width <= 0 || height <= 0) return;
    xIndex = index;
    Group = group;
    Caption = label;
    Left = left;
    Top = top;
    Width = width;
    Height = height;
    mLeft = float(left);
    mTop = float(top);
    mWidth = float(width);
    mHeight = float(height);
    Min = min;
    Max = max;
    CntType = kind;
    NRPN = nrpn;
    xValue = 0;
    Visible = true;
    gesture = freshGesture(kind, min, max, height);
}
