#pragma once
// Pictures shipped in the Resources folder, opened on first use and kept.
// A missing picture is a null QImage; painters draw nothing for it.

#include <QImage>
#include <QString>

namespace Pictures {
const QImage& get(const QString& fileName);
// The dark background tiled behind panels.
const QImage& ParGBack();
}  // namespace Pictures
