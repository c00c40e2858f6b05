/*
 * Joins both change hooks to EVL_EDIT, read anew on each call: sent changes reach SetParamChange,
 * received ones SetParVoiceChange, and with no edit program nothing happens.
 */
#include "model/EditRoad.h"

#include "app/Declaration_Module.h"
#include "midi/MidiLinks.h"
#include "midi/ModuleNew.h"

namespace EditRoad {

void install() {
    ModuleNew::links().setParamChange = [](int index, int value) {
        if (auto& edit = Declaration_Module::EVL_EDIT) edit->SetParamChange(index, value);
    };
    midiLinks().setParVoiceChange = [](int index, int value) {
        if (auto& edit = Declaration_Module::EVL_EDIT) edit->SetParVoiceChange(index, value);
    };
}

}  // namespace EditRoad
