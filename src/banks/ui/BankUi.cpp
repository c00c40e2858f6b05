/*
 * Helpers for the bank panels. dimGridsAndCurtain switches the grids and the curtain together.
 * PanelDimmer registers itself with Bank_Module's dimmer port for its lifetime and points the
 * curtain's release at set_PRX_DIMMER(false). The picker fills rewrite the parallel bank (BN) and
 * program (PR) lists, set Rows to their length and reset the top index.
 */
#include "banks/ui/BankUi.h"

#include "app/PopCatMenu.h"
#include "banks/ui/BankLista_cont.h"
#include "banks/ui/QrnGridCont.h"
#include "base/Seams.h"
#include "model/Declaration_Module.h"

#include <QPainter>

namespace BankUi {

void dimGridsAndCurtain(BankLista_cont& grids, CurtContainer& curtain, const QWidget& panel, bool dim) {
    grids.setDimmed(dim);
    curtain.setVisible(dim);
    if (dim) {
        curtain.setGeometry(0, 0, panel.width(), panel.height());
        curtain.raise();
    } else {
        // Hidden, the curtain is also shrunk to 2×2 where it stands; the next dimming restores the
        // full panel size.
        curtain.resize(2, 2);
    }
    grids.update();  // the bank captions change colour
}

PanelDimmer::PanelDimmer(BankLista_cont& grids, CurtContainer& curtain, const QWidget& panel)
    : grids_(grids), curtain_(curtain), panel_(panel), registration_(Bank_Module::dimmerPort.install(*this)) {
    // Releasing the curtain only clears the dimmer flag; the undimming itself comes back through
    // dimPanel.
    curtain_.undim = [] { Bank_Module::set_PRX_DIMMER(false); };
}

void PanelDimmer::dimPanel(bool dim) { dimGridsAndCurtain(grids_, curtain_, panel_, dim); }

void paint_PRX_back(QPainter& g) {
    const QColor back = QColor::fromRgb(ModelSelect::back_bank_color);
    g.setPen(back);
    g.fillRect(g.window(), back);
}

namespace {
template <class Test>
void fill(QrnGridCont& picker, Test&& qualifies) {
    picker.BN.clear();
    picker.PR.clear();
    // Scans bank by bank, then program by program, so rows come in bank order. Empty slots are
    // skipped, and Rows ends up as the count of matches.
    for (int b = 0; b < 32; ++b)
        for (int p = 0; p < 16; ++p)
            if (ProgramPtr prog = Declaration_Module::mirrorSlot(b, p); prog && qualifies(b, p, *prog)) {
                picker.BN.push_back(b);
                picker.PR.push_back(p);
            }
    picker.Rows = int(picker.PR.size());
    picker.ResetTopIndex();
}

// Row p is program p of bank, whatever the slot holds.
void listBank(int bank, QrnGridCont& picker) {
    // Every row names the same bank, with PR giving programs 0-15 in order.
    picker.BN.assign(16, bank);
    picker.PR.clear();
    for (int p = 0; p < 16; ++p) picker.PR.push_back(p);
    picker.Rows = 16;
    picker.ResetTopIndex();
}
}  // namespace

void Populate_Bank(int bank, QrnGridCont& picker) { listBank(bank, picker); }

void Populate_Cat(int category, QrnGridCont& picker) {
    fill(picker, [category](int, int, QRN_program& p) { return p.Cat() == category; });
}

void Populate_Arp(QrnGridCont& picker) {
    fill(picker, [](int, int, QRN_program& p) { return p.Arp_ON(); });
}

void Populate_Cat_Menu(QrnGridCont& picker) {
    auto& menu = Declaration_Module::BaseMenu;
    menu.clear();
    for (int c = 0; c < CategoryMenu::kOfferedCategories; ++c) {
        Seams::MenuItem item;
        item.text = CategoryMenu::CategoryName(c);
        item.tag = c;
        menu.push_back(item);
    }
    const int chosen = Seams::menus().popup(menu);
    // A negative result is a dismissed menu. Each item's tag is its index, so a valid result is
    // the category itself.
    if (chosen < 0 || chosen >= CategoryMenu::kOfferedCategories) return;
    Populate_Cat(chosen, picker);
}

void Populate_FromKids(QrnGridCont& picker) {
    using Declaration_Module::MW_Kid;
    // The first child is the test for a generation having happened.
    if (!MW_Kid[0]) return;
    for (int j = 0; j < 16; ++j) {
        // Copies: a later generation leaves the listed children as they were.
        auto copy = std::make_shared<QRN_program>();
        // A missing child still gets a fresh, default program in bank 32, so none of the 16 slots
        // is left null.
        if (MW_Kid[size_t(j)]) copy->CopyFrom(*MW_Kid[size_t(j)]);
        Declaration_Module::TX5_PROG[32][size_t(j)] = copy;
    }
    listBank(32, picker);
}

}  // namespace BankUi
