#pragma once
// The bank loader's source banks: the programs of the file last loaded into
// the bank loader, sorted into 32 banks by the bank they came from (0-15 the
// user banks, 16-31 the factory banks), before the user sends them to the
// instrument.
//
// The loader owns these banks. They are not the transmit jobs of
// Transmit_Support::P5_Bank, which other windows replace when they start a
// transfer: a send from the loader hands the transmit window jobs made from
// these banks, so what goes out is always what the loader shows.
//
// A load builds a whole new set and takes it only when it holds at least one
// program; a file without programs leaves the banks of the last load as they
// were.

#include "banks/BankClass.h"
#include "files/KLR_FileL_Sysex.h"

#include <QByteArray>
#include <QList>
#include <array>
#include <memory>
#include <vector>

namespace SourceBanks {

inline constexpr int Banks = 32;
using Set = std::array<std::shared_ptr<BankClass>, Banks>;

struct State {
    // Never null: an empty bank has Bank_OK false and no program data.
    Set banks;
};
State& state();
// 32 empty banks, each knowing its own number.
void init();

// Each checked program dump lands in the bank and slot its bytes name; a
// later dump for the same slot replaces the earlier one and is counted again.
Set fromDumps(const std::vector<KLR_FileL_Module::ProgramDump>& dumps);
// Each whole 65,536 bytes are one bank, the first in bank 0; bytes after the
// last whole bank, and banks past the 32nd, are left out.
Set fromBankData(const QByteArray& data);
// How many banks of the set hold programs.
int loadedCount(const Set& set);

// Takes the set when it holds a program; false (and the banks unchanged)
// otherwise.
bool take(Set set);
bool LoadSysexColection(const std::vector<KLR_FileL_Module::ProgramDump>& dumps);
bool LoadBankColection(const QByteArray& data);

// Source bank b (0-31), never null; nullptr outside that range.
BankClass* bank(int b);
// The loaded banks in ascending order.
QList<int> loaded();
// A transmit job of its own carrying source bank `source`'s programs into
// `destination`; the source bank itself is not touched by the transfer.
std::shared_ptr<BankClass> job(int source, int destination);

}  // namespace SourceBanks
