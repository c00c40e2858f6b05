#include "midi/ModuleNew.h"
#include "base/StateReset.h"

#include "app/Declaration_Module.h"
#include "base/Call.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiDeclarations.h"
#include "midi/MidiLinks.h"
#include "model/ValueTexts.h"
#include "model/Zud_2_Module.h"

namespace ModuleNew {
namespace {

using Callback::call;

Links defaults() {
    Links l;
    l.menuParameter = [](int code, int entryMaximum) { return Zud_2_Module::Menu_Parameter(code, 0, 0, entryMaximum); };
    l.setControlValue = [](int index, int value, bool send) {
        if (index < 0 || index >= int(Zud_2_Module::ParV.size())) return;
        installRouter();
        Zud_2_Module::ParV[size_t(index)].setValue(value, send);
    };
    l.setParamChange = [](int index, int value) {
        if (auto& edit = Declaration_Module::EVL_EDIT) edit->SetParamChange(index, value);
    };
    return l;
}

Links& storage() {
    static Links l = defaults();
    return l;
}

// Switching one of the two key switches on switches the other off first,
// with its own NRPN, and clears its byte.
void switchOffPartner(int index, int value) {
    int partner = -1;
    if (index == kKeyOctaveSwitch && value == 1) partner = kKeySplitSwitch;
    if (index == kKeySplitSwitch && value == 1) partner = kKeyOctaveSwitch;
    if (partner < 0) return;
    call(links().setControlValue, partner, 0, true);
    if (auto& edit = Declaration_Module::EVL_EDIT) edit->setByte(partner, 0);
}
}  // namespace

Links& links() { return storage(); }
void resetLinks() { storage() = defaults(); }
void installRouter() {
    QrNVirCont::changeRouter = [](int callType, int index, int display, int nrpn, int value, bool flag) {
        SendParamChange(callType, index, display, nrpn, value, flag);
    };
}

void SendParamChange(int callKind, int index, int displayCode, int nrpn, int value, bool /*flag*/) {
    int v = value;
    if (callKind == kCallMenu) {
        // The menu offers the entry's own range; the value passed with the
        // call plays no part, so no caller can cut the list short.
        const QrNVirCont* entry = Zud_2_Module::entryAt(index);
        const int entryMaximum = entry ? entry->Max : Zud_2_Module::NoEntryMaximum;
        v = links().menuParameter ? links().menuParameter(displayCode, entryMaximum) : -1;
        if (v < 0) return;  // the menu was dismissed: nothing stored, nothing sent
    }
    switchOffPartner(index, v);
    call(links().setParamChange, index, v);
    if (!Declarations::GONOT) MIDI_Module::Send_NRPN(nrpn, v);
}

void SendCommandMessage(int /*buttonIndex*/, int code, int, int) {
    auto& l = links();
    switch (code) {
        case 67:
            call(l.showSequencer);
            return;
        case 70:
            call(l.editorsListMenu, QStringLiteral("Send"));
            return;
        case 71:
            call(l.editorsListMenu, QStringLiteral("Receive"));
            return;
        case 99:
            call(l.editorsListMenu, QStringLiteral("Banks"));
            return;
        case 104:
            call(l.editorsListMenu, QStringLiteral("Write"));
            return;
        case 106:
            call(l.editorsListMenu, QStringLiteral("Global"));
            return;
        case 200:
            call(l.editorsListMenu, QStringLiteral("Piano"));
            return;
        case 503:
        case 505:
        case 508:
        case 800:
            call(l.accessPRO, code);
            return;
        case 776:
            call(l.lastChanged);
            return;
        case 1061:
            MIDI_Module::Show_MIDI_Setup();
            return;
        default:
            break;
    }
    if (code >= 1000 && code <= 1020) call(l.arrangeEdit, code - 1000);
}

void SendChangeMessage(int, int, int, int) {}

}  // namespace ModuleNew

namespace {
StateReset::Entry resetLinks{"ModuleNew", [] { ModuleNew::resetLinks(); }};
}  // namespace
