// The phantom store's operations on the slots of the bank shown and on whole
// banks: copy, paste, initialise, remove, fill from the mirror, the top
// offspring and the factory data, the dump into the instrument and the bank
// files' dumps.

#include "banks/BankClass.h"
#include "banks/PhantomClass.h"
#include "base/Seams.h"
#include "files/KLR_FileL_Module.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"
#include "model/KLR_Zip.h"

#include <span>

namespace {
constexpr int kDumpBytes = PhantomClass::DumpBytes;  // F0 01 35 02 bank program, 4688 packed bytes, F7
constexpr int kInstrumentBanks = 32;                 // U-1 .. U-G, F-1 .. F-G

// The bytes of a program after INITIALIZE; they fill slots for Initialize and pad top-offspring
// banks where no usable program is given.
QByteArray basicBlock() {
    QRN_program basic;
    basic.INITIALIZE();
    return basic.Data;
}
}  // namespace

// Copies the lists' current bank and program selection into phan_BANK and phan_PROG, and returns
// true only when both are selected. With no bound lists, both fields keep their old values.
// Callers run it again after changing the selection so the two fields keep following the lists.
bool PhantomClass::assert_BP() {
    const auto lists = LISTS.lock();
    if (!lists) return false;
    phan_BANK = lists->selectedBankRow();
    phan_PROG = lists->selectedProgramRow();
    return phan_BANK >= 0 && phan_PROG >= 0;
}

// Returns the selected program rows, minus any row outside 0..Slots-1, so every returned row can
// index PHAN_P. It is empty when no bank or no program is selected.
std::vector<int> PhantomClass::get_Selected() {
    if (!assert_BP()) return {};
    std::vector<int> rows = LISTS.lock()->selectedProgramRows();
    std::erase_if(rows, [](int r) { return r < 0 || r >= Slots; });
    return rows;
}

// Shows slot r's program in its list row and writes its data into the selected bank's bytes
// through set_prgData. An empty slot, a missing selection or an out-of-range row changes nothing.
void PhantomClass::Update_Row(int r) {
    if (!assert_BP() || r < 0 || r >= Slots) return;
    const ProgramPtr& p = PHAN_P[size_t(r)];
    if (!p) return;
    LISTS.lock()->setProgramRow(r, p->Name(), p->Category());
    set_prgData(phan_BANK, r, p->Data);
}

// Returns the programs of the selected rows in row order, skipping empty slots.
std::vector<ProgramPtr> PhantomClass::EXE_CopyFromPhantom() {
    std::vector<ProgramPtr> programs;
    for (const int r : get_Selected())
        if (PHAN_P[size_t(r)]) programs.push_back(PHAN_P[size_t(r)]);
    return programs;
}

void PhantomClass::EXE_PasteToPhantom(const std::vector<QByteArray>& blocks) {
    if (!ACTIVE || blocks.empty() || !assert_BP()) return;
    std::vector<int> written;
    // Blocks go to consecutive slots from the selected row. A block that is not SlotBytes long
    // leaves its slot unchanged but still uses it up. Blocks past the last slot are dropped: three
    // blocks pasted at row Slots-2 fill only two slots.
    for (int k = 0, s = int(phan_PROG); k < int(blocks.size()) && s < Slots; ++k, ++s) {
        if (blocks[size_t(k)].size() != SlotBytes) continue;
        auto p = std::make_shared<QRN_program>();
        p->SetData(blocks[size_t(k)]);
        PHAN_P[size_t(s)] = p;
        Update_Row(s);
        written.push_back(s);
    }
    if (written.empty()) return;
    // Selects the slots just written, then re-reads the selection into phan_BANK and phan_PROG.
    LISTS.lock()->selectProgramRows(written);
    assert_BP();
}

// A one-block paste into slot s that leaves the selection as it is. A bad slot or a wrong block
// size does nothing.
void PhantomClass::setSlotBlock(int s, const QByteArray& block) {
    if (!ACTIVE || s < 0 || s >= Slots || block.size() != SlotBytes) return;
    auto p = std::make_shared<QRN_program>();
    p->SetData(block);
    PHAN_P[size_t(s)] = p;
    Update_Row(s);
}

void PhantomClass::EXE_InitializePhantom() {
    if (!ACTIVE) return;
    const std::vector<int> rows = get_Selected();
    if (rows.empty()) return;
    const QByteArray basic = basicBlock();
    for (const int r : rows) {
        auto p = std::make_shared<QRN_program>();
        p->SetData(basic);
        PHAN_P[size_t(r)] = p;
        Update_Row(r);
    }
    // The initialised slots end as one run from the first selected row.
    std::vector<int> run;
    // For example, selected rows 3, 7 and 9 leave rows 3, 4 and 5 selected. The run stops at the
    // last slot.
    for (int i = 0; i < int(rows.size()) && rows.front() + i < Slots; ++i) run.push_back(rows.front() + i);
    LISTS.lock()->selectProgramRows(run);
    assert_BP();
}

// Removes the selected bank by moving every later bank and name down one place and clearing the
// last used place, so DATA and BANK_NAME stay packed in 0..uCount. For example, with uCount 2 and
// row 0, banks 1 and 2 become 0 and 1, and uCount becomes 1. populate keeps row r selected if it
// still exists, otherwise it selects the first bank.
void PhantomClass::menu_EditClearBank() {
    const auto lists = LISTS.lock();
    if (!ACTIVE || !lists) return;
    const int r = lists->selectedBankRow();
    if (r < 0 || r > uCount) return;
    for (qint64 i = r; i < uCount; ++i) {
        DATA[size_t(i)] = std::move(DATA[size_t(i + 1)]);
        BANK_NAME[size_t(i)] = std::move(BANK_NAME[size_t(i + 1)]);
    }
    DATA[size_t(uCount)] = QByteArray();
    BANK_NAME[size_t(uCount)] = QString();
    --uCount;
    phan_BANK = r;
    populate(lists);
    Select_Bank();
}

void PhantomClass::menu_LoadFromProgramBank(int n) {
    // Joins the data of the programs present in instrument bank n, skipping empty entries, and
    // adds the result as a new phantom bank.
    if (!ACTIVE || n < 0 || n >= kInstrumentBanks) return;
    QByteArray data;
    for (const ProgramPtr& p : Declaration_Module::TX5_PROG[size_t(n)])
        if (p) data += p->Data;
    add_Bank(data, QStringLiteral("ZERU 5 Bank ") + Declaration_Module::FormatBank(n));
}

void PhantomClass::menu_LoadFromGeneticsTopOffSpring(const std::vector<QByteArray>& programs) {
    if (!ACTIVE) return;
    const QByteArray basic = basicBlock();
    // The program count is rounded up to whole banks, with at least one: 0 programs give 1 bank,
    // and Slots+1 programs give 2. Each slot takes the program at its index only if that program
    // is exactly SlotBytes long. Adding stops at the first bank that add_Bank refuses.
    const size_t banks = std::max<size_t>(1, (programs.size() + Slots - 1) / Slots);
    for (size_t b = 0; b < banks; ++b) {
        QByteArray data;
        data.reserve(BankBytes);
        for (size_t s = 0; s < size_t(Slots); ++s) {
            const size_t i = b * Slots + s;
            const bool taken = i < programs.size() && programs[i].size() == SlotBytes;
            data += taken ? programs[i] : basic;
        }
        if (!add_Bank(data, QStringLiteral("Top Offspring ") + QString::number(b + 1))) return;
    }
}

// n must be 0..31. In the active view a bank within 0..uCount must also be selected. The job is
// registered in P5_Bank[n] before Write_Bank_Phantom starts.
bool PhantomClass::menu_MIDIDumpBanktoBank(int n) {
    if (n < 0 || n >= kInstrumentBanks) return false;
    if (ACTIVE) {
        // The program list shows the selected bank only while one is
        // selected; without it the dump would send whatever was shown last.
        const auto lists = LISTS.lock();
        if (!lists || lists->selectedBankRow() < 0 || lists->selectedBankRow() > uCount) return false;
    }
    auto job = std::make_shared<BankClass>(n);
    Transmit_Support::P5_Bank[size_t(n)] = job;
    job->Write_Bank_Phantom(n, false);
    return true;
}

// Replaces only the working programs and the program rows with factory bank n; DATA is left as it
// is. An n outside 0..15, or an extracted bank that is not exactly BankBytes, changes nothing. The
// earlier slot selection is restored when there was one.
void PhantomClass::Change_FactoryList(int n) {
    if (n < 0 || n >= 16) return;
    const QByteArray payload =
        KLR_FileL_Module::GET_BLOCKS_FROM_FILE(QByteArrayLiteral("ZERU5   Data>"), QByteArrayLiteral("<ZERU5   Data"),
                                               KLR_FileL_Module::ZERU_5_DATA_FACTORY());
    const QByteArray bank = KLR_FileL_Module::GET_BANK_DATA(n, payload);
    if (bank.size() != BankBytes) return;
    const auto lists = LISTS.lock();
    if (lists) lists->clearProgramRows();
    for (int s = 0; s < Slots; ++s) {
        auto p = std::make_shared<QRN_program>();
        p->SetData(bank.mid(qsizetype(s) * SlotBytes, SlotBytes));
        PHAN_P[size_t(s)] = p;
        if (lists) lists->addProgramRow(FormatPhan(s), p->Name(), p->Category());
    }
    if (lists) lists->selectProgramRow(phan_PROG < 0 ? -1 : int(phan_PROG));
}

// Returns empty unless every slot holds a program of exactly SlotBytes. Otherwise the result is
// Slots*kDumpBytes bytes: one dump per slot for bank n, in slot order.
QByteArray PhantomClass::Format_PhProgram_Bank(int n) const {
    for (const ProgramPtr& p : std::span(PHAN_P).first(Slots))
        if (!p || p->Data.size() != SlotBytes) return {};
    // The same dumps the instrument receives when the bank is written.
    QByteArray out;
    out.reserve(Slots * kDumpBytes);
    for (int s = 0; s < Slots; ++s) out += ZZZZZ::Format_Z5_program(*PHAN_P[size_t(s)], n, s);
    return out;
}

// Raw bank bytes are returned as they are. A file of Slots dumps is unpacked dump by dump and
// joined. Any other length, a stretch not framed by F0 and F7, or an unpacked block that is not
// SlotBytes long returns empty and sets reason, if one is given. Callers treat an empty result as
// a refusal.
QByteArray PhantomClass::bankFromFile(const QByteArray& bytes, QString* reason) {
    const auto refuse = [&](const QString& why) {
        if (reason) *reason = why;
        return QByteArray();
    };
    if (bytes.size() == BankBytes) return bytes;
    if (bytes.size() != Slots * kDumpBytes)
        return refuse(QStringLiteral("It is %1 bytes long; a bank file holds %2 bytes of programs or %3 bytes of "
                                     "program dumps.")
                          .arg(bytes.size())
                          .arg(BankBytes)
                          .arg(Slots * kDumpBytes));
    QByteArray bank;
    bank.reserve(BankBytes);
    for (int s = 0; s < Slots; ++s) {
        const QByteArray dump = bytes.mid(qsizetype(s) * kDumpBytes, kDumpBytes);
        // Each stretch must be framed as a dump, so a file of the right
        // length that holds something else is not taken for programs.
        if (uchar(dump.front()) != 0xF0 || uchar(dump.back()) != 0xF7)
            return refuse(QStringLiteral("Program %1 of the file is not a program dump.").arg(s + 1));
        const QByteArray block = KLR_Zip::UnPackData(dump);
        if (block.size() != SlotBytes)
            return refuse(QStringLiteral("Program %1 of the file could not be unpacked.").arg(s + 1));
        bank += block;
    }
    return bank;
}
