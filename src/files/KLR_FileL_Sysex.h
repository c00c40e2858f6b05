#pragma once
// SysEx files: messages back to back as they travel on MIDI (".syx",
// ".zeru5_bank", ".zeru5_prog"), the all-banks SysEx file, and the forms a
// single program file may take.
//
// Nothing from a file is trusted: a program dump is taken only when it is
// 4695 bytes, starts F0 01 35 02 and names bank 0-31 and program 0-15; an
// edit-buffer dump only when it is 4693 bytes and starts F0 01 35 03.

#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

namespace KLR_FileL_Module {

// The messages of the data split last, each from an F0 to the first F7 after it.
inline std::vector<QByteArray> SysexCol;

// Replaces SysexCol with the messages of data; their number.
int SortSysexFile(const QByteArray& data);

// One checked program dump: where it belongs and its 4096-byte block.
struct ProgramDump {
    int bank = 0;
    int program = 0;
    QByteArray block;
};
bool isProgramDump(const QByteArray& message);
bool isEditDump(const QByteArray& message);
// The program dumps of SysexCol that pass the checks, in file order.
std::vector<ProgramDump> ProgramDumps();

// The 16 program dumps of each mirror bank named (0-31, others left out), in
// the order given: 75,120 bytes a bank.
QByteArray BanksAsSysex(const QList<int>& banks);
// 512 program dumps, mirror bank 0-31 and program 0-15: 2,403,840 bytes.
QByteArray SaveAllBanksasSysexFile();

// Opens the bank loader on the file's program dumps; with none, says "No ZERU
// 5 Programs Data found in this file!" and returns false.
bool LoadSysexFileToBanks(const QByteArray& data);

// The first message: from the first F0 to the first F7 at byte 15 or later
// (counted from 1), both included; empty when there is none.
QByteArray FirstMessage(const QByteArray& data);

// The program block of a single-program file: a raw 4096-byte block, or the
// first message when it is an edit-buffer or program dump. Empty for anything
// else, the 4096-byte framed form included (its F0 and F7 would be taken for
// program data).
QByteArray Program_From_File(const QByteArray& data);

// Loads one program from a file into the edit buffer (toBank false) or into
// mirror slot (bank, program) (toBank true), and sends it to the instrument;
// the mirror slot takes it once it has gone (ProgramTransfer::writeSingle).
// A file of no accepted form, a slot outside 0-31 / 0-15, or (into a slot)
// an output that reaches nothing, is refused (with a message, save for the
// slot) and changes nothing.
bool Load_Program_Single_File(const QByteArray& data, bool toBank, int bank, int program);

// Hands the file to the library's SysEx import; false when nothing was filed.
bool LoadSysexFileToLibrary(const QByteArray& data);

}  // namespace KLR_FileL_Module
