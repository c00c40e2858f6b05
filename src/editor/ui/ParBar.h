#pragma once
// The panel-selector bar of the top bar: buttons that bring a region of the
// editor page into view or open the sequencer, and a scroll bar that moves
// the page sideways through its arrangements 0-13.

#include "editor/ui/FrameStandIns.h"

#include <QWidget>
#include <array>

class ParBar : public QWidget {
public:
    explicit ParBar(QWidget* parent = nullptr);

    FrameStandIn::QrNBut* BUT(int i) const { return BUT_.at(size_t(i)); }
    FrameStandIn::QrNBut* BUTB() const { return BUTB_; }
    FrameStandIn::QrNBut* BUTA() const { return BUTA_; }
    FrameStandIn::HorScrollClass* HorScr() const { return HorScr_; }

    void HorScr_Changed();
    void Event_Open();
    void Event_Resized();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    std::array<FrameStandIn::QrNBut*, 8> BUT_{};
    FrameStandIn::QrNBut* BUTB_;
    FrameStandIn::QrNBut* BUTA_;
    FrameStandIn::HorScrollClass* HorScr_;
};
