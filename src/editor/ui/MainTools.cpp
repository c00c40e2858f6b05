#include "editor/ui/MainTools.h"

#include "banks/ui/BankPreview.h"
#include "banks/ui/M_REC.h"
#include "banks/ui/M_TRN.h"
#include "banks/ui/writesnd.h"
#include "editor/ui/EditX.h"
#include "editor/ui/MainStandIns.h"
#include "library/ui/ProgSearch.h"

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
};

}  // namespace

Registration install() { return mainWindowTools.install(std::make_shared<Receiver>()); }

}  // namespace MainTools
