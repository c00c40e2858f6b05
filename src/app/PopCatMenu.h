#pragma once
// The category pop-up menu shown wherever a category caption is clicked:
// the rename dialog ("RN"), the write-program window ("WR") and a bank grid
// row ("BN"). It lists categories 0-25 by their current library names.

#include "base/Port.h"
#include "model/QRN_program.h"

#include <QString>
#include <functional>
#include <utility>

namespace CategoryMenu {

// A window that takes the chosen category.
class CategoryReceiver {
public:
    virtual ~CategoryReceiver() = default;
    virtual void take(int /*category*/, const QString& /*name*/) {}
};

// A receiver made of one function, for a window that takes the choice in a lambda.
class CategoryChoice : public CategoryReceiver {
public:
    explicit CategoryChoice(std::function<void(int, const QString&)> take) : take_(std::move(take)) {}
    void take(int category, const QString& name) override { take_(category, name); }

private:
    std::function<void(int, const QString&)> take_;
};

// Where a choice goes. The rename dialog and the write-program window install
// themselves while they exist (they set categX and the Categ caption); a bank
// row's choice is written into the instrument's slot.
struct CategoryReceivers {
    Port<CategoryReceiver> renwin{"CatMenuReceivers.renwin"};      // "RN"
    Port<CategoryReceiver> writesnd{"CatMenuReceivers.writesnd"};  // "WR": both panels
};
inline CategoryReceivers CatMenuReceivers;

inline constexpr int kOfferedCategories = 26;

// The current name of category c: the library's, or the default when no
// library exists yet.
QString CategoryName(int c);

// Builds the menu afresh under BaseMenu, pops it up and applies the choice by
// mode. Returns the chosen category, or -1 when the menu was dismissed.
int PopCatMenu(const QString& mode, int bank, int program);

}  // namespace CategoryMenu
