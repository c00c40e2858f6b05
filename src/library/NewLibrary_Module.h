#pragma once
// The librarian's module: making a stored program current (on the screen and
// on the instrument), the names of banks and slots, the view mode of the
// program lists, the bank commands of the bank manager and the builders of
// write series.
//
// Road of a selection (every program change of the editor ends here):
//   SelectBankProgram(bank, program, send)
//     -> Cur_SBn/Cur_SPr -> the browser grids (only the current bank's keeps
//        a selected row) -> EVL_EDIT takes a copy of the mirror slot
//        -> Display_Sound -> display mirror -> front panel repainted
//     -> only with send and echo suppression off, showing and sending go
//        through ProgramSelection::choose, the front panel's road (kept
//        while the output reaches nothing): CC 32 (bank), program change,
//        program request F0 01 35 05 bank program F7
//   Received bank select + program change arrive with send false, so what
//   the instrument already did is never echoed back.

#include "base/Port.h"
#include "library/Library_Class.h"
#include "library/drag_Class_Prg.h"

#include <QString>
#include <vector>

class QRN_program;

// The lists of the main window the selection and the refreshes reach: the
// bank browser's 32 grids, the category view's list and the front panel.
// The defaults do nothing (no window yet).
class LibrarianViewPort {
public:
    virtual ~LibrarianViewPort() = default;
    // Selected row of the browser grid of a bank, -1 for none.
    virtual int gridListIndex(int /*bank*/) { return -1; }
    // Selects a row (-1 none) without raising the grid's action; repaints it.
    virtual void setGridListIndex(int /*bank*/, int /*row*/) {}
    virtual void redrawFrontPanel() {}
    virtual bool bankBrowserVisible() { return false; }
    virtual void refreshBankGrid(int /*bank*/) {}
    virtual void changeGridView(int /*bank*/, int /*mode*/) {}
    virtual void changeCategoryListView(int /*mode*/) {}
};
inline Port<LibrarianViewPort> librarianViewPort;

// The bank manager's lists, a port of their own: the main window's browser
// answers the one above for its lifetime and would hide them otherwise.
class BankManagerViewPort {
public:
    virtual ~BankManagerViewPort() = default;
    // The bank list shows the current bank's programs as the mirror holds them.
    virtual void refreshBankManagerList() {}
    // The program and library lists take a row height, then the library side
    // is redrawn.
    virtual void setBankManagerRowsHeight(int /*height*/) {}
};
inline Port<BankManagerViewPort> bankManagerView;

// The transfer windows the bank commands open.
class BankTransferPort {
public:
    virtual ~BankTransferPort() = default;
    // The receive window for one bank, requesting its 16 programs at once.
    virtual void ShowREC(int /*bank*/) {}
    // A fresh transmit object for the bank, its window shown modally.
    virtual void Transmit_Bank(int /*bank*/) {}
};
inline Port<BankTransferPort> bankTransferPort;

// The bank manager's library list, which takes programs added to the
// library. Until the bank manager installs itself the record goes straight
// into the library and its category becomes the current one.
class LibraryListPort {
public:
    virtual ~LibraryListPort() = default;
    virtual void fun_Add_Program(const QByteArray& block, int category);
};
inline Port<LibraryListPort> libraryListPort;

// The librarian's part of the drops: every list showing a bank is refreshed,
// and programs dropped on the genetics top-offspring list go on through that
// list's own port. A window that receives more of the drops (the bank
// manager's library side, the phantom list) derives from this class, so
// installing it keeps these roads.
class LibrarianDragTargets : public DragTargetsPort {
public:
    void updateProgramBanks(int bank) override;
    bool addToTopOffspring(const QRN_program& program) override;
    // The phantom banks' shown bank, from the store.
    bool phantomActive() override;
    int phantomSelectedSlot() override;
    QString phantomName(int slot) override;
    QByteArray phantomBlock(int slot) override;
    void setPhantomBlock(int slot, const QByteArray& block) override;
};

namespace NewLibrary_Module {

inline int RowsHeight = 48;
inline bool Win_Lib_prg = false;

// ---- names ----
QString Bank_Name_Short(int bank);                    // "U-1" .. "F-G"
QString Bank_Name_Long(int bank);                     // "USER 1" .. "FACTORY G"
QString Format_BankProg(int bank, int program);       // "U-A Prog 10"
QString Bank_Prog_Name_Short(int bank, int program);  // "U-A 10"

// ---- lists ----
void UpdateProgramBanks(int bank);
// Mode 0 expanded (48), 1 names only (20), any other names and categories (32).
int rowsHeightOfMode(int mode);
void Change_List_View_Mode(int mode);

// ---- selection ----
void SelectBankProgram(int bank, int program, bool send);
// The bank manager's variant: the current bank's grid is touched only when
// it shows another row.
void SelectBankProgram_B(int bank, int program, bool send);

// ---- bank commands ----
void ProgLib_Load_Bank(int bank);
void ProgLib_Save_Bank(int bank);
void ProgLib_Receive_Bank(int bank);
void ProgLib_Transmit_Bank(int bank);
void ProgLib_Load_ALL_Data();
void ProgLib_Save_All_Data();
void ProgLib_Load_Factory_Presets();

// ---- write series: each asks through the spooler window ----
void EXE_Initialize_Programs_In_Bank(int bank, const QString& lineA, const QString& lineB,
                                     const std::vector<int>& slots);
void EXE_PasteToProgramBank(int first, int last, const QString& lineA, const QString& lineB);
void EXE_WriteProgramsFromLib(int first, int last, int category, const QString& lineA, const QString& lineB,
                              const std::vector<int>& records);
// The question's two lines for writing into slots first..last of a bank
// (one slot names the program about to be replaced).
QString writeQuestionLineA(int first, int last);
QString writeQuestionLineB(int bank, int first, int last);

// Makes this module the road of program selection for the transport, the
// front panel (received bank select and program change, the front panel's
// buttons) and the program lists (selection and write series), of the
// library's clipboard paste and of the drops' bank refreshes, while the
// registration lives.
[[nodiscard]] Registration install();

}  // namespace NewLibrary_Module

namespace WinSend_supportModule {
// The selected rows of a list (column < 0), or the leading numbers written
// in the selected rows' cells of a column.
std::vector<int> Get_ProgramRange(const std::vector<bool>& selected, const std::vector<QString>& cells, int column);
// "U-1 05  Name", "A and B" for adjacent programs, "A... to B" otherwise.
QString String_ProgramRange(int bank1, int program1, int bank2, int program2);
}  // namespace WinSend_supportModule
