#pragma once
// The parameter entry: the descriptor of one byte of the program block (its
// place on a section panel, range, control kind, display code, NRPN, group)
// and the current value of its control. The catalogue fills one entry per
// index of Zud_2_Module::ParV; the controls of the editor panels draw from
// these objects and the model writes their xValue. Nothing here paints.
//
// QrNOtherCont is the same kind of data for a front-panel control that is not
// a program parameter (volume, play, record, hold, factory, bank, program n).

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

class QrNVirCont {
public:
    // The change road out of an entry: (call type, index, display code, NRPN,
    // value, flag). The parameter router (ModuleNew::SendParamChange)
    // installs itself here; while nothing is installed a change with sending
    // on is only stored.
    using ChangeRouter = std::function<void(int callType, int index, int display, int nrpn, int value, bool flag)>;
    static inline ChangeRouter changeRouter;

    int xIndex = 0;
    QString Label;                                 // the caption on the panel
    QString altLabel;                              // the long name, empty when the caption says enough
    int Section = 0;                               // editor section panel; 100 name characters, 101 category
    int Left = 0, Top = 0, Width = 0, Height = 0;  // panel pixels at scale 1
    float mLeft = 0, mTop = 0, mWidth = 0, mHeight = 0;
    int Min = 0, Max = 0;
    int CntType = -1;  // control kind, -1 none
    int Param = 0;     // display code
    int NRPN = -1;     // -1 none
    int Group = 0;     // parameter group, 0 none
    bool Visible = false;
    int xValue = 0;
    float ScaleP = 1.0f;
    int ParentTop = 0, ParentLeft = 0;
    bool hasCaption = false;
    ControlGesture gesture;

    // Sets up the entry of a panel control. Top is stored 16 less than given.
    // altLabel, Group and everything not named here keep what they held.
    void InitializeMe(int index, int section, const QString& label, int left, int top, int width, int height, int min,
                      int max, int kind, int display, int nrpn);
    // An entry with no control (name characters, category).
    void Reserved(int index, int section, const QString& label, int min, int max);
    // A sequencer byte: no control, a group and an NRPN.
    void InitializeSeq(int index, int group, const QString& label, int min, int max, int nrpn);

    // The name outside the panel: the long name, else the caption.
    QString get_Label() const { return altLabel.isEmpty() ? Label : altLabel; }
    // The current value as its display text.
    QString get_Caption() const;

    // Clamps the value to Max, then to Min, and stores it; with send on and an
    // NRPN of 0 or more it hands the change to the parameter router.
    void setValue(int value, bool send);
};

class QrNOtherCont {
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
    ControlGesture gesture;

    // As QrNVirCont::InitializeMe, without an NRPN; Top is stored 16 less.
    void InitializeMe(int indexCode, int group, const QString& label, int left, int top, int width, int height, int min,
                      int max, int kind, int display);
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
