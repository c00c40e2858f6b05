#include "widgets/ui/KnobPictures.h"
#include "base/StateReset.h"

#include "base/ResourceFiles.h"

#include <QDebug>
#include <QPainter>
#include <future>

namespace KnobPictures {
namespace {
constexpr int kSmallStripOffset = 4096;
constexpr int kSmallStripLength = 59358;
constexpr int kLargeStripOffset = 63454;
constexpr int kLargeStripLength = 158529;

QImage decodeSlot(const QByteArray& pack, int offset, int length) {
    if (pack.size() < offset + length) return {};
    QImage img;
    img.loadFromData(reinterpret_cast<const uchar*>(pack.constData()) + offset, length);
    return img;
}

// A picture drawn over transparency keeps its pixels, so it is converted
// rather than painted: no cleared canvas, and a strip already in 32 bits
// is shared, not copied.
QImage to32Bit(const QImage& source) { return source.convertToFormat(QImage::Format_ARGB32); }
}  // namespace

void applyRepeatedMask(QImage& target, const QImage& mask, int step, int count) {
    if (target.isNull() || mask.isNull()) return;
    // Where no mask frame is drawn the picture stays transparent.
    QImage canvas(target.size(), QImage::Format_Grayscale8);
    canvas.fill(Qt::white);
    {
        QPainter g(&canvas);
        const QImage grey = mask.convertToFormat(QImage::Format_Grayscale8);
        for (int n = 0; n < count; ++n) g.drawImage(step * n, 0, grey);
    }
    target = target.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < target.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(target.scanLine(y));
        const uchar* m = canvas.constScanLine(y);
        for (int x = 0; x < target.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qPremultiply(qRgba(qRed(p), qGreen(p), qBlue(p), (255 - m[x]) * qAlpha(p) / 255));
        }
    }
    // Premultiplied in the loop above, so the strip is not copied once more.
    target.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
}

namespace {
// The finished pictures: strips and shadow already masked.
struct Strips {
    QImage small, large, shadow;
};

// The files the masks and the shadow are read from; fetched on the main
// thread, since the resources folder is found there.
struct MaskFiles {
    QString shadow, shadowMask, small, large;
    static MaskFiles here() {
        return {ResourceFiles::resourcePath(QStringLiteral("Shadow_sm.bmp")),
                ResourceFiles::resourcePath(QStringLiteral("shadow_sm_mask.bmp")),
                ResourceFiles::resourcePath(QStringLiteral("kn_mask.png")),
                ResourceFiles::resourcePath(QStringLiteral("kn_lg_mask.png"))};
    }
};

// Image work only, so it may run on a worker thread: the masks are read from
// their files here rather than through the main thread's picture cache.
// One film strip of the pack, in 32 bits with its mask applied.
QImage maskedStrip(const QByteArray& pack, int offset, int length, const QString& maskFile, int pitch, int count) {
    QImage strip = decodeSlot(pack, offset, length);
    if (strip.isNull()) return strip;
    strip = to32Bit(strip);
    applyRepeatedMask(strip, QImage(maskFile), pitch, count);
    return strip;
}

Strips decodeStrips(const QByteArray& pack, const MaskFiles& files) {
    // The large strip is the bulk of the work: it has a thread of its own.
    auto large = std::async(std::launch::async, [&] {
        return maskedStrip(pack, kLargeStripOffset, kLargeStripLength, files.large, Additions_Module::LargeFramePitch,
                           Additions_Module::LargeFrameCount);
    });
    Strips s;
    s.small = maskedStrip(pack, kSmallStripOffset, kSmallStripLength, files.small, Additions_Module::SmallFramePitch,
                          Additions_Module::SmallFrameCount);
    const QImage shadow(files.shadow);
    if (!shadow.isNull()) {
        s.shadow = to32Bit(shadow);
        applyRepeatedMask(s.shadow, QImage(files.shadowMask), 0, 1);
    }
    s.large = large.get();
    return s;
}

bool finish(const Strips& strips) {
    if (!strips.small.isNull()) Additions_Module::KnobFilmImage_sm = strips.small;
    if (!strips.large.isNull()) Additions_Module::KnobFilmImage_lg = strips.large;
    if (!strips.shadow.isNull()) Declaration_Module::ShadowSm = strips.shadow;
    return !strips.small.isNull() && !strips.large.isNull();
}

std::future<Strips> pending;

StateReset::Entry resetPending{"Knob pictures", [] {
                                   if (pending.valid()) pending.wait();
                                   pending = {};
                               }};
}  // namespace

bool Load_Knob_PH() {
    if (pending.valid()) pending.wait();
    pending = {};
    return finish(decodeStrips(ResourceFiles::BackPack(), MaskFiles::here()));
}

void Load_Knob_PH_Begin() {
    if (pending.valid()) return;
    pending = std::async(std::launch::async, [pack = ResourceFiles::BackPack(), files = MaskFiles::here()] {
        return decodeStrips(pack, files);
    });
}

void knobPicturesReady() {
    if (!pending.valid()) return;
    if (!finish(pending.get())) qWarning() << "knob pictures could not be built from BackPack";
}
}  // namespace KnobPictures

namespace {
StateReset::Entry resetKnobs{
    "KnobPictures", StateReset::restoreInitial(Additions_Module::KnobFilmImage_sm, Additions_Module::KnobFilmImage_lg,
                                               Declaration_Module::ShadowSm)};
}  // namespace
