#pragma once
// The two dispatchers through which controls act on the rest of the editor.
//
// Road of a parameter change made on a control:
//   control -> SendParamChange -> (value menu) -> coupled switch 228/230
//           -> QRN_program::SetParamChange on the edit buffer (stores, redraws)
//           -> MIDI_Module::Send_NRPN unless echo suppression is on.
// Received changes do not come this way (MIDI_Module::FirePar).

#include <QString>
#include <functional>

namespace ModuleNew {

inline constexpr int kCallControl = 1;  // the control already holds the value
inline constexpr int kCallMenu = 99;    // a value label asks its value menu
inline constexpr int kKeyOctaveSwitch = 228;
inline constexpr int kKeySplitSwitch = 230;

// With kCallMenu the value is not used: the value menu of the display code
// lists the values of the entry at index up to its own Max, and the chosen
// one is stored and sent (nothing when the menu is dismissed).
void SendParamChange(int callKind, int index, int displayCode, int nrpn, int value, bool flag = true);
void SendCommandMessage(int buttonIndex, int code, int unused1 = 0, int unused2 = 0);
void SendChangeMessage(int, int, int, int);

// What the dispatchers call in other parts, each replaceable until its owner
// exists. Empty links do nothing; the defaults are noted.
struct Links {
    // Zud_2_Module.Menu_Parameter (display code, the entry's maximum): the
    // chosen value, below 0 when dismissed.
    std::function<int(int displayCode, int entryMaximum)> menuParameter;
    // QrNVirCont.setValue (value, send) on Zud_2_Module.ParV(index).
    std::function<void(int index, int value, bool send)> setControlValue;
    // QRN_program.SetParamChange on the edit buffer. Default: indexes up to
    // 230 go to the edit buffer's SetParVoiceChange link; higher ones store nothing.
    std::function<void(int index, int value)> setParamChange;
    std::function<void(const QString& name)> editorsListMenu;  // ModPop.EditorsListMenu
    std::function<void(int code)> accessPRO;                   // ModPop.AccessPRO
    std::function<void()> showSequencer;                       // P3_FunctionsModule.ShowSequencer
    std::function<void(int view)> arrangeEdit;                 // Group_Module.ArrangeEdit
    std::function<void()> lastChanged;                         // EditACon.LastChanged
};
Links& links();
void resetLinks();
// Makes SendParamChange the road of every catalogue entry's setValue.
void installRouter();

}  // namespace ModuleNew
