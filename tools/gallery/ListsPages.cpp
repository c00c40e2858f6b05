// The bank browser's grid panel in both bank modes and the three views, the
// library list beside a category box, the curtain over the grids, and the
// drag picture.
#include "Gallery.h"

#include "app/Preferences_Module.h"
#include "banks/ui/BankLista_cont.h"
#include "banks/ui/Bank_Module.h"
#include "library/Library_Class.h"
#include "library/ui/ListBox_ProgLib_Class.h"
#include "library/ui/ProgramDrag.h"

#include <QLabel>
#include <utility>

namespace {

std::unique_ptr<QWidget> gridPanel(int bankMode, int viewMode, bool dimmed) {
    Gallery::prepareEditor();
    auto host = std::make_unique<QWidget>();
    host->setStyleSheet(QStringLiteral("background: #0A0A0A;"));
    host->resize(1220, 416 + 26);
    auto* panel = new BankLista_cont(host.get());
    panel->setGeometry(0, 26, 9000, 416);
    const int keptMode = std::exchange(Preferences_Module::ED_Bank_Mode, bankMode);
    panel->Event_Open();
    Preferences_Module::ED_Bank_Mode = keptMode;
    for (int i = 0; i < 32; ++i) panel->PgGrid(i).Change_View(viewMode);
    panel->PgGrid(1).setListindex(4);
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
                            list->fun_DisplayCat(NewLibrary_Module::PLIB ? NewLibrary_Module::PLIB->Current_Cat : 0);
                            list->setListindex(1);
                            return w;
                        }};

static Gallery::Page p6{"lists-06-drag-picture", [] {
                            Gallery::prepareEditor();
                            auto& broker = Miscellenous::dragBroker();
                            broker.drag_row_PRG(DragTags::Browser, 0, 2, {2, 5, 9});
                            auto label = std::make_unique<QLabel>();
                            label->setPixmap(QPixmap::fromImage(ProgramDrag::get_DragPicture(broker)));
                            label->setFixedSize(160, 48);
                            broker.reset();
                            return std::unique_ptr<QWidget>(std::move(label));
                        }};

}  // namespace
