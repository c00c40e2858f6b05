#pragma once
// What a section panel knows without a window: the list of controls it
// shows, which control lies under a point, and the state its painter draws
// from (which controls are shown, the effect knobs' captions and ranges).
//
// That state is settled here, from the edit buffer, whenever a value it
// depends on changes and whenever a program is shown; painting only reads
// it. So hit-testing, the generators and the XY pad see the ranges of the
// effect type actually stored, whether or not the effect panel is on screen.

#include <QString>
#include <vector>

class QRN_program;
class QrNVirCont;
class QrNOtherCont;

namespace SectionPanels {

inline constexpr int kLastActive = 21;  // panels above this are inactive

// The panel's control list: parameter indices in hit-test and paint order.
std::vector<int> controlList(int panel);

// The control under (x, y): a parameter index, a front-panel code
// (FrontPanel::kVolume, ...) or -1. Edges belong to no control; among
// overlapping listed controls the first listed wins; hidden listed controls
// are skipped; the panel's front-panel controls are tried after the list.
int FindControl(int panel, const std::vector<int>& list, int x, int y);

// The front-panel control of a code, or null for a parameter index.
QrNOtherCont* frontPanelControl(int code);

// Captions and range of the effect knobs for an effect type 0-12.
struct EffectLabels {
    const char* time;   // entry 48
    const char* mix;    // entry 47
    const char* fback;  // entry 49
    int mixMax;         // entry 47's maximum (entry 49 is always 0-255)
};
// The labels of a type; false for a byte outside 0-12.
bool effectLabels(int type, EffectLabels& out);

// Applies the effect type to entries 47-51: captions and ranges stored
// (nothing drawn, nothing sent), SYNC (50) and the knob at the TIME place
// (48 or 51) shown by type and by the switch's shown value. A type outside
// 0-12 changes nothing.
void settleEffect(int typeByte);
// Entry 100, the envelope's auxiliary destination, is shown while the
// routing (107) is above 0.
void settleEnvelopeRouting();
// Each LFO's free or synced rate knob by its clock-sync byte (69, 70):
// 0 free, 1 synced, anything else leaves the pair as it is.
void settleLfo(int sync1Byte, int sync2Byte);
// All of the above from a program's block.
void settle(const QRN_program& program);
// True for a parameter whose change alters other controls of its panel, so
// the panel settles and repaints whole.
bool changesItsPanel(int index);
// The section whose panel redraws for a parameter (its catalogue section).
int sectionOf(int index);

// The caption of the panel's Copy/Paste/Reset menu; empty: no menu.
QString menuName(int panel);
// Acts on a menu choice (1 Copy, 2 Paste, 4 Reset) for a section.
void menuChoice(int panel, int tag);

}  // namespace SectionPanels
