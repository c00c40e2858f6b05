#include "generators/GeneratParClass.h"

#include "base/PrefFiles_Module.h"
#include "base/WholeFile.h"

#include <algorithm>

namespace {
constexpr int kFilterAt = 0, kFilterSize = 1000;
constexpr int kButtonsAt = 1000, kButtonsSize = 1000;
constexpr int kPadAt = 2000, kPadSize = 100;
constexpr int kParentsAt = 2100, kParentsSize = 100;
// What a read takes back: the slots in use and the group LEDs the panel has.
constexpr int kLedsRead = 121;
// The parent record's fields.
constexpr int kNameBytes = 60;
constexpr int kMomBank = 60, kMomProgram = 61, kDadBank = 70, kDadProgram = 71;
constexpr int kFunction = 80, kPercentage = 90, kTag = 99;
// Far more than any settings file we write; a larger one is no file of ours.
constexpr qint64 kLargestFile = 64 * 1024;

// Bytes at..at+count-1 of the file over the first bytes of block, as many
// as the block holds; the file holds them all (its size was checked).
void copyInto(QByteArray& block, const QByteArray& file, int at, int count) {
    const qsizetype n = std::min<qsizetype>(count, block.size());
    std::copy_n(file.constData() + at, n, block.data());
}
}  // namespace

GeneratParClass::GeneratParClass()
    : GF_FILTER(kFilterSize, '\0'),
      GF_BUTSET(kButtonsSize, '\0'),
      GF_PADSET(kPadSize, '\0'),
      GF_MOMDAD(kParentsSize, '\0') {
    Init_Generator();
}

QString GeneratParClass::fileName(int code) {
    const QString folder = PrefFiles_Module::PREFER_FOLDER();
    if (folder.isEmpty()) return {};
    if (code == kGeneticsFile) return folder + QStringLiteral("soundGenZ5.prfn");
    if (code == kMorpherFile) return folder + QStringLiteral("soundMorphZ5.prfn");
    return {};
}

bool GeneratParClass::File_Load_Instance(int code) {
    const QString path = fileName(code);
    if (path.isEmpty()) return false;
    // The application folder's guard holds a file it cannot read, so the
    // next save sets it aside and tells the user rather than failing quietly
    // at every quit.
    const WholeFile::ReadResult r = PrefFiles_Module::readGuarded(path, kLargestFile);
    if (!r.ok() || r.bytes.isEmpty()) return false;
    if (r.bytes.size() < kFileSize) {
        // Every block must be whole, or none is taken.
        PrefFiles_Module::refuse(path, QStringLiteral("generator settings file"), QStringLiteral("it is cut short"));
        return false;
    }
    const QByteArray& b = r.bytes;
    // Into the blocks in place: they keep their sizes, and the flags past
    // the slots and LEDs in use stay as they are.
    copyInto(GF_FILTER, b, kFilterAt, GenPar_Count + 1);
    copyInto(GF_BUTSET, b, kButtonsAt, kLedsRead);
    copyInto(GF_PADSET, b, kPadAt, kPadSize);
    if (b.size() >= kWithParentsSize)
        copyInto(GF_MOMDAD, b, kParentsAt, kParentsSize);
    else
        default_MOMDAD(code);
    return true;
}

bool GeneratParClass::File_Save_Instance(int code, QString* error) const {
    QByteArray file(kFileSize, '\0');
    auto put = [&file](int at, const QByteArray& part, int size) {
        file.replace(at, size, part.left(size).leftJustified(size, '\0'));
    };
    put(kFilterAt, GF_FILTER, kFilterSize);
    put(kButtonsAt, GF_BUTSET, kButtonsSize);
    put(kPadAt, GF_PADSET, kPadSize);
    return PrefFiles_Module::writeGuarded(fileName(code), file, error);
}

int GeneratParClass::momdadByte(int at) const { return at < GF_MOMDAD.size() ? quint8(GF_MOMDAD.at(at)) : 0; }

bool GeneratParClass::startMomdad(qint64 tag) {
    if (tag == 0) return false;
    // A record someone shortened is made whole again before it is written.
    if (GF_MOMDAD.size() < kParentsSize) GF_MOMDAD = GF_MOMDAD.leftJustified(kParentsSize, '\0');
    putMomdad(kTag, tag);
    return true;
}

void GeneratParClass::putMomdad(int at, qint64 value) { GF_MOMDAD[at] = char(quint8(value & 0xFF)); }

void GeneratParClass::set_MOMDAD(qint64 tag, const QString& name, qint64 momBank, qint64 momProgram, qint64 dadBank,
                                 qint64 dadProgram, qint64 function, qint64 percentage) {
    if (tag == 0) return;
    set_MOMDAD_name(tag, name);
    putMomdad(kMomBank, momBank);
    putMomdad(kMomProgram, momProgram);
    putMomdad(kDadBank, dadBank);
    putMomdad(kDadProgram, dadProgram);
    putMomdad(kFunction, function);
    putMomdad(kPercentage, percentage);
}

void GeneratParClass::set_MOMDAD_name(qint64 tag, const QString& name) {
    if (!startMomdad(tag)) return;
    const QByteArray bytes = name.toLatin1().left(kNameBytes);
    GF_MOMDAD.replace(0, kNameBytes, bytes.leftJustified(kNameBytes, '\0'));
}

void GeneratParClass::set_MOMDAD_mom(qint64 tag, qint64 bank, qint64 program) {
    if (!startMomdad(tag)) return;
    putMomdad(kMomBank, bank);
    putMomdad(kMomProgram, program);
}

void GeneratParClass::set_MOMDAD_dad(qint64 tag, qint64 bank, qint64 program) {
    if (!startMomdad(tag)) return;
    putMomdad(kDadBank, bank);
    putMomdad(kDadProgram, program);
}

void GeneratParClass::set_MOMDAD_fun(qint64 tag, qint64 function) {
    if (startMomdad(tag)) putMomdad(kFunction, function);
}

void GeneratParClass::set_MOMDAD_perc(qint64 tag, qint64 percentage) {
    if (startMomdad(tag)) putMomdad(kPercentage, percentage);
}

QString GeneratParClass::get_MOMDAD_name() const {
    if (GF_MOMDAD.size() < kParentsSize) return {};
    int last = kNameBytes - 1;
    while (last >= 0 && GF_MOMDAD.at(last) == '\0') --last;
    return QString::fromLatin1(GF_MOMDAD.constData(), last + 1);
}

int GeneratParClass::get_MOMDAD_BN_mom() const { return momdadByte(kMomBank); }
int GeneratParClass::get_MOMDAD_PR_mom() const { return momdadByte(kMomProgram); }
int GeneratParClass::get_MOMDAD_BN_dad() const { return momdadByte(kDadBank); }
int GeneratParClass::get_MOMDAD_PR_dad() const { return momdadByte(kDadProgram); }
int GeneratParClass::get_MOMDAD_fun() const { return momdadByte(kFunction); }
int GeneratParClass::get_MOMDAD_perc() const { return momdadByte(kPercentage); }

void GeneratParClass::default_MOMDAD(int /*code*/) {}
