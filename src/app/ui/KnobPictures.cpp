/*
 * Decodes two knob filmstrips from fixed slices of the BackPack resource, widens them to 32-bit
 * and cuts transparency into them through grey masks repeated once per frame. The results, with
 * the small shadow, go into the shared picture globals. Decoding may run on a worker through
 * std::async, while finishing reads the picture cache on the calling thread. Load_Knob_PH does
 * everything at once after waiting out any pending decode. Load_Knob_PH_Begin starts a decode, and
 * knobPicturesReady collects it. Reset entries wait for that decode and restore the initial
 * images.
 */
#include "app/ui/KnobPictures.h"
#include "base/StateReset.h"

#include "splash/ResourceFiles.h"
#include "splash/ui/Pictures.h"

#include "base/StateReset.h"

#include <QDebug>
#include <QPainter>
#include <future>

namespace App {
namespace {
constexpr int kSmallStripOffset = 4096;
constexpr int kSmallStripLength = 59358;
constexpr int kLargeStripOffset = 63454;
constexpr int kLargeStripLength = 158529;

// Returns an empty image when the pack is too short for the slice: the large strip needs at least
// 63454 + 158529 = 221983 bytes.
QImage decodeSlot(const QByteArray& pack, int offset, int length) {
    if (pack.size() < offset + length) return {};
    QImage img;
    img.loadFromData(reinterpret_cast<const uchar*>(pack.constData()) + offset, length);
    return img;
}

// Draws the source over a transparent ARGB32 canvas, so every strip ends in one 32-bit format
// whatever was decoded.
QImage to32Bit(const QImage& source) {
    QImage out(source.size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    QPainter g(&out);
    g.drawImage(0, 0, source);
    return out;
}
}  // namespace

// Each frame's grey mask is drawn at x = step·n. Alpha becomes (255 − grey)·alpha/255, so black
// keeps a pixel and white clears it; grey 128 on an opaque pixel gives 127.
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
            line[x] = qRgba(qRed(p), qGreen(p), qBlue(p), (255 - m[x]) * qAlpha(p) / 255);
        }
    }
    target = target.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

namespace {
struct Strips {
    QImage small, large;
};

// Image work only, so it may run on a worker thread.
Strips decodeStrips(const QByteArray& pack) {
    Strips s{decodeSlot(pack, kSmallStripOffset, kSmallStripLength),
             decodeSlot(pack, kLargeStripOffset, kLargeStripLength)};
    if (!s.small.isNull()) s.small = to32Bit(s.small);
    if (!s.large.isNull()) s.large = to32Bit(s.large);
    return s;
}

// The masks come from the shared picture cache, which lives on the main thread.
bool finish(const Strips& strips) {
    // A strip that failed to decode leaves the previous global image in place.
    if (!strips.small.isNull()) Additions_Module::KnobFilmImage_sm = strips.small;
    if (!strips.large.isNull()) Additions_Module::KnobFilmImage_lg = strips.large;

    const QImage& shadow = Pictures::get(QStringLiteral("Shadow_sm.bmp"));
    if (!shadow.isNull()) {
        Declaration_Module::ShadowSm = to32Bit(shadow);
        applyRepeatedMask(Declaration_Module::ShadowSm, Pictures::get(QStringLiteral("shadow_sm_mask.bmp")), 0, 1);
    }
    applyRepeatedMask(Additions_Module::KnobFilmImage_sm, Pictures::get(QStringLiteral("kn_mask.png")),
                      Additions_Module::SmallFramePitch, Additions_Module::SmallFrameCount);
    applyRepeatedMask(Additions_Module::KnobFilmImage_lg, Pictures::get(QStringLiteral("kn_lg_mask.png")),
                      Additions_Module::LargeFramePitch, Additions_Module::LargeFrameCount);
    // True only when both strips decoded; the shadow and the masks do not affect the result.
    return !strips.small.isNull() && !strips.large.isNull();
}

std::future<Strips> pending;

// On reset, a decode still running is waited for before its future is dropped.
StateReset::Entry resetPending{"Knob pictures", [] {
                                   if (pending.valid()) pending.wait();
                                   pending = {};
                               }};
}  // namespace

bool Load_Knob_PH() {
    // Waits for and drops any background decode, so it cannot be collected later over the images
    // set here.
    if (pending.valid()) pending.wait();
    pending = {};
    return finish(decodeStrips(ResourceFiles::BackPack()));
}

void Load_Knob_PH_Begin() {
    // A decode already pending is not started a second time.
    if (pending.valid()) return;
    pending = std::async(std::launch::async, [pack = ResourceFiles::BackPack()] { return decodeStrips(pack); });
}

void knobPicturesReady() {
    // Does nothing when no decode was begun or it was already collected; get() waits and leaves
    // the future empty.
    if (!pending.valid()) return;
    if (!finish(pending.get())) qWarning() << "knob pictures could not be built from BackPack";
}
}  // namespace App

namespace {
StateReset::Entry resetKnobs{
    "KnobPictures", StateReset::restoreInitial(Additions_Module::KnobFilmImage_sm, Additions_Module::KnobFilmImage_lg,
                                               Declaration_Module::ShadowSm)};
}  // namespace
