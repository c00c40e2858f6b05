#include "editor/ui/MainTools.h"

#include "editor/ui/ControlPainter.h"
#include "editor/ui/EditX.h"
#include "editor/ui/OLEDClass.h"
#include "generators/ui/PatchMaker.h"
#include "generators/ui/PatchMakerLinks.h"
#include "sequencer/ui/SeqGP.h"
#include "sequencer/ui/TemplateLibWin.h"
#include "widgets/ui/CommandRegistry.h"
#include "widgets/ui/PrefWin.h"

#include <memory>

namespace MainTools {
namespace {

// The windows the main window's menus open from folders below its own; the
// sequencer's own install registers none of them.
void addToolWindows(std::vector<Registration>& parts) {
    parts.push_back(Commands::addWindow(Window::About, [](int) {
        if (EditX* w = EditX::existing()) w->showAbout();
    }));
    parts.push_back(Commands::addWindow(Window::PatchMaker, [](int) { PatchMaker::ShowMe(); }));
    parts.push_back(
        Commands::addWindow(Window::PolySequencer, [](int layer) { SeqGP::ShowMe(layer < 0 ? 0 : layer); }));
    parts.push_back(Commands::addWindow(Window::SequencerTemplates,
                                        [](int) { TemplateLibWin::showWindow(TemplateLibWin::Sequencer); }));
    parts.push_back(
        Commands::addWindow(Window::FilterTemplates, [](int) { TemplateLibWin::showWindow(TemplateLibWin::Filter); }));
    parts.push_back(Commands::addWindow(Window::Preferences, [](int) {
        PrefWin* w = PrefWin::instance();
        w->show();
        w->raise();
    }));
}

// The patch maker sits below the main window's folder: its display mirror and
// its knobs are drawn from here.
struct PatchMakerParts : PatchMakerLinks {
    QWidget* makeDisplay(QWidget* parent) override { return new OLEDClass(parent); }
    void showOnDisplay(QWidget* display, const QString& name, const QString& category) override {
        if (auto* oled = dynamic_cast<OLEDClass*>(display)) oled->setLCD(name, category, QString());
    }
    void paintControl(QPainter& g, QrNVirCont& control, QPointF at) override {
        ControlPainter::paintAt(g, control, at);
    }
};

}  // namespace

Registration install() {
    std::vector<Registration> parts;
    addToolWindows(parts);
    parts.push_back(patchMakerLinks.install(std::make_shared<PatchMakerParts>()));
    return together(std::move(parts));
}

}  // namespace MainTools
