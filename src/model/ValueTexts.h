#pragma once
// How a parameter value reads as text, and the pop-up menus that offer a
// parameter's values by those texts.
//
// A display code (the `Param` of a catalogue entry) selects the texts. Every
// lookup answers the empty text for a code or value it does not know, and
// the generic value menu relies on that to know where its list ends.
//
// Road of a value menu: a value-label control asks the parameter router for
// a value; the router calls Menu_Parameter(code, 0, 0, max); the menu is
// built afresh into Declaration_Module::BaseMenu, popped up through
// Seams::menus(), and the chosen tag (or -1) goes back to the router.

#include <QString>

namespace Zud_2_Module {

// The text of a value under a display code; empty when it has none.
QString SndValDes(int code, int value);

// The vocabulary tables; each answers the empty text outside its rows.
QString ValDes_GlideMode(int value);    // code 9
QString ValDes_PitchBR_Dn(int value);   // code 16
QString ValDes_PitchBR_up(int value);   // code 161
QString ValDes_LfoShape(int value);     // code 11
QString ValDes_LfoFrqSync(int value);   // code 10
QString ValDes_Destination(int value);  // code 7
QString ValDes_Sources(int value);      // code 17
QString ValDes_uKeyAss(int value);      // code 19
QString ValDes_arpmode(int value);      // code 2
QString ValDes_arpTimeSig(int value);   // code 5
QString ValDes_FX_type1(int value);     // code 400

// Sequencer destinations 0-174.
QString ValDes_SeqDestination(int value);

// Passed as the entry's maximum when the caller has no entry at hand.
inline constexpr int NoEntryMaximum = -1;

// Value menus. Each returns the chosen value, or -1 when the menu is closed
// without a choice. `offset` and `extra` are taken for the callers' sake:
// the menu seam always pops up at the mouse, and no menu reads `extra`.
//
// Menu_Parameter lists the texts of `code` from 0 upward until the first
// empty text, up to the entry's maximum when one is given (else up to 100,
// or to 127 for note names), and hands five codes to their own menus.
int Menu_Parameter(int code, int offset, int extra, int entryMaximum = NoEntryMaximum);
int Menu_Sources(int offset, int extra);
int Menu_Destination(int offset, int extra);
int Menu_SeqLenght(int offset, int extra);
int Menu_SeqDestination(int offset, int extra);
int Menu_LFOSlew(int offset, int extra);

}  // namespace Zud_2_Module

namespace CaptionModule {
// The note name of a key: the pitch name, sharps only, then the octave
// counted from 0 (key 0 C0, 60 C5, 127 G10, -12 C-1; -1 to -11 empty).
QString KeyListCol(int key);
}  // namespace CaptionModule
