// The bank manager's joins to the rest of the editor for the run.

#include "banks/ui/P_BANK.h"
#include "model/Declaration_Module.h"

#include "banks/BankClass.h"
#include "library/ListPorts.h"
#include "library/NewLibrary_Module.h"
#include "library/drag_Class_Prg.h"
#include "library/ui/ListBox_ProgLib_Class.h"
#include "library/ui/ListBox_Prog_Class.h"
#include "midi/Program_Module.h"
#include "widgets/ui/CommandRegistry.h"

#include <memory>

namespace BankManager {
namespace {

// The refreshes a drop asks for reach the window when it exists; the rest
// goes on to whoever answered before.
struct DropRefreshes : DragTargetsPort {
    explicit DropRefreshes(DragTargetsPort& before) : before_(before) {}
    void displayCategories() override {
        if (P_BANK* w = P_BANK::existing()) w->DISPLAY_CATS();
        before_.displayCategories();
    }
    void refreshLibraryList() override {
        if (P_BANK* w = P_BANK::existing()) w->LibGrid->RefreshLibSelection();
        before_.refreshLibraryList();
    }
    void updateProgramBanks(int bank) override {
        if (P_BANK* w = P_BANK::existing(); w && bank == Program_Module::Cur_SBn) w->PrgGrid->RefreshMe();
        before_.updateProgramBanks(bank);
    }
    bool addToTopOffspring(const QRN_program& p) override { return before_.addToTopOffspring(p); }
    bool phantomActive() override { return before_.phantomActive(); }
    int phantomSelectedSlot() override { return before_.phantomSelectedSlot(); }
    QString phantomName(int s) override { return before_.phantomName(s); }
    QByteArray phantomBlock(int s) override { return before_.phantomBlock(s); }
    void setPhantomBlock(int s, const QByteArray& b) override { before_.setPhantomBlock(s, b); }

private:
    DragTargetsPort& before_;
};

// The librarian's refreshes of the bank manager's lists.
struct ViewRefreshes : BankManagerViewPort {
    void refreshBankManagerList() override {
        if (P_BANK* w = P_BANK::existing()) w->DISPLAY_BANK();
    }
    void setBankManagerRowsHeight(int h) override {
        if (P_BANK* w = P_BANK::existing()) {
            w->PrgGrid->setRowHeight(h);
            w->LibGrid->setRowHeight(h);
            w->DISPLAY_CATS();
        }
    }
};

// An edit-buffer dump asked for "Add Current Program" joins the library
// through the window's list, which then shows its category.
struct AddToLibrary : LibraryListPort {
    void fun_Add_Program(const QByteArray& block, int category) override {
        if (P_BANK* w = P_BANK::existing())
            w->LibGrid->fun_Add_Program(block, category);
        else
            LibraryListPort::fun_Add_Program(block, category);
    }
};

// The bank commands' transfer windows.
struct Transfers : BankTransferPort {
    void ShowREC(int bank) override { Commands::open(Window::Receive, bank); }
    void Transmit_Bank(int bank) override {
        // A copy of its own: the bank loader's jobs stay as they are.
        Commands::open(Window::Transmit, bank);
    }
};

}  // namespace

Registration install() {
    // The lists' selections and write series reach the librarian through
    // the road the librarian installs itself (NewLibrary_Module::install).
    std::vector<Registration> parts;
    parts.push_back(dragTargets.install(std::make_shared<DropRefreshes>(dragTargets())));
    parts.push_back(bankManagerView.install(std::make_shared<ViewRefreshes>()));
    parts.push_back(libraryListPort.install(std::make_shared<AddToLibrary>()));
    parts.push_back(bankTransferPort.install(std::make_shared<Transfers>()));
    return together(std::move(parts));
}

}  // namespace BankManager
