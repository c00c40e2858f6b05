#pragma once
// The edit-buffer end of the road of a parameter change, joined up, and the
// state it leaves behind.
//
//   control -> QrNVirCont::setValue(v, true) -> QrNVirCont::changePort
//     -> ModuleNew::SendParamChange -> EVL_EDIT->SetParamChange (store, redraw)
//     -> MIDI_Module::Send_NRPN unless Declarations::GONOT
//   received NRPN -> MIDI_Module::FirePar (GONOT on)
//     -> EVL_EDIT->SetParVoiceChange

namespace ModuleNew {
// The section number (1-20 a panel, 100 name, 101 category, 0 none) of the
// parameter last stored by SetParVoiceChange or set_Exception_Par; the
// editor's "CHANGED" command brings that section into view.
inline int CurParNo = 0;
}  // namespace ModuleNew
