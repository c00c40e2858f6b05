#pragma once
// The instrument's global settings, by global index (0-32 used): the
// controls of the global panel, the values last received, their texts and
// menus, the global dump and the global MIDI channel.
//
// Road in:  global dump (0F) -> Main_Dump -> MAIN_PAR -> channel rule
//           -> Display_Main -> Par_SetValue -> VirMainCont::setValue -> panel redraw
//           NRPN 4096-4122 -> MAIN_Parameter -> MAIN_PAR -> Par_SetValue
// Road out: panel gesture -> VirMainCont::Send_Change -> SendGlobalChange
//           -> Par_SetValue, then MIDI_Module::Send_NRPN (never while echo
//           suppression is on, never for a locked setting)

#include "base/Port.h"
#include "globals/VirMainCont.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace Global_Module {

inline constexpr int GlobalSlots = 101;  // indices 0-100
inline constexpr int kGroupGlobal = 77;
inline constexpr int kFirstNrpn = 4096;
inline constexpr int kChannelIndex = 2;
inline constexpr int kChannelNrpn = 4098;
inline constexpr int kMenuLongest = 65;  // values 0-64
inline constexpr int kTuningCount = 65;
// The panel examines indices 0-31 only.
inline constexpr int kPanelIndices = 32;
// A global dump is F0 01 35 0F, a byte we do not read, the data, F7; the
// channel (data byte 2) must be there for the dump to mean anything.
inline constexpr int kShortestDump = 8;
inline constexpr int kDumpDataOffset = 5;

// The controls of the global panel, filled by ConstructMain; null until then.
inline std::array<std::shared_ptr<VirMainCont>, GlobalSlots> MprV{};
// The value last received for each global index, 0 until something arrives.
// What the user changes on the panel is sent, not stored here.
inline std::array<int, GlobalSlots> MAIN_PAR{};

// Builds the global panel's controls afresh from the global-parameter table.
// The open sequence's catalogue step runs it after the parameter catalogue.
void ConstructMain();

// The value text of a global (code = index); empty where there is none.
QString MainValDes(int code, int value);
// The name of alternative tuning 0-64; empty otherwise.
QString MasterScale(int value);
// The value menu of a value label at the pointer, moved xOffset to the left;
// the chosen value or -1.
int Main_Menu_Parameter(int code, int xOffset, int unused);

// Whether a complete SysEx is one of our global dumps we can store.
bool isGlobalDump(const QByteArray& message);
// Stores a received global dump, follows its channel and shows it. A
// message that is not a global dump changes nothing.
void Main_Dump(const QByteArray& message);
// The user chose the instrument's global channel (0 all, 1-16) in the MIDI
// set-up window: sent on the old channel, then the editor follows it.
void SetMidiChan(int channel);
// The editor transmits on 0 for "All Channels" and channel 1, else value - 1.
void applyChannelRule(int globalChannel);

// The indices the panel shows, in the order of hit-testing and painting.
std::vector<int> shownControls();
// Shows a value on a control without sending it, then redraws it.
void Par_SetValue(int index, int value);
// Every shown control takes its value from MAIN_PAR.
void Display_Main();
// A global parameter received as an NRPN (4096 up); nothing is sent back.
void MAIN_Parameter(int number, int value);

// What this module asks of the global panel.
class GlobalPanelView {
public:
    virtual ~GlobalPanelView() = default;
    // The control's picture changed; repaint its rectangle.
    virtual void redrawControl(int /*index*/) {}
};
inline Port<GlobalPanelView> panelView;

// What this module asks of the MIDI set-up window while it exists.
class SetupChannelView {
public:
    virtual ~SetupChannelView() = default;
    // Shows the channel (0 all, 1-16) in the chooser without raising a change.
    virtual void showChannel(int /*channel*/) {}
};
inline Port<SetupChannelView> setupChannelView;

}  // namespace Global_Module
