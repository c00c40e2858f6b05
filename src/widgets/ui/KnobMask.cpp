#include "widgets/ui/KnobMask.h"

#include <vector>

namespace KnobPictures {

void applyRepeatedMask(QImage& target, const QImage& mask, int step, int count) {
    if (target.isNull() || mask.isNull()) return;
    const QImage grey = mask.convertToFormat(QImage::Format_Grayscale8);
    // The mask column each picture column takes, the last frame laid there
    // winning; -1 where no mask frame lies, which leaves the picture
    // transparent. Looked up rather than drawn into a mask the strip's size.
    std::vector<int> column(size_t(target.width()), -1);
    for (int n = 0; n < count; ++n)
        for (int mx = 0; mx < grey.width(); ++mx) {
            const int x = step * n + mx;
            if (x >= 0 && x < target.width()) column[size_t(x)] = mx;
        }
    target = target.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < target.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(target.scanLine(y));
        const uchar* m = y < grey.height() ? grey.constScanLine(y) : nullptr;
        for (int x = 0; x < target.width(); ++x) {
            const int mx = column[size_t(x)];
            const int cover = (m && mx >= 0) ? m[mx] : 255;
            const QRgb p = line[x];
            line[x] = qPremultiply(qRgba(qRed(p), qGreen(p), qBlue(p), (255 - cover) * qAlpha(p) / 255));
        }
    }
    // Premultiplied in the loop above, so the strip is not copied once more.
    target.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace KnobPictures
