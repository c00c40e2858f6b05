#pragma once
// The edit-buffer end of the road of a parameter change, joined up, and the
// state it leaves behind.
//
//   control -> QrNVirCont::setValue(v, true) -> QrNVirCont::changePort
//     -> ModuleNew::SendParamChange -> EVL_EDIT->SetParamChange (store,
//        ParameterEvents::publishParameter)
//     -> MIDI_Module::Send_NRPN unless Declarations::GONOT, or kept while
//        the output reaches nothing (FrontPanelSends)
//   a writer with no control of its own (the sequencer's steps, the patch
//   maker's locks, the XY pads, a pasted group) -> EditRoad::write
//     -> the same change port; a sequencer byte (231-952) is stored and
//        published by EditRoad::write itself, then only sent by the router
//   received NRPN -> MIDI_Module::FirePar (GONOT on)
//     -> EVL_EDIT->SetParVoiceChange (store, publishParameter)
//   a whole program shown -> QRN_program::Display_Sound
//     -> View::port().showProgram, ParameterEvents::publishProgram
//
// Views hear every change through ParameterEvents; none is written through
// another view's control.

namespace ModuleNew {
// The section number (1-20 a panel, 100 name, 101 category, 0 none) of the
// parameter last stored by SetParVoiceChange or set_Exception_Par; the
// editor's "CHANGED" command brings that section into view.
inline int CurParNo = 0;
}  // namespace ModuleNew

namespace EditRoad {
inline constexpr int kFirstSequencerIndex = 231;
inline constexpr int kLastSequencerIndex = 952;

// A change made by no control: held to the parameter's range, shown, and
// handed to the parameter router as a control's change is (history, store,
// event, NRPN). A sequencer byte is stored as the value that is sent, so the
// edit buffer and the instrument agree. Indices outside 0-4095 do nothing.
void write(int index, int value);

// Whether the main window's page draws this parameter: a voice parameter
// (0-230) of a section panel (1-20). The page redraws only those on a change.
bool onVoicePanel(int index);
}  // namespace EditRoad
