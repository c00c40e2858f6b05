#pragma once
// The names the category numbers go by. The library keeps the user's own
// names and answers through this port for the whole run; a program without
// the library gets the default names.

#include "base/Port.h"

#include <QString>

namespace CategoryNames {
// Default name of category slot i (0..30); slots 26-30 start without a name.
QString Default_Category(int i);
}  // namespace CategoryNames

class CategoryNamesPort {
public:
    virtual ~CategoryNamesPort() = default;
    // The name category c goes by now.
    virtual QString name(int category) { return CategoryNames::Default_Category(category); }
};
inline Port<CategoryNamesPort> categoryNamesPort;
