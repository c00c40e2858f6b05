// The parsing of what the instrument sends: one call of SysexFilter per
// packet, on the event loop, each handled to its end before the next.

#include "midi/FrontPanelSends.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiBytes.h"
#include "midi/MidiDeclarations.h"
#include "midi/OwnEchoes.h"
#include "midi/ProgramSelection.h"
#include "midi/Program_Module.h"
#include "midi/TransportPorts.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "model/QrNVirCont.h"
#include "model/Zud_2_Module.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

namespace MIDI_Module {
namespace {
MidiTransport::State& transport() { return MidiTransport::state(); }

using Midi::kFirstRealTime;
using Midi::kStart;
using Midi::kStop;
using Midi::kSysexEnd;
using Midi::kSysexStart;
constexpr int kHighestBank = 31;
constexpr int kHighestProgram = 15;
constexpr int kHighestVoiceIndex = 230;
constexpr int kFirstGlobalNrpn = 4096;

// The catalogue's parameter of an NRPN, -1 where none.
int parameterOfNrpn(int nrpn) {
    return nrpn >= 0 && nrpn < int(Zud_2_Module::PAMP.size()) ? Zud_2_Module::PAMP[size_t(nrpn)] : -1;
}

// The catalogue's range of a parameter; the bounds stay as given for an entry not built.
void narrowToRange(int index, int& low, int& high) {
    const QrNVirCont* entry = Zud_2_Module::entryAt(index);
    if (!entry || entry->Max() < entry->Min() || (entry->Min() == 0 && entry->Max() == 0)) return;
    low = entry->Min();
    high = entry->Max();
}

void stopGathering() {
    transport().sMIDIMes.clear();
    transport().sMIDIGathering = false;
}

// The message is taken out of the gathering buffer before it is handed over,
// so a stray continuation later can never send it a second time.
void handOverSysex() {
    const QByteArray message = transport().sMIDIMes;
    stopGathering();
    KLR_MIDI_Module::MIDIExclRec(message);
}

void gatherGuarded() {
    if (transport().sMIDIMes.size() > kMaxGatheredSysexBytes) stopGathering();
}

void selectBank(int value) {
    // The mirror holds banks 0-31: a larger bank select would point outside it.
    if (value > kHighestBank) return;
    // The start of the editor's own selection come back: its program change
    // tells whether it is.
    if (OwnEchoes::isBankSelectEcho(value)) return;
    Program_Module::Cur_SBn = value;
    transport().PAR_ON = 2;
    set_NRPNS();
}

void completeNrpn(int valueLsb) {
    transport().PAR_ON = 1;
    transport().VAL_LSB = valueLsb;
    transport().PRMC.Add(transport().PAR_MSB * 128 + transport().PAR_LSB,
                         transport().VAL_MSB * 128 + transport().VAL_LSB);
    set_NRPNS();
}

// One control change of a packet of several: as a lone one, but controller 7 is ignored.
void groupControlChange(int controller, int value) {
    switch (controller) {
        case 99:
            transport().PAR_MSB = value;
            break;
        case 98:
            transport().PAR_LSB = value;
            break;
        case 6:
            transport().VAL_MSB = value;
            break;
        case 38:
            completeNrpn(value);
            break;
        case 32:
            selectBank(value);
            break;
        default:
            break;
    }
}

void showNote(int status, int note, bool on) {
    if (!MidiTransport::state().VPiano_Win || (status & Midi::kChannelBits) != MidiTransport::state().MIDI_CH) return;
    on ? pianoPort().pianoNoteOn(note) : pianoPort().pianoNoteOff(note);
}
}  // namespace

namespace {
int dataBytesOf(int status) {
    if (Midi::isStatus(status) && status < kSysexStart) {
        const int kind = status & Midi::kStatusKind;
        return kind == Midi::kProgramChange || kind == Midi::kChannelPressure ? 1 : 2;
    }
    if (status == Midi::kTimeCode || status == Midi::kSongSelect) return 1;
    if (status == Midi::kSongPosition) return 2;
    return 0;
}

void controlChange(int controller, int value, bool alone) {
    if (controller == Midi::kCcVolume) {
        // Volume counts only when it comes alone in its packet.
        if (!alone) return;
        transport().CC_MESS.Add(Midi::kCcVolume, value);
        CCMIDITimer().start();
        return;
    }
    groupControlChange(controller, value);
}

// One whole channel message, as the stream parser found it.
void channelMessage(int status, int d1, int d2, bool alone) {
    switch (status & Midi::kStatusKind) {
        case Midi::kControlChange:
            controlChange(d1, d2, alone);
            break;
        case Midi::kProgramChange:
            if (d1 <= kHighestProgram) {
                int ownBank = -1;
                // The editor's own selection come back changed nothing on the instrument.
                if (OwnEchoes::isProgramChangeEcho(d1, ownBank)) break;
                if (ownBank >= 0) Program_Module::Cur_SBn = ownBank;
                Program_Module::Cur_SPr = d1;
                transport().PAR_ON = 2;
                set_NRPNS();
            }
            break;
        case Midi::kNoteOff:
            showNote(status, d1, false);
            break;
        // A note on with velocity 0 is a note off: keys must not stick.
        case Midi::kNoteOn:
            showNote(status, d1, d2 != 0);
            break;
        default:
            break;
    }
}

void realTime(int b) {
    if (b == kStart || b == kStop) Seq_Start_Stop(b == kStart ? 1 : 0, false);
    // Clock, active sensing and reset change nothing here.
}

}  // namespace

void SysexFilter(const QByteArray& packet) {
    if (packet.isEmpty()) return;
    // Several messages in one packet: a lone volume change counts, one among others does not.
    int messages = 0;
    for (const char c : packet)
        if (const int b = static_cast<unsigned char>(c); Midi::isStatus(b) && b < kFirstRealTime && b != kSysexEnd)
            ++messages;
    const bool alone = messages <= 1;

    MidiTransport::State& t = transport();
    bool flash = false;
    for (const char c : packet) {
        const int b = static_cast<unsigned char>(c);
        if (b >= kFirstRealTime) {
            // Real-time bytes may stand anywhere, even inside a SysEx; they interrupt nothing.
            realTime(b);
            continue;
        }
        if (b == kSysexEnd) {
            if (t.sMIDIGathering) {
                t.sMIDIMes.append(char(b));
                handOverSysex();
            }
            t.runningStatus = 0;
            continue;
        }
        if (Midi::isStatus(b)) {
            // Any other status ends an unfinished SysEx: it is dropped, and the new message starts.
            if (t.sMIDIGathering) stopGathering();
            t.dataHave = 0;
            if (b == kSysexStart) {
                t.runningStatus = 0;
                t.sMIDIMes = QByteArray(1, char(b));
                t.sMIDIGathering = true;
                flash = flash || alone;
                continue;
            }
            t.runningStatus = b;
            if (b < kSysexStart) flash = flash || alone;
            if (dataBytesOf(b) == 0) t.runningStatus = 0;  // tune request and the undefined ones: nothing follows
            continue;
        }
        if (t.sMIDIGathering) {
            t.sMIDIMes.append(char(b));
            gatherGuarded();
            continue;
        }
        if (t.runningStatus == 0) continue;  // data with no status before it
        t.data[t.dataHave++] = b;
        if (t.dataHave < dataBytesOf(t.runningStatus)) continue;
        t.dataHave = 0;
        const int status = t.runningStatus;
        // System common messages carry no running status.
        if (status >= kSysexStart) {
            t.runningStatus = 0;
            continue;
        }
        channelMessage(status, t.data[0], t.data[1], alone);
    }
    if (flash) lampsPort().triggerIn();
}

void SepMess(const QByteArray& packet) { SysexFilter(packet); }

void set_NRPNS() {
    if (transport().PAR_ON == 1) {
        transport().PAR_ON = 0;
        Declarations::EchoGuard quiet;
        // Each pair leaves the queue before it is applied: a pair whose
        // application fails is dropped, never replayed ahead of later ones.
        while (transport().PRMC.Count > 0) {
            const int number = transport().PRMC.A[0];
            const int value = transport().PRMC.B[0];
            transport().PRMC.Remove();
            FirePar(number, value);
        }
    } else if (transport().PAR_ON == 2) {
        transport().PAR_ON = 0;
        // The instrument selected a program itself: its edit buffer holds
        // that slot's stored program now.
        FrontPanelSends::heard(FrontPanel::kBank);
        ProgramSelection::selectedOnTheInstrument(Program_Module::Cur_SBn, Program_Module::Cur_SPr);
        selectionPort().selectBankProgram(Program_Module::Cur_SBn, Program_Module::Cur_SPr, false);
    }
}

void FirePar(int number, int value) {
    // A value the editor sent, come back: the instrument holds it, or a newer one.
    if (OwnEchoes::isNrpnEcho(number, value)) return;
    // What the instrument reports is newer than what the panel kept for it.
    if (number == kSeqPlayNrpn) {
        FrontPanelSends::heard(FrontPanel::kPlay);
        Seq_Start_Stop(value, false);
    } else if (number == kSeqRecordNrpn) {
        FrontPanelSends::heard(FrontPanel::kRecord);
        Seq_Record(value, false);
    } else if (number < kFirstGlobalNrpn) {
        const int index = parameterOfNrpn(number);
        if (index < 0 || index > kHighestVoiceIndex) return;  // sequencer entries leave the buffer alone
        // The value is clamped to the parameter's range: the control clamps
        // it too, and the stored byte must match what the control shows.
        int low = 0;
        int high = (index == 2 || index == 3 || index == 27) ? 0xFFFF : 0xFF;
        narrowToRange(index, low, high);
        if (auto& edit = Declaration_Module::EVL_EDIT)
            edit->SetParVoiceChange(index, std::clamp(value, low, std::max(low, high)));
        FrontPanelSends::heard(index);
        ProgramSelection::parameterChanged(index);
    } else {
        globalPanelPort().globalParameter(number, value);
    }
}

void set_CC() {
    while (transport().CC_MESS.Count > 0) {
        const int number = transport().CC_MESS.A[0];
        const int value = transport().CC_MESS.B[0];
        transport().CC_MESS.Remove();
        if (number != Midi::kCcVolume) continue;
        FrontPanelSends::heard(FrontPanel::kVolume);
        Send_Volume(MidiTransport::state().MIDI_CH, value, false);
    }
}

QTimer& CCMIDITimer() {
    return MidiTransport::timer(transport().volumeTimer, kVolumeApplyDelayMs, [] { set_CC(); });
}

QTimer& EditBufferRequestTimer() {
    return MidiTransport::timer(transport().editBufferRequestTimer, kEditBufferRequestDelayMs,
                                [] { KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestEdit, 0, 0); });
}

void resetInput() { transport().freshInput(); }

}  // namespace MIDI_Module

void EditBufferRequestPort::startEditBufferRequestTimer() { MIDI_Module::EditBufferRequestTimer().start(); }
