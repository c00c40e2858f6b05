#include "midi/MIDI_Module.h"
#include "base/Declarations.h"
#include "base/StateReset.h"
#include "midi/Program_Module.h"

#include "base/Preferences_Module.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MIDI_PC_Module.h"
#include "midi/MidiBytes.h"
#include "midi/MidiDeclarations.h"
#include "midi/MidiTransport.h"
#include "midi/N_o_t_e_s.h"
#include "midi/OwnEchoes.h"
#include "midi/TransportPorts.h"

#include <QCoreApplication>
#include <QTimer>
#include <deque>

namespace MIDI_Module {
namespace {

// An NRPN's number and value: 14 bits each.
constexpr int kFourteenBits = 0x3FFF;

int packetRoadChunk() {
    return MidiTransport::state().MIDI_OUT_STRING.left(2).compare(QLatin1String("pr"), Qt::CaseInsensitive) == 0
               ? kPacketRoadChunkPr
               : kPacketRoadChunk;
}

QList<QByteArray> cut(const QByteArray& message, int chunk) {
    QList<QByteArray> parts;
    for (qsizetype at = 0; at < message.size(); at += chunk) parts.append(message.mid(at, chunk));
    return parts;
}

// The operating-system update: the same chunks as Send_sysex, one per timer
// tick, so the event loop keeps running between them. The chunks left, what
// to call at the end and the pacing timer are the transport's state.
std::deque<QByteArray>& osChunks() { return MidiTransport::state().osUpdateChunks; }

void sendOneOsChunk() {
    if (osChunks().empty()) return;
    const QByteArray chunk = osChunks().front();
    osChunks().pop_front();
    if (MidiTransport::state().MACX)
        MIDI_OSX_Module::MSBMIDIActionOutSYX(chunk);
    else if (MIDI_PC_Module::state().MIDI_PC_OUTPUT_OUT)
        MIDI_PC_Module::state().MIDI_PC_OUTPUT_OUT->SendData(chunk);
}

void finishOsUpdate() {
    osChunks().clear();
    MidiTransport::state().osUpdateStopped = nullptr;
    if (auto d = std::move(MidiTransport::state().osUpdateDone)) d();
}

// A port that lost its connection or its server takes chunks and passes
// nothing on: the rest of the update is not offered to it.
bool stopOsUpdateWhenUnreached() {
    if (MidiTransport::outputReaches()) return false;
    osChunks().clear();
    MidiTransport::state().osUpdateDone = nullptr;
    if (auto s = std::move(MidiTransport::state().osUpdateStopped)) s();
    return true;
}

void osUpdateTick();

QTimer& osUpdateTimer() {
    return MidiTransport::timer(MidiTransport::state().osUpdateTimer, 0, [] { osUpdateTick(); });
}

void osUpdateTick() {
    if (stopOsUpdateWhenUnreached()) return;
    sendOneOsChunk();
    if (osChunks().empty()) {
        finishOsUpdate();
        return;
    }
    osUpdateTimer().start(MidiTransport::state().MACX ? kOsUpdatePauseAfterChunkMs : kOsUpdatePauseBeforeChunkMs);
}

void startOsUpdate(const QByteArray& message, std::function<void()> done, std::function<void()> stopped) {
    const QList<QByteArray> parts = sysexChunks(message);
    osChunks().assign(parts.begin(), parts.end());
    MidiTransport::state().osUpdateDone = std::move(done);
    MidiTransport::state().osUpdateStopped = std::move(stopped);
    if (osChunks().size() <= 1) {  // a short message: one send, no pause
        if (stopOsUpdateWhenUnreached()) return;
        sendOneOsChunk();
        finishOsUpdate();
        return;
    }
    if (MidiTransport::state().MACX)
        osUpdateTick();  // send, then pause after each chunk
    else
        osUpdateTimer().start(kOsUpdatePauseBeforeChunkMs);
}
}  // namespace

QList<QByteArray> sysexChunks(const QByteArray& message) {
    if (message.isEmpty()) return {};
    if (MidiTransport::state().MACX)
        return message.size() <= kPacketRoadLongestWhole ? QList<QByteArray>{message} : cut(message, packetRoadChunk());
    return message.size() <= kLongRoadLongestWhole ? QList<QByteArray>{message} : cut(message, kLongRoadChunk);
}

void Send_CC(int status, int data1, int data2) {
    data1 &= Midi::kDataBits;
    data2 &= Midi::kDataBits;
    if (MidiTransport::state().MACX) {
        MIDI_OSX_Module::MSBMIDIActionOutCC(status, data1, data2);
        return;
    }
    auto& out = MIDI_PC_Module::state().MIDI_PC_OUTPUT_OUT;
    if (!out) return;
    out->SendMessage(status, data1, data2);
    lampsPort().triggerOut();
}

void Send_PR(int status, int data) {
    data &= Midi::kDataBits;
    if (MidiTransport::state().MACX) {
        MIDI_OSX_Module::MSBMIDIActionOutPR(status, data);
        return;
    }
    auto& out = MIDI_PC_Module::state().MIDI_PC_OUTPUT_OUT;
    if (!out) return;
    QByteArray block;
    block.append(char(status));
    block.append(char(data));
    out->SendData(block);
    lampsPort().triggerOut();
}

void Send_NRPN(int number, int value) {
    if (number < 0) return;  // a parameter without an NRPN carries -1
    const quint64 mark = MidiTransport::sendMark();
    const int status = Midi::kControlChange | MidiTransport::state().MIDI_CH;
    // 14 bits each way: a larger number or value would spill into the next byte.
    Send_CC(status, Midi::kCcNrpnHigh, (number >> 7) & Midi::kDataBits);
    Send_CC(status, Midi::kCcNrpnLow, number & Midi::kDataBits);
    Send_CC(status, Midi::kCcDataEntry, (value >> 7) & Midi::kDataBits);
    Send_CC(status, Midi::kCcDataEntryLow, value & Midi::kDataBits);
    OwnEchoes::sentNrpn(number & kFourteenBits, value & kFourteenBits, mark);
}

void Send_sysex(const QByteArray& message) {
    if (message.isEmpty()) return;  // nothing to send; an empty packet confuses some devices
    const quint64 mark = MidiTransport::sendMark();
    if (MidiTransport::state().MACX) {
        for (const QByteArray& chunk : sysexChunks(message)) MIDI_OSX_Module::MSBMIDIActionOutSYX(chunk);
    } else {
        auto& out = MIDI_PC_Module::state().MIDI_PC_OUTPUT_OUT;
        if (!out) return;
        for (const QByteArray& chunk : sysexChunks(message)) out->SendData(chunk);
        lampsPort().triggerOut();
    }
    OwnEchoes::sentSysex(message, mark);
}

void Send_sysex_os(const QByteArray& message, std::function<void()> done, std::function<void()> stopped) {
    if (message.isEmpty()) {
        if (done) done();
        return;
    }
    startOsUpdate(message, std::move(done), std::move(stopped));
}

bool osUpdateRunning() { return !osChunks().empty(); }

void Send_Volume(int channel, int value, bool send) {
    if (send) Send_CC(Midi::kControlChange | channel, Midi::kCcVolume, value);
    if (channel == MidiTransport::state().MIDI_CH) panelsPort().showVolume(value);
}

void Send_BankProgram(int bank, int program) {
    const quint64 mark = MidiTransport::sendMark();
    const int ch = MidiTransport::state().MIDI_CH;
    Send_CC(Midi::kControlChange | ch, Midi::kCcBankSelect, bank);
    Send_PR(Midi::kProgramChange | ch, program);
    OwnEchoes::sentSelection(bank & Midi::kDataBits, program & Midi::kDataBits, mark);
}

void Send_Selection(int bank, int program) {
    Send_BankProgram(bank, program);
    KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestProgram, bank, program);
}

void Seq_Start_Stop(int state, bool send) {
    panelsPort().showSeqPlay(state);
    if (send) Send_NRPN(kSeqPlayNrpn, state);
}

void Seq_Record(int state, bool send) {
    panelsPort().showSeqRecord(state);
    if (send) Send_NRPN(kSeqRecordNrpn, state);
    if (state == 0) editBufferRequestPort().startEditBufferRequestTimer();
}

void Poll() {
    setupWindowPort().setupWindowOffLine();
    N_o_t_e_s::OnLine_test();
    static const QByteArray inquiry = QByteArray::fromHex("F07E7F0601F7");
    Send_sysex(inquiry);
}

void set_MIDI_cH(int channel) {
    MidiTransport::state().MIDI_CH = channel > 15 ? 0 : channel;
    // The channel in force at quit is the one the settings file keeps.
    Preferences_Module::MIDI_Saved.MIDI_CH = MidiTransport::state().MIDI_CH;
}

void Show_MIDI_Setup() { setupWindowPort().showSetupWindow(); }

}  // namespace MIDI_Module

namespace {
// Echo suppression and the control-change names as at start; the transport's
// own state has its reset with its object.
StateReset::Entry resetMidiState{
    "MIDI_Module", StateReset::restoreInitial(Declarations::GONOT, Declarations::EchoDepth, Declaration_Module::CCCol)};
}  // namespace
