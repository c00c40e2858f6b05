#pragma once
// The bank module's window helpers: the curtain over the dimmed bank
// browser panel, the bank panels' background and the fills of the program
// pickers.

#include "banks/Bank_Module.h"

#include <QColor>

class BankLista_cont;
class CurtContainer;
class QrnGridCont;
class QPainter;
class QWidget;

namespace BankUi {
// The curtain laid over the bank panel while it is dimmed: black at half
// strength, so the grids show through darkened.
inline const QColor kCurtainColour{0, 0, 0, 128};

// What dimming does to a panel: its grids disabled, the curtain over the
// whole panel; undimmed the curtain is hidden and shrunk where it stands.
void dimGridsAndCurtain(BankLista_cont& grids, CurtContainer& curtain, const QWidget& panel, bool dim);

// The panel that holds grids and curtain installs this for as long as it
// lives, and set_PRX_DIMMER reaches it.
class PanelDimmer : public Bank_Module::DimmerPort {
public:
    PanelDimmer(BankLista_cont& grids, CurtContainer& curtain, const QWidget& panel);
    void dimPanel(bool dim) override;

private:
    BankLista_cont& grids_;
    CurtContainer& curtain_;
    const QWidget& panel_;
    Registration registration_;
};

// The bank panels' background: the whole painter's window in the model's bank colour.
void paint_PRX_back(QPainter& g);

// The program pickers' fills: each replaces the picker's rows, leaves no row
// selected and scrolls to the top. Rows name mirror slots, never copies.
void Populate_Bank(int bank, QrnGridCont& picker);
// Every slot of banks 0-31 whose category is category (0-25).
void Populate_Cat(int category, QrnGridCont& picker);
// Every slot of banks 0-31 whose arpeggiator is on.
void Populate_Arp(QrnGridCont& picker);
// The category chosen in a pop-up menu; a dismissed menu changes nothing.
void Populate_Cat_Menu(QrnGridCont& picker);
// Children 0-15 copied into the mirror's spare bank 32 and listed from
// there; nothing happens before the first generation.
void Populate_FromKids(QrnGridCont& picker);
}  // namespace BankUi
