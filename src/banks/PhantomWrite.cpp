// The phantom store as the phantom-banks window and the write dialog use it:
// bound lists, bank choice and storing the edit buffer into a slot.

#include "banks/PhantomClass.h"
#include "model/Declaration_Module.h"
#include "model/ProgramNames.h"

#include <algorithm>

// Binds the lists into LISTS, which the other methods lock; passing null unbinds them. Bank rows
// are rebuilt and numbered from 1. A previous bank choice still below bankCount stays selected.
// Otherwise the program rows are cleared and the first bank, if any, is selected. Both selection
// fields are then re-read from the lists.
void PhantomClass::populate(const std::shared_ptr<PhantomLists>& lists) {
    LISTS = lists;
    if (!lists) return;
    const qint64 keep = phan_BANK;
    lists->clearBankRows();
    for (int b = 0; b < bankCount(); ++b)
        lists->addBankRow(QString::number(b + 1) + QLatin1Char('.'), BANK_NAME[size_t(b)]);
    if (keep >= 0 && keep < bankCount()) {
        lists->selectBankRow(int(keep));
    } else {
        phan_BANK = -1;
        lists->clearProgramRows();
        if (bankCount() > 0) lists->selectBankRow(0);
    }
    phan_BANK = lists->selectedBankRow();
    phan_PROG = lists->selectedProgramRow();
}

// Rebuilds PHAN_P and the program rows from the selected bank's bytes, one slot at a time through
// get_prgData. An invalid bank, or bank data that is not exactly BankBytes, leaves both unchanged.
// The slot selected before is selected again and re-read.
void PhantomClass::Select_Bank() {
    const auto lists = LISTS.lock();
    if (!lists) return;
    phan_BANK = lists->selectedBankRow();
    if (!validBank(phan_BANK) || DATA[size_t(phan_BANK)].size() != BankBytes) return;
    const qint64 slot = phan_PROG;
    lists->clearProgramRows();
    for (int s = 0; s < Slots; ++s) {
        auto program = std::make_shared<QRN_program>();
        program->SetData(get_prgData(phan_BANK, s));
        PHAN_P[size_t(s)] = program;
        lists->addProgramRow(FormatPhan(s), program->Name(), program->Category());
    }
    lists->selectProgramRow(int(slot));
    phan_PROG = lists->selectedProgramRow();
}

// Stores a copy of EVL_EDIT, with the given name made printable ASCII and the given category, in
// the selected slot. With ask false, no message or question is shown.
bool PhantomClass::EXE_AddCurrentProg(const QString& name, int category, bool ask) {
    if (!ACTIVE) return false;
    const auto lists = LISTS.lock();
    if (ask && (!lists || lists->bankRowCount() == 0)) {
        Seams::prompt().message(QStringLiteral("No banks avaiable!"));
        return false;
    }
    if (!validBank(phan_BANK) || phan_PROG < 0 || phan_PROG >= Slots) {
        if (ask) Seams::prompt().message(QStringLiteral("Select program destination."));
        return false;
    }
    const ProgramPtr& edit = Declaration_Module::EVL_EDIT;
    if (!edit || edit->Data.size() != SlotBytes) return false;
    const int slot = int(phan_PROG);
    // The slot counts as basic when its name equals a freshly initialised program's name, so a
    // renamed basic program still triggers the question.
    if (ask && PHAN_P[size_t(slot)]) {
        // A slot still holding the basic program is taken without a question.
        QRN_program basic;
        basic.INITIALIZE();
        const ProgramPtr& current = PHAN_P[size_t(slot)];
        if (current->Name() != basic.Name() &&
            !Seams::prompt().askYesNo(QStringLiteral("Replace ") + current->trimName() + QLatin1Char('?')))
            return false;
    }
    auto copy = std::make_shared<QRN_program>();
    copy->CopyFrom(*edit);
    copy->SetNameA(ProgramNames::printableAscii(name));
    copy->SetCat(category);
    // The bank bytes are written first. PHAN_P and the row change only if that write succeeds, so
    // a failure leaves the bank and the view as they were.
    if (!set_prgData(phan_BANK, slot, copy->Data)) return false;
    PHAN_P[size_t(slot)] = copy;
    if (lists) {
        lists->setProgramRow(slot, copy->Name(), copy->Category());
        lists->selectProgramRow(slot);
        phan_BANK = lists->selectedBankRow();
        phan_PROG = lists->selectedProgramRow();
    }
    return true;
}

void PhantomClass::EXE_renamePhantomRow(int row, const QString& text) {
    // The row must hold a program. The rename reaches the bank only through Update_Row.
    if (row < 0 || row >= Slots || !PHAN_P[size_t(row)]) return;
    // The working program takes the name in either view; only a shown
    // phantom bank is written.
    PHAN_P[size_t(row)]->SetNameA(ProgramNames::printableAscii(text));
    const auto lists = LISTS.lock();
    if (ACTIVE && lists && lists->selectedBankRow() >= 0) Update_Row(row);
}

void PhantomClass::EXE_renamePhantomBank(int row, const QString& text) {
    const auto lists = LISTS.lock();
    // Works only in the active view with a bank selected. Line ends are removed, as they are for a
    // loaded collection's names.
    if (!ACTIVE || !lists || lists->selectedBankRow() < 0 || !validBank(row)) return;
    BANK_NAME[size_t(row)] = withoutLineEnds(text);
}

void PhantomClass::EXE_ChangeCategory(int category) {
    // assert_BP ensures phan_PROG indexes a selected slot. The category must lie within
    // 0..MaxCategory.
    if (!ACTIVE || !assert_BP() || category < 0 || category > QRN_program::MaxCategory) return;
    const ProgramPtr& p = PHAN_P[size_t(phan_PROG)];
    if (!p) return;
    p->SetCat(category);
    const int slot = int(phan_PROG);
    Update_Row(slot);
    LISTS.lock()->selectProgramRow(slot);
    assert_BP();
}

void PhantomClass::EXE_ChangeName(const std::function<void(int slot)>& renameWindow) {
    if (!ACTIVE || !assert_BP() || !PHAN_P[size_t(phan_PROG)] || !renameWindow) return;
    // The bank, slot and program are captured before the window opens, because its closing can
    // change the selection and refill PHAN_P.
    const qint64 bank = phan_BANK;
    const int slot = int(phan_PROG);
    const ProgramPtr program = PHAN_P[size_t(slot)];
    renameWindow(slot);
    // OK wrote into the slot's program, Cancel wrote nothing. The window's
    // closing brings the lists' window back to the front, which refills the
    // working programs from the banks: the program goes into its bank first,
    // and back on show while that bank is.
    set_prgData(bank, slot, program->Data);
    if (assert_BP() && phan_BANK == bank) {
        PHAN_P[size_t(slot)] = program;
        Update_Row(slot);
    }
}

// Labels a slot range, each end being FormatPhan plus the trimmed name. Equal ends give one label.
// Neighbours are joined by " and ", any wider range by "... to ", and out-of-range slots are
// clamped to the first or last.
QString PhantomClass::String_PhantomRange(int first, int last) const {
    const auto end = [this](int s) {
        s = std::clamp(s, 0, Slots - 1);
        const ProgramPtr& p = PHAN_P[size_t(s)];
        return FormatPhan(s) + QStringLiteral("  ") + (p ? p->trimName() : QString());
    };
    first = std::clamp(first, 0, Slots - 1);
    last = std::clamp(last, 0, Slots - 1);
    if (first == last) return end(first);
    const QString joint = last == first + 1 ? QStringLiteral(" and ") : QStringLiteral("... to ");
    return end(first).trimmed() + joint + end(last).trimmed();
}

// Empty when no row is selected. The inactive view offers Copy only. Paste appears only with a
// clipboard: one entry is named, more show first...last. Items name the program for one selected
// row and the first-to-last range otherwise.
std::vector<Seams::MenuItem> PhantomClass::PROG_PopmenuItems(const std::vector<QString>& clipboard) {
    const std::vector<int> rows = get_Selected();
    if (rows.empty()) return {};
    // get_Selected returned rows only after assert_BP succeeded, so phan_PROG is a valid slot
    // here.
    const ProgramPtr& first = PHAN_P[size_t(phan_PROG)];
    const QString name = first ? first->Name() : QString();
    const auto over = [&](const QString& verb) {
        return rows.size() == 1 ? verb + QLatin1Char(' ') + name
                                : verb + QStringLiteral(": ") + String_PhantomRange(rows.front(), rows.back());
    };
    std::vector<Seams::MenuItem> items;
    const auto add = [&](const QString& text, int tag) {
        Seams::MenuItem item;
        item.text = text;
        item.tag = tag;
        items.push_back(item);
    };
    if (ACTIVE) add(QStringLiteral("Add Current Program "), PopAddCurrent);
    add(over(QStringLiteral("Copy")), PopCopy);
    if (!ACTIVE) return items;
    if (clipboard.size() == 1) add(QStringLiteral("Paste ") + clipboard.front(), PopPaste);
    if (clipboard.size() > 1)
        add(QStringLiteral("Paste ") + clipboard.front() + QStringLiteral("...") + clipboard.back(), PopPaste);
    Seams::MenuItem separator;
    separator.separator = true;
    items.push_back(separator);
    add(over(QStringLiteral("Initialize")), PopInitialize);
    return items;
}
