#include "base/DialogFolders.h"

#include "base/Seams.h"
#include "base/StateReset.h"
#include "base/UserFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace DialogFolders {
namespace {

// A few dozen kinds of a few hundred bytes each at the very most.
constexpr qint64 kLargestFile = 256 * 1024;

QString path() { return Seams::preferencesFolder() + QLatin1Char('/') + fileName(); }

void load() {
    State& s = state();
    if (s.loaded) return;
    s.loaded = true;
    const WholeFile::ReadResult r = UserFile::read(path(), kLargestFile);
    // A file we cannot read only costs the remembered folders; it is held,
    // so that the next choice does not write over it.
    if (!r.ok()) return;
    for (const QByteArray& raw : r.bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || eq == line.size() - 1) continue;
        s.folders.insert(line.left(eq), line.mid(eq + 1));
    }
}

void save() {
    QByteArray bytes;
    const State& s = state();
    QStringList kinds = s.folders.keys();
    kinds.sort();
    for (const QString& kind : kinds) bytes += (kind + QLatin1Char('=') + s.folders.value(kind)).toUtf8() + '\n';
    // A failed write loses only where the next dialog starts: nothing to tell.
    UserFile::write(path(), bytes);
}

}  // namespace

State& state() {
    static State folders;
    return folders;
}

QString fileName() { return QStringLiteral("zeru5folders.ini"); }

QString kindOf(const std::vector<Seams::FileFilter>& filters) {
    QStringList suffixes;
    for (const Seams::FileFilter& f : filters)
        for (const QString& s : f.suffixes) suffixes << s.toLower();
    return suffixes.isEmpty() ? QStringLiteral("*") : suffixes.join(QLatin1Char(','));
}

QString folderFor(const QString& kind) {
    load();
    const QString folder = state().folders.value(kind);
    // A folder since removed or renamed would open the dialog nowhere.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : firstFolder();
}

QString firstFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? QDir::cleanPath(documents) : QDir::homePath();
}

void remember(const QString& kind, const QString& chosenFile) {
    if (chosenFile.isEmpty()) return;
    load();
    const QString folder = QDir::cleanPath(QFileInfo(chosenFile).absolutePath());
    QString& kept = state().folders[kind];
    if (kept == folder) return;
    kept = folder;
    save();
}

}  // namespace DialogFolders

namespace {
StateReset::Entry resetFolders{"DialogFolders", [] { DialogFolders::state().reset(); }};
}  // namespace
