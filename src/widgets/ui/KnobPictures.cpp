#include "widgets/ui/KnobPictures.h"
#include "base/StateReset.h"

#include "base/BackgroundWork.h"
#include "base/ResourceFiles.h"
#include "widgets/ui/Pictures.h"
#include "widgets/ui/PixelImage.h"
#include "widgets/ui/PngRect.h"

#include <QDebug>
#include <QPainter>
#include <QThreadPool>
#include <chrono>
#include <future>
#include <map>
#include <utility>
#include <vector>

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
    // The small strip shipped masked (mapped for the run), when it is there.
    QByteArray shippedSmall;
    static MaskFiles here() {
        return {ResourceFiles::resourcePath(QStringLiteral("Shadow_sm.bmp")),
                ResourceFiles::resourcePath(QStringLiteral("shadow_sm_mask.bmp")),
                ResourceFiles::resourcePath(QStringLiteral("kn_mask.png")),
                ResourceFiles::resourcePath(QStringLiteral("kn_lg_mask.png")),
                ResourceFiles::mappedResource(QString::fromLatin1(kShippedSmallStrip))};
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

// Without the large strip when `withLarge` is false (the launch leaves it to
// largeFrame).
Strips decodeStrips(const QByteArray& pack, const MaskFiles& files, bool withLarge = true) {
    // The large strip is the bulk of the work: it has a thread of its own.
    std::future<QImage> large;
    if (withLarge)
        large = std::async(std::launch::async, [&] {
            return maskedStrip(pack, kLargeStripOffset, kLargeStripLength, files.large,
                               Additions_Module::LargeFramePitch, Additions_Module::LargeFrameCount);
        });
    Strips s;
    // Shipped masked, the strip is drawn from the mapped file as it is;
    // otherwise it is decoded from the pack and masked here.
    s.small = PixelImage::view(files.shippedSmall, PixelFile::Layout::Premultiplied);
    if (s.small.width() < Additions_Module::SmallFramePitch * Additions_Module::SmallFrameCount) s.small = QImage();
    if (s.small.isNull())
        s.small = maskedStrip(pack, kSmallStripOffset, kSmallStripLength, files.small,
                              Additions_Module::SmallFramePitch, Additions_Module::SmallFrameCount);
    const QImage shadow = Pictures::readFile(files.shadow);
    if (!shadow.isNull()) {
        s.shadow = to32Bit(shadow);
        applyRepeatedMask(s.shadow, Pictures::readFile(files.shadowMask), 0, 1);
    }
    if (large.valid()) s.large = large.get();
    return s;
}

bool finish(const Strips& strips) {
    if (!strips.small.isNull()) Additions_Module::KnobFilmImage_sm = strips.small;
    if (!strips.large.isNull()) Additions_Module::KnobFilmImage_lg = strips.large;
    if (!strips.shadow.isNull()) Declaration_Module::ShadowSm = strips.shadow;
    return !strips.small.isNull() && !strips.large.isNull();
}

// The launch's cut: the small strip and the shadow on a worker, and the
// large strip's frames as the painters ask for them until the whole strip is
// built after the first paint.
struct LaunchCut {
    std::future<Strips> pending;
    // While the large strip is left out: the pack and the mask it is cut with.
    QByteArray pack;
    QString largeMaskFile;
    QImage largeMask;
    std::map<int, QImage> frames;  // by index, masked
    std::future<QImage> largeStrip;

    bool largeLeftOut() const { return !pack.isNull(); }
    void reset() {
        if (pending.valid()) pending.wait();
        if (largeStrip.valid()) largeStrip.wait();
        *this = {};
    }
};
LaunchCut cut;

StateReset::Entry resetPending{"Knob pictures", [] { cut.reset(); }};

// The whole large strip, once the pack is no longer needed for single frames.
void keepLargeStrip(QImage strip) {
    if (!strip.isNull()) Additions_Module::KnobFilmImage_lg = std::move(strip);
    cut.pack = {};
    cut.frames.clear();
    cut.largeMask = {};
}

QImage maskedLargeStrip(const QByteArray& pack, const QString& maskFile) {
    return maskedStrip(pack, kLargeStripOffset, kLargeStripLength, maskFile, Additions_Module::LargeFramePitch,
                       Additions_Module::LargeFrameCount);
}

// The whole strip on its own thread after the first paint: it stops at the
// application's end before each picture it reads (the strip, its mask), and
// the frames go on being read one by one as painters ask.
QImage largeStripInBackground(const QByteArray& pack, const QString& maskFile) {
    if (BackgroundWork::cancelled()) return {};
    BackgroundWork::beforeRead();
    QImage strip = decodeSlot(pack, kLargeStripOffset, kLargeStripLength);
    if (strip.isNull() || BackgroundWork::cancelled()) return {};
    BackgroundWork::beforeRead();
    const QImage mask = Pictures::readFile(maskFile);
    if (BackgroundWork::cancelled()) return {};
    strip = to32Bit(strip);
    applyRepeatedMask(strip, mask, Additions_Module::LargeFramePitch, Additions_Module::LargeFrameCount);
    return strip;
}

// Joined at the application's end, not by the static destructor of `cut`,
// which runs after the application object has gone.
const BackgroundWork::Joiner joinLargeStrip{"KnobPictures", [] {
                                                if (cut.largeStrip.valid()) cut.largeStrip.wait();
                                            }};

// One frame of the large strip, masked as the strip's frame is (the mask's
// frames do not overlap, so each frame's mask is the mask alone). Null when
// the frame cannot be read alone.
QImage readLargeFrame(int index) {
    if (cut.pack.size() < kLargeStripOffset + kLargeStripLength) return {};
    QImage frame =
        PngRect::read(reinterpret_cast<const uchar*>(cut.pack.constData()) + kLargeStripOffset, kLargeStripLength,
                      QRect(Additions_Module::LargeFramePitch * index, 0, Additions_Module::LargeFramePitch,
                            Additions_Module::LargeFramePitch));
    if (frame.isNull()) return frame;
    if (cut.largeMask.isNull()) cut.largeMask = Pictures::readFile(cut.largeMaskFile);
    applyRepeatedMask(frame, cut.largeMask, 0, 1);
    return frame;
}
}  // namespace

bool Load_Knob_PH() {
    cut.reset();
    return finish(decodeStrips(ResourceFiles::BackPack(), MaskFiles::here()));
}

void Load_Knob_PH_Begin() {
    if (cut.pending.valid() || cut.largeLeftOut()) return;
    const MaskFiles files = MaskFiles::here();
    cut.pack = ResourceFiles::BackPack();
    cut.largeMaskFile = files.large;
    // On the launch's picture thread, beside the first page's pictures.
    auto done = std::make_shared<std::promise<Strips>>();
    cut.pending = done->get_future();
    Pictures::decoder().start(
        [done, pack = cut.pack, files] { done->set_value(decodeStrips(pack, files, /*withLarge=*/false)); });
}

void knobPicturesReady() {
    if (!cut.pending.valid()) return;
    const Strips strips = cut.pending.get();
    finish(strips);
    if (strips.small.isNull()) qWarning() << "knob pictures could not be built from BackPack";
}

void decodeLargeStripInBackground() {
    if (!cut.largeLeftOut() || cut.largeStrip.valid()) return;
    if (BackgroundWork::cancelled()) return;
    cut.largeStrip = std::async(
        std::launch::async, [pack = cut.pack, mask = cut.largeMaskFile] { return largeStripInBackground(pack, mask); });
}

Frame largeFrame(int index) {
    const QRect frameRect(0, 0, Additions_Module::LargeFramePitch, Additions_Module::LargeFramePitch);
    // A strip the end cancelled comes back null: the frames go on alone.
    if (cut.largeStrip.valid() && cut.largeStrip.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        if (QImage strip = cut.largeStrip.get(); !strip.isNull()) keepLargeStrip(std::move(strip));
    if (cut.largeLeftOut() && index >= 0 && index < Additions_Module::LargeFrameCount) {
        auto found = cut.frames.find(index);
        if (found == cut.frames.end()) {
            QImage frame = readLargeFrame(index);
            // A strip that cannot be read a frame at a time is built whole.
            if (frame.isNull()) {
                QImage whole = cut.largeStrip.valid() ? cut.largeStrip.get() : QImage();
                if (whole.isNull()) whole = maskedLargeStrip(cut.pack, cut.largeMaskFile);
                keepLargeStrip(std::move(whole));
                return largeFrame(index);
            }
            found = cut.frames.emplace(index, std::move(frame)).first;
        }
        return {&found->second, frameRect};
    }
    return {&Additions_Module::KnobFilmImage_lg, frameRect.translated(Additions_Module::LargeFramePitch * index, 0)};
}
}  // namespace KnobPictures

namespace {
StateReset::Entry resetKnobs{
    "KnobPictures", StateReset::restoreInitial(Additions_Module::KnobFilmImage_sm, Additions_Module::KnobFilmImage_lg,
                                               Declaration_Module::ShadowSm)};
}  // namespace
