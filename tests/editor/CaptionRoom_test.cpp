// Every text of the editor page stays readable: painted with the shipped
// pictures at the three zooms the gallery shows, no caption or value text
// lies on a control's drawn body (a knob, its shadow, a lamp, a button, a
// value box not its own) or on another text of its panel.

#include "editor/Group_Module.h"
#include "editor/ui/EditACon.h"
#include "editor/ui/EditorFrame.h"
#include "editor/ui/SectionPainters.h"
#include "editor/ui/Section_Class.h"
#include "editor/ui/VoicesCont.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "model/Zud_2_Module.h"
#include "widgets/ui/Fonts.h"
#include "widgets/ui/KnobPictures.h"
#include "widgets/ui/Pictures.h"

#include <gtest/gtest.h>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QWidget>
#include <array>
#include <initializer_list>
#include <map>

namespace {

struct Drawn {
    QRectF ink;  // what shows, in panel pixels
    QString text;
    bool ownBox = false;  // a value box, whose own text lies on it
};

// Keeps where each text and each control picture went, as the painters hand
// them over, so the test reads the places the page really uses.
class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPath(const QPainterPath&) override {}  // lines and circles: no control
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override {
        const bool box = image.cacheKey() == Pictures::Label_LCD().cacheKey();
        if (!box && !isControlPicture(image)) return;
        const QRectF opaque = opaqueIn(image, sr.toAlignedRect());
        if (opaque.isEmpty()) return;
        const double kx = r.width() / sr.width(), ky = r.height() / sr.height();
        const QRectF ink(r.x() + (opaque.x() - sr.x()) * kx, r.y() + (opaque.y() - sr.y()) * ky, opaque.width() * kx,
                         opaque.height() * ky);
        bodies.push_back({painter()->worldTransform().mapRect(ink), QString(), box});
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QFontMetricsF metrics(item.font());
        const QRectF ink = metrics.tightBoundingRect(item.text()).translated(p);
        texts.push_back({painter()->worldTransform().mapRect(ink), item.text()});
    }
    std::vector<Drawn> bodies, texts;

private:
    static bool isControlPicture(const QImage& image) {
        const qint64 key = image.cacheKey();
        for (const QImage* known : std::initializer_list<const QImage*>{
                 &Additions_Module::KnobFilmImage_sm, &Additions_Module::KnobFilmImage_lg,
                 &Declaration_Module::ShadowSm, &Pictures::octaveLed(), &Pictures::Ledpro3_on(),
                 &Pictures::Ledpro3_off()})
            if (known->cacheKey() == key) return true;
        // A frame of the large strip read alone.
        return image.size() == QSize(Additions_Module::LargeFramePitch, Additions_Module::LargeFramePitch);
    }
    // The part of the source that shows: a shadow's faint rim does not count.
    static QRectF opaqueIn(const QImage& image, const QRect& source) {
        static std::map<std::pair<qint64, std::array<int, 4>>, QRect> known;
        const auto key = std::make_pair(image.cacheKey(),
                                        std::array<int, 4>{source.x(), source.y(), source.width(), source.height()});
        if (auto found = known.find(key); found != known.end()) return found->second;
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        QRect r;
        for (int y = source.top(); y <= source.bottom() && y < argb.height(); ++y)
            for (int x = source.left(); x <= source.right() && x < argb.width(); ++x)
                if (qAlpha(argb.pixel(x, y)) > 96) r |= QRect(x, y, 1, 1);
        return known[key] = r;
    }
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDepth:
                return 32;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
            default:
                return 0;
        }
    }

private:
    QSize size_;
};

std::string where(const Drawn& d) {
    const QRectF& r = d.ink;
    return QStringLiteral("\"%1\" at %2,%3 %4x%5")
        .arg(d.text)
        .arg(r.x(), 0, 'f', 1)
        .arg(r.y(), 0, 'f', 1)
        .arg(r.width(), 0, 'f', 1)
        .arg(r.height(), 0, 'f', 1)
        .toStdString();
}

class CaptionRoom : public ::testing::TestWithParam<float> {
protected:
    void SetUp() override {
        Fonts::installSubstitutes();
        if (!QFontDatabase::hasFamily(Fonts::kMetricFamily)) GTEST_SKIP() << "run scripts/deps.sh";
        ModelSelect::MODEL_ID = 54;
        Zud_2_Module::Load_D12_Parameters();
        ASSERT_TRUE(KnobPictures::Load_Knob_PH()) << "the shipped knob pictures";
        Declaration_Module::EVL_EDIT = std::make_shared<QRN_program>();
        QByteArray block(QRN_program::BlockSize, '\0');
        block[36] = 0;  // unison voices: "1 Voice", the widest knob text
        block[69] = 1;  // LFO 1 on the clock: its synced rate knob shows
        block[173] = char(120);
        Declaration_Module::EVL_EDIT->SetData(block);
    }
    void TearDown() override { Group_Module::ScaleEdit = 1.0f; }
};

}  // namespace

TEST_P(CaptionRoom, NoTextLiesOnAControlOrAnotherText) {
    const float zoom = GetParam();
    QWidget host;
    host.resize(1254, 700);
    auto* frame = new EditorFrame(&host);
    frame->VOC->ScaleVoice(zoom);
    frame->ResizeAll();
    frame->ArrangeEdit(0);
    const bool full = zoom == 1.0f;
    if (full) {
        // At full size the pitch-bend ranges show their longest texts too.
        Declaration_Module::EVL_EDIT->SetParamChange(21, 12);
        Declaration_Module::EVL_EDIT->SetParamChange(22, 24);
    }
    frame->VOC->EdP()->showProgram(*Declaration_Module::EVL_EDIT, Declaration_Module::FormatPrg(16, 0));
    int painted = 0;
    for (int n = 1; n <= 20; ++n) {
        const Section_Class* panel = frame->VOC->EdP()->ParSection(n);
        if (!panel || panel->width() <= 0 || panel->height() <= 0) continue;
        RecordingDevice device(panel->size());
        {
            QPainter g(&device);
            SectionPainters::paint(g, *panel);
        }
        ++painted;
        const auto& texts = device.engine.texts;
        const auto& bodies = device.engine.bodies;
        for (size_t i = 0; i < texts.size(); ++i) {
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(texts[i].ink.intersects(texts[j].ink))
                    << "panel " << n << ": " << where(texts[i]) << " on " << where(texts[j]);
            for (const Drawn& body : bodies) {
                // A value box's text runs along it, over its body and its end.
                const double middle = texts[i].ink.center().y();
                if (body.ownBox && body.ink.top() <= middle && middle <= body.ink.bottom()) continue;
                EXPECT_FALSE(texts[i].ink.intersects(body.ink))
                    << "panel " << n << ": " << where(texts[i]) << " on a control at " << where(body);
            }
        }
        // Texts side by side on one line read as two only with a gap between.
        if (full)
            for (const auto& [left, right] :
                 {std::pair{"1 OCT", "PB RANGE"}, {"PB RANGE", "2 OCT"}, {"-2 OCT", "KEY SPLIT"}}) {
                const auto named = [&](const char* t) {
                    for (const Drawn& d : texts)
                        if (d.text == QLatin1String(t)) return d.ink;
                    return QRectF();
                };
                const QRectF a = named(left), b = named(right);
                if (a.isNull() || b.isNull()) continue;
                EXPECT_GE(b.left() - a.right(), 4.0) << "panel " << n << ": " << left << " and " << right;
            }
    }
    EXPECT_GE(painted, 18);
}

INSTANTIATE_TEST_SUITE_P(GalleryZooms, CaptionRoom, ::testing::Values(0.5f, 1.0f, 1.25f));
