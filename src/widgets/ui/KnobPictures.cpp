#include "widgets/ui/KnobPictures.h"
#include "base/StateReset.h"

#include "base/ResourceFiles.h"
#include "widgets/ui/Pictures.h"

#include <QDebug>
#include <QThreadPool>
#include <future>

namespace KnobPictures {
namespace {
constexpr int kSmallStripOffset = 4096;
constexpr int kSmallStripLength = 59358;
constexpr int kLargeStripOffset = 63454;
constexpr int kLargeStripLength = 158529;

QImage decodeSlot(const QByteArray& pack, int offset, int length) {
    if (pack.size() < offset + length) return {};
    return Pictures::readBytes(QByteArrayView(pack.constData() + offset, length), "png");
}

// A picture drawn over transparency keeps its pixels, so it is converted
// rather than painted: no cleared canvas, and a strip already in 32 bits
// is shared, not copied.
QImage to32Bit(const QImage& source) { return source.convertToFormat(QImage::Format_ARGB32); }
}  // namespace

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
    applyRepeatedMask(strip, Pictures::readFile(maskFile), pitch, count);
    return strip;
}

Strips decodeStrips(const QByteArray& pack, const MaskFiles& files) {
    // The large strip is the bulk of the work: it has a thread of its own.
    std::future<QImage> large = std::async(std::launch::async, [&] {
        return maskedStrip(pack, kLargeStripOffset, kLargeStripLength, files.large, Additions_Module::LargeFramePitch,
                           Additions_Module::LargeFrameCount);
    });
    Strips s;
    s.small = maskedStrip(pack, kSmallStripOffset, kSmallStripLength, files.small, Additions_Module::SmallFramePitch,
                          Additions_Module::SmallFrameCount);
    const QImage shadow = Pictures::readFile(files.shadow);
    if (!shadow.isNull()) {
        s.shadow = to32Bit(shadow);
        applyRepeatedMask(s.shadow, Pictures::readFile(files.shadowMask), 0, 1);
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

// The launch's cut, begun on the picture thread and finished by the first
// painter that needs it.
std::future<Strips> pending;

void forgetPending() {
    if (pending.valid()) pending.wait();
    pending = {};
}

StateReset::Entry resetPending{"Knob pictures", [] { forgetPending(); }};
}  // namespace

bool Load_Knob_PH() {
    forgetPending();
    return finish(decodeStrips(ResourceFiles::BackPack(), MaskFiles::here()));
}

void Load_Knob_PH_Begin() {
    if (pending.valid()) return;
    // On the launch's picture thread, beside the first page's pictures.
    auto done = std::make_shared<std::promise<Strips>>();
    pending = done->get_future();
    Pictures::decoder().start([done, pack = ResourceFiles::BackPack(), files = MaskFiles::here()] {
        done->set_value(decodeStrips(pack, files));
    });
}

void knobPicturesReady() {
    if (!pending.valid()) return;
    const Strips strips = pending.get();
    finish(strips);
    if (strips.small.isNull()) qWarning() << "knob pictures could not be built from BackPack";
}

Frame largeFrame(int index) {
    knobPicturesReady();
    return {&Additions_Module::KnobFilmImage_lg,
            QRect(Additions_Module::LargeFramePitch * index, 0, Additions_Module::LargeFramePitch,
                  Additions_Module::LargeFramePitch)};
}
}  // namespace KnobPictures

namespace {
StateReset::Entry resetKnobs{
    "KnobPictures", StateReset::restoreInitial(Additions_Module::KnobFilmImage_sm, Additions_Module::KnobFilmImage_lg,
                                               Declaration_Module::ShadowSm)};
}  // namespace
