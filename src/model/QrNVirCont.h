#pragma once
// A parameter's control: what a view of one parameter draws from and hands
// its gestures to. Zud_2_Module::ParV holds the editor panels' control of
// every index; another view of a parameter (the XY pad, the sequencer, the
// morpher's targets) makes a control of its own. Each control keeps its own
// gesture state, so a drag on one never moves another's press point; they
// share the parameter's constant description (ParDesc) and what it shows now
// (ParFace: caption, range, visibility, place, the value shown), which the
// control reads through the accessors below. Nothing here paints.
//
// QrNOtherCont is the same kind of data for a front-panel control that is not
// a program parameter (volume, play, record, hold, factory, bank, program n).

#include "base/Port.h"
#include "model/ParDesc.h"

#include <QString>
#include <functional>

// What a knob or slider needs to turn a gesture into a value; reset by every
// initialisation of the control.
struct ControlGesture {
    int turnRange = 0;  // knobs: Max - Min
    int thumbSize = 0;  // sliders: 31
    int zone = 0;       // sliders: the control's height
    int step = 0;       // sliders: (Max - Min) / 61, truncated
    int thumbAt = 0;    // sliders: the thumb's value, Min after initialisation
};

// What a parameter control and a front-panel control share: the gesture
// state of the last press, the two values (shown and requested) and the
// scaled rectangle. A gesture writes chValue and calls Send_Change; the value
// shown (xValue) changes only when the change comes back to the control.
struct ControlState {
    int KnobIndex = 0;      // film-strip frame drawn last (knobs)
    int X_onMouseDown = 0;  // the last press, in control coordinates
    int Y_onMouseDown = 0;
    bool DragOn = false;  // a press armed a drag
    bool DownOn = false;  // a press landed on a value label's strip
    QString x_Caption;    // the value text drawn last
    int chValue = 0;      // the value requested last
    int bValue = 0;       // xValue at the press that armed a drag
};

// The change road out of an entry: (call type, index, display code, NRPN,
// value, flag). The parameter router (ModuleNew::SendParamChange) installs
// itself here; while nothing is installed a change with sending on is only
// stored.
class ParameterChangePort {
public:
    virtual ~ParameterChangePort() = default;
    virtual void change(int /*callType*/, int /*index*/, int /*display*/, int /*nrpn*/, int /*value*/, bool /*flag*/) {}
};

class QrNVirCont : public ControlState {
public:
    static inline Port<ParameterChangePort> changePort;

    int xIndex = 0;    // the parameter shown: its index in the program block
    int CallType = 0;  // 1 a value was sent, 99 the value menu was asked for

    constexpr QrNVirCont() = default;
    constexpr explicit QrNVirCont(int index) : xIndex(index) {}

    // The parameter's description and what it shows now (index 0-4096).
    const ParDesc& desc() const;
    ParFace& face() const;

    // What the control draws from, read through its parameter.
    int xValue() const { return face().xValue; }
    const QString& Label() const { return face().Label; }
    const QString& altLabel() const { return desc().altLabel; }
    int Section() const { return desc().Section; }
    int Group() const { return desc().Group; }
    int NRPN() const { return desc().NRPN; }
    int CntType() const { return desc().CntType; }
    int Min() const { return face().Min; }
    int Max() const { return face().Max; }
    int Param() const { return face().Param; }
    bool Visible() const { return face().Visible; }
    int Left() const { return face().Left; }
    int Top() const { return face().Top; }
    int Width() const { return face().Width; }
    int Height() const { return face().Height; }
    float mLeft() const { return face().mLeft; }
    float mTop() const { return face().mTop; }
    float mWidth() const { return face().mWidth; }
    float mHeight() const { return face().mHeight; }
    float ScaleP() const { return face().ScaleP; }

    // Control kinds.
    static constexpr int kValueLabel = 0;
    static constexpr int kKnob = 3;
    static constexpr int kRotary = 9;
    static constexpr int kArpKnob = 33;
    static constexpr int kStripLed = 40;
    static constexpr int kRoute = 51;
    static constexpr int kLedToggle = 101;
    // The two parameters whose painters and LED columns differ.
    static constexpr int kCutoff = 27;
    static constexpr int kArpOctave = 220;
    static constexpr int kArpRepeat = 221;

    // The name outside the panel: the long name, else the caption shown.
    QString get_Label() const { return altLabel().isEmpty() ? Label() : altLabel(); }
    // The current value as its display text.
    QString get_Caption() const;
    // Drawn and hit only when it is a control and shown.
    bool isDrawn() const { return CntType() >= 0 && Visible(); }

    // Clamps the value to Max, then to Min, and shows it; with send on and an
    // NRPN of 0 or more it hands the change to the parameter router, even
    // when the value did not change.
    void setValue(int value, bool send);
    // Clamps chValue and sends it when it differs from the value shown. The
    // value shown follows when the edit buffer hands it back.
    void Send_Change();
    void ToggleValue();
    // New range and display code (the effect knobs); the value is pulled
    // into the range without sending.
    void changeMinMax(int min, int max, int display);
    // Shows a new caption; the caller repaints.
    void setCaption(const QString& text) { face().Label = text; }
    void setVisible(bool visible) { face().Visible = visible; }
    void ScaleMe(float factor);
    // The small film-strip frame 0..60 of a value.
    int GetValueK(int value) const;

    // Gestures, in control coordinates (panel point minus Left, Top). A press
    // answers true when the control keeps it: only then do drags and one
    // release follow. The wheel delta is positive when the user scrolls
    // down; one call is one step, and the answer is always false so the
    // views around see the wheel too.
    bool MouseDown(int x, int y);
    void MouseDrag(int x, int y);
    void MouseUp(int x, int y);
    bool MouseWheel(int delta);

    bool RotValue(int x, int y);
    void SwitchArpLedGesture(int y);
    void SwitchStripLedGesture(int y);
    void RouteAction(int x, int y);
    int KnobImg_Turn(int x, int y, int c) const;

private:
    // The one place a control hands a change to the router.
    void route(int callType, int value);
    void stepArpKnobFace();
};

// What a front-panel control does when its value changes: the transport or
// the program selection installs the receiver.
class FrontPanelActions {
public:
    virtual ~FrontPanelActions() = default;
    // Control change 7 on the global channel; the knob shows it on its way back.
    virtual void sendVolume(int /*value*/) {}
    // The sequencer's run and record switches (NRPN 4198 and 4199).
    virtual void seqStartStop(int /*state*/) {}
    virtual void seqRecord(int /*state*/) {}
    // Makes a stored program current and sends the selection.
    virtual void selectBankProgram(int /*bank*/, int /*program*/) {}
};

namespace FrontPanel {
inline Port<FrontPanelActions> actions;

// The codes that stand for front-panel controls where a parameter index
// would stand.
// The edit buffer sent whole, which goes in order with the controls' changes.
inline constexpr int kEditBuffer = 9997;
inline constexpr int kVolume = 9998;
inline constexpr int kBank = 9999;
inline constexpr int kFactory = 5555;
inline constexpr int kHold = 7775;
inline constexpr int kPlay = 7777;
inline constexpr int kRecord = 8888;
inline constexpr int kFirstProgram = 10000;  // + n for PROGRAM n + 1
inline constexpr int kUserBanks = 16;

// The next bank within the current half (user 0-15, factory 16-31).
int nextBank(int bank);
// The same bank number in the other half.
int otherHalf(int bank);
}  // namespace FrontPanel

class QrNOtherCont : public ControlState {
public:
    int xIndex = 0;  // the code that says what the control does (9998 VOLUME, 7777 PLAY, ...)
    int Group = 0;   // the number of the panel the control sits on
    QString Caption;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    float mLeft = 0, mTop = 0, mWidth = 0, mHeight = 0;
    int Min = 0, Max = 0;
    int CntType = -1;
    int Param = 0;  // display code
    bool Visible = false;
    int xValue = 0;
    float ScaleP = 1.0f;
    ControlGesture gesture;

    // As QrNVirCont::InitializeMe, without an NRPN; Top is stored 16 less.
    void InitializeMe(int indexCode, int group, const QString& label, int left, int top, int width, int height, int min,
                      int max, int kind, int display);

    // Shows a value set elsewhere (sequencer state, programmer lamps, a
    // received volume); sends nothing. The knob keeps the frame of it.
    void setValue(int value, bool send = false);
    // Acts on a requested value that differs from the one shown.
    void Send_Change();
    void Scale_Me(float factor);
    int GetValueK(int value) const;
    // Whether the panel point lies strictly inside the rectangle.
    bool is_Me(int x, int y) const;
    bool isDrawn() const { return CntType >= 0 && Visible; }

    bool MouseDown(int x, int y);
    void MouseDrag(int x, int y);
    void MouseUp(int x, int y);
    bool MouseWheel(int delta);
    int KnobImg_Turn(int x, int y, int c) const;
};

// The gesture state a control of that kind starts with.
ControlGesture freshGesture(int kind, int min, int max, int height);

// What every panel control's set-up shares: its place at scale 1 and the
// scaled copy, its range and kind, value 0, shown, a fresh gesture state.
template <class Control>
void setUpControl(Control& c, int left, int top, int width, int height, int min, int max, int kind) {
    c.Left = left;
    c.Top = top;
    c.Width = width;
    c.Height = height;
    c.mLeft = float(left);
    c.mTop = float(top);
    c.mWidth = float(width);
    c.mHeight = float(height);
    c.Min = min;
    c.Max = max;
    c.CntType = kind;
    c.xValue = 0;
    c.Visible = true;
    c.gesture = freshGesture(kind, min, max, height);
}
