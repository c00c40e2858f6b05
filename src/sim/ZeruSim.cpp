/*
 * Implements the simulated instrument. receive() splits raw bytes into whole messages and passes
 * each to handleMessage(), which logs it. SysEx goes on to handleSysex(); channel messages on the
 * set channel go to handleControlChange() or to a program load. Requests are answered through
 * reply(), which applies the chosen misbehaviour before handing the message to the sink. Programs
 * travel 7-bit packed by pack() and unpack(), while globals and play lists go out unpacked. The
 * parser's state and the NRPN number and value bytes persist between calls, so one message may
 * arrive over any number of packets.
 */
#include "sim/ZeruSim.h"

#include <iterator>
#include "midi/MidiBytes.h"
#include "model/Zud_2_Module.h"

namespace {
// A 4096-byte block packs in groups of 7 bytes into 8, and 4096 / 7 rounds up to 586 groups: 586 x
// 8 = 4688.
constexpr int kPackedSize = 4688;
// The three header bytes, the command, bank and program, 4688 packed bytes and F7: 3 + 1 + 2 +
// 4688 + 1 = 4695, the size programDump() produces.
constexpr int kProgramDumpSize = 4695;
// The three header bytes, the command, 4688 packed bytes and F7: 4693.
constexpr int kEditDumpSize = 4693;
// Longest SysEx the instrument takes in; anything longer is dropped.
constexpr int kMaxSysex = 65536;
// NRPN numbers from here up address global parameters; those below address the program block.
constexpr int kGlobalBase = 4096;
const QByteArray kHeader = QByteArrayLiteral("\xF0\x01\x35");
// Global NRPNs run 4096 up over the settings that exist; the places 7, 15
// and 23 of the global block hold none.
constexpr int kGlobalPlaces[] = {0,  1,  2,  3,  4,  5,  6,  8,  9,  10, 11, 12, 13, 14,
                                 16, 17, 18, 19, 20, 21, 22, 24, 25, 26, 27, 28, 29};
// Gives the index in the global block, or -1 outside the table, which setGlobal ignores; 4103, for
// example, is entry 7 and so place 8.
int globalPlaceOf(int number) {
    const int k = number - kGlobalBase;
    return k >= 0 && k < int(std::size(kGlobalPlaces)) ? kGlobalPlaces[k] : -1;
}

// One data byte for program change and channel pressure, two for every other channel message.
int dataBytesFor(unsigned char status) {
    switch (status & Midi::kStatusKind) {
        case Midi::kProgramChange:
        case Midi::kChannelPressure:
            return 1;
        default:
            return 2;
    }
}

// Statuses not listed, a stray end of SysEx among them, take no data.
int systemDataBytes(unsigned char status) {
    switch (status) {
        case Midi::kTimeCode:
        case Midi::kSongSelect:
            return 1;
        case Midi::kSongPosition:
            return 2;
        default:
            return 0;
    }
}
}  // namespace

ZeruSim::ZeruSim(Form form) : form_(form) {
    for (int b = 0; b < Banks; ++b)
        for (int p = 0; p < Programs; ++p) programs_[size_t(b * Programs + p)] = defaultProgram(b, p);
    edit_ = programs_[0];
    globals_ = QByteArray(GlobalCount, '\0');
    playLists_ = QByteArray(PlayListBytes, '\0');
    // Entry n is a bank, program pair pointing at bank n mod 32, program n mod 16, so entry 20
    // (bytes 40 and 41) holds bank 20, program 4.
    for (int i = 0; i < PlayListBytes; i += 2) {
        playLists_[i] = char((i / 2) % Banks);
        playLists_[i + 1] = char((i / 2) % Programs);
    }
}

QByteArray ZeruSim::defaultProgram(int bank, int prog) {
    QByteArray block(BlockSize, '\0');
    // Because 37 is odd, each run of 256 bytes takes every value once, so half the bytes have bit
    // 7 set before the name and category are written.
    for (int i = 0; i < BlockSize; ++i) block[i] = char((i * 37 + bank * 101 + prog * 13 + 5) & 0xFF);
    // Padded with spaces to 20 bytes: bank 3, program 0 gives "SIM 3-1" in bytes 195 to 214.
    const QByteArray name = QStringLiteral("SIM %1-%2").arg(bank).arg(prog + 1).toLatin1().leftJustified(20, ' ');
    block.replace(195, 20, name);
    block[215] = char((bank + prog) % 26);
    return block;
}

QByteArray ZeruSim::pack(const QByteArray& block) {
    QByteArray out(kPackedSize, '\0');
    // A shorter block packs as if padded with zeros, so an empty one packs to all zeros; bytes
    // past BlockSize are ignored.
    for (int i = 0; i < BlockSize && i < block.size(); ++i) {
        // Byte 9, for example, is group 1, place 2: its low bits go to packed byte 8 + 1 + 2 = 11,
        // its bit 7 into bit 2 of byte 8. The last group holds only byte 4095, the rest of it
        // zero.
        const int group = i / 7, n = i % 7;
        const auto byte = static_cast<unsigned char>(block.at(i));
        if (byte & 0x80) out[group * 8] = char(out.at(group * 8) | (1 << n));
        out[group * 8 + 1 + n] = char(byte & 0x7F);
    }
    return out;
}

// Reads 4688 bytes from packed, so callers check the message size before pointing into it.
QByteArray ZeruSim::unpack(const char* packed) {
    QByteArray block(BlockSize, '\0');
    for (int i = 0; i < BlockSize; ++i) {
        const int group = i / 7, n = i % 7;
        const auto head = static_cast<unsigned char>(packed[group * 8]);
        const auto low = static_cast<unsigned char>(packed[group * 8 + 1 + n]) & 0x7F;
        block[i] = char(low | (((head >> n) & 1) << 7));
    }
    return block;
}

QByteArray ZeruSim::program(int bank, int prog) const {
    if (bank < 0 || bank >= Banks || prog < 0 || prog >= Programs) return {};
    return programs_[size_t(bank * Programs + prog)];
}

void ZeruSim::setProgram(int bank, int prog, const QByteArray& block) {
    // A bad slot or a block of the wrong size is ignored, so a short dump never replaces a
    // program.
    if (bank < 0 || bank >= Banks || prog < 0 || prog >= Programs || block.size() != BlockSize) return;
    programs_[size_t(bank * Programs + prog)] = block;
}

void ZeruSim::setEditBuffer(const QByteArray& block) {
    if (block.size() == BlockSize) edit_ = block;
}

int ZeruSim::global(int index) const {
    return (index >= 0 && index < GlobalCount) ? static_cast<unsigned char>(globals_.at(index)) : -1;
}

void ZeruSim::setGlobal(int index, int value) {
    // Only the low seven bits are kept: a 14-bit NRPN value of 200 is stored as 72, so the global
    // dump holds data bytes only.
    if (index >= 0 && index < GlobalCount) globals_[index] = char(value & 0x7F);
}

void ZeruSim::setPlayLists(const QByteArray& data) {
    if (data.size() == PlayListBytes) playLists_ = data;
}

std::vector<QByteArray> ZeruSim::receivedSysex() const {
    std::vector<QByteArray> out;
    for (const QByteArray& m : received_)
        if (m.startsWith(char(Midi::kSysexStart))) out.push_back(m);
    return out;
}

// Only the logs; the stored programs, globals and parser state stay.
void ZeruSim::clearLog() {
    received_.clear();
    nrpns_.clear();
}

QByteArray ZeruSim::programDump(int bank, int prog) const {
    // For an out-of-range slot program() is empty, so the packed part is all zeros.
    return kHeader + char(0x02) + char(bank) + char(prog) + pack(program(bank, prog)) + char(Midi::kSysexEnd);
}

QByteArray ZeruSim::editDump() const { return kHeader + char(0x03) + pack(edit_) + char(Midi::kSysexEnd); }

QByteArray ZeruSim::globalDump() const { return kHeader + char(0x0F) + char(0x00) + globals_ + char(Midi::kSysexEnd); }

QByteArray ZeruSim::playListDump() const { return kHeader + char(0x5C) + playLists_ + char(Midi::kSysexEnd); }

QByteArray ZeruSim::identityReply() const {
    QByteArray m = QByteArrayLiteral("\xF0\x7E\x7F\x06\x02\x01");
    m += char(form_ == Form::Keyboard ? 0x35 : 0x36);
    m += QByteArrayLiteral("\x00\x00\x00");
    m += char(osMajor_);
    m += char(osMinor_);
    m += QByteArrayLiteral("\x00\x00\xF7");
    return m;
}

// Goes straight to the sink, so unlike replies it ignores Silent and Garbage, and it repeats the
// status before each control change; number 4100 leaves as NRPN high 32 and low 4.
void ZeruSim::turnKnob(int number, int value) {
    const char cc = char(Midi::kControlChange | channel_);
    const QByteArray m = QByteArray() + cc + char(Midi::kCcNrpnHigh) + char((number >> 7) & 0x7F) + cc +
                         char(Midi::kCcNrpnLow) + char(number & 0x7F) + cc + char(Midi::kCcDataEntry) +
                         char((value >> 7) & 0x7F) + cc + char(Midi::kCcDataEntryLow) + char(value & 0x7F);
    if (sink_) sink_(m, delayMs_);
}

void ZeruSim::receive(const QByteArray& packet) {
    for (const char c : packet) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= Midi::kFirstRealTime) {  // real-time: anywhere, even inside a SysEx
            // Logged alone without touching pending_, so a message in progress carries on.
            received_.push_back(QByteArray(1, c));
            continue;
        }
        if (inSysex_) {
            if (b == Midi::kSysexEnd) {
                pending_ += c;
                inSysex_ = false;
                const QByteArray m = pending_;
                pending_.clear();
                handleMessage(m);
                continue;
            }
            if (!Midi::isStatus(b)) {
                // Past kMaxSysex bytes are dropped, but the SysEx still completes, shortened, at
                // F7.
                if (pending_.size() < kMaxSysex) pending_ += c;
                continue;
            }
            // A status byte cuts an unfinished SysEx short: it is dropped.
            inSysex_ = false;
            pending_.clear();
        }
        if (b == Midi::kSysexStart) {
            inSysex_ = true;
            // Clearing running status means data bytes after the SysEx are ignored until a new
            // status arrives.
            status_ = 0;
            pending_ = QByteArray(1, c);
            continue;
        }
        if (Midi::isStatus(b)) {
            pending_ = QByteArray(1, c);
            if (b >= Midi::kSysexStart) {
                status_ = 0;  // system common cancels running status
                needed_ = systemDataBytes(b);
            } else {
                status_ = b;
                needed_ = dataBytesFor(b);
            }
            if (needed_ == 0) {
                // A status without data is handled at once, except a lone F7, which is dropped.
                if (b != Midi::kSysexEnd) handleMessage(pending_);
                pending_.clear();
            }
            continue;
        }
        // A data byte.
        if (pending_.isEmpty()) {
            if (status_ == 0) continue;  // stray data without a status
            // Running status: B0 63 10 62 05 yields two control changes, the second rebuilt with
            // B0.
            pending_ = QByteArray(1, char(status_));
            needed_ = dataBytesFor(status_);
        }
        pending_ += c;
        if (--needed_ == 0) {
            const QByteArray m = pending_;
            pending_.clear();
            handleMessage(m);
        }
    }
}

void ZeruSim::handleMessage(const QByteArray& m) {
    // Logged before any check, so messages for other channels appear too.
    received_.push_back(m);
    const auto status = static_cast<unsigned char>(m.at(0));
    if (status == Midi::kSysexStart) {
        handleSysex(m);
        return;
    }
    if ((status & Midi::kChannelBits) != channel_ || status >= Midi::kSysexStart) return;
    if ((status & Midi::kStatusKind) == Midi::kControlChange && m.size() == 3)
        handleControlChange(m.at(1), m.at(2));
    else if ((status & Midi::kStatusKind) == Midi::kProgramChange && m.size() == 2) {
        curBank_ = bankSelect_;
        // Only the low four bits choose the program, so 0x13 loads program 3 from the last
        // selected bank.
        curProg_ = m.at(1) & 0x0F;
        edit_ = program(curBank_, curProg_);
    }
}

void ZeruSim::handleControlChange(int controller, int value) {
    switch (controller) {
        case Midi::kCcNrpnHigh:
            nrpnMsb_ = value;
            break;
        case Midi::kCcNrpnLow:
            nrpnLsb_ = value;
            break;
        case Midi::kCcDataEntry:
            valueMsb_ = value;
            break;
        case Midi::kCcDataEntryLow: {
            // The write happens only on the low data entry byte, once both number bytes have been
            // seen; number and value high byte stay for later writes.
            if (nrpnMsb_ < 0 || nrpnLsb_ < 0) break;
            // High 32, low 4, data 1 and 44 give number 4100 and value 172.
            const int number = nrpnMsb_ * 128 + nrpnLsb_;
            const int v = valueMsb_ * 128 + value;
            // Logged before the range checks, so an NRPN that changes nothing still shows in
            // nrpns().
            nrpns_.push_back({number, v});
            if (number >= kGlobalBase) {
                setGlobal(globalPlaceOf(number), v);
                break;
            }
            // A map set with setNrpnMap wins over the catalogue; an offset outside the block
            // changes nothing.
            const int offset = nrpnMap_ ? nrpnMap_(number) : Zud_2_Module::parameterForNrpn(number);
            if (offset < 0 || offset >= BlockSize) break;
            // Value 300 (0x12C) writes 0x2C here, and at offset 2 the 0x01 goes to byte 4.
            edit_[offset] = char(v & 0xFF);
            // The three 16-bit values keep their high byte beside the low one.
            if (offset == 2 || offset == 3) edit_[offset + 2] = char((v >> 8) & 0xFF);
            if (offset == 27) edit_[28] = char((v >> 8) & 0xFF);
            break;
        }
        case Midi::kCcBankSelect:
            // Banks of 32 and above are ignored, leaving the previous selection.
            if (value < Banks) bankSelect_ = value;
            break;
        default:
            break;
    }
}

void ZeruSim::handleSysex(const QByteArray& m) {
    if (m.size() == 6 && static_cast<unsigned char>(m.at(1)) == 0x7E && m.at(3) == 0x06 && m.at(4) == 0x01) {
        reply(identityReply());
        return;
    }
    // Other SysEx needs the header and a command byte; anything else is only logged.
    if (!m.startsWith(kHeader) || m.size() < 5) return;
    switch (m.at(3)) {
        case 0x05:
            if (m.size() == 7) {
                const int bank = m.at(4), prog = m.at(5);
                // Data bytes are below 128, so only the upper bounds need checking.
                if (bank >= Banks || prog >= Programs) return;
                // The reply carries the next program, 15 wrapping to 0, yet its bank and program
                // bytes name that program's own slot.
                reply(behaviour_ == Behaviour::OtherSlot ? programDump(bank, (prog + 1) % Programs)
                                                         : programDump(bank, prog));
            }
            break;
        case 0x06:
            reply(editDump());
            break;
        case 0x0E:
            reply(globalDump());
            break;
        case 0x5D:
            reply(playListDump());
            break;
        case 0x02:
            if (m.size() == kProgramDumpSize) setProgram(m.at(4), m.at(5), unpack(m.constData() + 6));
            break;
        case 0x03:
            if (m.size() == kEditDumpSize) edit_ = unpack(m.constData() + 4);
            break;
        default:
            break;
    }
}

// Keeps F0, the header and the command, adds xorshift noise masked to seven bits until two short
// of the original, then F7: a 4693-byte edit dump becomes 4692 bytes. The noise state carries on
// between calls.
QByteArray ZeruSim::garble(const QByteArray& message) {
    QByteArray g = message.left(4);
    while (g.size() < message.size() - 2) {
        noise_ ^= noise_ << 13;
        noise_ ^= noise_ >> 17;
        noise_ ^= noise_ << 5;
        g += char(noise_ & 0x7F);
    }
    g += char(Midi::kSysexEnd);
    return g;
}

void ZeruSim::reply(QByteArray message) {
    // Nothing leaves while no sink is set.
    if (behaviour_ == Behaviour::Silent || !sink_) return;
    if (behaviour_ == Behaviour::Garbage) message = garble(message);
    sink_(message, delayMs_);
}

quint32 ZeruSim::messageDigest(const QByteArray& message) {
    quint32 h = 2166136261u;
    // Each byte is XORed in, then the hash is multiplied by the FNV prime, wrapping modulo 2^32.
    for (char c : message) h = (h ^ quint8(c)) * 16777619u;
    return h;
}
