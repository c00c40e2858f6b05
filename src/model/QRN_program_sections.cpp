// Copy, paste and reset of one editor section. A section's bytes reach the
// program either through the parameter road (clamped, stored in the edit
// buffer, shown and sent as NRPNs) or directly (raw bytes, no NRPN); either
// way the whole program then goes out as one edit-buffer dump.
#include "base/StateReset.h"
#include "model/QRN_program.h"

#include "model/Declaration_Module.h"
#include "model/EditRoad.h"
#include "model/Extra_FunctionsModule.h"
#include "model/Zud_2_Module.h"

#include <initializer_list>

namespace {

enum class Way { Road, Direct };

struct SectionBytes {
    int section;
    Way way;
    std::initializer_list<int> bytes;  // in the order applied
};

// Bytes 2 and 3 on the road carry the 16-bit pitches with their high bytes 4
// and 5; the list never names 4 and 5 on their own.
const SectionBytes kSections[] = {
    {1, Way::Road, {0, 1, 2, 3, 6, 7, 12, 10, 11}},
    {2, Way::Road, {23, 24, 25, 26, 177}},
    {4, Way::Direct, {27, 28, 29, 30, 177}},
    {6, Way::Direct, {100, 107, 83, 86, 89, 92, 95, 98, 178, 84, 87, 90, 93, 96, 99, 179}},
    {7, Way::Road, {100, 83, 86, 89, 92, 95, 98, 178}},
    {8, Way::Road, {84, 87, 90, 93, 96, 99, 179}},
    {10, Way::Road, {45, 46, 47, 48, 49, 50, 51}},
    {11, Way::Road, {54, 55, 56, 57, 58, 59, 60}},
    {12, Way::Road, {63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76}},
    {14, Way::Road, {173, 222}},
    {15, Way::Road, {218, 223, 219, 220, 221}},
    {16, Way::Road, {8, 9}},
    {17, Way::Direct, {35, 36, 174, 175, 37, 38, 39, 40}},
};
constexpr int kModulationSection = 13;
constexpr int kModulationFirst = 109;
constexpr int kModulationLast = 172;
constexpr int kSequencerSection = 18;

int sourceByte(const QByteArray& block, int i) { return static_cast<uint8_t>(block.at(i)); }

void applyOne(QRN_program& p, const QByteArray& block, Way way, int i) {
    if (way == Way::Direct) {
        p.setByte(i, sourceByte(block, i));
        return;
    }
    int value = sourceByte(block, i);
    if (i == 2 || i == 3) value += 256 * sourceByte(block, i + 2);
    EditRoad::write(i, value);
}

}  // namespace

void QRN_program::Copy_Fun_Group(int section) {
    if (section < 0 || section >= Extra_FunctionsModule::SectionCount) return;
    if (section == kSequencerSection) {
        Extra_FunctionsModule::Copy_OK_GRP[size_t(section)] = true;
        Copy_Sequencer_Data();
        return;
    }
    auto copy = std::make_shared<QRN_program>();
    copy->CopyFrom(*this);
    Extra_FunctionsModule::Copy_Group[size_t(section)] = copy;
    Extra_FunctionsModule::Copy_OK_GRP[size_t(section)] = true;
}

void QRN_program::Paste_Fun_Group(const QByteArray& block, int section, bool display, bool send) {
    if (section == kSequencerSection) {
        Paste_Sequencer(Declaration_Module::SEQ_COPY.get(), false, true, true);
        return;
    }
    // A missing source, or one too short to be a program (a slot a bad file
    // left empty), pastes nothing rather than zeros.
    if (block.size() != BlockSize) return;
    if (section == kModulationSection) {
        for (int i = kModulationFirst; i <= kModulationLast; ++i) applyOne(*this, block, Way::Direct, i);
    } else {
        for (const SectionBytes& s : kSections)
            if (s.section == section)
                for (int i : s.bytes) applyOne(*this, block, s.way, i);
    }
    if (display) Display_Sound();
    if (send) Send_Edit_Program(*this, false);
}

namespace {
StateReset::Entry resetSectionCopy{
    "Extra_FunctionsModule",
    StateReset::restoreInitial(Extra_FunctionsModule::Copy_Group, Extra_FunctionsModule::Copy_OK_GRP)};
}  // namespace
