#pragma once
// State the edit-buffer road leaves behind for the editor.

namespace ModuleNew {
// The section number (1-20 a panel, 100 name, 101 category, 0 none) of the
// parameter last stored by SetParVoiceChange or set_Exception_Par; the
// editor's "CHANGED" command brings that section into view.
inline int CurParNo = 0;
}  // namespace ModuleNew
