#pragma once
// The bank module's own state: whether the bank browser panel is dimmed, and
// the program pickers' drag flag. The curtain picture, the panels'
// background and the program pickers, which need pictures and widgets, are
// the window helpers of banks/ui/BankUi.h. Two slots exchange their programs
// through the bank browser's drop (DragDrops::drop_toBanks), the one road of
// an exchange.

#include "base/Port.h"

namespace Bank_Module {

// A picker row drag has started since the last press in a picker.
inline bool dragprg_OBJ = false;

// The bank browser panel is dimmed behind its curtain.
inline bool DIMMER_PRX = false;

// The panel that holds the grids and the curtain: it disables or enables the
// grids and shows or hides the curtain over its whole area.
class DimmerPort {
public:
    virtual ~DimmerPort() = default;
    virtual void dimPanel(bool /*dim*/) {}
};
inline Port<DimmerPort> dimmerPort;

// Dims (true) or undims the panel; the long-message road has no dimming (the
// road is chosen before any window, see MidiTransport::State::chooseRoad).
void set_PRX_DIMMER(bool dim);

}  // namespace Bank_Module
