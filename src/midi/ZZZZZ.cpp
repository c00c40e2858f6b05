#include "midi/ZZZZZ.h"
#include "base/StateReset.h"

#include "base/Declarations.h"
#include "base/Seams.h"
#include "base/ViewHooks.h"
#include "midi/FrontPanelSends.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiBytes.h"
#include "midi/MidiTransport.h"
#include "midi/ProgramSelection.h"
#include "model/Declaration_Module.h"
#include "model/KLR_Zip.h"
#include "model/ProgramSendPort.h"
#include "model/QRN_program.h"
#include "model/QrNVirCont.h"
#include "model/UndoClass.h"

namespace ZZZZZ {
namespace {
constexpr char kProgramDump = 0x02;
constexpr char kEditDump = 0x03;
constexpr char kEndOfSysex = char(Midi::kSysexEnd);

bool isInstrumentSlot(int bank, int prog) { return bank >= 0 && bank <= 31 && prog >= 0 && prog <= 15; }

// Only a program with its whole block goes out or into the mirror: a dump
// without its packed part would reach the instrument as a broken message, and
// an empty program in the mirror would later be written back over a slot.
bool hasWholeBlock(const QRN_program& program) { return program.Data.size() == QRN_program::BlockSize; }

// The program model's road to the instrument.
class ProgramSends : public ProgramSendPort {
public:
    void sendEditProgram(const QRN_program& program, bool load) override { Send_Edit_Program(program, load); }
    QByteArray programDump(const QRN_program& program, int bank, int prog) override {
        return Format_Z5_program(program, bank, prog);
    }
};
}  // namespace

Registration installProgramSends() { return programSendPort.install(std::make_shared<ProgramSends>()); }

QByteArray Format_Z5_program(const QRN_program& program, int bank, int prog) {
    QByteArray m;
    m.reserve(KLR_Zip::ProgramDumpSize);
    m += Declarations::QHEAD;
    m += kProgramDump;
    m += Declarations::dataByte(bank);
    m += Declarations::dataByte(prog);
    m += KLR_Zip::PackData(program.Data);
    m += kEndOfSysex;
    return m;
}

QByteArray Format_Z5_program_Edit(const QRN_program& program) {
    QByteArray m;
    m.reserve(KLR_Zip::EditDumpSize);
    m += Declarations::QHEAD;
    m += kEditDump;
    m += KLR_Zip::PackData(program.Data);
    m += kEndOfSysex;
    return m;
}

void Send_Edit_Program(const QRN_program& program, bool load, UndoStep undo) {
    if (!hasWholeBlock(program)) return;
    Declaration_Module::MIDIOutXBuffer = Format_Z5_program_Edit(program);
    if (load) {
        // The edit buffer sent as it is (renamed, the patch maker's picks)
        // stays the program its history was made on.
        if (undo == UndoStep::NewHistory && &program != Declaration_Module::EVL_EDIT.get())
            newUpdateModule::newHistory();
        if (!Declaration_Module::EVL_EDIT) Declaration_Module::EVL_EDIT = std::make_shared<QRN_program>();
        Declaration_Module::EVL_EDIT->CopyFrom(program);
        Declaration_Module::EVL_EDIT->Display_Sound();
    }
    // In order with the front panel's changes: kept while the output
    // reaches nothing, and then sent after what was kept before it, so the
    // instrument ends with what the panel shows.
    FrontPanelSends::change(FrontPanel::kEditBuffer, [message = Declaration_Module::MIDIOutXBuffer](bool send) {
        if (send) MIDI_Module::Send_sysex(message);
    });
}

bool Send_Write_Program(const QRN_program& program, int bank, int prog, bool refresh,
                        std::function<void(SendFate)> then) {
    if (!isInstrumentSlot(bank, prog) || !hasWholeBlock(program)) return false;
    Declaration_Module::MIDIOutXBuffer = Format_Z5_program(program, bank, prog);
    auto copy = std::make_shared<QRN_program>();
    copy->CopyFrom(program);
    const quint64 mark = MidiTransport::sendMark();
    MIDI_Module::Send_sysex(Declaration_Module::MIDIOutXBuffer);
    ProgramSelection::slotWritten(bank, prog);
    MidiTransport::whenLeft(mark, [copy, bank, prog, refresh, then = std::move(then)](SendFate fate) {
        if (fate == SendFate::Left) {
            PUSHpr(*copy, bank, prog);
            if (refresh) View::port().refreshBankGrids(bank);
        }
        if (then) then(fate);
    });
    return true;
}

void PUSHpr(const QRN_program& program, int bank, int prog) {
    using Declaration_Module::TX5_PROG;
    if (bank < 0 || bank >= Declaration_Module::MirrorBanks || prog < 0 || prog >= Declaration_Module::MirrorPrograms)
        return;
    auto fresh = std::make_shared<QRN_program>();
    fresh->CopyFrom(program);
    TX5_PROG[size_t(bank)][size_t(prog)] = std::move(fresh);
}

QByteArray Open_File(const QString& path, qint64 largest, WholeFile::Status* status, QString* error) {
    WholeFile::ReadResult r = WholeFile::read(path, largest);
    if (error) *error = r.error;
    if (status) *status = r.status;
    if (!r.ok()) return {};
    return r.bytes;
}

bool Save_Settings(const QString& path, const QByteArray& data, QString* error) {
    return WholeFile::writeAtomic(path, data, error);
}

void MOKBox(const QString& text, bool showCancel, bool showOK, bool showNO) {
    // A question that ends without an answer must not leave the last one.
    Declaration_Module::OKSelect = 0;
    const int answer = Seams::prompt().askThreeButton(text, {showCancel, showOK, showNO});
    // Only a button that was offered can be the answer; anything else counts
    // as the box closed with Cancel.
    const bool offered = (answer == 0 && showCancel) || (answer == 1 && showOK) || (answer == 2 && showNO);
    Declaration_Module::OKSelect = offered ? answer : 0;
}

}  // namespace ZZZZZ

namespace KLR_Format {
State& state() {
    static State collection;
    return collection;
}

void Format_Program_Set(const QRN_program& program, int bank, int prog) {
    state().Q_BANK_Q.push_back(ZZZZZ::Format_Z5_program(program, bank, prog));
}

void Format_Program_Bank(int bank, bool fresh) {
    if (fresh) state().Q_BANK_Q.clear();
    for (int prog = 0; prog < 16; ++prog) {
        const ProgramPtr p = Declaration_Module::mirrorSlot(bank, prog);
        // A slot no file has filled holds a program without a block.
        Format_Program_Set(p ? *p : QRN_program(), bank, prog);
    }
}
}  // namespace KLR_Format

namespace {
StateReset::Entry resetFormat{"KLR_Format", [] { KLR_Format::state().reset(); }};
}  // namespace
