#pragma once
// The patch-maker window: a program assembled in the edit buffer by picking,
// for the whole voice and for each of the 22 parameter groups, the stored
// program it comes from (PatchAssembly does the copying and sending). A pick
// is heard within 200 ms: the first pick arms TimerSend, and its one firing
// sends every pick made meanwhile as one dump. The locks keep the volume,
// tempo and arpeggiator switch through every pick.
//
// One window at a time, made on first use and destroyed when it closes
// (patchMakerWindow).

#include "base/Port.h"
#include "generators/PatchAssembly.h"
#include "widgets/ui/WindowRegistry.h"

#include <QImage>
#include <QWidget>
#include <array>

class GroupPrgClass;
class PM_lock_Class;
class QLabel;
class QTimer;
class QrNBut;
class Single_Class;

class PatchMaker : public QWidget {
    Q_OBJECT
public:
    explicit PatchMaker(QWidget* parent = nullptr);

    static constexpr int kWidth = 748, kHeight = 547;
    static constexpr int kSendPeriodMs = 200;
    static constexpr QRect kStrip{110, 496, 624, 14};

    // The window in front, made first when there is none.
    static PatchMaker& ShowMe();

    std::array<GroupPrgClass*, PatchAssembly::GroupCount + 1> GroupPrgA{};
    std::array<QLabel*, PatchAssembly::GroupCount + 1> LayerLab{};  // 0 is the "Voice" label
    Single_Class* VOLX = nullptr;
    Single_Class* BPMX = nullptr;
    Single_Class* ARPX = nullptr;
    PM_lock_Class* VOLX_L = nullptr;
    PM_lock_Class* BPMX_L = nullptr;
    PM_lock_Class* ARPX_L = nullptr;
    // A fourth knob and lock that the window keeps hidden and never reads.
    Single_Class* SEQX = nullptr;
    PM_lock_Class* SEQX_L = nullptr;
    std::array<QrNBut*, 3> ButF{};  // CLOSE, WRITE, ADD TO LIBRARY
    QLabel* StatH = nullptr;
    QWidget* OLED = nullptr;  // the display mirror, when the main window gives one
    QTimer* TimerSend = nullptr;

    QString Stat_Caption;
    PatchAssembly assembly;

    void Stat(const QString& text);
    // What the mirror and the value controls show, taken from the editor.
    void Event_Activate();
    void GroupPrgA_Changed(int index);
    void ButF_Changed(int index);
    // Sends the picks made since the last send, the locked values put back.
    void TimerSend_Action();

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    // The picks still waiting go out first, so what is written or stored is
    // what the window shows.
    void sendPending();
    void syncLocks();

    QImage StatPic;
    Registration parameters_;
};

inline WindowSlot<PatchMaker> patchMakerWindow;
