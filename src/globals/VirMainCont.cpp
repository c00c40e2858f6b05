#include "globals/VirMainCont.h"

void VirMainCont::InitializeMe(int index, int group, const QString& label, int left, int top, int width, int height,
                               int min, int max, int kind, int nrpn) {
    if (width <= 0 || height <= 0) return;
    xIndex = index;
    Group = group;
    Caption = label;
    setUpControl(*this, left, top, width, height, min, max, kind);
    NRPN = nrpn;
}
