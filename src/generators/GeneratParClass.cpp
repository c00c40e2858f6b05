#include "generators/GeneratParClass.h"

#include "base/Seams.h"
#include "base/UserFile.h"
#include "base/WholeFile.h"

namespace {
constexpr int kFilterAt = 0, kFilterSize = 1000;
constexpr int kButtonsAt = 1000, kButtonsSize = 121;
constexpr int kPadAt = 2000, kPadSize = 100;
constexpr int kParentsAt = 2100, kParentsSize = 100;
}  // namespace

GeneratParClass::GeneratParClass()
    : GF_FILTER(kFilterSize, '\0'), GF_BUTSET(kButtonsSize, '\0'), GF_PADSET(kPadSize, '\0') {
    setDefaultParents();
    Init_Generator();
}

void GeneratParClass::setDefaultParents() { GF_MOMDAD = QByteArray(kParentsSize, '\0'); }

QString GeneratParClass::fileName(int code) {
    return Seams::preferencesFolder() +
           (code == kMorpherFile ? QStringLiteral("/soundMorphZ5.prfn") : QStringLiteral("/soundGenZ5.prfn"));
}

bool GeneratParClass::File_Load_Instance(int code) {
    // Far more than the kFileSize bytes the writer puts in it.
    const QString path = fileName(code);
    const WholeFile::ReadResult r = UserFile::read(path, 64 * 1024);
    if (!r.ok()) return false;
    if (r.bytes.size() < kMinimumSize) {
        // Cut short: every block must be whole, or none is taken.
        UserFile::setAside(path, QStringLiteral("cut short"), [](const QString& aside) {
            return aside.isEmpty()
                       ? QStringLiteral("The generator settings file is damaged; the settings in use are kept.")
                       : QStringLiteral(
                             "The generator settings file was damaged and has been moved to %1; the "
                             "settings in use are kept.")
                             .arg(aside);
        });
        return false;
    }
    const QByteArray& b = r.bytes;
    auto take = [&b](int at, int size) {
        QByteArray part = b.mid(at, size);
        part.resize(size, '\0');
        return part;
    };
    GF_FILTER = take(kFilterAt, kFilterSize);
    GF_BUTSET = take(kButtonsAt, kButtonsSize);
    GF_PADSET = take(kPadAt, kPadSize);
    if (b.size() >= kFileSize)
        GF_MOMDAD = take(kParentsAt, kParentsSize);
    else
        setDefaultParents();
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
    put(kParentsAt, GF_MOMDAD, kParentsSize);
    return UserFile::write(fileName(code), file, error);
}
