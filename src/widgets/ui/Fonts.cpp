#include "widgets/ui/Fonts.h"

#include <QFont>
#include <QFontDatabase>

#include <future>

namespace Fonts {
namespace {
// Whether the metric family is installed, as the worker found it. The font
// database is thread-safe; the substitution table is not, so only the
// database is filled on the worker.
std::future<bool> loading;
bool installed = false;
}  // namespace

void startLoading() {
    if (installed || loading.valid()) return;
    loading = std::async(std::launch::async, [] { return QFontDatabase::hasFamily(kMetricFamily); });
}

void finishLoading() {
    if (loading.valid()) loading.wait();
}

void installSubstitutes() {
    if (installed) return;
    installed = true;
    const bool found = loading.valid() ? loading.get() : QFontDatabase::hasFamily(kMetricFamily);
    if (!found) return;  // fontconfig's own aliases stay
    // "Helvetical" is the name the functions window has always asked for.
    for (const char* name : {"Arial", "Helvetica", "Helvetical", "System"}) {
        const QString family = QString::fromLatin1(name);
        QFont::removeSubstitutions(family);
        QFont::insertSubstitution(family, kMetricFamily);
    }
}

}  // namespace Fonts
