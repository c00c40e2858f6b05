#pragma once
// Small stand-ins for the parts the frame holds but that are built elsewhere:
// the shared command button and the shared scroll bar. Each offers only what
// the frame calls, so the real classes replace them one for one.

#include "editor/ui/But_Qrn.h"
#include "editor/ui/Hor_ScrollClass.h"

#include <QWidget>

namespace FrameStandIn {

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
