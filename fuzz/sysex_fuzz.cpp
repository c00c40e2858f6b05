// Arbitrary bytes into the SysEx receive path and the unpacker. The first
// byte chooses how the rest is presented: as it comes, or dressed with the
// instrument's header and a dump's exact length so that the handlers behind
// the header and length checks see the noise too.
#include "FuzzSupport.h"
#include "base/Declarations.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/Program_Module.h"
#include "model/Declaration_Module.h"
#include "model/KLR_Zip.h"

#include <cstdint>
#include <cstdlib>

namespace {
using FuzzSupport::check;
using FuzzSupport::fillMirror;

QByteArray dressed(unsigned char command, const QByteArray& body, int length) {
    QByteArray m = Declarations::QHEAD + char(command) + body;
    if (length > 0) {
        m = m.left(length - 1);
        if (m.size() < length - 1) m += QByteArray(length - 1 - m.size(), '\0');
    }
    return m + char(0xF7);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fillMirror();
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const unsigned char mode = data[0];
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    Program_Module::state().Receive_ON = (mode & 0x80) != 0;
    MidiTransport::state().Receive_TYPE = (mode & 0x40) ? 55 : 4;
    QByteArray message;
    switch (mode & 0x07) {
        case 0:
            message = rest;
            break;
        case 1:
            message = dressed(0x02, rest, KLR_Zip::ProgramDumpSize);
            break;
        case 2:
            message = dressed(0x03, rest, KLR_Zip::EditDumpSize);
            break;
        case 3:
            message = dressed(0x0F, rest, 0);
            break;
        case 4:
            message = dressed(0x5C, rest, 0);
            break;
        case 5:
            message = QByteArrayLiteral("\xF0\x7E") + rest;
            break;
        case 6:
            message = dressed(0x02, rest, 0);
            break;
        default:
            message = dressed(0x03, rest, 0);
            break;
    }
    if (message.size() >= 4 && (mode & 0x07) == 5) message[3] = 0x06;
    KLR_MIDI_Module::MIDIExclRec(message);
    check(!Declarations::GONOT);
    check(!Declaration_Module::EVL_EDIT || Declaration_Module::EVL_EDIT->Data.size() == 4096);

    const QByteArray block = KLR_Zip::UnPackData(message);
    check(block.isEmpty() || block.size() == 4096);
    if (rest.size() >= KLR_Zip::PackedSize) {
        const QByteArray b = KLR_Zip::UnPackBlock(rest.constData(), KLR_Zip::PackedSize);
        check(b.size() == 4096);
        // Whatever noise went in, packing the result and unpacking it again is stable.
        const QByteArray again = KLR_Zip::UnPackBlock(KLR_Zip::PackData(b).constData(), KLR_Zip::PackedSize);
        check(again == b);
    }
    return 0;
}
