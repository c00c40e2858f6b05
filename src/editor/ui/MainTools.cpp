#include "editor/ui/MainTools.h"

#include "banks/ui/BankPreview.h"
#include "banks/ui/M_REC.h"
#include "banks/ui/M_TRN.h"
#include "banks/ui/PstSaver.h"
#include "banks/ui/writesnd.h"
#include "editor/ui/ControlPainter.h"
#include "editor/ui/EditX.h"
#include "editor/ui/OLEDClass.h"
#include "generators/ui/PatchMaker.h"
#include "generators/ui/PatchMakerLinks.h"
#include "library/ui/ProgSearch.h"
#include "sequencer/ui/SeqGP.h"
#include "sequencer/ui/TemplateLibWin.h"
#include "widgets/ui/MainWindowTools.h"

#include <memory>

namespace MainTools {
namespace {

struct Receiver : MainWindowTools {
    void M_REC_ShowREC(int code) override { M_REC::ShowREC(code); }
    void M_TRN_Show(const TransmitJobs& jobs, int kind) override {
        transmitWindow.open().ShowAndSend(kind, jobs, false);
    }
    void writesnd_Show() override {
        writesnd& w = writesnd::instance();
        w.show();
        w.raise();
        w.activateWindow();
    }
    void ProgSearch_Show() override { ProgSearch::showSearch(); }
    void BankPreview_Show() override { BankPreview::showWindow(); }
    void About_Show() override {
        if (EditX* w = EditX::existing()) w->showAbout();
    }
    void PatchMaker_ShowMe() override { PatchMaker::ShowMe(); }
    void PstSaver_ShowMe() override { PstSaver::ShowMe(); }
    void SeqGP_ShowMe(int layer) override { SeqGP::ShowMe(layer); }
    void Seq_Lib_Win_Show() override { TemplateLibWin::showWindow(TemplateLibWin::Sequencer); }
    void Flt_Lib_Win_Show() override { TemplateLibWin::showWindow(TemplateLibWin::Filter); }
};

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
    parts.push_back(mainWindowTools.install(std::make_shared<Receiver>()));
    parts.push_back(patchMakerLinks.install(std::make_shared<PatchMakerParts>()));
    return together(std::move(parts));
}

}  // namespace MainTools
