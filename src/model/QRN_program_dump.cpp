// The program as the instrument's SysEx dumps: sending it as the edit buffer
// (with the undo history's part in it), the program dump of a bank slot, and
// loading a block from a dump message. The sends go the one edit-buffer road
// of the MIDI layer (through programSendPort), which sends the whole program
// as one dump, never as single changes, and nothing for a program without a
// full block.
#include "model/QRN_program.h"

#include "model/KLR_Zip.h"
#include "model/ProgramSendPort.h"
#include "model/UndoClass.h"

void QRN_program::Send_Edit_Program(const QRN_program& program, bool show) {
    // A program without a full block changes nothing, not even the history.
    if (program.Data.size() != BlockSize) return;
    newUpdateModule::newHistory();
    programSendPort().sendEditProgram(program, show);
}

void QRN_program::Send_Edit(const QString& caption) {
    if (!caption.isEmpty() && newUpdateModule::UNDO_PARAM) newUpdateModule::UNDO_PARAM->Add_Data(caption);
    Display_Sound();
    programSendPort().sendEditProgram(*this, false);
}

void QRN_program::Send_UNDO(const QByteArray& block) {
    // The block is taken as it is, without a copy of its own (implicitly
    // shared until either side writes).
    Data = block;
    Display_Sound();
    programSendPort().sendEditProgram(*this, false);
}

QByteArray QRN_program::Format_Program_ROM(int bank, int program) const {
    return programSendPort().programDump(*this, bank, program);
}

void QRN_program::setSysexDat(const QByteArray& message) {
    if (message.size() != KLR_Zip::EditDumpSize && message.size() != KLR_Zip::ProgramDumpSize) return;
    const QByteArray block = KLR_Zip::UnPackData(message);
    if (block.size() == BlockSize) SetData(block);
}
