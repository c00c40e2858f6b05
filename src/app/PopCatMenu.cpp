/*
 * Builds the category pop-up from the current category names and routes the pick by mode. A rename
 * or write-program choice goes to the receiver installed on CatMenuReceivers. A bank row's choice
 * goes into a copy of the mirrored program, which is then sent to that slot.
 */
#include "app/PopCatMenu.h"

#include "library/Library_Class.h"
#include "midi/ProgramTransfer.h"
#include "model/Declaration_Module.h"

namespace CategoryMenu {

QString CategoryName(int c) {
    // An out-of-range number gives an empty name and never reaches the names port.
    if (c < 0 || c >= Library_Class::CategoryCount) return {};
    return categoryNamesPort().name(c);
}

int PopCatMenu(const QString& mode, int bank, int program) {
    // BaseMenu is shared, so it is cleared first; each item's tag is its category number.
    Declaration_Module::BaseMenu.clear();
    for (int c = 0; c < kOfferedCategories; ++c) {
        Seams::MenuItem item;
        item.text = CategoryName(c);
        item.tag = c;
        Declaration_Module::BaseMenu.push_back(item);
    }
    const int c = Seams::menus().popup(Declaration_Module::BaseMenu);
    // Any result outside 0-25 counts as dismissed.
    if (c < 0 || c >= kOfferedCategories) return -1;

    const QString name = CategoryName(c);
    if (mode == QLatin1String("RN")) {
        CatMenuReceivers.renwin().take(c, name);
    } else if (mode == QLatin1String("WR")) {
        CatMenuReceivers.writesnd().take(c, name);
    } else if (mode == QLatin1String("BN")) {
        // Only the 32 banks of the instrument can be written.
        if (bank < 0 || bank > 31 || program < 0 || program > 15) return c;
        const ProgramPtr p = Declaration_Module::mirrorSlot(bank, program);
        if (!p) return c;
        // The slot takes the category only once the program has gone.
        QRN_program changed;
        changed.CopyFrom(*p);
        changed.SetCat(c);
        ProgramTransfer::writeSingle(changed, bank, program);
    }
    return c;
}

}  // namespace CategoryMenu
