#pragma once
// The phantom bank store: banks of 16 programs kept only on the computer,
// each a 65,536-byte block (slot n at byte n x 4096) and a name. Its one
// instance is FileH::PhC, created by the open sequence; the constructor
// loads "za5phantombanks.dat" or starts with one bank of basic programs, and
// the quit sequence writes the store back with PreSave_PHANTOM.
//
// Files (automatic file and bank collections): the banks back to back, the
// ten bytes "endofbanks", then one name per bank, each ended by CR LF. The
// reader takes the marker where the writer puts it (right after a whole
// number of banks); a file that ends inside a bank keeps its whole banks and
// is kept aside, since the next save would drop the cut one. Nothing is
// committed unless the file is accepted, so a refused file leaves the store
// as it was. A file that exists but could not be read, was refused or was
// cut is never written over while it stays in place (UserFile).

#include "base/Seams.h"
#include "model/QRN_program.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

// The pair of lists the store is bound to (LIST_BANK and LIST_PROG), as far
// as the store itself drives them. Their owner implements it and keeps the
// object alive while its window lives; the store holds it weakly, so a
// closed window simply means no list is bound.
class PhantomLists {
public:
    virtual ~PhantomLists() = default;
    virtual int bankRowCount() const = 0;
    // Adds a bank row: cell 0 the number text ("5."), cell 1 the name.
    virtual void addBankRow(const QString& number, const QString& name) = 0;
    // Selecting a bank row runs the host's selection handler (Select_Bank)
    // before it returns, so the program list already shows that bank.
    virtual void selectBankRow(int row) = 0;
    virtual void selectProgramRow(int row) = 0;
    virtual int selectedBankRow() const = 0;     // -1 for none
    virtual int selectedProgramRow() const = 0;  // -1 for none
    virtual void clearBankRows() {}
    virtual void clearProgramRows() {}
    // A slot row: cell 0 the slot number ("1"-"16"), 1 the name, 2 the category.
    virtual void addProgramRow(const QString& /*number*/, const QString& /*name*/, const QString& /*category*/) {}
    virtual void setProgramRow(int /*row*/, const QString& /*name*/, const QString& /*category*/) {}
    // The selected program rows in ascending order; lists of one selection
    // answer with their current row.
    virtual std::vector<int> selectedProgramRows() const {
        const int row = selectedProgramRow();
        return row < 0 ? std::vector<int>{} : std::vector<int>{row};
    }
    // Selects exactly these program rows, the first one current.
    virtual void selectProgramRows(const std::vector<int>& rows) {
        if (!rows.empty()) selectProgramRow(rows.front());
    }
};

class PhantomClass {
public:
    static constexpr int MaxBanks = 1001;  // indices 0 to 1000
    static constexpr int Slots = 16;
    static constexpr int SlotBytes = 4096;
    static constexpr int BankBytes = Slots * SlotBytes;
    // A bank file holds the bank raw or as 16 program dumps, the larger.
    static constexpr int DumpBytes = 4695;
    static constexpr qint64 LargestBankFile = qint64(Slots) * DumpBytes;
    // The largest phantom-bank file read: a full store, its marker and a
    // name of up to 1 KB per bank.
    static constexpr qint64 LargestFile = qint64(MaxBanks) * (BankBytes + 1024) + 10;

    // How the last PreLoad_PHANTOM went.
    struct LoadReport {
        enum class Status {
            Loaded,      // the file's banks are in the store
            Missing,     // no file or an empty one
            EmptyStore,  // the file of a store with no bank
            Refused,     // the file is there but is not a phantom-bank file
            Unreadable,  // the file is there but could not be read
            Partial,     // it ends inside a bank: the whole banks before it are in the store
        };
        Status status = Status::Missing;
        QString path;
        QString reason;  // why it was refused, unreadable or partial
        // The file must be moved aside and the user told (KeepAsideAfterLoad).
        bool needsAttention() const {
            return status == Status::Refused || status == Status::Unreadable || status == Status::Partial;
        }
    };

    PhantomClass();

    qint64 uCount = -1;  // index of the last bank; -1 when the store is empty
    std::vector<QByteArray> DATA = std::vector<QByteArray>(MaxBanks);
    std::vector<QString> BANK_NAME = std::vector<QString>(MaxBanks);
    QByteArray NEW_LINE;
    std::weak_ptr<PhantomLists> LISTS;
    // Working copies of the 16 programs on show (0-15 used).
    std::array<ProgramPtr, 128> PHAN_P{};
    qint64 phan_BANK = -1;
    qint64 phan_PROG = -1;
    bool ACTIVE = false;
    bool WRITE_TYPE = false;  // kept for the Write Program window
    LoadReport LastLoad;

    bool _EditAddCurrentProgram_Action() { return false; }

    // Binds the store to lists and fills the bank list: the bank chosen
    // before while it still exists, else the first; its slots follow.
    void populate(const std::shared_ptr<PhantomLists>& lists);
    // The bound bank list's selection becomes phan_BANK; its 16 slots fill
    // PHAN_P and the program list, with phan_PROG selected again.
    void Select_Bank();
    // Stores a copy of the edit buffer, under name and category, into slot
    // phan_PROG of bank phan_BANK; the edit buffer itself keeps its name and
    // category, so the editor never shows a name the instrument does not
    // hold. False, changing nothing, while ACTIVE is false or without a bank
    // and a slot. With ask the user is told what is missing, and a slot that
    // holds more than the basic program is replaced only after a Yes. The
    // bank stays chosen afterwards and the written slot selected alone.
    bool EXE_AddCurrentProg(const QString& name, int category, bool ask);

    // --- Names and categories typed in the lists.
    // The text typed over slot row's name becomes the slot's name (first 20
    // characters, padded); the bank gets it too while ACTIVE with a bank row
    // selected. Called on every change of the text.
    void EXE_renamePhantomRow(int row, const QString& text);
    // The text typed over bank row's name becomes its name as typed, line
    // ends aside; only while ACTIVE with a bank row selected.
    void EXE_renamePhantomBank(int row, const QString& text);
    // Gives the selected slot the category chosen (0-25; anything else,
    // such as a dismissed menu, changes nothing); the slot ends selected alone.
    void EXE_ChangeCategory(int category);
    // Renames the selected slot through the rename window: renameWindow
    // opens it for the slot and returns when it has closed, its OK having
    // written the name into the slot's program. Only while ACTIVE with a
    // bank and a slot selected.
    void EXE_ChangeName(const std::function<void(int slot)>& renameWindow);

    // --- The program list's pop-up menu.
    enum PopCode { PopCopy = 1, PopPaste = 2, PopInitialize = 4, PopAddCurrent = 5 };
    // The menu over the selected slots, its captions naming what each entry
    // acts on; clipboard holds the trimmed names of the clipboard's programs.
    // Empty (no menu) without a bank row and a program row.
    std::vector<Seams::MenuItem> PROG_PopmenuItems(const std::vector<QString>& clipboard);
    // "3  Warm Pad and 4  Bells", "3  Warm Pad... to 7  Lead": slots first to last.
    QString String_PhantomRange(int first, int last) const;

    // --- The phantom-bank file (PhantomFiles.cpp): one writer and one
    // reader serve the automatic file at start-up and quit and the
    // collections the window saves and loads.
    // Writes the store in the file's layout to path, atomically, each bank
    // handed over where it is kept; false with the reason when not written.
    bool writeFile(const QString& path, QString* error = nullptr) const;
    // The quit's save of the automatic file through writeFile. False (with
    // the reason) when nothing was written: a write failure, or a file held
    // because it could not be read or was refused and is still in place.
    bool PreSave_PHANTOM(const QString& path, QString* error = nullptr);
    // Replaces the store's banks and names by the file's; true when taken.
    // Anything else leaves the store untouched and says why in LastLoad.
    bool PreLoad_PHANTOM(const QString& path);
    // After a load that needs attention: moves the file aside and tells the
    // user; a file that cannot be moved stays held in its place.
    void KeepAsideAfterLoad() const;
    static QString Path_PhantomData();

    // Appends one bank of exactly 65,536 bytes; false when refused (wrong
    // size silently, a full store with a message). CR and LF in the name
    // become blanks; a name under 3 bytes becomes the bank's number.
    bool add_Bank(const QByteArray& data, const QString& name);
    // Slot s of bank b (a copy), or empty outside the store.
    QByteArray get_prgData(qint64 b, int s) const;
    // Copies the first 4096 bytes of block into slot s of bank b, in place;
    // false outside the store or for a shorter block.
    bool set_prgData(qint64 b, int s, const QByteArray& block);
    QByteArray export_Str(qint64 b) const;
    const QByteArray& export_Mem(qint64 b) const;
    QByteArray collectPhantomBank() const;
    // Appends 16 basic programs named "INITIAL PROGRAMS".
    bool EXE_AddInitializedBank();
    static QString FormatPhan(int s) { return QString::number(s + 1); }

    // --- Slots of the bank shown (PhantomSlots.cpp). A slot is changed on
    // its working program PHAN_P(n) and reaches the bank through Update_Row.
    // Reads the bound lists' rows into phan_BANK and phan_PROG; true when
    // both are chosen.
    bool assert_BP();
    // The selected program rows, ascending; empty without a bank and a slot.
    std::vector<int> get_Selected();
    // Shows slot r's name and category again and writes it into the bank
    // selected in the bank list.
    void Update_Row(int r);
    // The programs of the selected slots themselves, in slot order, for the
    // clipboard; also in the factory view. A slot renamed or recategorised
    // in place before the paste is pasted so; every operation that rewrites
    // a slot gives it a new program and leaves the clipboard as it was.
    std::vector<ProgramPtr> EXE_CopyFromPhantom();
    // Writes the blocks into consecutive slots from the first selected one;
    // those past slot 16 are dropped. Exactly the written slots end selected.
    void EXE_PasteToPhantom(const std::vector<QByteArray>& blocks);
    // A dropped program becomes slot s of the bank shown. Only in the
    // phantom view: the factory banks shown are never changed.
    void setSlotBlock(int s, const QByteArray& block);
    // Turns every selected slot into the basic program.
    void EXE_InitializePhantom();
    // Removes the selected bank; the one after it takes its row.
    void menu_EditClearBank();
    // A copy of bank n (0-31) of the bank mirror becomes a new bank.
    void menu_LoadFromProgramBank(int n);
    // The top offspring, cut into banks of 16 filled up with basic programs.
    void menu_LoadFromGeneticsTopOffSpring(const std::vector<QByteArray>& programs);
    // The 16 programs shown, bound for bank n of the instrument through the
    // transmit window. In the phantom view a bank must be selected, so a
    // stale list is never sent.
    bool menu_MIDIDumpBanktoBank(int n);
    // The factory bank n (0-15) fills PHAN_P and the program list.
    void Change_FactoryList(int n);
    // 16 program dumps of the programs shown, addressed to bank n.
    QByteArray Format_PhProgram_Bank(int n) const;
    // A bank file's bytes as a bank: 65,536 raw bytes or 16 program dumps
    // of 4,695 bytes; empty, with the reason, for anything else.
    static QByteArray bankFromFile(const QByteArray& bytes, QString* reason);

    // --- Collections and bank files the window chooses (PhantomFiles.cpp).
    // Replaces every bank by the collection file's, read as the automatic
    // file is; a file that is not a whole collection changes nothing and the
    // user is told why.
    bool Load_Collection(const QString& path);
    // A bank file (bankFromFile) appended as a bank named after the file; a
    // file that cannot be read or is not a bank is told and changes nothing.
    bool importBankFile(const QString& path);
    // Empties the store down to one bank of basic programs and shows it.
    void startNewCollection();

    int bankCount() const { return int(uCount + 1); }

private:
    bool validBank(qint64 b) const;
    // Banks 0.. become the given ones, named by names (empty or missing:
    // "BANK n"); the banks after them are emptied.
    void takeBanks(std::vector<QByteArray>&& banks, const std::vector<QString>& names);
    static QString withoutLineEnds(QString name);
};

namespace FileH {
// The one phantom bank store, created by the open sequence.
inline std::shared_ptr<PhantomClass> PhC;
// The whole file, or empty when it is missing, empty or unreadable.
QByteArray Load_Binary_File(const QString& path);
}  // namespace FileH
