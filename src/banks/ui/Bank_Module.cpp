#include "banks/ui/Bank_Module.h"
#include "base/StateReset.h"

namespace Bank_Module {
void make_COURTAIN(int width, int height) {
    // A grey veil: the mask grey lets the grids show through at half strength.
    COURTBCK = QImage(qMax(1, width), qMax(1, height), QImage::Format_ARGB32_Premultiplied);
    COURTBCK.fill(QColor(0, 0, 0, 128));
}
}  // namespace Bank_Module

namespace {
StateReset::Entry resetCurtain{"Bank_Module", StateReset::restoreInitial(Bank_Module::COURTBCK)};
}  // namespace
