#include "midi/ModuleNew.h"

#include "midi/FrontPanelSends.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiDeclarations.h"
#include "midi/ProgramSelection.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "model/UndoClass.h"
#include "model/ValueTexts.h"
#include "model/Zud_2_Module.h"

#include <algorithm>

namespace ModuleNew {
namespace {

class Router : public ParameterChangePort {
public:
    void change(int callType, int index, int display, int nrpn, int value, bool flag) override {
        SendParamChange(callType, index, display, nrpn, value, flag);
    }
};

// Switching one of the two key switches on switches the other off first,
// with its own NRPN, and clears its byte.
void switchOffPartner(int index, int value) {
    int partner = -1;
    if (index == kKeyOctaveSwitch && value == 1) partner = kKeySplitSwitch;
    if (index == kKeySplitSwitch && value == 1) partner = kKeyOctaveSwitch;
    if (partner < 0) return;
    // The partner's change takes this road itself, whether or not the router
    // is installed on the catalogue: stored, heard by every view, sent.
    ParFace& face = Zud_2_Module::face(partner);
    face.xValue = std::max(std::min(0, face.Max), face.Min);
    const int nrpn = Zud_2_Module::description(partner).NRPN;
    if (nrpn >= 0) SendParamChange(kCallControl, partner, face.Param, nrpn, face.xValue, true);
    if (auto& edit = Declaration_Module::EVL_EDIT) edit->setByte(partner, 0);
}
}  // namespace

Registration installRouter() { return QrNVirCont::changePort.install(std::make_shared<Router>()); }

void SendParamChange(int callKind, int index, int displayCode, int nrpn, int value, bool /*flag*/) {
    int v = value;
    if (callKind == kCallMenu) {
        // The menu offers the entry's own range; the value passed with the
        // call plays no part, so no caller can cut the list short.
        const QrNVirCont* entry = Zud_2_Module::entryAt(index);
        const int entryMaximum = entry ? entry->Max() : Zud_2_Module::NoEntryMaximum;
        v = Zud_2_Module::Menu_Parameter(displayCode, 0, 0, entryMaximum);
        if (v < 0) return;  // the menu was dismissed: nothing stored, nothing sent
    }
    // A change of a voice parameter from the panel is a step of the edit
    // buffer's history, taken before anything changes (a drag is one step).
    auto& history = newUpdateModule::UNDO_PARAM;
    if (history && Declaration_Module::EVL_EDIT && index >= 0 && index < QRN_program::SeqLengthOffset)
        history->Add_Param(index);
    switchOffPartner(index, v);
    if (auto& edit = Declaration_Module::EVL_EDIT) edit->SetParamChange(index, v);
    if (Declarations::GONOT || nrpn < 0) return;
    FrontPanelSends::change(index, [nrpn, v](bool send) {
        if (send) MIDI_Module::Send_NRPN(nrpn, v);
    });
    ProgramSelection::parameterChanged(index);
}

void SendChangeMessage(int, int, int, int) {}

}  // namespace ModuleNew
