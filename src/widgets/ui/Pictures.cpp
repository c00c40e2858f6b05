#include "widgets/ui/Pictures.h"

#include "base/BackgroundWork.h"

#include "base/ResourceFiles.h"
#include "base/StateReset.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QThreadPool>

#include <future>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Pictures {

namespace {
// Node-based, so a reference handed out stays valid as other pictures arrive.
std::unordered_map<QString, QImage>& holders() {
    static std::unordered_map<QString, QImage> all;
    return all;
}
using Decoded = std::vector<std::pair<QString, QImage>>;
// Pictures being decoded on workers; handed to the cache on the main thread.
std::vector<std::future<Decoded>> prefetched;
QStringList prefetchedNames;

// Waits for the workers and keeps what they decoded; a picture that did not
// decode is left to the next use, which looks for it again.
void collectPrefetched() {
    for (auto& worker : prefetched)
        for (auto& [name, image] : worker.get()) {
            QImage& held = holders()[name];
            if (held.isNull()) held = std::move(image);
        }
    prefetched.clear();
    prefetchedNames.clear();
}

// Scaled copies by the file name of the picture they were made from.
struct Copy {
    QSize devicePixels;
    qreal dpr = 1;
    std::shared_future<QImage> image;
};
std::unordered_map<QString, Copy>& copies() {
    static std::unordered_map<QString, Copy> all;
    return all;
}

// The pixel sizes of pictures not held, read from their files' headers.
std::unordered_map<QString, QSize>& sizes() {
    static std::unordered_map<QString, QSize> all;
    return all;
}

// Whether each copy asked for is shipped in the Resources folder
// (ResourceFiles::scaledCopyName), looked at once per name: a picture without
// a copy at a size then costs no look at the disk at each paint.
std::unordered_map<QString, bool> shippedCopies;

// The path of the copy of a picture shipped at exactly `devicePixels`, else
// empty.
QString shippedCopy(const QString& fileName, QSize devicePixels) {
    const QString path = ResourceFiles::resourcePath(ResourceFiles::scaledCopyName(fileName, devicePixels));
    auto known = shippedCopies.find(path);
    if (known == shippedCopies.end()) known = shippedCopies.emplace(path, QFileInfo(path).isFile()).first;
    return known->second ? path : QString();
}

// The copy shipped at `shipped`, read as any picture is, else `picture()`
// scaled smoothly; null when neither loads. A shipped copy of another size
// than asked is passed over.
QImage makeCopy(const QString& shipped, const std::function<QImage()>& picture, QSize devicePixels, qreal dpr) {
    QImage copy = shipped.isEmpty() ? QImage() : readFile(shipped);
    if (copy.size() != devicePixels) {
        const QImage whole = picture();
        if (whole.isNull()) return {};
        copy = whole.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    copy.setDevicePixelRatio(dpr);
    return copy;
}

bool matches(const Copy& copy, QSize devicePixels, qreal dpr) {
    return copy.image.valid() && copy.devicePixels == devicePixels && copy.dpr == dpr;
}

// A reset empties every picture in place, so references handed out stay
// valid; each is loaded again at its next use (the folder may have changed).
StateReset::Entry resetPictures{"Pictures", [] {
                                    for (auto& worker : prefetched) worker.wait();
                                    prefetched.clear();
                                    prefetchedNames.clear();
                                    for (auto& held : holders()) held.second = QImage();
                                    for (auto& [key, copy] : copies())
                                        if (copy.image.valid()) copy.image.wait();
                                    copies().clear();
                                    sizes().clear();
                                    shippedCopies.clear();
                                }};
}  // namespace

QThreadPool& decoder() {
    static QThreadPool pool;
    pool.setMaxThreadCount(1);
    return pool;
}

namespace {
// The picture thread ends with the application: its queued jobs see the
// cancel and hand back nothing.
const BackgroundWork::Joiner joinDecoder{"Pictures", [] { decoder().waitForDone(); }};

// A worker's read of one picture, or nothing once the work is cancelled.
QImage readUnlessCancelled(const std::function<QImage()>& read) {
    if (BackgroundWork::cancelled()) return {};
    BackgroundWork::beforeRead();
    return read();
}
}  // namespace

void prefetch(const QStringList& fileNames) {
    collectPrefetched();
    std::vector<std::pair<QString, QString>> files;  // name, path
    for (const QString& name : fileNames) {
        if (!holders()[name].isNull() || prefetchedNames.contains(name)) continue;
        files.emplace_back(name, ResourceFiles::resourcePath(name));
        prefetchedNames << name;
    }
    if (files.empty()) return;
    auto done = std::make_shared<std::promise<Decoded>>();
    prefetched.push_back(done->get_future());
    decoder().start([done, files = std::move(files)] {
        Decoded out;
        for (const auto& file : files)
            out.emplace_back(file.first, readUnlessCancelled([&file] { return readFile(file.second); }));
        done->set_value(std::move(out));
    });
}

namespace {
// The format a file's name says, where it is one Qt reads itself.
QByteArray namedFormat(const QString& path) {
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    return suffix == "png" || suffix == "bmp" ? suffix : QByteArray();
}

// Every picture, and every picture's size, is read here: by Qt's image
// reader told the format, since a reader left to guess loads every installed
// image plugin library to ask each whether it knows the bytes. `ask` says
// whether the reader gave what it was asked for; bytes that are not of the
// format named are then read as Qt reads them unnamed.
void readWith(QIODevice& device, const QByteArray& format, const std::function<bool(QImageReader&)>& ask) {
    if (!format.isEmpty()) {
        QImageReader named(&device, format);
        named.setAutoDetectImageFormat(false);
        if (ask(named)) return;
        device.seek(0);
    }
    QImageReader unnamed(&device);
    ask(unnamed);
}

QImage read(QIODevice& device, const QByteArray& format) {
    QImage picture;
    readWith(device, format, [&picture](QImageReader& reader) { return reader.read(&picture); });
    return picture;
}
}  // namespace

QImage readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return read(file, namedFormat(path));
}

QImage readBytes(QByteArrayView bytes, const char* format) {
    QByteArray raw = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&raw);
    buffer.open(QIODevice::ReadOnly);
    return read(buffer, format);
}

const QImage* held(const QString& fileName) {
    if (prefetchedNames.contains(fileName)) collectPrefetched();
    const auto found = holders().find(fileName);
    return found == holders().end() || found->second.isNull() ? nullptr : &found->second;
}

QSize size(const QString& fileName) {
    // A picture still decoding ahead is not waited for: its header says as much.
    const auto found = holders().find(fileName);
    if (found != holders().end() && !found->second.isNull()) return found->second.size();
    QSize& known = sizes()[fileName];
    if (known.isEmpty()) {
        // The reader reads no more than the file's header for it.
        const QString path = ResourceFiles::resourcePath(fileName);
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            readWith(file, namedFormat(path), [&known](QImageReader& reader) {
                known = reader.size();
                return known.isValid();
            });
    }
    return known;
}

QImage scaled(const QString& fileName, QSize devicePixels, qreal dpr) {
    Copy& copy = copies()[fileName];
    // A copy made ahead from a file that did not decode is made again here.
    if (matches(copy, devicePixels, dpr) && !copy.image.get().isNull()) return copy.image.get();
    QImage made = makeCopy(
        shippedCopy(fileName, devicePixels), [&fileName] { return get(fileName); }, devicePixels, dpr);
    if (made.isNull()) return {};
    std::promise<QImage> kept;
    kept.set_value(std::move(made));
    copy = {devicePixels, dpr, kept.get_future().share()};
    return copy.image.get();
}

void prepareScaled(const QStringList& fileNames, const std::function<QSize(QSize)>& fit, qreal dpr) {
    struct Job {
        QString path, shipped;
        QSize devicePixels;
        std::promise<QImage> made;
    };
    auto jobs = std::make_shared<std::vector<Job>>();
    jobs->reserve(size_t(fileNames.size()));
    for (const QString& name : fileNames) {
        const QSize pixels = size(name);
        if (pixels.isEmpty()) continue;
        const QSize devicePixels = fit(pixels);
        Copy& copy = copies()[name];
        if (devicePixels.isEmpty() || matches(copy, devicePixels, dpr)) continue;
        Job& job = jobs->emplace_back();
        job.path = ResourceFiles::resourcePath(name);
        job.shipped = shippedCopy(name, devicePixels);
        job.devicePixels = devicePixels;
        copy = {devicePixels, dpr, job.made.get_future().share()};
    }
    if (jobs->empty()) return;
    // One picture at a time: the original, where one is decoded, is let go
    // as soon as its copy exists.
    decoder().start([jobs, dpr] {
        for (Job& job : *jobs) {
            if (BackgroundWork::cancelled()) {
                job.made.set_value(QImage());
                continue;
            }
            job.made.set_value(makeCopy(
                job.shipped, [&job] { return readUnlessCancelled([&job] { return readFile(job.path); }); },
                job.devicePixels, dpr));
        }
    });
}

const QImage& get(const QString& fileName) {
    if (prefetchedNames.contains(fileName)) collectPrefetched();
    QImage& held = holders()[fileName];
    if (held.isNull()) {
        // A failed load stays null and is tried again at the next use.
        held = readFile(ResourceFiles::resourcePath(fileName));
    }
    return held;
}

const QImage& appSplash() { return get(QStringLiteral("Zeru5_Splash.png")); }
const QImage& z5_01_osc() { return get(QStringLiteral("z5_01_osc.png")); }
const QImage& z5_02_mix() { return get(QStringLiteral("z5_02_mix.png")); }
const QImage& z5_03_filter() { return get(QStringLiteral("z5_03_filter.png")); }
const QImage& z5_04_env() { return get(QStringLiteral("z5_04_env.png")); }
const QImage& z5_05_lfo_212() { return get(QStringLiteral("z5_05_lfo_212.png")); }
const QImage& z5_05_lfo_m212() { return get(QStringLiteral("z5_05_lfo_m212.png")); }
const QImage& z5_06_vo() { return get(QStringLiteral("z5_06_vo.png")); }
const QImage& z5_07_mod() { return get(QStringLiteral("z5_07_mod.png")); }
const QImage& z5_08_misc() { return get(QStringLiteral("z5_08_misc.png")); }
const QImage& z5_09_clock() { return get(QStringLiteral("z5_09_clock.png")); }
const QImage& z5_10_arp() { return get(QStringLiteral("z5_10_arp.png")); }
const QImage& z5_11_fx() { return get(QStringLiteral("z5_11_fx.png")); }
const QImage& z5_11_rev() { return get(QStringLiteral("z5_11_rev.png")); }
const QImage& z5_12_glide() { return get(QStringLiteral("z5_12_glide.png")); }
const QImage& z5_13_seq() { return get(QStringLiteral("z5_13_seq.png")); }
const QImage& z5_14_unison() { return get(QStringLiteral("z5_14_unison.png")); }
const QImage& z5_15_misc() { return get(QStringLiteral("z5_15_misc.png")); }
const QStringList& panelArtworkNames() {
    static const QStringList names = [] {
        QStringList all;
        for (const char* part :
             {"01_osc", "02_mix", "03_filter", "04_env", "05_lfo_212", "05_lfo_m212", "06_vo", "07_mod", "08_misc",
              "09_clock", "10_arp", "11_fx", "11_rev", "12_glide", "13_seq", "14_unison", "15_misc"})
            all << QStringLiteral("z5_%1.png").arg(QLatin1String(part));
        return all;
    }();
    return names;
}
const QImage& zirodero() { return get(QStringLiteral("zirodero.png")); }
const QImage& border1() { return get(QStringLiteral("border1.png")); }
const QImage& Knob_Indic_plain_dark() { return get(QStringLiteral("Knob_Indic_plain_dark.png")); }
const QImage& LED7LED() { return get(QStringLiteral("Seg_7_21x30.png")); }
const QImage& IledR01() { return get(QStringLiteral("IledR0.png")); }
const QImage& IledR11() { return get(QStringLiteral("IledR1.png")); }
const QImage& IledR21() { return get(QStringLiteral("IledR2.png")); }
const QImage& Ledpro3_off() { return get(QStringLiteral("Ledpro3_off.png")); }
const QImage& Ledpro3_on() { return get(QStringLiteral("Ledpro3_on.png")); }
const QImage& LED_Rect0() { return get(QStringLiteral("LED_Rect0.png")); }
const QImage& LED_Rect1() { return get(QStringLiteral("LED_Rect1.png")); }
const QImage& octaveLed() { return get(QStringLiteral("octaveLed.png")); }
const QImage& Label_LCD() { return get(QStringLiteral("Label_LCD.png")); }
const QImage& LabelPro2() { return get(QStringLiteral("LabelPro2.bmp")); }
const QImage& kn_mask() { return get(QStringLiteral("kn_mask.png")); }
const QImage& kn_lg_mask() { return get(QStringLiteral("kn_lg_mask.png")); }
const QImage& Shadow_sm() { return get(QStringLiteral("Shadow_sm.bmp")); }
const QImage& shadow_sm_mask() { return get(QStringLiteral("shadow_sm_mask.bmp")); }
const QImage& ButtSlvL() { return get(QStringLiteral("ButtSlvL.png")); }
const QImage& ButtSlvR() { return get(QStringLiteral("ButtSlvR.png")); }
const QImage& ButtSlvL18() { return get(QStringLiteral("ButtSlvL18.png")); }
const QImage& ButtSlvR18() { return get(QStringLiteral("ButtSlvR18.png")); }
const QImage& msButtSlvL() { return get(QStringLiteral("msButtSlvL.png")); }
const QImage& msButtSlvR() { return get(QStringLiteral("msButtSlvR.png")); }
const QImage& msButtSlvL18() { return get(QStringLiteral("msButtSlvL18.png")); }
const QImage& msButtSlvR18() { return get(QStringLiteral("msButtSlvR18.png")); }
const QImage& LED_Ch1() { return get(QStringLiteral("LED_Ch1.bmp")); }
const QImage& LED_Ch0() { return get(QStringLiteral("LED_Ch0.bmp")); }
const QImage& Arrowleft() { return get(QStringLiteral("Arrowleft.png")); }
const QImage& Arrowright() { return get(QStringLiteral("Arrowright.png")); }
const QImage& lockBut() { return get(QStringLiteral("lockBut.png")); }
const QImage& SendPh_up() { return get(QStringLiteral("SendPh_up.png")); }
const QImage& Thumb_Hor() { return get(QStringLiteral("Thumb_Hor.bmp")); }
const QImage& Thumb_Ver() { return get(QStringLiteral("Thumb_Ver.bmp")); }
const QImage& Thumb_Hor_60() { return get(QStringLiteral("Thumb_Hor_60.png")); }
const QImage& ButtSver() { return get(QStringLiteral("ButtSver.png")); }
const QImage& Top_Ver() { return get(QStringLiteral("Top_Ver.png")); }
const QImage& Bottom_Ver() { return get(QStringLiteral("Bottom_Ver.png")); }
const QImage& Left_Hor() { return get(QStringLiteral("Left_Hor.png")); }
const QImage& right_Hor() { return get(QStringLiteral("right_Hor.png")); }
const QImage& ButtSver_T() { return get(QStringLiteral("ButtSver_T.png")); }
const QImage& ButtSver_B() { return get(QStringLiteral("ButtSver_B.png")); }
const QImage& Scroll_Slv_HL() { return get(QStringLiteral("Scroll_Slv_HL.png")); }
const QImage& Scroll_Slv_HR() { return get(QStringLiteral("Scroll_Slv_HR.png")); }
const QImage& Scroll_Slv_VT() { return get(QStringLiteral("Scroll_Slv_VT.png")); }
const QImage& Scroll_Slv_VB() { return get(QStringLiteral("Scroll_Slv_VB.png")); }
const QImage& MoLCD() { return get(QStringLiteral("MoLCD.bmp")); }
const QImage& MoLCD_sm() { return get(QStringLiteral("MoLCD_sm.bmp")); }
const QImage& Plistrow() { return get(QStringLiteral("Plistrow.bmp")); }
const QImage& ParGBack() { return get(QStringLiteral("ParGBack.bmp")); }
const QImage& m_wood_L() { return get(QStringLiteral("m_wood_L.bmp")); }
const QImage& m_wood_R() { return get(QStringLiteral("m_wood_R.bmp")); }
const QImage& EnvBkNew() { return get(QStringLiteral("EnvBkNew.png")); }
const QImage& SeqKeyImg() { return get(QStringLiteral("SeqKeyImg.bmp")); }
const QImage& morphpic() { return get(QStringLiteral("morphpic.png")); }
const QImage& key_Cd() { return get(QStringLiteral("key_Cd.png")); }
const QImage& key_Dd() { return get(QStringLiteral("key_Dd.png")); }
const QImage& key_Ed() { return get(QStringLiteral("key_Ed.png")); }
const QImage& key_Fd() { return get(QStringLiteral("key_Fd.png")); }
const QImage& key_Gd() { return get(QStringLiteral("key_Gd.png")); }
const QImage& key_Ad() { return get(QStringLiteral("key_Ad.png")); }
const QImage& key_Bd() { return get(QStringLiteral("key_Bd.png")); }
const QImage& key_Cu() { return get(QStringLiteral("key_Cu.png")); }
const QImage& key_Du() { return get(QStringLiteral("key_Du.png")); }
const QImage& key_Eu() { return get(QStringLiteral("key_Eu.png")); }
const QImage& key_Fu() { return get(QStringLiteral("key_Fu.png")); }
const QImage& key_Gu() { return get(QStringLiteral("key_Gu.png")); }
const QImage& key_Au() { return get(QStringLiteral("key_Au.png")); }
const QImage& key_Bu() { return get(QStringLiteral("key_Bu.png")); }
const QImage& key_Sd() { return get(QStringLiteral("key_Sd.bmp")); }
const QImage& key_Su() { return get(QStringLiteral("key_Su.bmp")); }
const QImage& SliderVBlue() { return get(QStringLiteral("SliderVBlue.bmp")); }
const QImage& ThumbBlue() { return get(QStringLiteral("ThumbBlue.bmp")); }

const QCursor* MousePointer_Cross() { return nullptr; }

}  // namespace Pictures
