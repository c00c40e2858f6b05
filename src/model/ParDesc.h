#pragma once
// What the catalogue says about one parameter, and what its panel control
// shows of it now.
//
// ParDesc is the description: built once by the catalogue
// (Zud_2_Module::Load_D12_Parameters) and only read afterwards, through
// Zud_2_Module::description. ParFace is the part that follows the program
// and the window: the caption, range and display code the effect type gives
// the effect knobs, which controls are shown, the LFO's place for the
// model, the rectangle at the editor's zoom, and the value shown. It starts
// as the description says and is settled by the section panels' model, the
// LFO layout and the panel's scaling. Neither holds a gesture: a control
// keeps its own (QrNVirCont).

#include <QString>

struct ParDesc {
    int xIndex = 0;
    QString Label;                                       // the caption on the panel
    QString altLabel;                                    // the long name, empty when the caption says enough
    int Section = 0;                                     // editor section panel; 100 name characters, 101 category
    float mLeft = 0, mTop = 0, mWidth = 0, mHeight = 0;  // the place at zoom 1
    int Min = 0, Max = 0;
    int CntType = -1;  // control kind, -1 none
    int Param = 0;     // display code
    int NRPN = -1;     // -1 none
    int Group = 0;     // parameter group, 0 none
    bool Visible = false;

    // Sets up the description of a panel control. Top is stored 16 less than
    // given. altLabel, Group and everything not named here keep what they held.
    void InitializeMe(int index, int section, const QString& label, int left, int top, int width, int height, int min,
                      int max, int kind, int display, int nrpn);
    // A description with no control (name characters, category).
    void Reserved(int index, int section, const QString& label, int min, int max);
    // A sequencer byte: no control, a group and an NRPN.
    void InitializeSeq(int index, int group, const QString& label, int min, int max, int nrpn);

    // The name outside the panel: the long name, else the caption.
    QString get_Label() const { return altLabel.isEmpty() ? Label : altLabel; }

    bool operator==(const ParDesc&) const = default;
};

struct ParFace {
    QString Label;
    int Min = 0, Max = 0;
    int Param = 0;
    bool Visible = false;
    float mLeft = 0, mTop = 0, mWidth = 0, mHeight = 0;  // the place at zoom 1
    int Left = 0, Top = 0, Width = 0, Height = 0;        // the place at the panel's zoom
    float ScaleP = 1.0f;
    int xValue = 0;  // the value shown, as the edit buffer last handed it back

    // The face a description starts with: its caption, range, display code,
    // visibility and place at zoom 1, value 0.
    static ParFace of(const ParDesc& d);
    // A new place at zoom 1 and the caption that goes with it (the LFO's
    // layout for a model); the rectangle is scaled again by the panel.
    void place(const QString& label, int left, int top, int width, int height);

    bool operator==(const ParFace&) const = default;
};
