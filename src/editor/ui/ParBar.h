#pragma once
// The panel-selector bar of the top bar: buttons that bring a region of the
// editor page into view or open the sequencer, and a scroll bar that moves
// the page sideways through its arrangements 0-13.

#include <QWidget>
#include <array>

class HorScrollClass;
class QrNBut;

class ParBar : public QWidget {
public:
    explicit ParBar(QWidget* parent = nullptr);

    QrNBut* BUT(int i) const { return BUT_.at(size_t(i)); }
    QrNBut* BUTB() const { return BUTB_; }
    QrNBut* BUTA() const { return BUTA_; }
    HorScrollClass* HorScr() const { return HorScr_; }

    void HorScr_Changed();
    void Event_Open();
    void Event_Resized();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    std::array<QrNBut*, 8> BUT_{};
    QrNBut* BUTB_;
    QrNBut* BUTA_;
    HorScrollClass* HorScr_;
};
