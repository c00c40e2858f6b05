// zeru5-artwork: draws every picture of the Resources folder and writes the
// shipped data files beside them.
//
//   zeru5-artwork <Resources folder>            write pictures and data files
//   zeru5-artwork --contact-sheet <file.png>    write one sheet of every picture
//
// Both may be given together. The output depends on nothing but this code.
#include "Artwork.h"
#include "Encode.h"
#include "Programs.h"

#include "base/ResourceFiles.h"
#include "base/WholeFile.h"

#include <QDir>
#include <QGuiApplication>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <future>
#include <thread>

namespace {

// Empty bytes count as a failure and are reported as "nothing to write", so an encoder that
// returns nothing fails here. Otherwise any error from WholeFile::writeAtomic is printed.
bool write(const QString& path, const QByteArray& bytes) {
    QString error;
    if (bytes.isEmpty() || !WholeFile::writeAtomic(path, bytes, &error)) {
        std::fprintf(stderr, "zeru5-artwork: cannot write %s: %s\n", qPrintable(path),
                     bytes.isEmpty() ? "nothing to write" : qPrintable(error));
        return false;
    }
    return true;
}

// Usage errors exit with 2, apart from failed writes, which exit with 1.
int usage() {
    std::fprintf(stderr, "usage: zeru5-artwork [<Resources folder>] [--contact-sheet <file.png>]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Falls back to the offscreen platform so the tool runs with no display. This has to happen
    // before QGuiApplication is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString outDir, sheetPath;
    const QStringList args = app.arguments().mid(1);
    // A second folder or any other argument starting with '-' is a usage error. --contact-sheet
    // needs a following argument, and if it is given twice the last one wins.
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--contact-sheet")) {
            if (++i >= args.size()) return usage();
            sheetPath = args[i];
        } else if (args[i].startsWith(QLatin1Char('-')) || !outDir.isEmpty()) {
            return usage();
        } else {
            outDir = args[i];
        }
    }
    if (outDir.isEmpty() && sheetPath.isEmpty()) return usage();

    // The pictures and strips are drawn once and then only read, by the worker threads and by the
    // sheet.
    const std::vector<Artwork::Picture> pictures = Artwork::allPictures();
    const QImage smallStrip = Artwork::smallKnobStrip();
    const QImage largeStrip = Artwork::largeKnobStrip();

    bool ok = true;
    if (!outDir.isEmpty()) {
        QDir().mkpath(outDir);
        auto path = [&](const QString& name) { return outDir + QLatin1Char('/') + name; };
        // Encoding and writing take most of the time; the files are independent.
        auto data = std::async(std::launch::async, [&] {
            bool good = write(path(QStringLiteral("Basic Program.zeru5_prog")), Programs::basicProgram());
            // Each write comes before `&& good`, so a later file is still written after an earlier
            // failure.
            good = write(path(QStringLiteral("ZERU5_factory_dat_new")), Programs::factoryData()) && good;
            QString error;
            const QByteArray pack = Encode::backPack(smallStrip, largeStrip, &error);
            if (pack.isEmpty()) std::fprintf(stderr, "zeru5-artwork: BackPack: %s\n", qPrintable(error));
            return write(path(QStringLiteral("BackPack")), pack) && good;
        });
        // Each worker takes next++ until it passes the end, so every picture is encoded and
        // written by exactly one thread.
        std::atomic<size_t> next{0};
        std::atomic<bool> allWritten{true};
        std::vector<std::thread> workers;
        // Uses at least two threads, even where hardware_concurrency reports 0 or 1.
        for (unsigned t = 0; t < std::max(2u, std::thread::hardware_concurrency()); ++t)
            workers.emplace_back([&] {
                for (size_t i = next++; i < pictures.size(); i = next++) {
                    const Artwork::Picture& picture = pictures[i];
                    const QByteArray bytes = Encode::file(picture.image, picture.file);
                    if (!write(path(picture.file), bytes)) allWritten = false;
                    if (picture.scaledCopy.isEmpty()) continue;
                    QString error;
                    // The scaled copy is made from the already encoded bytes. An empty result is
                    // both reported and counted as a failure.
                    const QByteArray copy = Encode::scaledCopy(bytes, picture.scaledCopy, &error);
                    if (copy.isEmpty())
                        std::fprintf(stderr, "zeru5-artwork: %s: %s\n", qPrintable(picture.file), qPrintable(error));
                    if (copy.isEmpty() ||
                        !write(path(ResourceFiles::scaledCopyName(picture.file, picture.scaledCopy)), copy))
                        allWritten = false;
                }
            });
        // All workers are joined and the data task is awaited before ok combines their results.
        for (std::thread& w : workers) w.join();
        ok = data.get() && allWritten;
    }
    if (!sheetPath.isEmpty())
        ok = write(sheetPath, Encode::file(Artwork::contactSheet(pictures, smallStrip, largeStrip), sheetPath)) && ok;
    return ok ? 0 : 1;
}
