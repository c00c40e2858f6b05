#include "banks/ui/BanksRoot.h"

#include "banks/ui/OsUpdate.h"
#include "banks/ui/P_BANK.h"
#include "library/ui/ListBox_ProgLib_Class.h"

namespace Banks {
namespace {

// The about panel and the genetics' top offspring keep their do-nothing
// answers until those windows exist.
class Outside : public BankManagerOutside {
public:
    void showOsUpdater() override {
        ADOSUP& chooser = osUpdateChooser.open();
        chooser.show();
        chooser.raise();
        chooser.activateWindow();
    }
    void importLibraryFiles() override {
        if (P_BANK* w = P_BANK::existing()) w->LibGrid->Load_LibraryPrg_Import_As(QString());
    }
};

}  // namespace

Registration installWindows() { return bankManagerOutside.install(std::make_shared<Outside>()); }

}  // namespace Banks
