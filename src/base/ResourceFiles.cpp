#include "base/ResourceFiles.h"
#include "base/StateReset.h"

#include "base/Seams.h"
#include "base/SharedBytes.h"
#include "base/WholeFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <mutex>
#include <tuple>

namespace ResourceFiles {
namespace {

// Our shipped data files are far smaller than this.
constexpr qint64 kLargest = 16 * 1024 * 1024;

// The file mapped read-only, kept for the run: only the pages a caller
// touches are read, and the kernel brings a file's neighbouring pages in
// together. The bytes are raw data over the mapping; the bank mirror's
// programs are cut from them without a copy (SharedBytes::slice) and copy
// themselves at their first change. Null when the file cannot be mapped.
QByteArray mapped(const QString& path) {
    // Only a regular file is opened here: a named pipe could block the open.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() <= 0 || info.size() > kLargest) return {};
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) return {};
    const qint64 size = file->size();
    if (size <= 0 || size > kLargest) return {};
    const uchar* at = file->map(0, size);
    if (!at) return {};
    file->close();  // the mapping stays until the QFile object goes, which is never
    const QByteArrayView bytes(reinterpret_cast<const char*>(at), size);
    SharedBytes::keptForTheRun(bytes, std::move(file));
    return QByteArray::fromRawData(bytes.data(), bytes.size());
}

// The files mapped by name, one mapping per file for the run: a state reset
// asks again, and gets the same bytes while the file is unchanged.
struct MappedByName {
    std::mutex lock;
    std::map<std::tuple<QString, qint64, qint64>, QByteArray> files;  // path, size, modified
};
MappedByName& mappedByName() {
    static MappedByName all;
    return all;
}

// A file of the Resources folder mapped read-only for the run; while the
// file keeps its size and time, every call (also after a state reset) hands
// out the same mapping. Null when it cannot be mapped.
QByteArray mappedResource(const QString& fileName) {
    const QString path = resourcePath(fileName);
    const QFileInfo info(path);
    if (!info.isFile()) return {};
    const auto key = std::make_tuple(path, info.size(), info.lastModified().toMSecsSinceEpoch());
    MappedByName& all = mappedByName();
    const std::lock_guard<std::mutex> hold(all.lock);
    const auto at = all.files.find(key);
    if (at != all.files.end()) return at->second;
    QByteArray bytes = mapped(path);
    if (!bytes.isNull()) all.files.emplace(key, bytes);
    return bytes;
}

struct CachedFile {
    bool loaded = false;
    QByteArray permaText;

    const QByteArray& get(const char* name) {
        if (!loaded) {
            loaded = true;  // settled now, whatever the read gives
            const QString fileName = QString::fromLatin1(name);
            permaText = mappedResource(fileName);
            if (permaText.isNull()) {
                // A file system without mappings, or a file that is not a
                // plain non-empty one: read it, and fail as the read does.
                WholeFile::ReadResult r = WholeFile::read(resourcePath(fileName), kLargest);
                if (r.ok()) permaText = r.bytes;
            }
        }
        return permaText;
    }
};

CachedFile g_basic, g_factory, g_backPack;

// A reset asks for the files again at their next use: an unchanged file
// gets its mapping back (mappedResource), and the mappings made before stay
// for the run, as programs cut from them may still be held.
StateReset::Entry resetCache{"ResourceFiles", [] {
                                 g_basic = {};
                                 g_factory = {};
                                 g_backPack = {};
                             }};

}  // namespace

QString resourcePath(const QString& fileName) { return Seams::resourcesFolder() + QLatin1Char('/') + fileName; }

QString scaledCopyName(const QString& fileName, QSize pixels) {
    qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) dot = fileName.size();
    return fileName.left(dot) + QStringLiteral(".%1x%2.bmp").arg(pixels.width()).arg(pixels.height());
}

QByteArray BasicProgram() { return g_basic.get("Basic Program.zeru5_prog"); }
QByteArray ZERU5_factory_dat_new() { return g_factory.get("ZERU5_factory_dat_new"); }
QByteArray BackPack() { return g_backPack.get("BackPack"); }

}  // namespace ResourceFiles
