// Starting contents for a program's block, and the patch maker's transfers
// of a whole voice or one parameter group from a stored program.
#include "model/QRN_program.h"

#include "base/ResourceFiles.h"
#include "model/Zud_2_Module.h"

namespace {
// Bytes first..last of the basic program into p; nothing at all when the
// basic program is missing or too short to hold the range.
void fromBasicProgram(QRN_program& p, int first, int last) {
    const QByteArray basic = ResourceFiles::BasicProgram();
    if (basic.size() <= last) return;
    for (int i = first; i <= last; ++i) p.setByte(i, static_cast<uint8_t>(basic.at(i)));
}
}  // namespace

void QRN_program::Initialize_Voice() { fromBasicProgram(*this, 0, SeqLengthOffset - 1); }

void QRN_program::Initialize_Seq() { fromBasicProgram(*this, SeqLengthOffset, BlockSize - 1); }

void QRN_program::Initialize_Zero() { Data = QByteArray(BlockSize, '\0'); }

namespace {
constexpr int kNameSection = 100;
constexpr int kCategorySection = 101;

// Both programs need a block; a source shorter than this program's block
// gives only the bytes it has.
template <typename Take>
void transfer(QRN_program& p, const QRN_program& source, Take take) {
    if (!p.hasBlock() || !source.hasBlock()) return;
    const int end = std::min<int>(int(p.Data.size()), int(source.Data.size()));
    for (int i = 0; i < std::min(end, Zud_2_Module::ParameterCount); ++i)
        if (take(Zud_2_Module::description(i))) p.setByte(i, source.byteAt(i));
}
}  // namespace

void QRN_program::PM_Fun_SetGroup(int group, const QRN_program& source) {
    transfer(*this, source, [group](const ParDesc& e) { return e.Group == group; });
}

void QRN_program::PM_Fun_SetLayer(const QRN_program& source) {
    transfer(*this, source,
             [](const ParDesc& e) { return e.Section != kNameSection && e.Section != kCategorySection; });
}
