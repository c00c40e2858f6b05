#include "base/ResourceFiles.h"
#include "base/StateReset.h"

#include "base/Seams.h"
#include "base/WholeFile.h"

namespace ResourceFiles {
namespace {

struct CachedFile {
    bool loaded = false;
    QByteArray permaText;

    const QByteArray& get(const char* name) {
        if (!loaded) {
            loaded = true;  // settled now, whatever the read gives
            // Our shipped data files are far smaller than this.
            WholeFile::ReadResult r = WholeFile::read(resourcePath(QString::fromLatin1(name)), 16 * 1024 * 1024);
            if (r.ok()) permaText = r.bytes;
        }
        return permaText;
    }
};

CachedFile g_basic, g_factory, g_backPack;

// A reset reads the files again at their next use.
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
    return fileName.left(dot) + QStringLiteral(".%1x%2").arg(pixels.width()).arg(pixels.height()) + fileName.mid(dot);
}

QByteArray BasicProgram() { return g_basic.get("Basic Program.zeru5_prog"); }
QByteArray ZERU5_factory_dat_new() { return g_factory.get("ZERU5_factory_dat_new"); }
QByteArray BackPack() { return g_backPack.get("BackPack"); }

}  // namespace ResourceFiles
