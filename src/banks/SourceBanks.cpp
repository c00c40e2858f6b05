/*
 * Builds and keeps the bank loader's 32 source banks in the file-level g_state. Both load paths
 * start from emptySet, fill slots through put, and hand the set to take. take installs it only
 * when loadedCount is above zero. bank re-initialises when it meets a null entry. job gives the
 * transfer its own BankClass copied from a source bank, so the send changes only the copy's
 * fields.
 */
#include "banks/SourceBanks.h"

#include "base/StateReset.h"
#include "model/Declaration_Module.h"

namespace SourceBanks {
namespace {

State g_state;

Set emptySet() {
    Set set;
    for (int b = 0; b < Banks; ++b) set[size_t(b)] = std::make_shared<BankClass>(b);
    return set;
}

// NumberOfProg rises on every put, so a slot written twice counts twice.
void put(BankClass& bank, int slot, QByteArray block) {
    auto program = std::make_shared<QRN_program>();
    program->SetData(std::move(block));
    bank.PRG[size_t(slot)] = std::move(program);
    bank.Bank_OK = true;
    ++bank.NumberOfProg;
}

StateReset::Entry resetSourceBanks{"SourceBanks", [] { init(); }};

}  // namespace

State& state() { return g_state; }

void init() { g_state.banks = emptySet(); }

Set fromDumps(const std::vector<KLR_FileL_Module::ProgramDump>& dumps) {
    Set set = emptySet();
    for (const KLR_FileL_Module::ProgramDump& d : dumps) {
        // The file layer checks the slot already; nothing may land outside
        // the 32 x 16 source programs whoever calls.
        if (d.bank < 0 || d.bank >= Banks || d.program < 0 || d.program >= BankClass::Programs) continue;
        // A block of any other size is dropped rather than padded or cut.
        if (d.block.size() != QRN_program::BlockSize) continue;
        put(*set[size_t(d.bank)], d.program, d.block);
    }
    return set;
}

Set fromBankData(const QByteArray& data) {
    Set set = emptySet();
    // Only whole banks count, capped at 32. For example, 200,000 bytes hold three whole
    // 65,536-byte banks (196,608 bytes); the remaining 3,392 bytes are ignored.
    const int whole = int(std::min<qsizetype>(data.size() / Declaration_Module::ProgBankLen, Banks));
    for (int b = 0; b < whole; ++b)
        for (int p = 0; p < BankClass::Programs; ++p)
            put(*set[size_t(b)], p,
                data.mid(qsizetype(b) * Declaration_Module::ProgBankLen + qsizetype(p) * QRN_program::BlockSize,
                         QRN_program::BlockSize));
    return set;
}

int loadedCount(const Set& set) {
    int n = 0;
    for (const auto& b : set) n += b && b->Bank_OK;
    return n;
}

bool take(Set set) {
    if (loadedCount(set) == 0) return false;
    g_state.banks = std::move(set);
    return true;
}

bool LoadSysexColection(const std::vector<KLR_FileL_Module::ProgramDump>& dumps) { return take(fromDumps(dumps)); }
bool LoadBankColection(const QByteArray& data) { return take(fromBankData(data)); }

BankClass* bank(int b) {
    if (b < 0 || b >= Banks) return nullptr;
    // A null entry makes init rebuild all 32 banks as empty ones before the pointer is returned.
    if (!g_state.banks[size_t(b)]) init();
    return g_state.banks[size_t(b)].get();
}

QList<int> loaded() {
    QList<int> r;
    for (int b = 0; b < Banks; ++b)
        if (bank(b)->Bank_OK) r << b;
    return r;
}

std::shared_ptr<BankClass> job(int source, int destination) {
    const BankClass* from = bank(source);
    if (!from) return nullptr;
    // destination and INCR are set on the copy only, leaving the loader's bank as shown.
    auto j = std::make_shared<BankClass>(*from);
    j->send_To_Bank = destination;
    j->INCR = 0;
    return j;
}

}  // namespace SourceBanks
