// The edit-buffer end of the road of a parameter change, and the showing of
// a whole program. These are called on the edit buffer; the screen they
// refresh is the editor's, which always shows the edit buffer.
//
//   control -> QrNVirCont::setValue(v, true) -> ModuleNew::SendParamChange
//     -> SetParamChange (0-230) -> SetParVoiceChange: envelope graph, byte,
//        control value, CurParNo, the control on its panel
//     -> NRPN out unless Declarations::GONOT
//   received NRPN -> MIDI_Module::FirePar (GONOT on) -> SetParVoiceChange
#include "base/StateReset.h"
#include "model/QRN_program.h"

#include "base/Declarations.h"
#include "base/ViewHooks.h"
#include "model/Declaration_Module.h"
#include "model/EditRoad.h"
#include "model/Zud_2_Module.h"

namespace {
constexpr int kLastVoiceIndex = 230;
constexpr int kFirstPanel = 1;
constexpr int kLastPanel = 20;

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

// The control's value and the section last changed; the control is redrawn
// when its section is a panel (or, for the 16-bit values, any section).
void showChange(int index, int value, bool panelsOnly) {
    QrNVirCont* entry = Zud_2_Module::entryAt(index);
    if (!entry) return;
    entry->setValue(value, false);
    const int section = entry->Section();
    ModuleNew::CurParNo = section;
    const bool onPanel = panelsOnly ? (section >= kFirstPanel && section <= kLastPanel) : section > 0;
    if (onPanel) View::port().showParameter(index);
}
}  // namespace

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
    showChange(index, value, true);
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
    showChange(index, value, false);
}

void QRN_program::Display_Sound() {
    // Nothing a refreshed control reports may go back to the instrument. Inside
    // a received dump's guard this one nests, so suppression lasts to its end.
    Declarations::EchoGuard quiet;
    for (int i = 0; i < Zud_2_Module::ParameterCount; ++i) Zud_2_Module::face(i).xValue = byteAt(i);
    Zud_2_Module::face(2).xValue = get_PitchFine_1();
    Zud_2_Module::face(3).xValue = get_PitchFine_2();
    Zud_2_Module::face(27).xValue = get_CutOff();
    // Visible panels, the envelope graphs of visible envelope panels, the open
    // sequencer window and the sequencer panel are the view's to redraw.
    View::port().showProgram();
    View::port().showDisplay(trimName(), Category(),
                             Declaration_Module::FormatPrg(Program_Module::Cur_SBn, Program_Module::Cur_SPr));
}

namespace {
StateReset::Entry resetCurPar{"EditRoad", StateReset::restoreInitial(ModuleNew::CurParNo)};
}  // namespace
