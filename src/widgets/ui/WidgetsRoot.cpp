/*
 * Installs ModPop's command links; the returned registration goes to the caller.
 */
#include "widgets/ui/WidgetsRoot.h"

#include "widgets/ui/ModPop.h"

namespace Widgets {

Registration install() { return ModPop::installCommandLinks(); }

}  // namespace Widgets
