/*
 * Maps three painter font names onto the installed metric family, at most once per process.
 */
#include "app/ui/Fonts.h"

#include <QFont>
#include <QFontDatabase>

namespace Fonts {

void installSubstitutes() {
    static bool done = false;
    if (done) return;
    // Set before the check, so a missing family is not looked for again.
    done = true;
    if (!QFontDatabase::hasFamily(kMetricFamily)) return;  // fontconfig's own aliases stay
    for (const char* name : {"Arial", "Helvetica", "System"}) {
        const QString family = QString::fromLatin1(name);
        QFont::removeSubstitutions(family);
        QFont::insertSubstitution(family, kMetricFamily);
    }
}

}  // namespace Fonts
