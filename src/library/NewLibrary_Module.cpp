/*
 * Connects the librarian to the rest of the program through ports and drives bank-slot selection
 * and the write series. install registers four port implementations and returns one Registration
 * that releases them. A selection records the slot in Program_Module::Cur_SBn and Cur_SPr and
 * leaves at most that one grid row marked. It then copies the mirrored program into the edit
 * buffer, shows it, and sends it only when neither GONOT nor a false send flag keeps it quiet. The
 * write series build a ProgramWriteSpool queue from the initial program, the clipboard or library
 * rows, then show it modally.
 */
#include "library/NewLibrary_Module.h"

#include "banks/PhantomClass.h"

#include "base/Declarations.h"
#include "base/StateReset.h"
#include "base/ViewHooks.h"
#include "files/FilePorts.h"
#include "files/File_Manager.h"
#include "files/KLR_FileL_Module.h"
#include "library/ListPorts.h"
#include "library/ProgramWriteSpool.h"
#include "midi/MIDI_Module.h"
#include "midi/ProgramSelection.h"
#include "midi/Program_Module.h"
#include "midi/TransportPorts.h"
#include "model/Declaration_Module.h"
#include "model/UndoClass.h"

#include <algorithm>
#include <memory>

// Does nothing without a library. The category becomes current only when AddItem reports success.
void LibraryListPort::fun_Add_Program(const QByteArray& block, int category) {
    if (!NewLibrary_Module::PLIB) return;
    const Library_Class::FullNotice notice(NewLibrary_Module::PLIB.get());
    if (NewLibrary_Module::PLIB->AddItem(block, category)) NewLibrary_Module::PLIB->Current_Cat = category;
}

namespace NewLibrary_Module {

namespace {
// Restores the expanded row height (mode 0) and clears the bank manager window flag.
StateReset::Entry resetState{"NewLibrary_Module", [] {
                                 RowsHeight = 48;
                                 Win_Lib_prg = false;
                             }};

constexpr int kBanks = 32;

// Gives null for a bank of 32 or more or a program of 16 or more.
ProgramPtr mirror(int bank, int program) {
    return bank < kBanks && program < 16 ? Declaration_Module::mirrorSlot(bank, program) : nullptr;
}

// The edit buffer is created when missing. With no stored program, the buffer keeps what it held
// and is still shown. before is taken so the history helper can compare old and new data.
void loadAndShow(int bank, int program) {
    const ProgramPtr stored = mirror(bank, program);
    auto& edit = Declaration_Module::EVL_EDIT;
    if (!edit) edit = std::make_shared<QRN_program>();
    const QByteArray before = edit->Data;
    if (stored) edit->CopyFrom(*stored);  // unsaved edits are dropped on purpose
    // A selection that left the panel as it was (the slot just written)
    // keeps the history.
    newUpdateModule::newHistoryIfReplaced(before);
    edit->Display_Sound();
    View::port().showDisplay(edit->trimName(), edit->Category(), Declaration_Module::FormatPrg(bank, program));
    librarianViewPort().redrawFrontPanel();
}

// Steps shared by both selections after the grids have been set. A program
// the user chose takes the front panel's road (ProgramSelection), so that it
// goes once the output reaches, wherever it was clicked.
void loadShowAndSend(int bank, int program, bool send) {
    // Taken before showing: showing the program switches echo suppression
    // on and off for its own redraw, which would hide the caller's state.
    const bool quiet = Declarations::GONOT || !send;
    if (quiet) {
        // The slot on the panel: a reply for it is shown.
        ProgramSelection::selectedWithoutSending(bank, program);
        loadAndShow(bank, program);
    } else {
        // The instrument plays the stored program from now on, whatever
        // the panel held: no step before the choice applies to it.
        ProgramSelection::choose(bank, program, [bank, program] {
            // A fresh history step is opened before the stored program replaces the panel's
            // contents.
            newUpdateModule::newHistory();
            loadAndShow(bank, program);
        });
    }
}

// Accepts banks 0..31 and programs 0..15 only.
bool validSelection(int bank, int program) { return bank >= 0 && bank < kBanks && program >= 0 && program <= 15; }
}  // namespace

QString Bank_Name_Short(int bank) { return Declaration_Module::FormatBankSmall(bank); }
QString Bank_Name_Long(int bank) { return Declaration_Module::FormatBank(bank); }
// The program number is shown 1-based: program 0 gives the short bank name followed by " Prog 1".
QString Format_BankProg(int bank, int program) {
    return Bank_Name_Short(bank) + QStringLiteral(" Prog ") + QString::number(program + 1);
}
QString Bank_Prog_Name_Short(int bank, int program) { return Declaration_Module::FormatPrg(bank, program); }

// The bank grid is refreshed only while the browser is visible, and the bank manager list only
// while Win_Lib_prg is set.
void UpdateProgramBanks(int bank) {
    LibrarianViewPort& view = librarianViewPort();
    if (view.bankBrowserVisible()) view.refreshBankGrid(bank);
    if (Win_Lib_prg) bankManagerView().refreshBankManagerList();
}

// Any mode other than 0 or 1 gives 32; mode 1 gives 20.
int rowsHeightOfMode(int mode) { return mode == 0 ? 48 : mode == 1 ? 20 : 32; }

// Applies the mode to all 32 bank grids and the category list, and passes the height to the bank
// manager only while its window flag is set.
void Change_List_View_Mode(int mode) {
    RowsHeight = rowsHeightOfMode(mode);
    LibrarianViewPort& view = librarianViewPort();
    for (int b = 0; b < kBanks; ++b) view.changeGridView(b, mode);
    view.changeCategoryListView(mode);
    if (Win_Lib_prg) bankManagerView().setBankManagerRowsHeight(RowsHeight);
}

// Other grids are cleared only where a row is marked, so at most one grid shows a selection.
void SelectBankProgram(int bank, int program, bool send) {
    // -1 is "no program"; anything else outside the mirror is refused too.
    if (!validSelection(bank, program)) return;
    Program_Module::Cur_SBn = bank;
    Program_Module::Cur_SPr = program;
    LibrarianViewPort& view = librarianViewPort();
    for (int b = 0; b < kBanks; ++b)
        if (b != bank && view.gridListIndex(b) >= 0) view.setGridListIndex(b, -1);
    view.setGridListIndex(bank, program);
    loadShowAndSend(bank, program, send);
}

// Unlike SelectBankProgram, sets the chosen grid's index only when it differs from the current
// one.
void SelectBankProgram_B(int bank, int program, bool send) {
    if (!validSelection(bank, program)) return;
    Program_Module::Cur_SBn = bank;
    Program_Module::Cur_SPr = program;
    LibrarianViewPort& view = librarianViewPort();
    for (int b = 0; b < kBanks; ++b) {
        if (b == bank) {
            if (view.gridListIndex(b) != program) view.setGridListIndex(b, program);
        } else if (view.gridListIndex(b) >= 0) {
            view.setGridListIndex(b, -1);
        }
    }
    loadShowAndSend(bank, program, send);
}

// ---- bank commands ----

void ProgLib_Load_Bank(int bank) { File_Manager::Load_Single_Bank_As(bank, QString()); }

// The suggested file name is the synth name plus the bank's short name.
void ProgLib_Save_Bank(int bank) {
    File_Manager::Save_Single_Bank_As(bank, SYNTH_NAME + QStringLiteral(" Bank ") + Bank_Name_Short(bank));
}

void ProgLib_Receive_Bank(int bank) { bankTransferPort().ShowREC(bank); }
void ProgLib_Transmit_Bank(int bank) { bankTransferPort().Transmit_Bank(bank); }
void ProgLib_Load_ALL_Data() { File_Manager::App_Load_ALL_UserData(); }
void ProgLib_Save_All_Data() { File_Manager::App_Save_ALL_UserData(); }

// The payload is the factory data found between the two data markers, handed whole to the bank
// loader.
void ProgLib_Load_Factory_Presets() {
    const QByteArray payload =
        KLR_FileL_Module::GET_DATA_FROM_FILE(QByteArrayLiteral("ZERU5   Data>"), QByteArrayLiteral("<ZERU5   Data"),
                                             KLR_FileL_Module::ZERU_5_DATA_FACTORY());
    bankLoaderPort().Load_BanksToBanks(payload, QStringLiteral("Factory Presets"), 16);
}

// ---- write series ----

QString writeQuestionLineA(int first, int last) {
    // Chooses the singular caption when the range is a single slot.
    return first == last ? QStringLiteral("Write/Replace Program: ") : QStringLiteral("Write/Replace Programs: ");
}

// A single slot also names the program now mirrored there. A range names both ends. Example: first
// 2, last 5 gives the bank with "Prog 3  . . . " and then "Prog 6 in the Bank?".
QString writeQuestionLineB(int bank, int first, int last) {
    if (first == last) {
        const ProgramPtr held = mirror(bank, first);
        return Format_BankProg(bank, first) + QLatin1Char(' ') + (held ? held->trimName() : QString()) +
               QStringLiteral(" in the Bank?");
    }
    return Format_BankProg(bank, first) + QStringLiteral("  . . . ") + Format_BankProg(bank, last) +
           QStringLiteral(" in the Bank?");
}

namespace {
QString rowText(int bank, int slot, const QRN_program& program) {
    return QStringLiteral("Transmitting... ") + Bank_Prog_Name_Short(bank, slot) + QStringLiteral("  ") +
           program.trimName();
}

// The common frame: question, queue built by fill(), then the window.
template <class Fill>
void runSeries(const QString& lineA, const QString& lineB, Fill fill) {
    // The spool is local, so it lives only while the modal window runs. Its count is zeroed and
    // its backup reset before fill queues anything.
    ProgramWriteSpool spool;
    spool.set_Boxes(lineA, lineB);
    spool.DATA_COUNT = 0;
    spool.reset_BCKP();
    fill(spool);
    spoolWindowPort().showModal(spool);
}
}  // namespace

void EXE_Initialize_Programs_In_Bank(int bank, const QString& lineA, const QString& lineB,
                                     const std::vector<int>& slots) {
    runSeries(lineA, lineB, [&](ProgramWriteSpool& spool) {
        // One initialised program is built once and queued for every listed slot.
        QRN_program work;
        work.INITIALIZE();
        for (int slot : slots) spool.queue(rowText(bank, slot, work), work, bank, slot);
    });
}

void EXE_PasteToProgramBank(int first, int last, const QString& lineA, const QString& lineB) {
    // The clipboard index for each slot is read from spool.DATA_COUNT before queueing, so entry k
    // is meant for slot first + k.
    const int bank = Program_Module::Cur_SBn;  // taken once: the series keeps it
    runSeries(lineA, lineB, [&](ProgramWriteSpool& spool) {
        if (!PLIB) return;
        QRN_program work;
        for (int slot = first; slot <= last; ++slot) {
            const int entry = spool.DATA_COUNT;
            // The series ends at the first entry past COPY_COUNT, past the vector, or null. Slots
            // after it stay unwritten.
            if (entry >= PLIB->COPY_COUNT || entry >= int(PLIB->COPY.size()) || !PLIB->COPY[size_t(entry)]) break;
            work.CopyFrom(*PLIB->COPY[size_t(entry)]);
            spool.queue(rowText(bank, slot, work), work, bank, slot);
        }
    });
}

void EXE_WriteProgramsFromLib(int first, int last, int category, const QString& lineA, const QString& lineB,
                              const std::vector<int>& records) {
    // Taken once, like the paste series.
    const int bank = Program_Module::Cur_SBn;
    runSeries(lineA, lineB, [&](ProgramWriteSpool& spool) {
        if (!PLIB) return;
        QRN_program work;
        for (int slot = first; slot <= last; ++slot) {
            const size_t entry = size_t(spool.DATA_COUNT);
            // The row for each slot is also chosen by spool.DATA_COUNT. Slots left over when the
            // rows run out are not written.
            if (entry >= records.size()) break;
            const QByteArray record = PLIB->getItem(records[entry], category);
            if (record.size() != QRN_program::BlockSize) break;  // a stale row: nothing half-written
            work.SetData(record);
            spool.queue(rowText(bank, slot, work), work, bank, slot);
        }
    });
}

// ---- roads in ----

namespace {
// Sends the clipboard paste asked through the write spooler port to the same series as the list
// road.
class ClipboardPaste : public WriteSpoolerPort {
public:
    void EXE_PasteToProgramBank(int first, int last, const QString& caption, const QString& question) override {
        NewLibrary_Module::EXE_PasteToProgramBank(first, last, caption, question);
    }
};

// What the bank grids, the bank manager's lists and the library list ask.
class ListRoad : public ListSelectionPort {
public:
    void SelectBankProgram(int bank, int program, bool send) override {
        NewLibrary_Module::SelectBankProgram(bank, program, send);
    }
    void SelectBankProgram_B(int bank, int program, bool send) override {
        NewLibrary_Module::SelectBankProgram_B(bank, program, send);
    }
    void EXE_PasteToProgramBank(int first, int last, const QString& lineA, const QString& lineB) override {
        NewLibrary_Module::EXE_PasteToProgramBank(first, last, lineA, lineB);
    }
    void EXE_Initialize_Programs_In_Bank(int bank, const QString& lineA, const QString& lineB,
                                         const std::vector<int>& slots) override {
        NewLibrary_Module::EXE_Initialize_Programs_In_Bank(bank, lineA, lineB, slots);
    }
    void EXE_WriteProgramsFromLib(int first, int last, int category, const QString& lineA, const QString& lineB,
                                  const std::vector<int>& records) override {
        NewLibrary_Module::EXE_WriteProgramsFromLib(first, last, category, lineA, lineB, records);
    }
};

// Holds the four registrations so the Registration returned by install keeps them alive.
struct Links {
    Registration paste, lists, drops, select;
};

// The transport's received bank select and program change, and the front
// panel's bank and program buttons, land on the library's selection.
class Selection : public SelectionPort {
public:
    // Received selections and front-panel buttons use SelectBankProgram, not the bank manager's
    // variant.
    void selectBankProgram(int bank, int program, bool send) override { SelectBankProgram(bank, program, send); }
};
}  // namespace

// The Links object is shared with the returned Registration's action, which releases the four
// registrations in the reverse of their install order.
Registration install() {
    auto links = std::make_shared<Links>();
    links->paste = writeSpoolerPort.install(std::make_shared<ClipboardPaste>());
    links->lists = listSelection.install(std::make_shared<ListRoad>());
    links->drops = dragTargets.install(std::make_shared<LibrarianDragTargets>());
    links->select = MIDI_Module::selectionPort.install(std::make_shared<Selection>());
    return Registration([links] {
        links->select.release();
        links->drops.release();
        links->lists.release();
        links->paste.release();
    });
}

}  // namespace NewLibrary_Module

void LibrarianDragTargets::updateProgramBanks(int bank) { NewLibrary_Module::UpdateProgramBanks(bank); }

// Gives false when there is no phantom object.
bool LibrarianDragTargets::phantomActive() { return FileH::PhC && FileH::PhC->ACTIVE; }

// Gives -1 without a phantom object or when assert_BP fails; otherwise the phantom's selected
// program.
int LibrarianDragTargets::phantomSelectedSlot() {
    PhantomClass* s = FileH::PhC.get();
    return s && s->assert_BP() ? int(s->phan_PROG) : -1;
}

// Gives an empty name for a missing phantom, a slot outside 0..Slots-1 or an empty slot.
QString LibrarianDragTargets::phantomName(int slot) {
    PhantomClass* s = FileH::PhC.get();
    if (!s || slot < 0 || slot >= PhantomClass::Slots || !s->PHAN_P[size_t(slot)]) return {};
    return s->PHAN_P[size_t(slot)]->Name();
}

// Gives an empty block under the same conditions as phantomName.
QByteArray LibrarianDragTargets::phantomBlock(int slot) {
    PhantomClass* s = FileH::PhC.get();
    if (!s || slot < 0 || slot >= PhantomClass::Slots || !s->PHAN_P[size_t(slot)]) return {};
    return s->PHAN_P[size_t(slot)]->Data;
}

void LibrarianDragTargets::setPhantomBlock(int slot, const QByteArray& block) {
    if (FileH::PhC) FileH::PhC->setSlotBlock(slot, block);
}

// Always reports success.
bool LibrarianDragTargets::addToTopOffspring(const QRN_program& program) {
    topOffspringPort().AddToTopOf(program);
    return true;
}

namespace WinSend_supportModule {

// A negative column gives the indexes of the selected rows. Otherwise each selected row gives the
// leading integer of its cell. Example: " 12.5 " gives 12, while "abc", "-" or a row with no cell
// gives 0.
std::vector<int> Get_ProgramRange(const std::vector<bool>& selected, const std::vector<QString>& cells, int column) {
    std::vector<int> out;
    for (size_t row = 0; row < selected.size(); ++row) {
        if (!selected[row]) continue;
        if (column < 0) {
            out.push_back(int(row));
            continue;
        }
        // The cell's leading number, fraction dropped, 0 when there is none.
        const QString text = row < cells.size() ? cells[row].trimmed() : QString();
        qsizetype n = 0;
        if (n < text.size() && (text[n] == QLatin1Char('-') || text[n] == QLatin1Char('+'))) ++n;
        while (n < text.size() && text[n].isDigit()) ++n;
        bool ok = false;
        const int value = text.left(n).toInt(&ok);
        out.push_back(ok ? value : 0);
    }
    return out;
}

// All four values are clamped first. The same slot twice gives the first caption alone, untrimmed.
// "and" is used whenever program2 is program1 + 1, whatever the banks are.
QString String_ProgramRange(int bank1, int program1, int bank2, int program2) {
    bank1 = std::clamp(bank1, 0, 31);
    bank2 = std::clamp(bank2, 0, 31);
    program1 = std::clamp(program1, 0, 15);
    program2 = std::clamp(program2, 0, 15);
    auto caption = [](int bank, int program) {
        // The names come from TX5_PROG, not from the library mirror used elsewhere in this file.
        const ProgramPtr p = Declaration_Module::TX5_PROG[size_t(bank)][size_t(program)];
        return Declaration_Module::FormatPrg(bank, program) + QStringLiteral("  ") + (p ? p->trimName() : QString());
    };
    const QString first = caption(bank1, program1);
    if (bank1 == bank2 && program1 == program2) return first;
    const QString second = caption(bank2, program2).trimmed();
    if (program2 == program1 + 1) return first.trimmed() + QStringLiteral(" and ") + second;
    return first.trimmed() + QStringLiteral("... to ") + second;
}

}  // namespace WinSend_supportModule
