#pragma once
// The dispatcher through which a control's parameter change acts on the rest
// of the editor (a button's command goes to the command registry).
//
// Road of a parameter change made on a control:
//   control -> SendParamChange -> (value menu) -> coupled switch 228/230
//           -> QRN_program::SetParamChange on the edit buffer (stores, and
//              every view hears it through ParameterEvents)
//           -> MIDI_Module::Send_NRPN unless echo suppression is on; while
//              the output reaches nothing the value is kept until it does
//              (FrontPanelSends).
// Writers with no control of their own come the same way through
// EditRoad::write; received changes do not (MIDI_Module::FirePar).

#include "base/Port.h"

#include <QString>

namespace ModuleNew {

inline constexpr int kCallControl = 1;  // the control already holds the value
inline constexpr int kCallMenu = 99;    // a value label asks its value menu
inline constexpr int kKeyOctaveSwitch = 228;
inline constexpr int kKeySplitSwitch = 230;

// With kCallMenu the value is not used: the value menu of the display code
// lists the values of the entry at index up to its own Max, and the chosen
// one is stored and sent (nothing when the menu is dismissed).
void SendParamChange(int callKind, int index, int displayCode, int nrpn, int value, bool flag = true);
void SendChangeMessage(int, int, int, int);

// Makes SendParamChange the road of every catalogue entry's setValue while
// the registration lives.
[[nodiscard]] Registration installRouter();

}  // namespace ModuleNew
