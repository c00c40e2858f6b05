/*
 * Hands a picker's source button or the morpher's opening preset to the matching Bank_Module fill,
 * chosen by button index.
 */
#include "banks/ui/PickerHostsStandIn.h"

#include "banks/ui/Bank_Module.h"
#include "banks/ui/QrnGridCont.h"

namespace PickerHostsStandIn {

void sourceButton(int index, QrnGridCont& picker, bool withChildren) {
    // Indices 32 and 33 match no branch, nor does 36 without withChildren, so the picker is left
    // as it was.
    if (index >= 0 && index <= 31)
        Bank_Module::Populate_Bank(index, picker);
    else if (index == 34)
        Bank_Module::Populate_Arp(picker);
    else if (index == 35)
        Bank_Module::Populate_Cat_Menu(picker);
    else if (index == 36 && withChildren)
        Bank_Module::Populate_FromKids(picker);
}

void SetMorphPreset(QrnGridCont& a, int bankA, int progA, QrnGridCont& b, int bankB, int progB) {
    Bank_Module::Populate_Bank(bankA, a);
    Bank_Module::Populate_Bank(bankB, b);
    // A bank fill puts program p at row p.
    a.Row = progA;
    b.Row = progB;
    a.update();
    b.update();
}

}  // namespace PickerHostsStandIn
