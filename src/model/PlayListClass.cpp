/*
 * Keeps the instrument's four play lists, fills them from its dump and gives the list screen the
 * texts of each entry. Load_PlayLists checks the message's length, header, command byte and
 * closing F7, then hands the 320 data bytes to every list. Each list picks its own 80 bytes and
 * stores the pairs through set_Entry, so a pair outside the bank mirror becomes an Empty entry.
 * Names and categories are read from the bank mirror each time they are asked for, so they follow
 * the mirror's current slots.
 */
#include "model/PlayListClass.h"

#include "base/Declarations.h"
#include "base/StateReset.h"
#include "model/Declaration_Module.h"

namespace {
// A state reset puts all four lists back to Empty entries.
StateReset::Entry resetLists{"Zud_2_Module", [] { Zud_2_Module::PLAY_LIST.fill(PlayListClass()); }};

constexpr unsigned char kPlayListDump = 0x5C;
// The data follows the command byte at index 3, so kWholeDump is 4 + 320 + 1 = 325.
constexpr int kDataAt = 4;
// Header, command, the data and the closing F7.
constexpr int kWholeDump = kDataAt + PlayListClass::DumpBytes + 1;

bool inList(int row) { return row >= 0 && row < PlayListClass::Entries; }
}  // namespace

PlayListClass::PlayListClass() {
    EntryBank.fill(Empty);
    EntryProg.fill(Empty);
}

bool PlayListClass::isEmpty(int row) const {
    // Only a bank above 31 or a program above 15 marks an entry empty; Empty (0x7F) is one such
    // value.
    return !inList(row) || EntryBank[size_t(row)] > 31 || EntryProg[size_t(row)] > 15;
}

QString PlayListClass::get_Text1(int row) const {
    if (isEmpty(row)) return {};
    return Declaration_Module::FormatPrg(EntryBank[size_t(row)], EntryProg[size_t(row)]);
}

QString PlayListClass::get_Text2(int row) const {
    if (isEmpty(row)) return {};
    const ProgramPtr p = Declaration_Module::mirrorSlot(EntryBank[size_t(row)], EntryProg[size_t(row)]);
    return p ? p->trimName() : QString();
}

QString PlayListClass::get_Text3(int row) const {
    if (isEmpty(row)) return {};
    const ProgramPtr p = Declaration_Module::mirrorSlot(EntryBank[size_t(row)], EntryProg[size_t(row)]);
    return p ? p->Category() : QString();
}

void PlayListClass::swap_Entries(int a, int b) {
    if (!inList(a) || !inList(b)) return;
    std::swap(EntryBank[size_t(a)], EntryBank[size_t(b)]);
    std::swap(EntryProg[size_t(a)], EntryProg[size_t(b)]);
}

void PlayListClass::set_Entry(int row, int bank, int program) {
    if (!inList(row)) return;
    // Both halves must be valid or the whole entry becomes Empty: (3, 16) stores 0x7F twice.
    const bool valid = bank >= 0 && bank <= 31 && program >= 0 && program <= 15;
    EntryBank[size_t(row)] = valid ? static_cast<unsigned char>(bank) : Empty;
    EntryProg[size_t(row)] = valid ? static_cast<unsigned char>(program) : Empty;
}

void PlayListClass::Load_Dump(int n, const QByteArray& data) {
    if (n < 0 || n > 3 || data.size() < DumpBytes) return;
    // List n's pairs start at n*80: list 2's entry 5 reads bytes 170 and 171.
    const int at = n * ListBytes;
    for (int i = 0; i < Entries; ++i)
        set_Entry(i, static_cast<unsigned char>(data.at(at + 2 * i)),
                  static_cast<unsigned char>(data.at(at + 2 * i + 1)));
}

namespace Zud_2_Module {

bool Load_PlayLists(const QByteArray& message) {
    if (message.size() < kWholeDump || !message.startsWith(Declarations::QHEAD)) return false;
    if (static_cast<unsigned char>(message.at(3)) != kPlayListDump) return false;
    if (static_cast<unsigned char>(message.back()) != 0xF7) return false;
    // The length check above ensures all 320 data bytes are present.
    const QByteArray data = message.mid(kDataAt, PlayListClass::DumpBytes);
    for (int n = 0; n < 4; ++n) PLAY_LIST[size_t(n)].Load_Dump(n, data);
    return true;
}

}  // namespace Zud_2_Module
