#pragma once
// Stand-ins for what the genetics and morpher panels do with their program
// pickers until those panels are built: the source buttons beside each
// picker and the morpher's opening preset. The real panels call the same
// fills from their own handlers.

class QrnGridCont;

namespace PickerHostsStandIn {

// A source button of a picker: 0-31 a bank, 34 "Arps", 35 "By Category",
// 36 "From Kids" (genetics only, withChildren); any other index does nothing.
void sourceButton(int index, QrnGridCont& picker, bool withChildren);

// The morpher's preset: each picker lists its bank with the program's row
// selected.
void SetMorphPreset(QrnGridCont& a, int bankA, int progA, QrnGridCont& b, int bankB, int progB);

}  // namespace PickerHostsStandIn
