#include "banks/ui/BanksRoot.h"

#include "banks/ui/CatBankCont.h"
#include "banks/ui/OsUpdate.h"
#include "banks/ui/P_BANK.h"
#include "base/Seams.h"
#include "files/FilePorts.h"
#include "files/KLR_FileL_Sysex.h"
#include "library/ui/ListBox_ProgLib_Class.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "widgets/ui/MainWindowTools.h"
#include "widgets/ui/QrNBut.h"

#include <QApplication>
#include <QFileInfo>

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
    // The main window's category view, when it has been built, shows the
    // name on its button; one built later reads the library's names itself.
    void categoryRenamed(int category, const QString& name) override {
        if (category < 0 || category >= CatBankCont::Categories) return;
        // The view has no meta-object of its own, so it is told by its type.
        for (QWidget* top : QApplication::topLevelWidgets())
            for (QWidget* w : top->findChildren<QWidget*>())
                if (auto* view = dynamic_cast<CatBankCont*>(w)) view->ButC[size_t(category)]->SetCaption(name);
    }
    void importLibraryFiles() override {
        if (P_BANK* w = P_BANK::existing()) w->LibGrid->Load_LibraryPrg_Import_As(QString());
    }
};

// Until the bank loader window is built, banks read from a file end in a
// word of what was read and that nothing changed, never in silence.
class BankLoaderMissing : public BankLoaderPort {
public:
    void Load_BanksToBanks(const QByteArray& data, const QString& caption, int destination) override {
        tell(caption, int(data.size() / QRN_program::BlockSize), destination);
    }
    void Load_SysexToBanks(const QString& caption, int destination) override {
        tell(caption, int(KLR_FileL_Module::ProgramDumps().size()), destination);
    }

private:
    static void tell(const QString& caption, int programs, int destination) {
        QString read = QStringLiteral("\"%1\" was read: %2 program%3")
                           .arg(QFileInfo(caption).fileName())
                           .arg(programs)
                           .arg(programs == 1 ? QString() : QStringLiteral("s"));
        if (destination >= 0 && destination <= 31)
            read += QStringLiteral(" for bank ") + Declaration_Module::FormatBank(destination);
        Seams::prompt().message(read +
                                QStringLiteral(".\nThey go to the instrument through the bank loader, which this "
                                               "version does not have yet: nothing was changed."));
    }
};

}  // namespace

Registration installWindows() {
    std::vector<Registration> parts;
    parts.push_back(bankManagerOutside.install(std::make_shared<Outside>()));
    parts.push_back(bankLoaderPort.install(std::make_shared<BankLoaderMissing>()));
    return together(std::move(parts));
}

}  // namespace Banks
