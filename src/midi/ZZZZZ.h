#pragma once
// Building and sending program dumps, whole-file read and write, and the
// three-button message box.
//
// Road of a program sent to the instrument (the only one: the program model's
// sends come here through programSendPort). A program without a full 4096-byte
// block sends nothing and changes nothing, on either road.
//   Send_Edit_Program: Format_Z5_program_Edit -> MIDIOutXBuffer
//     -> (load) new undo history for another program, EVL_EDIT copy + show
//     quietly -> FrontPanelSends (in order with the panel's changes, kept
//     while the output reaches nothing) -> MIDI_Module::Send_sysex
//   Send_Write_Program: slot check -> Format_Z5_program -> MIDIOutXBuffer
//     -> sendMark, Send_sysex -> whenLeft: once the dump has left, PUSHpr
//     (mirror copy) -> (refresh) refreshBankGrids

#include "base/Port.h"
#include "base/WholeFile.h"
#include "midi/MidiPort.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QRN_program;

namespace ZZZZZ {

// F0 01 35 02 bank prog <packed> F7: 4695 bytes for a 4096-byte block. The
// numbers are written unchanged; a program without a full block gives the
// 7-byte message without its packed part.
QByteArray Format_Z5_program(const QRN_program& program, int bank, int prog);
// F0 01 35 03 <packed> F7: 4693 bytes (5 without a full block).
QByteArray Format_Z5_program_Edit(const QRN_program& program);

// What loading a program into the edit buffer does to its undo history.
enum class UndoStep {
    NewHistory,  // another program replaces it whole: the history starts anew
    Recorded,    // the caller recorded the change as a step of its own, which stays
};
// Sends program to the instrument's edit buffer; with load the editor's edit
// buffer takes a copy first and is shown without echoing anything back, and
// a program other than the edit buffer itself starts a new undo history
// unless the caller recorded the step. A program without a full block is
// refused: nothing sent, nothing copied, the history left as it was.
void Send_Edit_Program(const QRN_program& program, bool load, UndoStep undo = UndoStep::NewHistory);
// Writes program into bank slot (bank 0-31, prog 0-15): a slot outside those
// ranges, or a program without a full block, sends nothing (false).
// Otherwise the dump goes (true) and the bank mirror takes the program only
// once it has surely left (MidiTransport::whenLeft), then `refresh` redraws
// the bank's grids; `then` hears what became of it. A dump that did not
// leave, or may have, leaves the mirror as it was. Whether the output
// reaches anything is the caller's question (ProgramTransfer).
bool Send_Write_Program(const QRN_program& program, int bank, int prog, bool refresh,
                        std::function<void(SendFate)> then = {});
// Joins the program model's sends to this road while the registration lives
// (the MIDI area's install keeps it for the run).
[[nodiscard]] Registration installProgramSends();
// The mirror slot takes a new program holding a copy of program's block.
void PUSHpr(const QRN_program& program, int bank, int prog);

// The whole content of a file of at most `largest` bytes; empty for a missing
// or empty file, and for one that cannot be read (then *status says
// Unreadable and *error why, so callers never take it for an empty file).
QByteArray Open_File(const QString& path, qint64 largest, WholeFile::Status* status = nullptr,
                     QString* error = nullptr);
// Replaces the file whole and atomically: a failed write leaves the old file.
bool Save_Settings(const QString& path, const QByteArray& data, QString* error = nullptr);

// Asks text with up to three buttons; the answer is left in
// Declaration_Module::OKSelect: 1 OK, 2 NO, 0 Cancel.
void MOKBox(const QString& text, bool showCancel, bool showOK, bool showNO);

}  // namespace ZZZZZ

// Collecting the sixteen program dumps of a bank for a bank file.
#include <vector>
namespace KLR_Format {
// What the collection keeps between calls.
struct State {
    // The collected dumps, in order; bytes, not programs.
    std::vector<QByteArray> Q_BANK_Q;

    // Start-up changes nothing: nothing collected at start.
    void init() {}
    // Everything back as at start.
    void reset() { *this = State{}; }
};

// The collection's one object.
State& state();
void Format_Program_Set(const QRN_program& program, int bank, int prog);
// fresh starts a new collection; then the sixteen mirror programs of bank.
void Format_Program_Bank(int bank, bool fresh);
}  // namespace KLR_Format
