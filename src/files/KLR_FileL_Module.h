#pragma once
// Container files and the bank mirror files.
//
// A container is a 13-byte start marker, a payload and a 13-byte end marker.
// Payloads of program data are read with GET_BLOCKS_FROM_FILE as whole
// 4096-byte blocks; other payloads with GET_DATA_FROM_FILE.
//
// Road of the bank mirror:
//   start-up  Load_Mirror_Files: reads "ZERU5_factory.dat", PreLoad_Factory,
//             then "ZERU5_user.dat", PreLoad_User; a half whose file is
//             missing or refused takes the shipped factory data.
//   quit      PreSave_User, then PreSave_Factory: Collect_Synth_*_Banks
//             written atomically. A file that was there at start-up but
//             could not be read or was refused is never written over while
//             it is still in its place: the caller moves it aside
//             (WholeFile::keepAside) and tells the user.

#include <QByteArray>
#include <QString>
#include <functional>

class QRN_program;

namespace KLR_FileL_Module {

// Marker pairs; "ZERU5" is followed by three blanks in the first two.
inline const QByteArray Data_Start = QByteArrayLiteral("ZERU5   Data>");
inline const QByteArray Data_End = QByteArrayLiteral("<ZERU5   Data");
inline const QByteArray Libr_Start = QByteArrayLiteral("ZERU5   Libr>");
inline const QByteArray Libr_End = QByteArrayLiteral("<ZERU5   Libr");
inline const QByteArray SeqTmpl_Start = QByteArrayLiteral("ZERU5SeqTmpl>");
inline const QByteArray SeqTmpl_End = QByteArrayLiteral("<ZERU5SeqTmpl");
inline const QByteArray FltTmpl_Start = QByteArrayLiteral("ZERU5FltTmpl>");
inline const QByteArray FltTmpl_End = QByteArrayLiteral("<ZERU5FltTmpl");
inline const QByteArray ArpTmpl_Start = QByteArrayLiteral("ZERU5ArpTmpl>");
inline const QByteArray ArpTmpl_End = QByteArrayLiteral("<ZERU5ArpTmpl");

inline constexpr int BlockSize = 4096;
inline constexpr int BanksPerHalf = 16;

// The path of the file being loaded (the bank loader's caption) and the
// title of the current file dialog.
inline QString FILEMANFileName;
inline QString FILEMANDialogTitle;

// The bytes between the first start marker and the first end marker that
// begins at byte 15 or later (counted from 1); empty when there is none.
QByteArray GET_DATA_FROM_FILE(const QByteArray& startMarker, const QByteArray& endMarker, const QByteArray& data);
// The payload of a container of program blocks: the end marker counts only
// where a whole number of 4096-byte blocks puts it, so program bytes (a name
// "<ZERU5   Data" received from the instrument) can never end the payload
// early. Of those places, the one that ends the data is taken first, as we
// write it; otherwise the first; failing both (spare bytes after the last
// block), the first end marker as GET_DATA_FROM_FILE finds it.
QByteArray GET_BLOCKS_FROM_FILE(const QByteArray& startMarker, const QByteArray& endMarker, const QByteArray& data);
// The 65,536 bytes of data from byte k x 65,536; shorter or empty past the end.
QByteArray GET_BANK_DATA(int k, const QByteArray& data);
// Start marker + payload + end marker.
QByteArray Wrap_Container(const QByteArray& startMarker, const QByteArray& payload, const QByteArray& endMarker);
// Whole 4096-byte blocks in a payload.
int Count_Blocks(const QByteArray& payload);

// The shipped factory data (a "ZERU5   Data>" container), cached.
QByteArray ZERU_5_DATA_FACTORY();

// Fills mirror bank b (0-31) with 16 new programs cut from 65,536 bytes of
// bank data and refreshes the bank's grids. Anything else is refused
// (false) and the bank keeps what it held.
bool Load_Synth_Bank_Data(int b, const QByteArray& bankData);

// Where a half of the mirror came from.
enum class MirrorSource { File256, File128, Factory };

// Fill banks 0-15 / 16-31 from the whole contents of a mirror file (empty
// when missing): 256 blocks fill the half, 128 fill its first eight banks
// and the other eight get 16 copies of the basic program each, any other
// count takes banks 0-15 of the factory data. Every slot ends with a
// 4096-byte program, whatever the files hold.
MirrorSource PreLoad_User(const QByteArray& contents);
MirrorSource PreLoad_Factory(const QByteArray& contents);

// The blocks of banks 0-15 / 16-31, bank-major, always 1,048,576 bytes: a
// slot without a 4096-byte block is written as the basic program, so one
// bad slot cannot shift every later program in the file.
QByteArray Format_USER();
QByteArray Format_FACTORY();
QByteArray Collect_Synth_User_Banks();
QByteArray Collect_Synth_Factory_Banks();

// How loading one mirror file went.
struct MirrorFileReport {
    enum class Status {
        Loaded,      // the file filled the half (256 or 128 programs)
        Missing,     // no file or an empty one: the half took the factory data
        Refused,     // the file is there but holds no mirror half: factory data
        Unreadable,  // the file is there but could not be read: factory data
    };
    QString path;
    Status status = Status::Missing;
    MirrorSource source = MirrorSource::Factory;
    QString reason;  // why it was refused or unreadable
    // The caller must move the file aside and tell the user before quit.
    bool needsAttention() const { return status == Status::Refused || status == Status::Unreadable; }
};

struct MirrorLoadReport {
    MirrorFileReport factory, user;
    // The shipped factory data held fewer than 16 banks: some fallback banks
    // were filled with basic programs instead.
    bool factoryDataIncomplete = false;
};

// The start-up load: "ZERU5_factory.dat", then "ZERU5_user.dat".
MirrorLoadReport Load_Mirror_Files();

// How a mirror save went.
struct SaveResult {
    enum class Status { Written, Held, Failed };
    Status status = Status::Failed;
    QString path;
    QString error;  // Failed: why; Held: which load problem holds the file
    bool written() const { return status == Status::Written; }
};

// Write "ZERU5_user.dat" / "ZERU5_factory.dat" atomically. Held: the file
// could not be read or was refused at start-up and is still in its place.
SaveResult PreSave_User();
SaveResult PreSave_Factory();

// Opens the bank loader (PstLoader.Load_BanksToBanks) with the payload of an
// all-data file of 16 or 32 banks, caption FILEMANFileName, no destination.
using BanksToBanks = std::function<void(const QByteArray& data, const QString& caption, int destination)>;
// Any other payload is refused with "No ZERU 5 Programs Data found in this
// file!" and false; the mirror is never changed here.
bool Load_Synth_All(const QByteArray& contents, const BanksToBanks& loadBanksToBanks);

// Appends each whole block of a snapshot file (or a library file) to the
// snapshot list through addSnapShot (QSnapShots.AddSnapShot, which copies).
// False when the file has no "ZERU5   Libr>" payload.
using AddSnapShot = std::function<void(const QRN_program& program)>;
bool Load_Snap_File(const QByteArray& contents, const AddSnapShot& addSnapShot);

}  // namespace KLR_FileL_Module
