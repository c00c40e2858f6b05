#pragma once
// The body of the Poly Sequencer window: the note surface with its key list
// and step header, the current track's velocity, caption, tie and rest rows,
// the length bar, the view's scroll bars, the track buttons, FUNCTIONS, the
// "Play Notes" lamp and the status line. It keeps its canvases together: a
// canvas's gesture arrives here by a direct call and the neighbours follow
// before the gesture returns.

#include "sequencer/ui/SeqCanvases.h"

#include <QImage>
#include <QWidget>
#include <array>

class QLabel;
class QrNBut;
class LedCheckClassLb;

class SeqEditCon : public QWidget {
    Q_OBJECT
public:
    explicit SeqEditCon(QWidget* parent);

    // Makes a track current and shows it on the open editor.
    static void SetCurTrack(int track);

    int Layer_ID = 0;

    SqS_Surface_Control* SqS_Surf;
    SqS_Velocity_Control* SqS_Vel;
    SqS_CapVel_Control* SqS_CapV;
    NoteVelCntr* NVC;
    QLabel* LabC_Vel;
    QLabel* StaticText1;
    SQ_ScrollClass* Scr_Len;
    SqS_Ver_Control* SVC;
    SqS_Hor_Control* SHC;
    SqS_Mode_Control* SMC;
    QLabel* LabC_Tie;
    SqS_CapTie_control* SqS_CapT;
    QrNBut* SeqFunctions;
    std::array<QrNBut*, 5> TRKcap{};
    QLabel* LabC_Track;
    QLabel* InfoText;
    QTimer* Timer2;
    SQ_ScrollClass* Slider_T;
    SQ_ScrollClass* Slider_L;
    Scroll_Timer* Scroll_Tm;
    LedCheckClassLb* AutoNOTE;
    SqS_CapRest_control* SqS_CapR;
    QLabel* LabC_Rest;

    // The canvases' events.
    void SqS_Surf_SetMaxArea(int maxHor, int maxVer);
    void SqS_Surf_PositionChanged(int track, int left, int top);
    void SqS_Surf_WheelScroll(int d);
    void SqS_Surf_Update(int layer, int track);
    void SqS_Surf_TextOutput(const QString& text);
    void SqS_Surf_TieHasChanged(int track, int step, int flag);
    void SqS_Vel_ValueChanged(int track, int step, int velocity);
    void SqS_CapV_ValueChanged(int track, int step);
    void SqS_CapT_hasChanged(int track, int step);
    void SqS_CapR_hasChanged(int track, int step);
    void Scr_Len_Changed();
    void Scr_Len_Undo();
    void SeqFunctions_Changed();
    void TRKcap_Changed(int index);
    void AutoNOTE_Clicked();
    void Timer2_Action();
    void Slider_T_Changed();
    void Slider_L_Changed();

    void Event_Open();
    bool Event_KeyDown(const QString& key);
    void ResizeMe();
    void Sequencer_SetValue_PS(int layer);
    void ScrollSurf(int row);
    void SetCurTrackButtons();
    void SetTracks();
    void Update_SeqLength(int layer);
    void Update_Poly(int layer, int track);
    void Update_Seq_Step(int layer, int track, int step);
    // A byte of the program changed, by whatever road: a byte of the
    // sequence marks its steps to be drawn again (the length the whole
    // editor), any other asks nothing. Marks are drawn at the next paint, so
    // a function's hundreds of bytes cost one draw of the steps they held.
    void Update_Sequence_Byte(int index);
    void Center_This(int layer);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent*) override { ResizeMe(); }

private:
    void makeChildren();
    void connectScrollBars();
    void init_BUFF();
    QImage BUFF;
};
