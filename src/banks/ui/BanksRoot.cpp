#include "banks/ui/BanksRoot.h"

#include "banks/BankReceiveWindow.h"
#include "banks/PhantomClass.h"
#include "banks/ui/BankPreview.h"
#include "banks/ui/CatBankCont.h"
#include "banks/ui/M_REC.h"
#include "banks/ui/M_TRN.h"
#include "banks/ui/OsUpdate.h"
#include "banks/ui/P_BANK.h"
#include "banks/ui/PhanSnd.h"
#include "banks/ui/PstLoader.h"
#include "banks/ui/PstSaver.h"
#include "banks/ui/writesnd.h"
#include "files/FilePorts.h"
#include "library/ui/ListBox_ProgLib_Class.h"
#include "midi/SysexPorts.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "widgets/ui/CommandRegistry.h"
#include "widgets/ui/QrNBut.h"

#include <QApplication>

namespace Banks {
namespace {

class Outside : public BankManagerOutside {
public:
    // The genetics panel keeps its top offspring in the model, so the list is
    // read there; before the panel was first shown there is nothing to give,
    // whatever a previous run left behind.
    bool topOffspring(std::vector<QByteArray>* blocks) override {
        if (!Declaration_Module::Win_GENE) return false;
        blocks->clear();
        blocks->reserve(size_t(Declaration_Module::TopKidsCount));
        for (int i = 0; i < Declaration_Module::TopKidsCount; ++i)
            if (const ProgramPtr& p = Declaration_Module::TopKids[size_t(i)]) blocks->push_back(p->GetData());
        return true;
    }
    void OSUPDATER() override {
        ADOSUP& chooser = osUpdateChooser.open();
        chooser.show();
        chooser.raise();
        chooser.activateWindow();
    }
    void showAbout() override { Commands::open(Window::About); }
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

// Banks read from a file go to the bank loader window.
class BankLoaderWindow : public BankLoaderPort {
public:
    void Load_BanksToBanks(const QByteArray& data, const QString& caption, int destination) override {
        PstLoader::Load_BanksToBanks(data, caption, destination);
    }
    void Load_SysexToBanks(const QString& caption, int destination) override {
        PstLoader::Load_SysexToBanks(caption, destination);
    }
};

// A received edit buffer asked for a phantom slot.
class PhantomAdd : public PhantomAddPort {
public:
    bool addToPhantom(const QString& name, int category, bool ask) override {
        return FileH::PhC && FileH::PhC->EXE_AddCurrentProg(name, category, ask);
    }
};

// A received edit buffer asked to be written opens the Write Program window.
class WriteWindow : public WriteWindowPort {
public:
    void showWriteWindow() override { Commands::open(Window::WriteProgram); }
};

void addTransferWindows(std::vector<Registration>& parts) {
    parts.push_back(Commands::addWindow(Window::Receive, [](int on) { M_REC::ShowREC(on); }));
    parts.push_back(Commands::addWindow(Window::Transmit, [](int on) {
        TransmitKind kind = TransmitKind::OneBank;
        const TransmitJobs jobs = transmitJobs(on, &kind);
        if (!jobs.isEmpty()) transmitWindow.open().ShowAndSend(int(kind), jobs, false);
    }));
    parts.push_back(Commands::addWindow(Window::WriteProgram, [](int) { writesnd::instance().showForWrite(); }));
}

void addBankWindows(std::vector<Registration>& parts) {
    parts.push_back(Commands::addWindow(Window::BankManager, [](int) { P_BANK::showInFront(); }));
    parts.push_back(Commands::addWindow(Window::PhantomBanks, [](int) { PhanSnd::showInFront(); }));
    parts.push_back(Commands::addWindow(Window::BankNames, [](int) { BankPreview::showWindow(); }));
    parts.push_back(Commands::addWindow(Window::BankSaver, [](int) { PstSaver::ShowMe(); }));
}

}  // namespace

TransmitJobs transmitJobs(int on, TransmitKind* kind) {
    int first = on, last = on;
    *kind = TransmitKind::OneBank;
    switch (BankRange(on)) {
        case BankRange::UserBanks:
            first = 0, last = 15, *kind = TransmitKind::UserBanks;
            break;
        case BankRange::FactoryBanks:
            first = 16, last = 31, *kind = TransmitKind::FactoryBanks;
            break;
        case BankRange::AllBanks:
            first = 0, last = 31, *kind = TransmitKind::AllBanks;
            break;
    }
    TransmitJobs jobs;
    if (first < 0 || last >= Declaration_Module::MirrorBanks) return jobs;
    for (int bank = first; bank <= last; ++bank) jobs << BankClass::copyOfMirror(bank);
    return jobs;
}

Registration install() {
    std::vector<Registration> parts;
    parts.push_back(bankManagerOutside.install(std::make_shared<Outside>()));
    parts.push_back(bankLoaderPort.install(std::make_shared<BankLoaderWindow>()));
    addTransferWindows(parts);
    addBankWindows(parts);
    // After the library's: the bank manager's drop refreshes pass on to the
    // librarian's.
    parts.push_back(BankManager::install());
    parts.push_back(TransferWindows::install());
    parts.push_back(BankReceiveWindow::install());
    parts.push_back(Program_Module::phantomAddPort.install(std::make_shared<PhantomAdd>()));
    parts.push_back(Program_Module::writeWindowPort.install(std::make_shared<WriteWindow>()));
    return together(std::move(parts));
}

}  // namespace Banks
