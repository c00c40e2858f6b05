// After the open sequence the program lists and the drops reach the
// librarian, not the do-nothing defaults.
#include "app/AppLifecycle.h"
#include "banks/ui/BankLista_cont.h"
#include "files/FilePorts.h"
#include "library/ListPorts.h"
#include "library/NewLibrary_Module.h"
#include "library/drag_Class_Prg.h"
#include "midi/Program_Module.h"
#include "model/Declaration_Module.h"
#include "support/PortRecorders.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>

namespace {
// Builds a zero-filled program block whose name field is space-padded, or cut with truncate set,
// to NameLength at NameOffset. The program then reports that name through trimName.
QByteArray named(const char* name) {
    QByteArray b(QRN_program::BlockSize, '\0');
    b.replace(QRN_program::NameOffset, QRN_program::NameLength,
              QByteArray(name).leftJustified(QRN_program::NameLength, ' ', true));
    return b;
}

// Reports the bank browser as visible so that a drop goes on to refresh the grid, and records
// which bank each refresh was for.
class BrowserShown : public LibrarianViewPort {
public:
    std::vector<int> refreshed;
    bool bankBrowserVisible() override { return true; }
    void refreshBankGrid(int bank) override { refreshed.push_back(bank); }
};

// Records the trimmed name of each program sent to the top of the offspring list.
class TopList : public TopOffspringPort {
public:
    QStringList names;
    void AddToTopOf(const QRN_program& p) override { names << p.trimName(); }
};
}  // namespace

// After the application's open sequence, a grid selection at bank 3, program 5 must make that slot
// current. Both indexes and the edit buffer's name must follow the chosen program.
TEST(LibrarianJoin, BankGridSelectionMakesTheProgramCurrent) {
    TempFolders folders;
    auto prompt = ScriptedPrompt::install();
    App::Event_Open();
    // The names of any failed open steps are joined into the failure message.
    ASSERT_TRUE(App::state().FailedOpenSteps.isEmpty()) << App::state().FailedOpenSteps.join(',').toStdString();
    auto chosen = std::make_shared<QRN_program>();
    chosen->SetData(named("Chosen One"));
    Declaration_Module::TX5_PROG[3][5] = chosen;
    BankLista_cont panel;
    panel.Event_Open();
    panel.PgGrid_ACTION(panel.PgGrid(3), 3, 5);
    EXPECT_EQ(Program_Module::Cur_SBn, 3);
    EXPECT_EQ(Program_Module::Cur_SPr, 5);
    EXPECT_EQ(Declaration_Module::EVL_EDIT->trimName(), QStringLiteral("Chosen One"));
}

TEST(LibrarianJoin, DropsRefreshTheBankAndReachTheTopOffspringList) {
    TempFolders folders;
    auto prompt = ScriptedPrompt::install();
    App::Event_Open();
    BrowserShown view;
    // The registrations keep both recorders installed until the end of the case.
    Registration v = librarianViewPort.install(view);
    TopList top;
    Registration t = topOffspringPort.install(top);

    TakingOutput::join();  // a drop writes into the instrument, and only on an output that reaches it
    ClaimedDrag d;
    d.tag = DragTags::Library;
    d.DRAG.push_back(std::make_shared<QRN_program>());
    d.DRAG[0]->SetData(named("Carried"));
    // A library drag dropped on bank 7 of the browser must refresh just that bank on the installed
    // view.
    DragDrops::drop_toBanks(d, 7, DragTags::Browser);
    EXPECT_EQ(view.refreshed, std::vector<int>{7});
    DragDrops::drop_toTopKids(d);
    EXPECT_EQ(top.names, QStringList{QStringLiteral("Carried")});
}
