/*
 * Implements the program's byte access, its name and category, ownership of its block and a few
 * arpeggiator texts. Every read and write here goes through byteAt and setByte, so offsets outside
 * Data read 0 and writes there are dropped. SetData, GetData and CopyFrom each detach, so two
 * programs never share one block's bytes.
 */
#include "model/QRN_program.h"

#include "base/ResourceFiles.h"
#include "model/CategoryNames.h"
#include "model/ValueTexts.h"

int QRN_program::byteAt(int offset) const {
    if (offset < 0 || offset >= Data.size()) return 0;
    return static_cast<uint8_t>(Data.at(offset));
}

void QRN_program::setByte(int offset, int value) {
    if (offset < 0 || offset >= Data.size()) return;
    // Only the low 8 bits are kept: 300 stores 44.
    Data[offset] = static_cast<char>(static_cast<uint8_t>(value & 0xFF));
}

QString QRN_program::Name() const {
    // Name bytes are raw: shown as Latin-1, never decoded as UTF-8.
    const int end = std::min<int>(NameOffset + NameLength, int(Data.size()));
    if (end <= NameOffset) return {};
    return QString::fromLatin1(Data.constData() + NameOffset, end - NameOffset);
}

void QRN_program::SetNameA(const QString& name) { SetNameA(name.toLatin1()); }

void QRN_program::SetNameA(const QByteArray& nameBytes) {
    // Padding with blanks and then taking 20 bytes both fills a short name and cuts a long one.
    const QByteArray padded = nameBytes + QByteArray(NameLength, ' ');
    for (int i = 0; i < NameLength; ++i) setByte(NameOffset + i, static_cast<uint8_t>(padded.at(i)));
}

QString QRN_program::NameCL() {
    for (int i = 0; i < NameLength; ++i)
        if (NameOffset + i < Data.size() && byteAt(NameOffset + i) < 20) setByte(NameOffset + i, 32);
    return Name();
}

QString QRN_program::trimName() const {
    QString n = Name();
    qsizetype b = 0, e = n.size();
    while (b < e && n.at(b) == QLatin1Char(' ')) ++b;
    while (e > b && n.at(e - 1) == QLatin1Char(' ')) --e;
    return n.mid(b, e - b);
}

int QRN_program::Cat() {
    const int c = byteAt(CategoryOffset);
    // A category above 25 is written back as 0, so Category only asks for names 0-25.
    if (c > MaxCategory) {
        setByte(CategoryOffset, 0);
        return 0;
    }
    return c;
}

void QRN_program::SetCat(int category) { setByte(CategoryOffset, category); }

QString QRN_program::Category() { return categoryNamesPort().name(Cat()); }

namespace {
// An empty but present block: what a program holds after a failed load.
QByteArray emptyBlock() { return QByteArray("", 0); }
}  // namespace

bool QRN_program::OK() {
    // A program never given a block gets the empty block and answers false, as after a failed
    // load.
    if (Data.isNull()) Data = emptyBlock();
    return Data.size() == BlockSize;
}

QByteArray QRN_program::GetData() const {
    QByteArray copy = Data;
    // The copy's bytes become its own, so writing through the result never changes this program.
    copy.detach();
    return copy;
}

void QRN_program::INITIALIZE() { SetData(ResourceFiles::BasicProgram()); }

void QRN_program::CopyFrom(const QRN_program& other) { Data = other.GetData(); }

void QRN_program::SetData(QByteArray block) {
    Data = block.isNull() ? emptyBlock() : std::move(block);
    Data.detach();
}

QString QRN_program::Arp_Tempo() const { return QString::number(byteAt(173)) + QStringLiteral(" BPM"); }

QString QRN_program::is_BPM() const { return QStringLiteral("BPM ") + QString::number(byteAt(173)); }

QString QRN_program::Arp_ClockDiv() const { return QStringLiteral(" : ") + Zud_2_Module::SndValDes(5, byteAt(222)); }

QString QRN_program::Arp_Mode() const { return QStringLiteral("Mode: ") + Zud_2_Module::SndValDes(2, byteAt(219)); }

int QRN_program::getClockDivider(int) const {
    static constexpr int counts[10] = {48, 24, 18, 12, 12, 8, 6, 6, 4, 3};
    const int v = byteAt(222);
    // Clock-division values 0-9 map to counts (value 3 gives 12); any other byte gives 6.
    return (v >= 0 && v <= 9) ? counts[v] : 6;
}

void QRN_program::set16(int lo, int hi, int value) {
    // 1000 stores high 3 and low 232; 70000 stores 17 and 112, the same as 4464.
    const int high = value / 256;
    setByte(hi, high % 256);
    setByte(lo, (value - 256 * (high % 256)) % 256);
}
