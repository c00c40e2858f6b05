// The global-parameter table: one control per global index that the global
// panel shows, with its NRPN (4096 up, without a gap, in index order).

#include "base/StateReset.h"
#include "globals/Global_Module.h"

namespace Global_Module {

namespace {
// One control of the global panel: its global index, caption, rectangle, value range, control kind
// (a VirMainCont::Kind code: 0 value label, 1 LED button, 3 knob), NRPN and panel group (77 for
// the global panel).
struct GlobalRow {
    int index;
    const char* label;
    int left, top, width, height, min, max, kind, nrpn, group;
};

// clang-format off
// {index, label, left, top, width, height, min, max, kind, nrpn, group}
constexpr GlobalRow kGlobals[] = {
    {0, "Coarse", 30, 28, 64, 65, 0, 24, 3, 4096, 77},
    {1, "Fine", 100, 28, 64, 65, 0, 100, 3, 4097, 77},
    {2, "MIDI Channel:", 330, 18, 100, 22, 0, 16, 0, 4098, 77},
    {3, "MIDI Clock Mode", 120, 120, 100, 28, 0, 5, 0, 4099, 77},
    {4, "Clock Cable In", 120, 152, 100, 28, 0, 1, 0, 4100, 77},
    {5, "Clock Cable Out", 120, 184, 100, 28, 0, 4, 0, 4101, 77},
    {6, "MIDI Param Send", 120, 216, 100, 28, 0, 2, 0, 4102, 77},
    {8, "MIDI Param Recv", 120, 248, 100, 28, 0, 2, 0, 4103, 77},
    {9, "MIDI Controller Enable", 250, 211, 170, 24, 0, 1, 1, 4104, 77},
    {10, "MIDI SysEx Enable", 250, 115, 170, 28, 0, 1, 1, 4105, 77},
    {11, "MIDI SysEx Cable", 350, 152, 100, 28, 0, 1, 0, 4106, 77},
    {12, "MIDI Out Select", 350, 184, 100, 28, 0, 5, 0, 4107, 77},
    {13, "MIDI Program Send", 250, 243, 150, 24, 0, 1, 1, 4108, 77},
    {14, "MIDI Program Receive", 410, 243, 170, 24, 0, 1, 1, 4109, 77},
    {16, "MIDI Arp Notes", 710, 115, 170, 24, 0, 1, 1, 4110, 77},
    {17, "Local Control", 330, 46, 100, 20, 0, 2, 0, 4111, 77},
    {18, "Mono/Stereo", 580, 46, 100, 28, 0, 1, 0, 4112, 77},
    {19, "Pot Mode:", 330, 78, 100, 32, 0, 2, 0, 4113, 77},
    {20, "Pedal Function:", 580, 216, 100, 28, 0, 5, 0, 4114, 77},
    {21, "Pedal Polarity", 580, 184, 100, 28, 0, 1, 0, 4115, 77},
    {22, "Foot Sw. Function:", 580, 152, 100, 28, 0, 3, 0, 4116, 77},
    {24, "Alt. Tunings", 580, 18, 140, 28, 0, 64, 0, 4117, 77},
    {25, "Aftertouch Enable", 710, 179, 170, 24, 0, 1, 1, 4118, 77},
    {26, "Aftertouch Curve", 810, 216, 100, 28, 0, 3, 0, 4119, 77},
    {27, "Velocity Curve", 810, 248, 100, 28, 0, 7, 0, 4120, 77},
    {28, "ScreenSaver", 480, 73, 170, 24, 0, 1, 1, 4121, 77},
    {29, "Arp Beat Sync:", 810, 152, 100, 28, 0, 1, 0, 4122, 77},
};
// clang-format on
}  // namespace

// Every one of the 101 slots gets a fresh control, so MprV has no null entries afterwards and a
// second call drops the old controls and their values. Slots without a table row (7, 15, 23 and 30
// up) are never initialised and keep Group 0, so shownControls leaves them out.
void ConstructMain() {
    for (auto& control : MprV) control = std::make_shared<VirMainCont>();
    // The list names each of the 27 table indices once. Each index is found in the table by a
    // linear search, and an index with no row would be left as built.
    for (int index :
         {0, 1, 2, 17, 19, 24, 18, 28, 3, 4, 5, 6, 8, 10, 11, 12, 9, 13, 14, 22, 21, 20, 16, 29, 25, 26, 27})
        for (const GlobalRow& r : kGlobals)
            if (r.index == index)
                MprV[index]->InitializeMe(r.index, r.group, QString::fromLatin1(r.label), r.left, r.top, r.width,
                                          r.height, r.min, r.max, r.kind, r.nrpn);
    // Settings the editor itself relies on: shown, never changed from here.
    for (int index : {8, 10, 11, 9}) MprV[index]->DontChange = true;
}

}  // namespace Global_Module

namespace {
// Registers MprV with the state-reset list through StateReset::restoreInitial under the entry name
// Global_Module.
StateReset::Entry resetGlobals{"Global_Module", StateReset::restoreInitial(Global_Module::MprV)};
}  // namespace
