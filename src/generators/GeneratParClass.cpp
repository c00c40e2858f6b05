#include "generators/GeneratParClass.h"

#include "base/PrefFiles_Module.h"
#include "base/WholeFile.h"

namespace {
constexpr int kFilterAt = 0, kFilterSize = 1000;
constexpr int kButtonsAt = 1000, kButtonsSize = 121;
constexpr int kPadAt = 2000, kPadSize = 100;
constexpr int kParentsAt = 2100, kParentsSize = 100;
// Far more than any settings file we write; a larger one is no file of ours.
constexpr qint64 kLargestFile = 64 * 1024;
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
    GF_FILTER = b.mid(kFilterAt, kFilterSize);
    GF_BUTSET = b.mid(kButtonsAt, kButtonsSize);
    GF_PADSET = b.mid(kPadAt, kPadSize);
    if (b.size() >= kWithParentsSize) GF_MOMDAD = b.mid(kParentsAt, kParentsSize);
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
