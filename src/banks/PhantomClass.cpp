/*
 * Holds the phantom banks in memory. The constructor gives each of the 16 working programs its own
 * object, then loads the automatic file or falls back to one initialized bank. add_Bank appends a
 * bank and, when lists are bound, shows and selects it. Slot reads and writes pass through
 * validBank, so an index outside 0..uCount or a bank not exactly 65,536 bytes is refused.
 */
#include "banks/PhantomClass.h"
#include "base/StateReset.h"

#include "base/Seams.h"

PhantomClass::PhantomClass() : NEW_LINE("\r\n") {
    for (int n = 0; n < Slots; ++n) PHAN_P[size_t(n)] = std::make_shared<QRN_program>();
    // A refused load leaves the store as it was, so the basic bank is appended to it.
    if (!PreLoad_PHANTOM(Path_PhantomData())) EXE_AddInitializedBank();
}

QString PhantomClass::withoutLineEnds(QString name) {
    name.replace(QLatin1Char('\r'), QLatin1Char(' '));
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return name;
}

bool PhantomClass::validBank(qint64 b) const {
    return b >= 0 && b <= uCount && b < MaxBanks && DATA[size_t(b)].size() == BankBytes;
}

bool PhantomClass::add_Bank(const QByteArray& data, const QString& name) {
    if (data.size() != BankBytes) return false;
    // At uCount 1000 this gives 1001 and refuses, so index 1000 is the last bank taken.
    if (uCount + 1 >= MaxBanks) {
        Seams::prompt().message(QStringLiteral("No room for more phantom banks: %1 is the most.").arg(MaxBanks));
        return false;
    }
    ++uCount;
    DATA[size_t(uCount)] = data;
    QString clean = withoutLineEnds(name);
    // A short name gets the number shown to the user: the bank at index 4 is named "5".
    BANK_NAME[size_t(uCount)] = clean.toUtf8().size() < 3 ? QString::number(uCount + 1) : clean;

    if (auto lists = LISTS.lock()) {
        lists->addBankRow(QString::number(lists->bankRowCount() + 1) + QLatin1Char('.'), BANK_NAME[size_t(uCount)]);
        lists->selectBankRow(lists->bankRowCount() - 1);
        lists->selectProgramRow(0);
        // selectBankRow has already run Select_Bank, so these read back the selection it left.
        phan_BANK = lists->selectedBankRow();
        phan_PROG = lists->selectedProgramRow();
    }
    return true;
}

QByteArray PhantomClass::get_prgData(qint64 b, int s) const {
    if (!validBank(b) || s < 0 || s >= Slots) return {};
    // Slot s starts at byte s × 4096, so slot 3 starts at 12,288.
    return DATA[size_t(b)].mid(qsizetype(s) * SlotBytes, SlotBytes);
}

bool PhantomClass::set_prgData(qint64 b, int s, const QByteArray& block) {
    if (!validBank(b) || s < 0 || s >= Slots || block.size() < SlotBytes) return false;
    // A longer block has only its first 4096 bytes copied.
    DATA[size_t(b)].replace(qsizetype(s) * SlotBytes, SlotBytes, block.constData(), SlotBytes);
    return true;
}

QByteArray PhantomClass::export_Str(qint64 b) const {
    if (!validBank(b)) return {};
    QByteArray copy = DATA[size_t(b)];
    // detach gives the caller bytes of its own, apart from DATA.
    copy.detach();
    return copy;
}

const QByteArray& PhantomClass::export_Mem(qint64 b) const {
    static const QByteArray none;
    // A static empty array keeps the returned reference valid for a bank outside the store.
    return validBank(b) ? DATA[size_t(b)] : none;
}

QByteArray PhantomClass::collectPhantomBank() const {
    QByteArray out;
    for (int n = 0; n < Slots; ++n)
        if (PHAN_P[size_t(n)]) out += PHAN_P[size_t(n)]->Data;
    return out;
}

bool PhantomClass::EXE_AddInitializedBank() {
    QRN_program basic;
    basic.INITIALIZE();
    // add_Bank takes these 16 copies only when together they make exactly BankBytes.
    return add_Bank(basic.Data.repeated(Slots), QStringLiteral("INITIAL PROGRAMS"));
}

namespace {
StateReset::Entry resetPhantom{"FileH", StateReset::restoreInitial(FileH::PhC)};
}  // namespace
