/*
 * Moves programs between the current bank, the library and the editor. The arrow buttons and menu
 * commands copy selected bank slots or the whole bank into library categories, paste the top
 * offspring into the current category, and reset bank slots. Bank slots are read through
 * Declaration_Module::mirrorSlot for the current bank, and batch additions to the library run
 * under a Library_Class::FullNotice. The edit commands send a bank or library program onward, hide
 * this window and open the editor.
 */
#include "banks/ui/P_BANK.h"

#include "banks/ui/P_BANK_parts.h"
#include "base/Seams.h"
#include "files/File_Manager.h"
#include "library/ui/ListBox_ProgLib_Class.h"
#include "library/ui/ListBox_Prog_Class.h"
#include "model/Declaration_Module.h"
#include "widgets/ui/CommandRegistry.h"

namespace {
using namespace BankManagerParts;

// Record row of the library list to the editor and the instrument, whatever
// the audition lamp says.
void sendLibraryRow(ListBox_ProgLib_Class& list, int row) {
    // An unset isAUTO counts as off, so the row is sent directly.
    if (list.isAUTO && list.isAUTO())
        list.Change_LibSelection(row);
    else
        list.send_LibSelection(row);
}

// The three-button sort question: OK files each program under its own
// category (-1), NO under category 0; Cancel (-2) adds nothing.
int askSortCategory(const QString& text) {
    // Any answer other than 1 or 2 counts as Cancel.
    switch (Seams::prompt().askThreeButton(text, Seams::ThreeButtons{})) {
        case 1:
            return -1;
        case 2:
            return 0;
        default:
            return -2;
    }
}

}  // namespace

// ---------------------------------------------------------------- transfers

void P_BANK::but_ARROW_toLib_Action() {
    // Nothing is added when no bank row is selected.
    if (!PrgGrid->selectedRows().empty()) Add_FromBankToLib();
}

void P_BANK::but_ARROW_toBank_Action() { LibGrid->fun_WriteProgramsFromLib(); }

void P_BANK::addBankPrograms(const std::vector<int>& rows, int b, int category) {
    if (!lib()) return;
    // One FullNotice spans the whole loop; empty slots are skipped.
    const Library_Class::FullNotice notice(lib());
    for (int r : rows) {
        const ProgramPtr p = Declaration_Module::mirrorSlot(b, r);
        if (!p) continue;
        // The copy carries the category; the bank's program keeps its own.
        QRN_program copy;
        copy.SetData(p->GetData());
        // category -1 files each copy under the category the copy reports; 0 or any other value
        // files all of them there.
        lib()->AddItem(copy.GetData(), category < 0 ? copy.Cat() : category);
    }
    // ChangeCategory is optional and is called only when set.
    if (LibGrid->ChangeCategory) LibGrid->ChangeCategory();
}

void P_BANK::Add_FromBankToLib() {
    const std::vector<int> rows = PrgGrid->selectedRows();
    if (rows.empty()) return;
    // A single row skips the sort question and is filed under its own category through
    // fun_Add_Program.
    if (rows.size() == 1) {
        const ProgramPtr p = Declaration_Module::mirrorSlot(bank(), rows.front());
        if (p) LibGrid->fun_Add_Program(p->GetData(), p->Cat());  // Cat() repairs a stray byte in the bank too
        return;
    }
    const int category = askSortCategory(QStringLiteral("Sort programs into corresponding library categories?"));
    // Cancel (-2) adds nothing.
    if (category != -2) addBankPrograms(rows, bank(), category);
}

void P_BANK::fun_Add_BankToLib() {
    const int category = askSortCategory(QStringLiteral("Sort bank programs into corresponding library categories?"));
    if (category == -2) return;
    // All sixteen slots, 0 to 15; addBankPrograms skips any empty slot.
    std::vector<int> all(16);
    for (int r = 0; r < 16; ++r) all[size_t(r)] = r;
    addBankPrograms(all, bank(), category);
}

void P_BANK::CopyFromTopToLib() {
    std::vector<QByteArray> kids;
    // No offspring, an empty list or no library all give the same message.
    if (!bankManagerOutside().topOffspring(&kids) || kids.empty() || !lib()) {
        Seams::prompt().message(QStringLiteral("Nothing to paste!"));
        return;
    }
    {
        // The block ends the notice before the category column is redrawn.
        const Library_Class::FullNotice notice(lib());
        for (const QByteArray& k : kids) lib()->AddItem(k, currentCat());
    }
    DISPLAY_CATS();
    Commands::run(Command::BankManager);
}

// ---------------------------------------------------------------- commands

bool P_BANK::Bank_Warning(int answer) {
    // 0 stops; 1 saves the bank first and goes on only if the save returns true; any other answer
    // goes on without saving.
    if (answer == 0) return false;
    if (answer == 1) return File_Manager::Save_Single_Bank_As(bank(), NewLibrary_Module::Bank_Name_Long(bank()));
    return true;
}

void P_BANK::Bank_NewBank() {
    const int answer = Seams::prompt().askThreeButton(QStringLiteral("Would you like to save changes to the  ") +
                                                          NewLibrary_Module::SYNTH_NAME + QStringLiteral("  Bank?"),
                                                      Seams::ThreeButtons{});
    if (!Bank_Warning(answer)) return;
    // Resets each of the current bank's sixteen slots that exists.
    for (int p = 0; p < 16; ++p)
        if (const ProgramPtr prog = Declaration_Module::mirrorSlot(bank(), p)) prog->INITIALIZE();
    DISPLAY_BANK();
}

void P_BANK::Bank_Initialize() {
    // The highlighted rows, after the write question; none highlighted, nothing.
    PrgGrid->EXE_InitializeInBank();
}

void P_BANK::PushEdB_Changed() {
    Commands::run(arrangeView(ViewStop::Oscillators));
    // Edits the current bank slot Cur_SBn and Cur_SPr, not a highlighted row.
    Commands::run(Command::EditCurrentProgram, {Program_Module::Cur_SBn, Program_Module::Cur_SPr});
    hide();
    Commands::open(Window::Editor);
}

void P_BANK::PushEdL_Changed() {
    const int r = LibGrid->currentRow();
    // With no current row, or one out of range, nothing happens and the window stays open.
    if (r < 0 || r >= LibGrid->count()) return;
    Commands::run(arrangeView(ViewStop::Oscillators));
    sendLibraryRow(*LibGrid, r);
    hide();
    Commands::open(Window::Editor);
}

void P_BANK::Librarian_EditProgramFromLib() {
    const int r = LibGrid->currentRow();
    // Same checks as PushEdL_Changed, but the view is not rearranged first.
    if (r < 0 || r >= LibGrid->count()) return;
    sendLibraryRow(*LibGrid, r);
    hide();
    Commands::open(Window::Editor);
}
