// The bank browser's strip under its curtain as the dimmer leaves it, the
// genetics and morpher program pickers in their fills, and the bank-names
// window with a listing.
#include "Gallery.h"

#include "banks/ui/BankLista_cont.h"
#include "banks/ui/BankPreview.h"
#include "banks/ui/BankUi.h"
#include "banks/ui/QrnGridCont.h"
#include "base/Preferences_Module.h"
#include "model/Declaration_Module.h"

#include <QCheckBox>
#include <QLabel>
#include <array>
#include <utility>

namespace {

// The pages do not open the bank browser, which loads the bank files: every
// empty slot gets a program of ours.
void fillEmptySlots() {
    const char* names[] = {"Velvet Keys", "Frozen Lake", "Night Drive", "Glass Arp", "Deep Sub", "Choir Air"};
    Gallery::fillEmptySlots(
        [&](int b, int p) { return QByteArray(names[(b + p) % 6]).append(' ').append(QByteArray::number(p + 1)); },
        [](int b, int p) { return (b + p) % 26; },
        [](QByteArray& block, int, int p) { block[218] = char(p % 5 == 0); });
}

// What the genetics and morpher panels show in their picker cells.
void hostCaptions(QrnGridCont& picker) {
    picker.GetCaption = [&picker](int row, int column) -> QString {
        const int b = picker.BN[size_t(row)], p = picker.PR[size_t(row)];
        const ProgramPtr prog = Declaration_Module::mirrorSlot(b, p);
        if (!prog) return {};
        switch (column) {
            case 0:
                return Declaration_Module::FormatPrg(b, p);
            case 1:
                return prog->trimName();
            default:
                return prog->Category();
        }
    };
}

std::unique_ptr<QWidget> pickers() {
    Gallery::prepareEditor();
    fillEmptySlots();
    auto host = std::make_unique<QWidget>();
    host->setStyleSheet(QStringLiteral("background: #202020; color: #D7D7D7;"));
    host->resize(640, 260);
    const char* titles[] = {"Parent 1: U-1", "Parent 2: Keys", "Arps", "Program B: U-5 04"};
    std::array<QrnGridCont*, 4> grids{};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromLatin1(titles[i]), host.get());
        label->setGeometry(10 + 315 * (i % 2), 6 + 128 * (i / 2), 300, 16);
        auto* g = new QrnGridCont(host.get());
        g->setGeometry(10 + 315 * (i % 2), 24 + 128 * (i / 2), 300, 100);
        hostCaptions(*g);
        grids[size_t(i)] = g;
    }
    BankUi::Populate_Bank(0, *grids[0]);
    BankUi::Populate_Cat(1, *grids[1]);
    BankUi::Populate_Arp(*grids[2]);
    BankUi::Populate_Bank(4, *grids[3]);
    grids[3]->Row = 3;  // a bank fill puts program p at row p
    return host;
}

std::unique_ptr<QWidget> bankNames(bool categories) {
    Gallery::prepareEditor();
    fillEmptySlots();
    auto w = std::make_unique<BankPreview>();
    w->CheckB_cat->setChecked(categories);
    w->CheckB_cat_Action();
    w->QrNBut_Action(0);
    return w;
}

std::unique_ptr<QWidget> dimmedStrip() {
    Gallery::prepareEditor();
    fillEmptySlots();
    auto panel = std::make_unique<QWidget>();
    panel->resize(1220, 442);
    auto* strip = new BankLista_cont(panel.get());
    strip->setGeometry(0, 26, 9000, 416);
    const int keptMode = std::exchange(Preferences_Module::ED_Bank_Mode, 1);
    strip->Event_Open();
    Preferences_Module::ED_Bank_Mode = keptMode;
    strip->PgGrid(0).setListindex(2);
    auto* curtain = new CurtContainer(panel.get());
    // The dimmer's steps, without a dimmer that would outlive the page.
    Bank_Module::DIMMER_PRX = true;
    BankUi::dimGridsAndCurtain(*strip, *curtain, *panel, true);
    return panel;
}

}  // namespace

static Gallery::Page g1{"grids-01-pickers", [] { return pickers(); }};
static Gallery::Page g2{"grids-02-bank-names-numbers", [] { return bankNames(false); }};
static Gallery::Page g3{"grids-03-bank-names-categories", [] { return bankNames(true); }};
static Gallery::Page g4{"grids-04-strip-two-rows-dimmed", [] { return dimmedStrip(); }};
