/*
 * Loads each resource picture by file name on first request and keeps it in a function-local
 * cache; a file that fails to load is cached as a null image.
 */
#include "splash/ui/Pictures.h"

#include "splash/ResourceFiles.h"

#include <QHash>

namespace Pictures {
const QImage& get(const QString& fileName) {
    static QHash<QString, QImage> cache;
    auto it = cache.find(fileName);
    if (it == cache.end()) it = cache.insert(fileName, QImage(ResourceFiles::resourcePath(fileName)));
    return it.value();
}

const QImage& ParGBack() { return get(QStringLiteral("ParGBack.png")); }
}  // namespace Pictures
