#pragma once
// The two dispatchers through which controls act on the rest of the editor.
//
// Road of a parameter change made on a control:
//   control -> SendParamChange -> (value menu) -> coupled switch 228/230
//           -> QRN_program::SetParamChange on the edit buffer (stores, and
//              every view hears it through ParameterEvents)
//           -> MIDI_Module::Send_NRPN unless echo suppression is on.
// Writers with no control of their own come the same way through
// EditRoad::write; received changes do not (MIDI_Module::FirePar).

#include "base/Port.h"
#include "midi/CommandCodes.h"

#include <QString>

// The editor's menus that a command button opens (ModPop).
class EditorMenusPort {
public:
    virtual ~EditorMenusPort() = default;
    virtual void editorsListMenu(EditorCommand /*command*/) {}  // EditorsListMenu
    virtual void accessPRO(Tool /*code*/) {}                    // AccessPRO
};

// The editor's views that a command button brings up.
class EditorViewsPort {
public:
    virtual ~EditorViewsPort() = default;
    virtual void showSequencer() {}            // P3_FunctionsModule.ShowSequencer
    virtual void arrangeEdit(int /*view*/) {}  // Group_Module.ArrangeEdit
    virtual void lastChanged() {}              // EditACon.LastChanged
};

namespace ModuleNew {

inline constexpr int kCallControl = 1;  // the control already holds the value
inline constexpr int kCallMenu = 99;    // a value label asks its value menu
inline constexpr int kKeyOctaveSwitch = 228;
inline constexpr int kKeySplitSwitch = 230;

// With kCallMenu the value is not used: the value menu of the display code
// lists the values of the entry at index up to its own Max, and the chosen
// one is stored and sent (nothing when the menu is dismissed).
void SendParamChange(int callKind, int index, int displayCode, int nrpn, int value, bool flag = true);
// A button's command: code is one of the ButtonCode values; every other
// code does nothing.
void SendCommandMessage(int buttonIndex, int code, int unused1 = 0, int unused2 = 0);
void SendChangeMessage(int, int, int, int);

inline Port<EditorMenusPort> editorMenusPort;
inline Port<EditorViewsPort> editorViewsPort;

// Makes SendParamChange the road of every catalogue entry's setValue while
// the registration lives.
[[nodiscard]] Registration installRouter();

}  // namespace ModuleNew
