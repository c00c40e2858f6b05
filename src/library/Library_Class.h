#pragma once
// The program library: the user's own programs, kept on the computer in 31
// categories of 4096-byte records, with the application-wide program
// clipboard and the library's drag buffer.
//
// Each category is one contiguous block of whole records; a record carries
// its category number in byte 215. Operations that read or change a field of
// a record take the category first, the others the record index first.
//
// Road of the library file:
//   start-up  Library_Class() then PreLoad_Lib() ("duru5vur.ini", read in
//             pieces straight into the records), and only then is the
//             object published in NewLibrary_Module::PLIB.
//   dialogs   file_Save_Library_As / file_Load_Library_As, file_Load for the
//             library list's own load and import.
//   quit      PreSave_Lib: file_Collect written atomically, unless the file
//             that failed to load at start-up is still in its place.
//
// Nothing here throws: a category outside 0-30, an index outside its
// category or a record that is not 4096 bytes is refused (false, or the
// empty answer) and changes nothing.

#include "model/CategoryNames.h"
#include "model/QRN_program.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace NewLibrary_Module {
// The instrument's name as dialog titles and file names use it.
inline const QString SYNTH_NAME = QStringLiteral("ZERU 5");
}  // namespace NewLibrary_Module

class Library_Class {
public:
    static constexpr int CategoryCount = 31;
    static constexpr int MenuCategories = 26;  // the categories menus offer
    // The most programs the library keeps, and its clipboard and drag buffer
    // hold: the library file of this many programs is the largest its reader
    // takes, so the library never grows into a file it could not read back.
    static constexpr int Capacity = 10001;
    static constexpr int ArpOffset = 218;
    static constexpr int UniOffset = 35;
    static constexpr int BpmOffset = 173;

    Library_Class();

    // The 31 category blocks, each a run of whole records.
    std::array<QByteArray, CategoryCount> DATAS;
    int ItemSize = QRN_program::BlockSize;
    std::array<QString, CategoryCount> Cat_Label;
    int Current_Cat = 0;
    // The program clipboard: entries 0 .. COPY_COUNT-1, each a copy of its own.
    std::vector<ProgramPtr> COPY;
    int COPY_COUNT = 0;
    // The library's drag buffer: entries 0 .. DRAG_COUNT-1.
    std::vector<ProgramPtr> DRAG;
    int DRAG_COUNT = 0;
    // The category-name section of the last file loaded. The file itself is
    // not kept: its records are copied out of it as it is read.
    QByteArray CAT_DATA;

    static bool validCategory(int category) { return category >= 0 && category < CategoryCount; }

    // ---- store ----
    // Appends a copy of a 4096-byte record with the category in its byte 215.
    // Refused when the library is full; each refusal is counted in Refused.
    bool AddItem(const QByteArray& record, int category);
    int roomLeft() const { return Capacity - totalRecords(); }
    int Refused = 0;
    int RefusalsTold = 0;  // how many of them a notice has told
    // Tells the user, once, of the programs a road could not add because the
    // library was full while the notice lived.
    class FullNotice {
    public:
        explicit FullNotice(Library_Class* lib) : lib_(lib), before_(lib ? lib->Refused : 0) {}
        ~FullNotice();
        FullNotice(const FullNotice&) = delete;
        FullNotice& operator=(const FullNotice&) = delete;

    private:
        Library_Class* lib_;
        int before_;
    };
    // The message for a file of `programs` that does not fit; empty when it fits.
    QString tooManyFor(qsizetype programs) const;
    void DeleteItem(int index, int category);
    void DeleteItemS(const std::vector<int>& indexes, int category);
    QByteArray getItem(int index, int category) const;  // empty outside the category
    // The 20 name bytes, untrimmed. Bytes below 20 become blanks in the stored
    // record first, so painting a row cleans what is saved next.
    QString get_Name(int category, int index);
    // The name without touching the record (search, captions).
    QString peek_Name(int category, int index) const;
    bool set_Name(int category, int index, const QString& name);
    // Overwrites a record in place with the first 4096 bytes of block; its
    // byte 215 comes with the block.
    bool ReplaceItem(int category, int index, const QByteArray& block);
    int getCatSize(int category) const;
    void ClearCat(int category);
    void ClearAll();
    bool hasData() const;  // a record in any of categories 0-25
    void SEND_Item(int index, int category);
    int get_Cat(int category, int index) const;
    bool getPar_Arp(int category, int index) const;
    bool getPar_Uni(int category, int index) const;
    QString get_BPM(int category, int index) const;
    int totalRecords() const;

    // The first record whose trimmed name equals text, letter case aside:
    // {category, index}, or {-1, -1}.
    std::pair<int, int> find_Name(const QString& text) const;

    // ---- file ----
    QByteArray file_Collect() const;
    // The file as the pieces it is made of, in order; `categories` holds
    // cat_getCategories() for as long as the pieces are used.
    std::vector<QByteArrayView> file_Pieces(const QByteArray& categories) const;
    QByteArray cat_getCategories() const;
    QString cat_FormatHeader(int category) const;
    // Adds the file's records (each under its byte 215; above 30 under 0),
    // then reads labels 0-25 from the name section after the closing marker.
    // True when records were added.
    bool file_Load(const QByteArray& bytes);
    // What a library file holds, before anything is taken from it: -1 when
    // the bytes are no library container, else its number of whole records;
    // *spare tells of bytes after the last whole record.
    static qsizetype containerRecords(const QByteArray& bytes, bool* spare);
    QString get_CategoryName(int category) const;
    static QByteArray GET_DATA_FROM_BLOCK(const QByteArray& startMarker, const QByteArray& endMarker,
                                          const QByteArray& text);
    bool file_Save_Library_As(const QString& suggestedName);
    bool file_Load_Library_As();

    // The automatic save "duru5vur.ini" in the application folder.
    static QString AutoSave_File_Name() { return QStringLiteral("duru5vur.ini"); }
    struct LoadReport {
        enum class Status { Loaded, Missing, Damaged, Unreadable };
        Status status = Status::Missing;
        QString path;
        QString reason;   // why it is damaged or unreadable
        QString keptAs;   // where the file was moved; empty when it stayed
        int records = 0;  // records taken from it
        bool needsAttention() const { return status == Status::Damaged || status == Status::Unreadable; }
    };
    // Loads the automatic save. A file that exists but is unreadable, has
    // damaged markers, is cut short or is too short to be a library is moved
    // aside and the user is told; whole records in front of a damage are kept.
    // While such a file is still in its place, PreSave_Lib never writes it.
    LoadReport PreLoad_Lib();
    struct SaveReport {
        bool written = false;
        QString error;
    };
    SaveReport PreSave_Lib();

    // What the last file_Load met: records filed under 0 for a category byte
    // above 30, spare bytes after the last whole record, and more records
    // than the library had room for (then none was taken).
    int LastRecategorised = 0;
    bool LastSpareBytes = false;
    bool LastTooMany = false;

    // ---- clipboard ----
    // Each refuses with a message and adds nothing when the result would hold
    // more than 10,001 programs.
    bool copy_Add_Programs(const std::vector<const QRN_program*>& programs, bool emptyFirst);
    bool copy_Add_ProgramsFromLib(const std::vector<int>& indexes, int category, bool emptyFirst);
    bool copy_Add_OneProgram(const QRN_program& program, bool emptyFirst);
    // The programs themselves, not copies: a name or category changed in
    // place before the paste is pasted too. Every paste copies.
    bool copy_Add_Shared(const std::vector<ProgramPtr>& programs, bool emptyFirst);
    void copy_Add_EditProgram();
    void copy_PasteToEdit();
    QString Copy_RangeString(bool full) const;
    void copy_PasteToSnaps();
    void copy_PasteToBank(int bank, int firstSlot);
    int pop_Category();

    // ---- drag buffer ----
    bool drag_Add_Programs(const std::vector<const QRN_program*>& programs, bool emptyFirst);
    bool drag_Add_Program(const QRN_program& program, bool emptyFirst);
    void drag_ToLib(int category);
    void drag_ToTopOffsptring();
    void drag_ToPhantom();
    void drag_ToBankProgram(const QString& dragText, int bank, int program);

    // Where the library reader takes a file's bytes from: a piece of at most
    // length bytes at `at` (fewer only at the end), valid until the next ask.
    class Source {
    public:
        virtual ~Source() = default;
        virtual qint64 size() const = 0;
        virtual QByteArrayView piece(qint64 at, qsizetype length) const = 0;
        virtual bool failed() const { return false; }
    };

private:
    struct ReadOutcome {
        qint64 closeAt = -1;  // where the closing marker stands, -1 none
        bool added = false;   // records were taken
        bool failed = false;  // the source could not be read; nothing taken
    };
    // The one reader of a library file, from memory or from the disk.
    ReadOutcome readLibrary(const Source& source);
    bool validRecord(int category, int index) const;
    int fieldByte(int category, int index, int offset) const;
    bool addCopies(std::vector<ProgramPtr>& to, int& count, const std::vector<const QRN_program*>& programs,
                   bool emptyFirst, const QString& what);
    bool addEntries(std::vector<ProgramPtr>& to, int& count, std::vector<ProgramPtr> programs, bool emptyFirst,
                    const QString& what);
};

namespace NewLibrary_Module {
// The single program library, created by the start-up sequence.
inline std::shared_ptr<Library_Class> PLIB;
}  // namespace NewLibrary_Module
