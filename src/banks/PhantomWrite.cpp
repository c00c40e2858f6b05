// The phantom store as the phantom-banks window and the write dialog use it:
// bound lists, bank choice and storing the edit buffer into a slot.

#include "banks/PhantomClass.h"
#include "model/Declaration_Module.h"
#include "model/ProgramNames.h"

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

bool PhantomClass::EXE_AddCurrentProg(const QString& name, int category, bool /*ask*/) {
    if (!ACTIVE) return false;
    if (!validBank(phan_BANK) || phan_PROG < 0 || phan_PROG >= Slots) return false;
    auto& edit = Declaration_Module::EVL_EDIT;
    if (!edit) edit = std::make_shared<QRN_program>();
    edit->SetNameA(ProgramNames::printableAscii(name));
    edit->SetCat(category);
    if (!set_prgData(phan_BANK, int(phan_PROG), edit->Data)) return false;
    auto copy = std::make_shared<QRN_program>();
    copy->CopyFrom(*edit);
    PHAN_P[size_t(phan_PROG)] = copy;
    if (const auto lists = LISTS.lock()) {
        lists->setProgramRow(int(phan_PROG), copy->Name(), copy->Category());
        lists->selectProgramRow(int(phan_PROG));
    }
    return true;
}
