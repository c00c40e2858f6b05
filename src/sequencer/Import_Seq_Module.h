#pragma once
// The import of sequences from a 100-program bank file of another
// instrument with a step sequencer: 100 program-dump messages of 1178 bytes back to back (117,800
// bytes), each packing a 1024-byte program 7 bits to a byte. Every program
// becomes a template: its name, its sequence length and tracks 1-5 of its
// step sequence written into an otherwise empty block.
//
// The file's size is checked before a byte of it is read, so a large file is
// never loaded only to be refused.

#include "model/QRN_program.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>

class SC_Program_Bank {
public:
    static constexpr int kPrograms = 100;
    static constexpr int kRecord = 1178;
    static constexpr int kFileSize = kPrograms * kRecord;  // 117,800
    static constexpr int kDecoded = 1024;

    int Bank_Type = 0;  // byte 2 of the last file of 1000 bytes or more
    std::array<ProgramPtr, 128> Z5B{};
    int NumOfSeq = -1;  // the last converted entry; -1 for none

    // Tests the file and, when it is a bank of the sister instrument, fills
    // Z5B 0-99 and sets NumOfSeq to 99.
    void setBank(const QByteArray& file);

    // The 1024 decoded bytes of a 1178-byte program dump or a 1176-byte
    // edit-buffer dump; empty for any other length. Bits 7 of the data
    // bytes are dropped, as packing never sets them.
    static QByteArray UnPackData_Z6(const QByteArray& message);
    // Overwrites the program with the conversion of a decoded program.
    static void Import_Z6(QRN_program& program, const QByteArray& data);
    // The last step inside the sequence, -1 .. 63: the leading run of bytes
    // with bit 7 set among the 64 at `first`, less one.
    static int get_Seq_Length(int first, const QByteArray& data);
};

namespace Import_Seq_Module {

// The bank of the last import; replaced by every import, whatever its file.
inline std::unique_ptr<SC_Program_Bank> SCBank;

inline const QString DialogTitle = QStringLiteral("Import Sequences from a Program Bank");

// Asks for a file and imports it into a new SCBank. A file of another size
// is refused before it is read; a cancelled dialog leaves an empty bank.
void Load_Syx_Bank();
// The bank a file makes, as Load_Syx_Bank makes it.
std::unique_ptr<SC_Program_Bank> bankOfFile(const QString& path);

}  // namespace Import_Seq_Module
