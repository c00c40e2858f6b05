// The bank browser side panel in its three list views, its category view
// listing one category, and the play-list panel that view keeps hidden.
#include "Gallery.h"

#include "banks/ui/CatBankCont.h"
#include "banks/ui/PRBK_cont.h"
#include "banks/ui/PlayListCont.h"
#include "library/NewLibrary_Module.h"
#include "midi/KLR_MIDI_Module.h"
#include "model/Declaration_Module.h"
#include "widgets/ui/QrNBut.h"

namespace {

// The bank files load with the editor's window, which the pages do not open:
// each empty slot gets a program of ours.
void fillEmptySlots() {
    const char* words[] = {"Dust Pad", "Copper Keys", "Low Thump", "Halo Choir", "Tin Pluck", "Velvet Lead"};
    Gallery::fillEmptySlots(
        [&](int b, int p) { return QByteArray(words[(b * 5 + p) % 6]) + ' ' + QByteArray::number(b * 16 + p); },
        [](int b, int p) { return (b + p * 7) % 26; },
        [](QByteArray& block, int b, int p) {
            block[218] = char(p % 3 == 0);
            block[35] = char(b % 4 == 1);
        });
}

std::unique_ptr<QWidget> browser(int viewMode) {
    Gallery::prepareEditor();
    fillEmptySlots();
    auto panel = std::make_unique<PRBK_cont>();
    panel->resize(1210, 520);
    NewLibrary_Module::Change_List_View_Mode(viewMode);
    panel->setBanks(0);
    NewLibrary_Module::SelectBankProgram(1, 4, false);
    return panel;
}

std::unique_ptr<QWidget> categoryView() {
    auto panel = browser(2);
    auto* prx = static_cast<PRBK_cont*>(panel.get());
    Q_EMIT prx->BUT_CT()->Changed();
    prx->CatBank()->ButC_Changed(2);
    prx->CatBank()->PrCat->setListindex(3);
    return panel;
}

// A dump of our own: list n holds bank (n * 5 + i) % 32, program i % 16,
// with its last eight entries empty.
QByteArray sampleDump() {
    QByteArray m = QByteArrayLiteral("\xF0\x01\x35\x5C");
    for (int n = 0; n < 4; ++n)
        for (int i = 0; i < 40; ++i) {
            const bool empty = i >= 32;
            m += char(empty ? 0x7F : (n * 5 + i) % 32);
            m += char(empty ? 0x7F : i % 16);
        }
    return m + char(0xF7);
}

}  // namespace

static Gallery::Page p1{"browser-01-expanded", [] { return browser(0); }};
static Gallery::Page p2{"browser-02-names-only", [] { return browser(1); }};
static Gallery::Page p3{"browser-03-names-and-categories", [] { return browser(2); }};
static Gallery::Page p4{"browser-04-category-view", [] { return categoryView(); }};
static Gallery::Page p5{"browser-05-play-list", [] {
                            Gallery::prepareEditor();
                            fillEmptySlots();
                            auto host = std::make_unique<QWidget>();
                            QPalette pal = host->palette();
                            pal.setColor(QPalette::Window, QColor(0x0A, 0x0A, 0x0A));
                            host->setPalette(pal);
                            host->setAutoFillBackground(true);
                            host->resize(380, 520);
                            auto* panel = new PlayListCont(host.get());
                            panel->setGeometry(0, 0, 378, 520);
                            KLR_MIDI_Module::MIDIExclRec(sampleDump());
                            panel->BUT_list_Changed(1);
                            panel->Play->selectRow(2);
                            return host;
                        }};
