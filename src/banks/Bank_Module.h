#pragma once
// The bank module's own state: the program exchange between two mirror
// slots and whether the bank browser panel is dimmed. The curtain picture,
// the panels' background and the program pickers, which need pictures and
// widgets, are the window helpers of banks/ui/BankUi.h.
//
// Road of an exchange:
//   Exchange_SetSource_A / _B (grid row click, drag start, drag over)
//     -> Exchange_Execute: both ends checked (bank 0-31, program 0-15)
//     -> each slot takes the other's data, then both are written to the
//        instrument (slot B first) -> the ends are unset.

#include "base/Port.h"
#include "model/QRN_program.h"

#include <memory>

namespace Bank_Module {

// The two ends of an exchange; an end is unset while its bank is below 0.
inline int Exch_Bn_A = -1;
inline int Exch_Pr_A = 0;
inline int Exch_Bn_B = -1;
inline int Exch_Pr_B = 0;
// Copies of both slots as the last exchange found them.
inline std::shared_ptr<QRN_program> EXCH_PROG_A;
inline std::shared_ptr<QRN_program> EXCH_PROG_B;
// A picker row drag has started since the last press in a picker.
inline bool dragprg_OBJ = false;

void Exchange_SetSource_A(int bank, int program);
void Exchange_SetSource_B(int bank, int program);
// Both ends name different slots of the instrument (bank 0-31, program
// 0-15) that hold a program.
bool is_Exchange_Ready();
// Swaps the two slots and writes both; does nothing unless ready.
void Exchange_Execute();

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

// Dims (true) or undims the panel; the other MIDI back end has no dimming.
void set_PRX_DIMMER(bool dim);

}  // namespace Bank_Module
