#include "midi/MIDI_Module.h"
#include "base/Declarations.h"
#include "base/StateReset.h"
#include "midi/Program_Module.h"

#include "base/Preferences_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MIDI_PC_Module.h"
#include "midi/MidiDeclarations.h"
#include "midi/N_o_t_e_s.h"
#include "midi/TransportPorts.h"

#include <QCoreApplication>
#include <QTimer>
#include <deque>

namespace MIDI_Module {
namespace {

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
// tick, so the event loop keeps running between them. The chunks left and
// what to call at the end are the transport's state; the timer is made once.
class OsUpdateSender {
public:
    void start(const QByteArray& message, std::function<void()> done) {
        const QList<QByteArray> parts = sysexChunks(message);
        chunks().assign(parts.begin(), parts.end());
        MidiTransport::state().osUpdateDone = std::move(done);
        if (!timer_) {
            timer_ = new QTimer(QCoreApplication::instance());
            timer_->setSingleShot(true);
            QObject::connect(timer_, &QTimer::timeout, [this] { tick(); });
        }
        const bool packetRoad = MidiTransport::state().MACX;
        if (chunks().size() <= 1) {  // a short message: one send, no pause
            sendOne();
            finish();
            return;
        }
        if (packetRoad)
            tick();  // send, then pause after each chunk
        else
            timer_->start(kOsUpdatePauseBeforeChunkMs);
    }
    bool running() const { return !chunks().empty(); }

private:
    static std::deque<QByteArray>& chunks() { return MidiTransport::state().osUpdateChunks; }
    void sendOne() {
        if (chunks().empty()) return;
        const QByteArray chunk = chunks().front();
        chunks().pop_front();
        if (MidiTransport::state().MACX)
            MIDI_OSX_Module::MSBMIDIActionOutSYX(chunk);
        else if (MIDI_PC_Module::MIDI_PC_OUTPUT_OUT)
            MIDI_PC_Module::MIDI_PC_OUTPUT_OUT->SendData(chunk);
    }
    void tick() {
        sendOne();
        if (chunks().empty()) {
            finish();
            return;
        }
        timer_->start(MidiTransport::state().MACX ? kOsUpdatePauseAfterChunkMs : kOsUpdatePauseBeforeChunkMs);
    }
    void finish() {
        chunks().clear();
        if (auto d = std::move(MidiTransport::state().osUpdateDone)) d();
    }

    QTimer* timer_ = nullptr;
};

OsUpdateSender& osUpdate() {
    static OsUpdateSender sender;
    return sender;
}
}  // namespace

QList<QByteArray> sysexChunks(const QByteArray& message) {
    if (message.isEmpty()) return {};
    if (MidiTransport::state().MACX)
        return message.size() <= kPacketRoadLongestWhole ? QList<QByteArray>{message} : cut(message, packetRoadChunk());
    return message.size() <= kLongRoadLongestWhole ? QList<QByteArray>{message} : cut(message, kLongRoadChunk);
}

void Send_CC(int status, int data1, int data2) {
    data1 &= 0x7F;
    data2 &= 0x7F;
    if (MidiTransport::state().MACX) {
        MIDI_OSX_Module::MSBMIDIActionOutCC(status, data1, data2);
        return;
    }
    auto& out = MIDI_PC_Module::MIDI_PC_OUTPUT_OUT;
    if (!out) return;
    out->SendMessage(status, data1, data2);
    lampsPort().triggerOut();
}

void Send_PR(int status, int data) {
    data &= 0x7F;
    if (MidiTransport::state().MACX) {
        MIDI_OSX_Module::MSBMIDIActionOutPR(status, data);
        return;
    }
    auto& out = MIDI_PC_Module::MIDI_PC_OUTPUT_OUT;
    if (!out) return;
    QByteArray block;
    block.append(char(status));
    block.append(char(data));
    out->SendData(block);
    lampsPort().triggerOut();
}

void Send_NRPN(int number, int value) {
    if (number < 0) return;  // a parameter without an NRPN carries -1
    const int status = 0xB0 + MidiTransport::state().MIDI_CH;
    // 14 bits each way: a larger number or value would spill into the next byte.
    Send_CC(status, 99, (number >> 7) & 0x7F);
    Send_CC(status, 98, number & 0x7F);
    Send_CC(status, 6, (value >> 7) & 0x7F);
    Send_CC(status, 38, value & 0x7F);
}

void Send_sysex(const QByteArray& message) {
    if (message.isEmpty()) return;  // nothing to send; an empty packet confuses some devices
    if (MidiTransport::state().MACX) {
        for (const QByteArray& chunk : sysexChunks(message)) MIDI_OSX_Module::MSBMIDIActionOutSYX(chunk);
        return;
    }
    auto& out = MIDI_PC_Module::MIDI_PC_OUTPUT_OUT;
    if (!out) return;
    for (const QByteArray& chunk : sysexChunks(message)) out->SendData(chunk);
    lampsPort().triggerOut();
}

void Send_sysex_os(const QByteArray& message, std::function<void()> done) {
    if (message.isEmpty() || (!MidiTransport::state().MACX && !MIDI_PC_Module::MIDI_PC_OUTPUT_OUT)) {
        if (done) done();
        return;
    }
    osUpdate().start(message, std::move(done));
}

bool osUpdateRunning() { return osUpdate().running(); }

void Send_Volume(int channel, int value, bool send) {
    if (send) Send_CC(0xB0 + channel, 7, value);
    if (channel == MidiTransport::state().MIDI_CH) panelsPort().showVolume(value);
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
