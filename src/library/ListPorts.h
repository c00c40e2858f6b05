#pragma once
// What the program lists ask of the librarian: making a program current and
// queueing writes through the write spooler window. Do-nothing defaults
// until the librarian installs itself.

#include "base/Port.h"
#include "library/NewLibrary_Module.h"

#include <QString>
#include <vector>

class ListSelectionPort {
public:
    virtual ~ListSelectionPort() = default;
    // Makes program (bank, prog) current; send also selects it on the instrument.
    virtual void SelectBankProgram(int, int, bool) {}
    // As SelectBankProgram, from the bank manager's bank list.
    virtual void SelectBankProgram_B(int, int, bool) {}
    // The spooler writes clipboard program k into slot first + k of the current bank.
    virtual void EXE_PasteToProgramBank(int, int, const QString&, const QString&) {}
    // The spooler writes the basic program into exactly the slots listed.
    virtual void EXE_Initialize_Programs_In_Bank(int, const QString&, const QString&, const std::vector<int>&) {}
    // Shows caption and question; on confirmation writes slot first + k with
    // the k-th of rows of category, k = 0 .. last - first.
    virtual void EXE_WriteProgramsFromLib(int, int, int, const QString&, const QString&, const std::vector<int>&) {}
};
inline Port<ListSelectionPort> listSelection;

namespace NewLibrary_Module {
// Row height of the program lists' view mode: 48 expanded, 20 names only,
// 32 names and category.
inline int rowHeightForMode(int mode) { return mode == 0 ? 48 : mode == 1 ? 20 : 32; }
}  // namespace NewLibrary_Module
