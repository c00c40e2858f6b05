// Pages of the bank loader and the bank saver.
#include "Gallery.h"

#include "banks/SourceBanks.h"
#include "banks/ui/PstLoader.h"
#include "banks/ui/PstSaver.h"
#include "model/Declaration_Module.h"

namespace {

// Banks U-1 to U-3 whole and three programs of F-2, from the mirror.
void loadSomeBanks() {
    // Slots that have no program, or whose program is not OK, are skipped. So the collection holds
    // up to 48 programs from banks 0 to 2, plus programs 0, 4 and 15 of bank 17.
    std::vector<KLR_FileL_Module::ProgramDump> dumps;
    auto add = [&](int bank, int program) {
        if (const ProgramPtr p = Declaration_Module::mirrorSlot(bank, program); p && p->OK())
            dumps.push_back({bank, program, p->Data});
    };
    for (int b = 0; b < 3; ++b)
        for (int p = 0; p < 16; ++p) add(b, p);
    for (int p : {0, 4, 15}) add(17, p);
    SourceBanks::LoadSysexColection(dumps);
}

// Every page starts from the prepared editor before the banks are loaded. With showBank set,
// source bank 17 and destination 5 are then selected, so the page shows a bank and not the
// summary.
std::unique_ptr<QWidget> loader(bool showBank) {
    Gallery::prepareEditor();
    loadSomeBanks();
    auto w = std::make_unique<PstLoader>();
    w->showLoaded(QStringLiteral("/home/user/ZERU 5/Pads and Leads.syx"), -1, false);
    if (showBank) {
        w->button_Source(17);
        w->button_Destination(5);
    }
    return w;
}

}  // namespace

// Pages register while statics are initialized; each page's widget is built only when its lambda
// runs.
static Gallery::Page loaderSummaryPage{"bank-loader-summary", [] { return loader(false); }};
static Gallery::Page loaderBankPage{"bank-loader-bank", [] { return loader(true); }};

static Gallery::Page saverPage{"bank-saver", [] {
                                   Gallery::prepareEditor();
                                   auto w = std::make_unique<PstSaver>();
                                   // Everything is reset first, so the two selected sources are
                                   // the only choices shown.
                                   w->reset_ALL();
                                   w->button_Source(20);
                                   w->button_Source(1);
                                   return std::unique_ptr<QWidget>(std::move(w));
                               }};
