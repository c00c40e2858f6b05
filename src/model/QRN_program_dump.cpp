// The program as the instrument's SysEx dumps: sending it as the edit buffer
// (with the undo history's part in it), the program dump of a bank slot, and
// loading a block from a dump message. Each send prepares its message in
// Declaration_Module::MIDIOutXBuffer from the block first, shows the program,
// then sends: the whole program goes as one dump, never as single changes.
#include "model/QRN_program.h"

#include "app/Declaration_Module.h"
#include "midi/Declarations.h"
#include "midi/KLR_Zip.h"
#include "midi/MIDI_Module.h"
#include "midi/ZZZZZ.h"
#include "model/UndoClass.h"

namespace {
// A program without a full block makes no dump; nothing half-formed goes out.
void sendPrepared() {
    const QByteArray& m = Declaration_Module::MIDIOutXBuffer;
    if (m.size() == KLR_Zip::EditDumpSize) MIDI_Module::Send_sysex(m);
}
}  // namespace

void QRN_program::Send_Edit_Program(const QRN_program& program, bool show) {
    Declaration_Module::MIDIOutXBuffer = ZZZZZ::Format_Z5_program_Edit(program);
    if (newUpdateModule::UNDO_PARAM) newUpdateModule::UNDO_PARAM->ResetTotal();
    if (show) {
        auto& edit = Declaration_Module::EVL_EDIT;
        if (!edit) edit = std::make_shared<QRN_program>();
        edit->CopyFrom(program);  // a copy even when program is the edit buffer itself
        edit->Display_Sound();
    }
    sendPrepared();
}

void QRN_program::Send_Edit(const QString& caption) {
    Declaration_Module::MIDIOutXBuffer = ZZZZZ::Format_Z5_program_Edit(*this);
    if (!caption.isEmpty() && newUpdateModule::UNDO_PARAM) newUpdateModule::UNDO_PARAM->Add_Data(caption);
    Display_Sound();
    sendPrepared();
}

void QRN_program::Send_UNDO(const QByteArray& block) {
    // The block is taken as it is, without a copy of its own (implicitly
    // shared until either side writes).
    Data = block;
    Declaration_Module::MIDIOutXBuffer = ZZZZZ::Format_Z5_program_Edit(*this);
    Display_Sound();
    sendPrepared();
}

QByteArray QRN_program::Format_Program_ROM(int bank, int program) const {
    return ZZZZZ::Format_Z5_program(*this, bank, program);
}

void QRN_program::setSysexDat(const QByteArray& message) {
    if (message.size() != KLR_Zip::EditDumpSize && message.size() != KLR_Zip::ProgramDumpSize) return;
    const QByteArray block = KLR_Zip::UnPackData(message);
    if (block.size() == BlockSize) SetData(block);
}
