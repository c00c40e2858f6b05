// The edit-buffer end of the road of a parameter change, and the showing of
// a whole program. These are called on the edit buffer; every view of it
// hears the change through ParameterEvents.
//
//   control -> QrNVirCont::setValue(v, true) -> ModuleNew::SendParamChange
//     -> SetParamChange (0-230) -> SetParVoiceChange: envelope graph, byte,
//        control value, CurParNo, ParameterEvents::publishParameter
//     -> NRPN out unless Declarations::GONOT
//   writer with no control -> EditRoad::write -> the same router; a
//     sequencer byte is stored and published here first
//   received NRPN -> MIDI_Module::FirePar (GONOT on) -> SetParVoiceChange
#include "base/StateReset.h"
#include "model/QRN_program.h"

#include "base/Declarations.h"
#include "base/ViewHooks.h"
#include "model/Declaration_Module.h"
#include "model/EditRoad.h"
#include "model/ParameterEvents.h"
#include "model/Zud_2_Module.h"

#include <algorithm>

namespace {
constexpr int kLastVoiceIndex = 230;
constexpr int kFirstPanel = 1;
constexpr int kLastPanel = 20;
// What a control hands the router when it sends (QrNVirCont's own call type).
constexpr int kCallChange = 1;

struct EnvelopeStage {
    int index;
    int envelope;  // 0 EnvA, 1 EnvB
    int stage;     // 0 delay, 1 attack, 2 decay, 3 sustain, 4 release
};
constexpr EnvelopeStage kEnvelopeStages[] = {
    {178, 0, 0}, {89, 0, 1}, {92, 0, 2}, {95, 0, 3}, {98, 0, 4},
    {179, 1, 0}, {90, 1, 1}, {93, 1, 2}, {96, 1, 3}, {99, 1, 4},
};

bool isSixteenBit(int index) { return index == 2 || index == 3 || index == 27; }

// The value shown and the section last changed, then every view hears it.
void showChange(int index, int value) {
    if (index < 0 || index >= Zud_2_Module::ParameterCount) return;
    ParFace& face = Zud_2_Module::face(index);
    face.xValue = std::max(std::min(value, face.Max), face.Min);
    ModuleNew::CurParNo = Zud_2_Module::description(index).Section;
    ParameterEvents::publishParameter(index, value);
}

bool isSequencerIndex(int index) {
    return index >= EditRoad::kFirstSequencerIndex && index <= EditRoad::kLastSequencerIndex;
}
}  // namespace

bool EditRoad::onVoicePanel(int index) {
    if (index < 0 || index > kLastVoiceIndex) return false;
    const int section = Zud_2_Module::description(index).Section;
    return section >= kFirstPanel && section <= kLastPanel;
}

void EditRoad::write(int index, int value) {
    if (index < 0 || index >= Zud_2_Module::ParameterCount) return;
    ParFace& face = Zud_2_Module::face(index);
    const int shown = std::max(std::min(value, face.Max), face.Min);
    face.xValue = shown;
    const int nrpn = Zud_2_Module::description(index).NRPN;
    // The router stores voice parameters only; a sequencer byte is stored
    // here, as what goes out (a byte that has no NRPN keeps its low 8 bits).
    if (isSequencerIndex(index))
        if (auto& edit = Declaration_Module::EVL_EDIT) {
            const int stored = nrpn >= 0 ? shown : value & 0xFF;
            edit->setByte(index, stored);
            ParameterEvents::publishParameter(index, stored);
        }
    if (nrpn >= 0) QrNVirCont::changePort().change(kCallChange, index, face.Param, nrpn, shown, true);
}

void QRN_program::SetParamChange(int index, int value) {
    if (index >= 0 && index <= kLastVoiceIndex) SetParVoiceChange(index, value);
}

void QRN_program::SetParVoiceChange(int index, int value) {
    if (index < 0 || index > kLastVoiceIndex) return;
    if (isSixteenBit(index)) {
        set_Exception_Par(index, value);
        return;
    }
    for (const EnvelopeStage& e : kEnvelopeStages)
        if (e.index == index) View::port().showEnvelopeStage(e.envelope, e.stage, value);
    setByte(index, value);
    showChange(index, value);
}

void QRN_program::set_Exception_Par(int index, int value) {
    switch (index) {
        case 2:
            set_PitchFine_1(value);
            break;
        case 3:
            set_PitchFine_2(value);
            break;
        case 27:
            set_CutOff(value);
            break;
        default:
            return;
    }
    showChange(index, value);
}

void QRN_program::Display_Sound() {
    // Nothing a refreshed control reports may go back to the instrument. Inside
    // a received dump's guard this one nests, so suppression lasts to its end.
    Declarations::EchoGuard quiet;
    for (int i = 0; i < Zud_2_Module::ParameterCount; ++i) Zud_2_Module::face(i).xValue = byteAt(i);
    Zud_2_Module::face(2).xValue = get_PitchFine_1();
    Zud_2_Module::face(3).xValue = get_PitchFine_2();
    Zud_2_Module::face(27).xValue = get_CutOff();
    // Visible panels, the envelope graphs of visible envelope panels and the
    // sequencer panel are the main window's to redraw; the open sequencer
    // window and the other views hear the event.
    View::port().showProgram();
    ParameterEvents::publishProgram();
    View::port().showDisplay(trimName(), Category(),
                             Declaration_Module::FormatPrg(Program_Module::Cur_SBn, Program_Module::Cur_SPr));
}

namespace {
StateReset::Entry resetCurPar{"EditRoad", StateReset::restoreInitial(ModuleNew::CurParNo)};
}  // namespace
