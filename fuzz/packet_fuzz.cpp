// Raw bytes from the instrument, cut into packets as a port would deliver
// them, through the whole intake: SysexFilter -> NRPN assembly / SysEx
// gathering -> MIDIExclRec -> the bank mirror and the edit buffer. Whatever
// arrives, echo suppression ends with each packet, nothing received is sent
// back as a parameter change, and every mirror slot keeps a whole block.
#include "FuzzSupport.h"
#include "base/Declarations.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiPort.h"
#include "midi/Program_Module.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "model/Zud_2_Module.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>

namespace {
using FuzzSupport::check;

class Recorder : public MidiOutput {
public:
    bool controlChangeLeft = false;
    QString portName() const override { return QStringLiteral("fuzz:out"); }
    bool send(const QByteArray& bytes) override {
        for (const char c : bytes)
            if ((static_cast<unsigned char>(c) & 0xF0) == 0xB0) controlChangeLeft = true;
        return true;
    }
};

std::shared_ptr<Recorder> g_out;

void setUp() {
    FuzzSupport::makeApplication();
    Zud_2_Module::Load_D12_Parameters();
    FuzzSupport::fillMirror();
    g_out = std::make_shared<Recorder>();
    MidiPorts::setOutput(g_out);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        setUp();
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    MIDI_Module::resetInput();
    g_out->controlChangeLeft = false;
    // The first byte sets the packet length (1-64), so messages are cut at
    // every place a port may cut them.
    const size_t cut = size_t(data[0] % 64) + 1;
    for (size_t at = 1; at < size; at += cut) {
        const QByteArray packet(reinterpret_cast<const char*>(data + at), qsizetype(std::min(cut, size - at)));
        MIDI_Module::SysexFilter(packet);
        check(!Declarations::GONOT);
        check(Declarations::EchoDepth == 0);
        check(MidiTransport::state().sMIDIMes.size() <= MIDI_Module::kMaxGatheredSysexBytes + 1);
    }
    QCoreApplication::processEvents();
    check(!g_out->controlChangeLeft);
    check(Program_Module::Cur_SBn >= 0 && Program_Module::Cur_SBn <= 31);
    check(Program_Module::Cur_SPr >= 0 && Program_Module::Cur_SPr <= 15);
    check(Declaration_Module::EVL_EDIT && Declaration_Module::EVL_EDIT->Data.size() == 4096);
    for (const auto& bank : Declaration_Module::TX5_PROG)
        for (const auto& slot : bank) check(slot && slot->Data.size() == 4096);
    return 0;
}
