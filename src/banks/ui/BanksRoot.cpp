#include "banks/ui/BanksRoot.h"

#include "banks/ui/OsUpdate.h"
#include "banks/ui/P_BANK.h"
#include "library/ui/ListBox_ProgLib_Class.h"
#include "widgets/ui/MainWindowTools.h"

namespace Banks {
namespace {

// The genetics' top offspring keeps its do-nothing answer until that window
// exists.
class Outside : public BankManagerOutside {
public:
    void showOsUpdater() override {
        ADOSUP& chooser = osUpdateChooser.open();
        chooser.show();
        chooser.raise();
        chooser.activateWindow();
    }
    void showAbout() override { mainWindowTools().About_Show(); }
    void importLibraryFiles() override {
        if (P_BANK* w = P_BANK::existing()) w->LibGrid->Load_LibraryPrg_Import_As(QString());
    }
};

}  // namespace

Registration installWindows() { return bankManagerOutside.install(std::make_shared<Outside>()); }

}  // namespace Banks
