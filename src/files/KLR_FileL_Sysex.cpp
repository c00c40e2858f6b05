/*
 * Splits a SysEx file into messages held in SysexCol, recognises program and edit dumps by their
 * header, length and ranges, and turns them into 4096-byte program blocks; it also turns mirror
 * banks back into dumps. SortSysexFile must run before ProgramDumps, which reads only what the
 * last sort left in SysexCol, and the reset entry at the end empties that list. A single-program
 * file is taken either as a raw block or as its first message.
 */
#include "files/KLR_FileL_Sysex.h"
#include "base/StateReset.h"

#include "base/ResourceFiles.h"
#include "base/Seams.h"
#include "files/FilePorts.h"
#include "files/KLR_FileL_Module.h"
#include "files/MarkerSearch.h"
#include "midi/MidiBytes.h"
#include "midi/ProgramTransfer.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"
#include "model/KLR_Zip.h"
#include "model/QRN_program.h"

namespace KLR_FileL_Module {
namespace {
// The three header bytes every accepted dump starts with; its command byte follows at index 3.
const QByteArray kHead = QByteArrayLiteral("\xF0\x01\x35");
const QString kNoPrograms = QStringLiteral("No ZERU 5 Programs Data found in this file!");

bool hasHead(const QByteArray& m, char command) {
    // A message needs more than the four header and command bytes, and its last byte must be the
    // SysEx end.
    return m.size() > 4 && m.startsWith(kHead) && m.at(3) == command && uchar(m.back()) == Midi::kSysexEnd &&
           // An F0 inside would have started a new message at the MIDI
           // intake: such a dump is refused from a file as it is there.
           m.indexOf(char(Midi::kSysexStart), 1) < 0;
}
}  // namespace

int SortSysexFile(const QByteArray& data) {
    // SysexCol is cleared first, so it only ever holds the messages of the last file sorted. Each
    // message runs from an F0 to the next F7; bytes between messages are skipped, and an F0 with
    // no F7 after it ends the scan. Example: F0 a F7 x F0 b F7 gives 2.
    SysexCol.clear();
    qsizetype from = 0;
    for (;;) {
        const qsizetype f0 = data.indexOf(char(Midi::kSysexStart), from);
        if (f0 < 0) break;
        const qsizetype f7 = data.indexOf(char(Midi::kSysexEnd), f0 + 1);
        if (f7 < 0) break;
        SysexCol.push_back(data.mid(f0, f7 - f0 + 1));
        from = f7 + 1;
    }
    return int(SysexCol.size());
}

bool isProgramDump(const QByteArray& m) {
    // Bytes 4 and 5 must lie within 0-31 and 0-15; ProgramDumps passes them on together with the
    // unpacked block.
    return m.size() == KLR_Zip::ProgramDumpSize && hasHead(m, 0x02) && uchar(m.at(4)) <= 31 && uchar(m.at(5)) <= 15;
}

bool isEditDump(const QByteArray& m) { return m.size() == KLR_Zip::EditDumpSize && hasHead(m, 0x03); }

// Reads only SysexCol, so the result reflects the last SortSysexFile call; other messages in the
// list are skipped.
std::vector<ProgramDump> ProgramDumps() {
    std::vector<ProgramDump> dumps;
    for (const QByteArray& m : SysexCol)
        if (isProgramDump(m)) dumps.push_back({uchar(m.at(4)), uchar(m.at(5)), KLR_Zip::UnPackData(m)});
    return dumps;
}

QByteArray BanksAsSysex(const QList<int>& banks) {
    QByteArray out;
    // Reserved for 16 full dumps per listed bank. Out-of-range banks are skipped below, and a bank
    // listed twice is written twice.
    out.reserve(qsizetype(banks.size()) * 16 * KLR_Zip::ProgramDumpSize);
    const QByteArray basic = ResourceFiles::BasicProgram();
    QRN_program filler;
    filler.SetData(basic.size() == QRN_program::BlockSize ? basic : QByteArray(QRN_program::BlockSize, '\0'));
    for (int b : banks) {
        if (b < 0 || b > 31) continue;
        for (int p = 0; p < 16; ++p) {
            // A slot without a whole block is written as the basic program, so
            // the file always holds whole dumps, 16 to a bank.
            const ProgramPtr prg = Declaration_Module::mirrorSlot(b, p);
            const QRN_program& source = (prg && prg->Data.size() == QRN_program::BlockSize) ? *prg : filler;
            out += ZZZZZ::Format_Z5_program(source, b, p);
        }
    }
    return out;
}

QByteArray SaveAllBanksasSysexFile() {
    QList<int> all;
    for (int b = 0; b < 32; ++b) all << b;
    return BanksAsSysex(all);
}

bool LoadSysexFileToBanks(const QByteArray& data) {
    SortSysexFile(data);
    // At least one program dump is needed; other messages in the file do not count.
    if (ProgramDumps().empty()) {
        Seams::prompt().message(kNoPrograms);
        return false;
    }
    // SysexCol stays filled after return, and the loader is passed FILEMANFileName and -1.
    bankLoaderPort().Load_SysexToBanks(FILEMANFileName, -1);
    return true;
}

QByteArray FirstMessage(const QByteArray& data) {
    // MarkerSearch returns only the bytes between the two markers, so F0 and F7 are put back
    // around the body to rebuild a whole message.
    const QByteArray body =
        MarkerSearch::between(QByteArray(1, char(Midi::kSysexStart)), QByteArray(1, char(Midi::kSysexEnd)), data,
                              MarkerSearch::ContainerEndFrom);
    if (body.isEmpty()) return {};
    return char(Midi::kSysexStart) + body + char(Midi::kSysexEnd);
}

QByteArray Program_From_File(const QByteArray& data) {
    // A file of exactly one block is taken as a raw program without looking inside.
    if (data.size() == QRN_program::BlockSize) return data;
    const QByteArray m = FirstMessage(data);
    if (isEditDump(m) || isProgramDump(m)) return KLR_Zip::UnPackData(m);
    return {};
}

bool Load_Program_Single_File(const QByteArray& data, bool toBank, int bank, int program) {
    const QByteArray block = Program_From_File(data);
    if (block.size() != QRN_program::BlockSize) {
        Seams::prompt().message(kNoPrograms);
        return false;
    }
    // The content is checked first, so a file without a program gets the message even when the
    // bank or program is out of range; with toBank false, both are ignored.
    if (toBank && (bank < 0 || bank > 31 || program < 0 || program > 15)) return false;
    QRN_program p;
    p.SetData(block);
    if (toBank) return ProgramTransfer::writeSingle(p, bank, program);
    // Without a destination, the program is sent as the edit program instead.
    ZZZZZ::Send_Edit_Program(p, true);
    return true;
}

bool LoadSysexFileToLibrary(const QByteArray& data) { return libraryImportPort().Load_To_PrgLibrary(data); }

}  // namespace KLR_FileL_Module

namespace {
// Registers a reset entry under this name that empties SysexCol, the list SortSysexFile fills.
StateReset::Entry resetSysexFiles{"KLR_FileL_Sysex", [] { KLR_FileL_Module::SysexCol.clear(); }};
}  // namespace
