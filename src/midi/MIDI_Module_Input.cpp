// The parsing of what the instrument sends: one call of SysexFilter per
// packet, on the event loop, each handled to its end before the next.

#include "midi/MIDI_Module.h"
#include "base/Call.h"
#include "midi/MidiDeclarations.h"
#include "midi/MidiLinks.h"
#include "midi/Program_Module.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

namespace MIDI_Module {
namespace {
constexpr int kSysexStart = 0xF0;
constexpr int kSysexEnd = 0xF7;
constexpr int kClock = 0xF8;
constexpr int kStart = 0xFA;
constexpr int kStop = 0xFC;
constexpr int kFirstRealTime = 0xF8;
constexpr int kHighestBank = 31;
constexpr int kHighestProgram = 15;
constexpr int kHighestVoiceIndex = 230;
constexpr int kFirstGlobalNrpn = 4096;

using Callback::call;

int byteAt(const QByteArray& packet, int i) {
    return i < packet.size() ? static_cast<unsigned char>(packet[i]) : 0;
}

void stopGathering() {
    sMIDIMes.clear();
    sMIDIGathering = false;
}

// The message is taken out of the gathering buffer before it is handed over,
// so a stray continuation later can never send it a second time.
void handOverSysex() {
    const QByteArray message = sMIDIMes;
    stopGathering();
    call(midiLinks().sysexReceived, message);
}

void gatherGuarded() {
    if (sMIDIMes.size() > kMaxGatheredSysexBytes) stopGathering();
}

void selectBank(int value) {
    // The mirror holds banks 0-31: a larger bank select would point outside it.
    if (value > kHighestBank) return;
    Program_Module::Cur_SBn = value;
    PAR_ON = 2;
    set_NRPNS();
}

void completeNrpn(int valueLsb) {
    PAR_ON = 1;
    VAL_LSB = valueLsb;
    PRMC.Add(PAR_MSB * 128 + PAR_LSB, VAL_MSB * 128 + VAL_LSB);
    set_NRPNS();
}

// One control change of a packet of several: as a lone one, but controller 7 is ignored.
void groupControlChange(int controller, int value) {
    switch (controller) {
    case 99: PAR_MSB = value; break;
    case 98: PAR_LSB = value; break;
    case 6: VAL_MSB = value; break;
    case 38: completeNrpn(value); break;
    case 32: selectBank(value); break;
    default: break;
    }
}

void showNote(int status, int note, bool on) {
    if (!Key_Piano_Module::VPiano_Win || (status & 0x0F) != Key_Piano_Module::MIDI_CH) return;
    call(on ? midiLinks().pianoNoteOn : midiLinks().pianoNoteOff, note);
}
}  // namespace

void SysexFilter(const QByteArray& packet) {
    if (packet.isEmpty()) return;
    const int s = byteAt(packet, 0);

    // Any new status other than real-time ends a SysEx still being gathered.
    if (sMIDIGathering && s >= 0x80 && s != kSysexEnd && s < kFirstRealTime) stopGathering();

    if (s >= 0xB0 && s <= 0xBF) {
        if (packet.size() > 3) {
            SepMess(packet);
            return;
        }
        const int controller = byteAt(packet, 1);
        const int value = byteAt(packet, 2);
        if (controller == 7) {
            CC_MESS.Add(7, value);
            CCMIDITimer().start();
        } else {
            groupControlChange(controller, value);
        }
    } else if (s >= 0xC0 && s <= 0xCF) {
        const int program = byteAt(packet, 1);
        if (program <= kHighestProgram) {
            Program_Module::Cur_SPr = program;
            PAR_ON = 2;
            set_NRPNS();
        }
    } else if (s >= 0x80 && s <= 0x8F) {
        showNote(s, byteAt(packet, 1), false);
    } else if (s >= 0x90 && s <= 0x9F) {
        // A note on with velocity 0 is a note off: keys must not stick.
        const bool off = packet.size() > 2 && byteAt(packet, 2) == 0;
        showNote(s, byteAt(packet, 1), !off);
    } else if (s == kClock) {
        // nothing
    } else if (s == kStart || s == kStop) {
        Seq_Start_Stop(s == kStart ? 1 : 0, false);
    } else if (s == kSysexStart) {
        sMIDIMes = packet;
        sMIDIGathering = true;
        gatherGuarded();
        if (sMIDIGathering && byteAt(packet, int(packet.size()) - 1) == kSysexEnd) handOverSysex();
    } else if (s < 0x80 || s == kSysexEnd) {
        if (!sMIDIGathering) return;
        sMIDIMes.append(packet);
        gatherGuarded();
        if (sMIDIGathering && byteAt(sMIDIMes, int(sMIDIMes.size()) - 1) == kSysexEnd &&
            byteAt(sMIDIMes, 0) == kSysexStart)
            handOverSysex();
        return;  // continuation packets do not flash the lamp
    }

    if (s < 0xF1) call(midiLinks().triggerIn);
}

void SepMess(const QByteArray& packet) {
    for (int k = 0; k + 2 < packet.size(); k += 3) {
        const int controller = byteAt(packet, k + 1);
        if (controller == 7) continue;  // volume counts only when it comes alone
        groupControlChange(controller, byteAt(packet, k + 2));
    }
}

void set_NRPNS() {
    if (PAR_ON == 1) {
        PAR_ON = 0;
        Declarations::EchoGuard quiet;
        // Each pair leaves the queue before it is applied: a pair whose
        // application fails is dropped, never replayed ahead of later ones.
        while (PRMC.Count > 0) {
            const int number = PRMC.A[0];
            const int value = PRMC.B[0];
            PRMC.Remove();
            FirePar(number, value);
        }
    } else if (PAR_ON == 2) {
        PAR_ON = 0;
        call(midiLinks().selectBankProgram, Program_Module::Cur_SBn, Program_Module::Cur_SPr, false);
    }
}

void FirePar(int number, int value) {
    if (number == kSeqPlayNrpn) {
        Seq_Start_Stop(value, false);
    } else if (number == kSeqRecordNrpn) {
        Seq_Record(value, false);
    } else if (number < kFirstGlobalNrpn) {
        const int index = midiLinks().parameterOfNrpn ? midiLinks().parameterOfNrpn(number) : -1;
        if (index < 0 || index > kHighestVoiceIndex) return;  // sequencer entries leave the buffer alone
        // The value is clamped to the parameter's range: the control clamps
        // it too, and the stored byte must match what the control shows.
        int low = 0;
        int high = (index == 2 || index == 3 || index == 27) ? 0xFFFF : 0xFF;
        if (midiLinks().parameterRange) midiLinks().parameterRange(index, low, high);
        call(midiLinks().setParVoiceChange, index, std::clamp(value, low, std::max(low, high)));
    } else {
        call(midiLinks().globalParameter, number, value);
    }
}

void set_CC() {
    while (CC_MESS.Count > 0) {
        const int number = CC_MESS.A[0];
        const int value = CC_MESS.B[0];
        CC_MESS.Remove();
        if (number == 7) Send_Volume(Key_Piano_Module::MIDI_CH, value, false);
    }
}

QTimer& CCMIDITimer() {
    static QTimer* timer = [] {
        auto* t = new QTimer(QCoreApplication::instance());
        t->setSingleShot(true);
        t->setInterval(kVolumeApplyDelayMs);
        QObject::connect(t, &QTimer::timeout, [] { set_CC(); });
        return t;
    }();
    return *timer;
}

void resetInput() {
    PRMC = ColClass{};
    CC_MESS = ColClass{};
    PAR_MSB = 255;
    PAR_LSB = 255;
    VAL_MSB = 0;
    VAL_LSB = 0;
    PAR_ON = 0;
    stopGathering();
}

}  // namespace MIDI_Module
