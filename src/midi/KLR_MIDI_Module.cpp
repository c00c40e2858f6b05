#include "midi/KLR_MIDI_Module.h"

#include "base/Declarations.h"
#include "midi/FrontPanelSends.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiBytes.h"
#include "midi/N_o_t_e_s.h"
#include "midi/OwnEchoes.h"
#include "midi/ProgramSelection.h"
#include "midi/Program_Module.h"
#include "midi/SysexPorts.h"
#include "midi/TransportPorts.h"
#include "model/Declaration_Module.h"
#include "model/PlayListClass.h"
#include "model/ZERU_5_Module.h"

namespace KLR_MIDI_Module {
namespace {
constexpr unsigned char kProgramDump = 0x02;
constexpr unsigned char kEditDump = 0x03;
constexpr unsigned char kIdentity = 0x06;
constexpr unsigned char kUniversalNonRealtime = 0x7E;
constexpr unsigned char kGlobalDump = 0x0F;
constexpr unsigned char kPlayListDump = 0x5C;
constexpr unsigned char kKeyboardForm = 0x35;
constexpr unsigned char kModuleForm = 0x36;
constexpr int kIdentityMinSize = 12;
constexpr unsigned char kIdentityReply = 0x02;  // byte 4; 01 is the inquiry itself
// F0 01 35 0F, one byte we do not read, data up to the channel (byte 7), F7.
constexpr int kGlobalDumpMinSize = 8;
constexpr int kIdentityMakerAt = 5;
// Messages arriving while one is being handled (a modal box or dialog of a
// handler runs a nested event loop) wait here; more than this many is a
// flood, and the rest is dropped.
constexpr size_t kMaxWaitingMessages = 64;

unsigned byteOf(const QByteArray& m, int i) { return static_cast<unsigned char>(m.at(i)); }

bool hasHeader(const QByteArray& m) { return m.startsWith(Declarations::QHEAD); }

void dispatch(const QByteArray& message) {
    Declarations::EchoGuard quiet;
    if (message.size() < 4) return;
    // A dump the editor sent, come back through a device that echoes it.
    switch (OwnEchoes::sysexEcho(message, ProgramSelection::sentBeforeReplyDue(message))) {
        case OwnEchoes::SysexEcho::No:
            break;
        case OwnEchoes::SysexEcho::Echo:
            return;
        case OwnEchoes::SysexEcho::Unsure:
            ProgramSelection::askAgain(message);
            return;
    }
    const unsigned command = byteOf(message, 3);
    if (command == kIdentity && byteOf(message, 1) == kUniversalNonRealtime) {
        DeviceInq(message);
        return;
    }
    // Another maker's message, or noise, must not reach the handlers.
    if (!hasHeader(message)) return;
    switch (command) {
        case kProgramDump:
            Program_Module::Sound_Dump(message);
            break;
        case kEditDump:
            MidiTransport::state().ON_LINE = true;
            Program_Module::Panel_Dump(message);
            break;
        case kGlobalDump:
            // A short one would leave the channel and the panel half updated.
            if (message.size() < kGlobalDumpMinSize) break;
            MidiTransport::state().ON_LINE = true;
            MIDI_Module::setupWindowPort().setupWindowOnLine();
            MIDI_Module::globalPanelPort().globalDump(message);
            break;
        case kPlayListDump:
            PlyList_Dump(message);
            break;
        default:
            break;  // echoed requests and anything else
    }
}

void sendRequest(const QByteArray& message) {
    Declaration_Module::MIDIOutXBuffer = message;
    MIDI_Module::Send_sysex(Declaration_Module::MIDIOutXBuffer);
}

void requestEditBufferFor(bool& flag) {
    flag = true;
    Dump_Request(kRequestEdit, 0, 0);
    dumpWatchdogPort().armDumpWatchdog();
}
}  // namespace

void MIDIExclRec(const QByteArray& message) {
    MidiTransport::State& t = MidiTransport::state();
    if (t.dispatching) {
        if (t.waiting.size() < kMaxWaitingMessages) t.waiting.push_back(message);
        return;
    }
    struct Busy {
        Busy() { MidiTransport::state().dispatching = true; }
        ~Busy() { MidiTransport::state().dispatching = false; }
    } busy;
    dispatch(message);
    while (!t.waiting.empty()) {
        const QByteArray next = std::move(t.waiting.front());
        t.waiting.pop_front();
        dispatch(next);
    }
}

void Dump_Request(int type, int a, int b) {
    const QByteArray& h = Declarations::QHEAD;
    switch (type) {
        case kRequestProgram:
            Program_Module::state().DropUnansweredReply = false;
            MidiTransport::state().RequestedBank = a;
            MidiTransport::state().RequestedProgram = b;
            sendRequest(h + char(kRequestProgram) + Declarations::dataByte(a) + Declarations::dataByte(b) +
                        char(Midi::kSysexEnd));
            break;
        case kRequestEdit:
        case kRequestGlobals: {
            N_o_t_e_s::OnLine_test();
            const quint64 mark = MidiTransport::sendMark();
            // The edit buffer's dump shows the changes made after it was asked for.
            const unsigned long long askedAt = FrontPanelSends::state().changes;
            const quint64 asked = type == kRequestEdit ? ProgramSelection::editBufferAsked(askedAt) : 0;
            sendRequest(h + char(type) + char(Midi::kSysexEnd));
            N_o_t_e_s::watchCheckRequest(mark, type, [type, asked](SendFate fate) {
                if (type == kRequestEdit && fate == SendFate::NotLeft) ProgramSelection::editBufferNotAsked(asked);
            });
            break;
        }
        case kRequestPlayLists:
            sendRequest(h + char(kRequestPlayLists) + char(Midi::kSysexEnd));
            break;
        default:
            // Resending whatever was prepared last could write a bank slot the
            // user never asked to write.
            break;
    }
}

void DeviceInq(const QByteArray& message) {
    // Our own inquiry echoed back, or a short reply, carries no identity.
    if (message.size() < kIdentityMinSize || byteOf(message, 4) != kIdentityReply) return;
    // Another maker's device answers the same inquiry: its reply must not switch our model.
    if (message.at(kIdentityMakerAt) != Declarations::QHEAD.at(1)) return;
    const unsigned family = byteOf(message, 6);
    const QString version =
        QString::number(byteOf(message, 10)) + QLatin1Char('.') + QString::number(byteOf(message, 11));
    QString text;
    if (family == kKeyboardForm) {
        text = QStringLiteral(" DOVIRAVIDI - ZERU 5 Kbd-  OS version: ") + version;
        MidiTransport::state().ON_LINE = true;
        if (ModelSelect::MODEL_ID == 54) ZERU_5_Module::Reset_Model(53);
    } else if (family == kModuleForm) {
        text = QStringLiteral(" DOVIRAVIDI - ZERU 5 Module-  OS version: ") + version;
        MidiTransport::state().ON_LINE = true;
        if (ModelSelect::MODEL_ID == 53) ZERU_5_Module::Reset_Model(54);
    } else {
        text = QStringLiteral("Connected - Device Unknown");
    }
    MIDI_Module::setupWindowPort().setupWindowStatus(text);
}

void PlyList_Dump(const QByteArray& message) {
    // Only a whole dump is taken; a cut one would mix old and new entries.
    if (Zud_2_Module::Load_PlayLists(message)) playListView().DisplayList();
}

QString Display_Excl(const QByteArray& message) {
    QString text;
    text.reserve(message.size() * 3);
    for (qsizetype i = 0; i < message.size(); ++i) {
        if (i > 0) text += QLatin1Char(' ');
        text += QString::number(static_cast<unsigned char>(message.at(i)), 16).toUpper();
    }
    return text;
}

void req_DUMP_toLIB() { requestEditBufferFor(MidiTransport::state().WRITE_ADD_toLIB); }
void req_DUMP_toPHAN() { requestEditBufferFor(MidiTransport::state().WRITE_ADD_toPHAN); }
void req_DUMP_toWRITE() { requestEditBufferFor(MidiTransport::state().WRITE_ADD_toWRITE); }
void req_DUMP_toCOPY() { requestEditBufferFor(MidiTransport::state().WRITE_ADD_toCOPY); }
void req_DUMP_toSAVE() { requestEditBufferFor(MidiTransport::state().WRITE_ADD_toSAVE); }

}  // namespace KLR_MIDI_Module
