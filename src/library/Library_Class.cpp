/*
 * Stores the library's records per category as runs of whole fixed-size blocks in DATAS. Each
 * record is found by its index times the block size, and its fields are read at fixed offsets.
 * Adding a record checks the shared capacity across all categories. FullNotice collects the
 * refusals made while it lives into one message.
 */
#include "library/Library_Class.h"
#include "base/Seams.h"
#include "base/StateReset.h"

#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"

#include <algorithm>
#include <set>

namespace {
constexpr int kBlock = QRN_program::BlockSize;
constexpr int kNameAt = QRN_program::NameOffset;
constexpr int kNameLen = QRN_program::NameLength;
constexpr int kCatAt = QRN_program::CategoryOffset;
}  // namespace

Library_Class::Library_Class() {
    for (int i = 0; i < CategoryCount; ++i) Cat_Label[size_t(i)] = CategoryNames::Default_Category(i);
}

bool Library_Class::validRecord(int category, int index) const {
    return validCategory(category) && index >= 0 && index < getCatSize(category);
}

bool Library_Class::AddItem(const QByteArray& record, int category) {
    // Bad input is refused without counting it; only refusals for lack of room go into Refused.
    if (!validCategory(category) || record.size() != kBlock) return false;
    if (roomLeft() <= 0) {
        ++Refused;
        return false;
    }
    QByteArray& block = DATAS[size_t(category)];
    const qsizetype at = block.size();
    block += record;
    // The stored copy always carries the target category, whatever byte 215 held.
    block[at + kCatAt] = char(category);
    return true;
}

void Library_Class::DeleteItem(int index, int category) {
    if (!validRecord(category, index)) return;
    // Records after the deleted one move down one index.
    DATAS[size_t(category)].remove(qsizetype(index) * kBlock, kBlock);
}

void Library_Class::DeleteItemS(const std::vector<int>& indexes, int category) {
    if (!validCategory(category)) return;
    // A set drops duplicate indexes, and indexes outside the category never match, so they are
    // ignored.
    const std::set<int> gone(indexes.begin(), indexes.end());
    const QByteArray& old = DATAS[size_t(category)];
    QByteArray kept;
    kept.reserve(old.size());
    for (int i = 0, n = getCatSize(category); i < n; ++i)
        if (!gone.count(i)) kept.append(old.constData() + qsizetype(i) * kBlock, kBlock);
    DATAS[size_t(category)] = kept;
}

QByteArray Library_Class::getItem(int index, int category) const {
    if (!validRecord(category, index)) return {};
    return DATAS[size_t(category)].mid(qsizetype(index) * kBlock, kBlock);
}

QString Library_Class::get_Name(int category, int index) {
    if (!validRecord(category, index)) return {};
    char* name = DATAS[size_t(category)].data() + qsizetype(index) * kBlock + kNameAt;
    // Control bytes are overwritten in the stored record itself, not just in the answer.
    for (int i = 0; i < kNameLen; ++i)
        if (uchar(name[i]) < 20) name[i] = ' ';
    return QString::fromLatin1(name, kNameLen);
}

QString Library_Class::peek_Name(int category, int index) const {
    if (!validRecord(category, index)) return {};
    return QString::fromLatin1(DATAS[size_t(category)].constData() + qsizetype(index) * kBlock + kNameAt, kNameLen);
}

bool Library_Class::set_Name(int category, int index, const QString& name) {
    if (!validRecord(category, index)) return false;
    // Pads with blanks and cuts to the name length: a short name is blank-filled, and a long one
    // loses its tail.
    const QByteArray bytes = (name.toLatin1() + QByteArray(24, ' ')).left(kNameLen);
    DATAS[size_t(category)].replace(qsizetype(index) * kBlock + kNameAt, kNameLen, bytes);
    return true;
}

bool Library_Class::ReplaceItem(int category, int index, const QByteArray& block) {
    // A longer block is accepted, and only its first record's worth is used.
    if (!validRecord(category, index) || block.size() < kBlock) return false;
    DATAS[size_t(category)].replace(qsizetype(index) * kBlock, kBlock, block.left(kBlock));
    return true;
}

int Library_Class::getCatSize(int category) const {
    // Whole records only; integer division ignores any partial tail.
    return validCategory(category) ? int(DATAS[size_t(category)].size() / kBlock) : 0;
}

void Library_Class::ClearCat(int category) {
    if (validCategory(category)) DATAS[size_t(category)].clear();
}

void Library_Class::ClearAll() {
    for (int c = 0; c < CategoryCount; ++c) ClearCat(c);
}

bool Library_Class::hasData() const {
    for (int c = 0; c < MenuCategories; ++c)
        if (getCatSize(c) > 0) return true;
    return false;
}

Library_Class::FullNotice::~FullNotice() {
    if (!lib_) return;
    // Counts only refusals made while this notice lived that no inner notice has told. With
    // before_ 3, RefusalsTold 3 and Refused 7, it tells 4 and sets RefusalsTold to 7. An outer
    // notice with before_ 1 then finds 7 - 7 = 0 and stays silent.
    const int untold = lib_->Refused - std::max(before_, lib_->RefusalsTold);
    if (untold <= 0) return;
    lib_->RefusalsTold = lib_->Refused;
    Seams::prompt().message(
        QStringLiteral("The library is full: it keeps at most %1 programs. %2 programs were not added.")
            .arg(Capacity)
            .arg(untold));
}

QString Library_Class::tooManyFor(qsizetype programs) const {
    if (programs <= roomLeft()) return {};
    return QStringLiteral(
               "This file holds %1 programs, but the library has room for %2 more (it keeps at most %3). "
               "Nothing was imported.")
        .arg(programs)
        .arg(std::max(0, roomLeft()))
        .arg(Capacity);
}

int Library_Class::totalRecords() const {
    int n = 0;
    for (int c = 0; c < CategoryCount; ++c) n += getCatSize(c);
    return n;
}

void Library_Class::SEND_Item(int index, int category) {
    const QByteArray block = getItem(index, category);
    // Also stops an invalid index, whose answer is empty.
    if (block.size() != kBlock) return;
    QRN_program program;
    program.SetData(block);
    ZZZZZ::Send_Edit_Program(program, Declaration_Module::LIVEEDIT);
}

int Library_Class::fieldByte(int category, int index, int offset) const {
    if (!validRecord(category, index)) return -1;
    // 0..255 for a valid record, so -1 can only mean the record is not there.
    return uchar(DATAS[size_t(category)].at(qsizetype(index) * kBlock + offset));
}

// An invalid record reads as category 0.
int Library_Class::get_Cat(int category, int index) const { return std::max(0, fieldByte(category, index, kCatAt)); }
bool Library_Class::getPar_Arp(int category, int index) const { return fieldByte(category, index, ArpOffset) > 0; }
bool Library_Class::getPar_Uni(int category, int index) const { return fieldByte(category, index, UniOffset) > 0; }
QString Library_Class::get_BPM(int category, int index) const {
    const int v = fieldByte(category, index, BpmOffset);
    // For example, a byte of 120 gives "BPM 120"; an invalid record gives an empty string.
    return v < 0 ? QString() : QStringLiteral("BPM ") + QString::number(v);
}

std::pair<int, int> Library_Class::find_Name(const QString& text) const {
    const QByteArray wanted = text.trimmed().toLatin1().toLower();
    // Blank text never matches, and neither does text longer than the name field.
    if (wanted.isEmpty() || wanted.size() > kNameLen) return {-1, -1};
    for (int c = 0; c < CategoryCount; ++c) {
        const char* base = DATAS[size_t(c)].constData();
        for (int i = 0, n = getCatSize(c); i < n; ++i) {
            // Control bytes read as the blanks a painted row shows.
            char raw[kNameLen];
            const char* at = base + qsizetype(i) * kBlock + kNameAt;
            for (int k = 0; k < kNameLen; ++k) raw[k] = uchar(at[k]) < 20 ? ' ' : at[k];
            const QByteArray name = QByteArray::fromRawData(raw, kNameLen).trimmed();
            // The sizes are compared first, so a name that only starts with the text does not
            // match.
            if (name.size() == wanted.size() && qstrnicmp(name.constData(), wanted.constData(), name.size()) == 0)
                return {c, i};
        }
    }
    return {-1, -1};
}

namespace {
// Registers PLIB with StateReset under the name NewLibrary_Module, through restoreInitial.
StateReset::Entry resetLibrary{"NewLibrary_Module", StateReset::restoreInitial(NewLibrary_Module::PLIB)};
}  // namespace
