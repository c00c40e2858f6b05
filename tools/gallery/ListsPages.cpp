// The bank browser's grid panel in both bank modes and the three views, the
// library list beside a category box, the curtain over the grids, and the
// drag picture.
#include "Gallery.h"

#include "banks/ui/BankLista_cont.h"
#include "banks/ui/BankUi.h"
#include "base/Preferences_Module.h"
#include "library/Library_Class.h"
#include "library/ui/ListBox_ProgLib_Class.h"
#include "library/ui/ProgramDrag.h"
#include "model/Declaration_Module.h"

#include <QLabel>
#include <utility>

namespace {

// The bank files load when the browser opens, which the pages do not run:
// every empty mirror slot gets a program of ours.
void fillMirror() {
    // Slot (b, p) takes demo entry (b*3 + p) mod the list's size. With 16 entries, bank 1 program
    // 2 gives entry 5, named "Brass Stab 3" once p+1 is appended.
    const std::vector<Gallery::DemoProgram>& demo = Gallery::demoPrograms();
    const auto of = [&demo](int b, int p) { return demo[size_t(b * 3 + p) % demo.size()]; };
    Gallery::fillEmptySlots(
        [&](int b, int p) { return QByteArray(of(b, p).name).append(' ').append(QByteArray::number(p + 1)); },
        [&](int b, int p) { return of(b, p).category; },
        [](QByteArray& block, int, int p) {
            // Byte 218 is 1 for every fourth program from 0, byte 35 is 1 for every fifth, and
            // byte 173 runs from 100 to 115 over a bank's 16 programs.
            block[218] = char(p % 4 == 0);
            block[35] = char(p % 5 == 0);
            block[173] = char(100 + p);
        });
}

// Builds the bank grid panel with bankMode in force only while it opens. viewMode is applied to
// all 32 page grids and row 4 is selected in grid 1.
std::unique_ptr<QWidget> gridPanel(int bankMode, int viewMode, bool dimmed) {
    Gallery::prepareEditor();
    fillMirror();
    auto host = std::make_unique<QWidget>();
    host->setStyleSheet(QStringLiteral("background: #0A0A0A;"));
    host->resize(1220, 416 + 26);
    auto* panel = new BankLista_cont(host.get());
    panel->setGeometry(0, 26, 9000, 416);
    // std::exchange returns the stored mode. It is put back right after Event_Open, so the
    // preference seen later by other pages is unchanged.
    const int keptMode = std::exchange(Preferences_Module::ED_Bank_Mode, bankMode);
    panel->Event_Open();
    Preferences_Module::ED_Bank_Mode = keptMode;
    for (int i = 0; i < 32; ++i) panel->PgGrid(i).Change_View(viewMode);
    panel->PgGrid(1).setListindex(4);
    // The curtain is a child of the host sized to its whole rect, so it covers both the panel and
    // the strip above it.
    if (dimmed) {
        panel->setDimmed(true);
        auto* curtain = new CurtContainer(host.get());
        curtain->setGeometry(host->rect());
        curtain->show();
    }
    return host;
}

static Gallery::Page p1{"lists-01-grids-one-row-expanded", [] { return gridPanel(0, 0, false); }};
static Gallery::Page p2{"lists-02-grids-two-rows-names", [] { return gridPanel(1, 1, false); }};
static Gallery::Page p3{"lists-03-grids-two-rows-category", [] { return gridPanel(1, 2, false); }};
static Gallery::Page p4{"lists-04-grids-dimmed", [] { return gridPanel(0, 2, true); }};

static Gallery::Page p5{"lists-05-library-list", [] {
                            Gallery::prepareEditor();
                            auto w = std::make_unique<QWidget>();
                            w->resize(330, 320);
                            auto* list = new ListBox_ProgLib_Class(w.get());
                            list->setGeometry(10, 10, 307, 291);
                            list->setRowHeight(32);
                            // A library is created only when none exists. Category 4 is filled
                            // only while it is empty, so building the page twice adds no duplicate
                            // items.
                            if (!NewLibrary_Module::PLIB) NewLibrary_Module::PLIB = std::make_shared<Library_Class>();
                            Library_Class& lib = *NewLibrary_Module::PLIB;
                            // fillMirror runs before the mirror slots of bank 3 are read, so those
                            // slots hold programs.
                            fillMirror();
                            if (lib.getCatSize(4) == 0)
                                for (int p = 0; p < 9; ++p)
                                    lib.AddItem(Declaration_Module::mirrorSlot(3, p)->GetData(), 4);
                            // isAUTO is replaced with a function that always returns false for
                            // this list.
                            list->isAUTO = [] { return false; };
                            list->fun_DisplayCat(4);
                            list->setListindex(1);
                            return w;
                        }};

static Gallery::Page p6{"lists-06-drag-picture", [] {
                            Gallery::prepareEditor();
                            fillMirror();
                            auto& broker = drag_Class_Prg::broker();
                            // Starts a drag of rows 2, 5 and 9 from the browser. The picture is
                            // taken from the broker, and the broker is reset afterwards so no drag
                            // is left for later pages.
                            broker.drag_row_PRG(DragTags::Browser, 0, 2, {2, 5, 9});
                            auto label = std::make_unique<QLabel>();
                            label->setPixmap(QPixmap::fromImage(ProgramDrag::get_DragPicture(broker)));
                            label->setFixedSize(160, 48);
                            broker.reset();
                            return std::unique_ptr<QWidget>(std::move(label));
                        }};

}  // namespace
