// Section panel backgrounds, the banner's logo and border, and the
// seven-segment digits of the program display.
#include "Artwork.h"
#include "Look.h"
#include "ParamRanges.h"

#include "editor/Group_Module.h"
#include "model/ZERU_5_Module.h"
#include "model/Zud_2_Module.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace Artwork {
namespace {

using namespace Look;

// A panel is drawn at 0.8 x the editor's zoom, so its picture is 1.25 x the
// panel's layout size (layout width x height in the comment of each row).
struct Panel {
    const char* file;
    int w, h;
    const char* title;
    bool screws;
    bool tiled = false;  // also tiled side by side: nothing may mark its edges
    // The title goes along the top where the lowest controls' captions
    // reach down into the bottom strip.
    bool titleOnTop = false;
};

// The editor sections whose controls a panel picture carries, and where their
// coordinates start in the picture (in layout units): the envelope picture
// serves panel 6 and, shifted left by panel 6's width, panel 7.
struct Carries {
    const char* file;
    int section;
    int dx;
};
constexpr int kEnvPanel6Width = 101;
const Carries kCarries[] = {
    {"z5_01_osc.png", 1, 0},
    {"z5_02_mix.png", 2, 0},
    {"z5_03_filter.png", 4, 0},
    {"z5_04_env.png", 6, 0},
    {"z5_04_env.png", 7, kEnvPanel6Width},
    {"z5_05_lfo_212.png", 12, 0},
    {"z5_05_lfo_m212.png", 12, 0},
    {"z5_06_vo.png", 5, 0},
    {"z5_09_clock.png", 14, 0},
    {"z5_10_arp.png", 15, 0},
    {"z5_11_fx.png", 10, 0},
    {"z5_11_rev.png", 11, 0},
    {"z5_12_glide.png", 16, 0},
    {"z5_14_unison.png", 17, 0},
};
constexpr double kPictureScale = 1.25;  // panels are painted at 0.8 x zoom
constexpr double kSmallLed = 9.6;       // small lamps are drawn 9.6 x 9.6
constexpr int kModSlotAmount = 125;     // the amount knob of modulation slot 1

// The scale printed around a small knob whose control has this rectangle
// (the knob painter puts the knob's corner at Left + (Width - 46) / 2 + 5, Top).
void smallKnobScale(QPainter& p, int left, int top, int width) {
    const QPointF c(left + (width - 46) / 2 + 5 + kSmallSize / 2.0, top + kSmallKnobCentreY);
    knobScale(p, c, kSmallKnobRadius + 2.5, kSmallKnobRadius + 8.5, 11);
}

void unlitLed(QPainter& p, double x, double y, QColor colour) {
    led(p, QRectF(x, y, kSmallLed, kSmallLed), colour, false);
}

// What the painters leave to the panel: scales around knobs, the unlit lamps
// of selectors that light only their chosen lamp, and the LFO shape names.
void printControls(QPainter& p, int section, int dx, bool keyboardLfo) {
    static const char* const kShapes[5] = {"TRI", "SAW", "REV", "SQR", "RND"};
    static const QPointF kRotaryLeds[5] = {{11, 29}, {22, 18}, {37, 14}, {52, 18}, {64, 29}};
    p.save();
    p.translate(dx, 0);
    for (int i = 0; i < Zud_2_Module::ParameterCount; ++i) {
        const QrNVirCont& e = Zud_2_Module::ParV[size_t(i)];
        if (e.Section() != section || !e.Visible()) continue;
        switch (e.CntType()) {
            case 3:
                if (i == 27) {  // the large cutoff knob, 120 across from Left + (Width - 97) / 2 + 2, Top + 17
                    const QPointF c(e.Left() + (e.Width() - 97) / 2 + 2 + kLargeSize / 2.0,
                                    e.Top() + 17 + kLargeKnobCentreY);
                    knobScale(p, c, kLargeKnobRadius + 3, kLargeKnobRadius + 11, 21);
                } else if (section != 13 || i == kModSlotAmount) {
                    smallKnobScale(p, e.Left(), e.Top(), e.Width());
                }
                break;
            case 9:
                for (const QPointF& o : kRotaryLeds) unlitLed(p, e.Left() + o.x(), e.Top() + o.y(), kLedRed);
                break;
            case 40:
                for (int v = 0; v < 5; ++v) {
                    const double x = e.Left() + (keyboardLfo ? 23 : 8), y = e.Top() + 17 * v + 9;
                    unlitLed(p, x, y, kLedGreen);
                    const QRectF text = keyboardLfo ? QRectF(x - 24, y - 2, 22, 14) : QRectF(x + 12, y - 2, 24, 14);
                    engrave(p, text, QString::fromLatin1(kShapes[v]), 7,
                            (keyboardLfo ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, kLabelDim);
                }
                break;
            default:
                break;
        }
    }
    if (section == 5 && Zud_2_Module::VolCntr) {
        const QrNOtherCont& v = *Zud_2_Module::VolCntr;
        smallKnobScale(p, v.Left, v.Top, v.Width);
    }
    p.restore();
}

const Panel kPanels[] = {
    {"z5_01_osc.png", 505, 300, "OSCILLATORS", true},  // 404 x 240
    {"z5_02_mix.png", 249, 300, "MIXER", true},        // 199 x 240
    {"z5_03_filter.png", 330, 300, "FILTER", true},    // 264 x 240
    {"z5_04_env.png", 1212, 300, "ENVELOPES", true},   // panels 6 and 7 side by side, 969 x 240
    {"z5_05_lfo_212.png", 788, 250, "LFO", true},      // 630 x 200
    {"z5_05_lfo_m212.png", 788, 250, "LFO", true},     // 630 x 200, module layout
    {"z5_06_vo.png", 120, 550, "OUTPUT", true},        // 96 x 440
    {"z5_07_mod.png", 168, 250, "", false},            // one of 16 modulation slots, 134 x 200
    {"z5_08_misc.png", 365, 250, "", false, true},     // display panel 292 x 200; the banner tiles its left 125
    {"z5_09_clock.png", 214, 250, "CLOCK", true},      // 171 x 200
    {"z5_10_arp.png", 218, 250, "ARPEGGIATOR", true},  // 174 x 200
    {"z5_11_fx.png", 773, 125, "EFFECT", true},        // 618 x 100
    {"z5_11_rev.png", 773, 125, "REVERB", true},       // 618 x 100
    {"z5_12_glide.png", 238, 300, "GLIDE", true, false, true},    // 190 x 240
    {"z5_13_seq.png", 107, 250, "SEQ", true},                     // 85 x 200
    {"z5_14_unison.png", 238, 300, "UNISON", true, false, true},  // 190 x 240
    {"z5_15_misc.png", 308, 250, "", true},                       // 246 x 200
};

uint32_t seedOf(const char* s) {
    uint32_t h = 2166136261u;
    for (; *s; ++s) h = (h ^ uint8_t(*s)) * 16777619u;
    return h;
}

QImage panel(const Panel& def) {
    QImage img = brushedMetal(def.w, def.h, seedOf(def.file));
    if (def.tiled) return img;
    QPainter p(&img);
    {
        p.save();
        p.scale(kPictureScale, kPictureScale);
        const bool keyboardLfo = QLatin1String(def.file) == QLatin1String("z5_05_lfo_212.png");
        if (QLatin1String(def.file).startsWith(QLatin1String("z5_05_lfo"))) {
            if (keyboardLfo)
                ZERU_5_Module::prep_LFO_K();
            else
                ZERU_5_Module::prep_LFO_M();
        }
        for (const Carries& c : kCarries)
            if (QLatin1String(c.file) == QLatin1String(def.file)) printControls(p, c.section, c.dx, keyboardLfo);
        if (QLatin1String(def.file) == QLatin1String("z5_07_mod.png")) printControls(p, 13, 0, false);
        p.restore();
    }
    if (QLatin1String(def.file) == QLatin1String("z5_04_env.png")) {
        // where panel 6 ends and panel 7 begins
        const int x = int(kEnvPanel6Width * kPictureScale);
        p.setPen(kGroove);
        p.drawLine(x - 1, 0, x - 1, def.h - 1);
        p.setPen(kEdgeLight);
        p.drawLine(x, 0, x, def.h - 1);
        for (qreal y : {7.0, def.h - 7.0}) {
            screw(p, QPointF(x - 8, y), 3.2);
            screw(p, QPointF(x + 8, y), 3.2);
        }
    }
    // raised plate edge
    p.setPen(kEdgeLight);
    p.drawLine(0, 0, def.w - 1, 0);
    p.drawLine(0, 0, 0, def.h - 1);
    p.setPen(kGroove);
    p.drawLine(def.w - 1, 0, def.w - 1, def.h - 1);
    p.drawLine(0, def.h - 1, def.w - 1, def.h - 1);
    if (def.screws) {
        const qreal m = 7;
        for (QPointF c : {QPointF(m, m), QPointF(def.w - m, m), QPointF(m, def.h - m), QPointF(def.w - m, def.h - m)})
            screw(p, c, 3.2);
    }
    if (def.title[0]) {
        // engraved title in a strip along the bottom (or the top), clear of the controls
        const QRectF strip(16, def.titleOnTop ? 4 : def.h - 18, def.w - 32, 14);
        engrave(p, strip, QString::fromLatin1(def.title), 10, Qt::AlignRight | Qt::AlignVCenter);
        p.setPen(QColor(0x3a, 0x3e, 0x46));
        const qreal rule = def.titleOnTop ? 20.5 : def.h - 20.5;
        p.drawLine(QPointF(16, rule), QPointF(def.w - 16, rule));
    } else if (!def.screws) {
        bevel(p, QRectF(3, 3, def.w - 6, def.h - 6), false, 4);
    }
    return img;
}

QImage logo() {
    QImage img = newImage(200, 60);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f = font(40, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(f);
    p.setPen(kGroove);
    p.drawText(QRectF(2, 2, 200, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZERU"));
    p.setPen(kLabel);
    p.drawText(QRectF(0, 0, 200, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZERU"));
    // the model number in an accent disc
    const QPointF c(170, 30);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(c, 24, 24);
    p.setBrush(kGroove);
    p.drawEllipse(c, 20, 20);
    p.setFont(font(30, true));
    p.setPen(kAccent);
    p.drawText(QRectF(c.x() - 20, c.y() - 20, 40, 40), Qt::AlignCenter, QStringLiteral("5"));
    return img;
}

QImage border() {
    QImage img = newImage(1000, 6, false);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 6);
    g.setColorAt(0, kGroove);
    g.setColorAt(0.4, kAccent.darker(160));
    g.setColorAt(1, QColor(0x0a, 0x0b, 0x0d));
    p.fillRect(img.rect(), g);
    p.setPen(kAccent);
    p.drawLine(0, 2, 999, 2);
    return img;
}

// Segments a-g: a top, b upper right, c lower right, d bottom, e lower left,
// f upper left, g middle.
QImage sevenSegments() {
    constexpr int kPitch = 35, kCellW = 24, kCellH = 33, kGlyphs = 17;
    static const uint8_t kMasks[kGlyphs] = {
        0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F,  // 0-9
        0x77, 0x7C, 0x39, 0x5E, 0x79, 0x71, 0x3D,                    // A b C d E F G
    };
    QImage img = newImage(kCellW, kPitch * kGlyphs, false);
    img.fill(QColor(0x0a, 0x0b, 0x0d));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal t = 3.6;  // segment thickness
    auto segment = [&](QPointF a, QPointF b, bool on) {
        const bool horizontal = std::abs(a.y() - b.y()) < 0.1;
        QPainterPath s;
        if (horizontal) {
            s.moveTo(a.x(), a.y());
            s.lineTo(a.x() + t / 2, a.y() - t / 2);
            s.lineTo(b.x() - t / 2, b.y() - t / 2);
            s.lineTo(b.x(), b.y());
            s.lineTo(b.x() - t / 2, b.y() + t / 2);
            s.lineTo(a.x() + t / 2, a.y() + t / 2);
        } else {
            s.moveTo(a.x(), a.y());
            s.lineTo(a.x() + t / 2, a.y() + t / 2);
            s.lineTo(b.x() + t / 2, b.y() - t / 2);
            s.lineTo(b.x(), b.y());
            s.lineTo(b.x() - t / 2, b.y() - t / 2);
            s.lineTo(a.x() - t / 2, a.y() + t / 2);
        }
        s.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(on ? kLedRed : QColor(0x2a, 0x12, 0x12));
        p.drawPath(s);
    };
    for (int n = 0; n < kGlyphs; ++n) {
        const qreal top = kPitch * n + 1;
        const qreal l = 3.5, r = kCellW - 6, y0 = top + 3, y1 = top + kCellH / 2.0, y2 = top + kCellH - 3;
        const qreal k = 1.2;  // slant
        const uint8_t m = kMasks[n];
        segment(QPointF(l + 2 * k + 1, y0), QPointF(r + 2 * k - 1, y0), m & 0x01);  // a
        segment(QPointF(r + 2 * k, y0 + 1), QPointF(r + k, y1 - 1), m & 0x02);      // b
        segment(QPointF(r + k, y1 + 1), QPointF(r, y2 - 1), m & 0x04);              // c
        segment(QPointF(l + 1, y2), QPointF(r - 1, y2), m & 0x08);                  // d
        segment(QPointF(l + k, y1 + 1), QPointF(l, y2 - 1), m & 0x10);              // e
        segment(QPointF(l + 2 * k, y0 + 1), QPointF(l + k, y1 - 1), m & 0x20);      // f
        segment(QPointF(l + k + 1, y1), QPointF(r + k - 1, y1), m & 0x40);          // g
    }
    return img;
}

}  // namespace

void addPanelPictures(std::vector<Picture>& out) {
    ParamRanges::ensureCatalogue();
    // Each ready at the size the launch draws it at (zoom 1, one pixel per point).
    for (const Panel& def : kPanels)
        out.push_back(
            {QString::fromLatin1(def.file), panel(def), Group_Module::artworkSize(QSize(def.w, def.h), 1.0).toSize()});
    out.push_back({QStringLiteral("zirodero.png"), logo()});
    out.push_back({QStringLiteral("border1.png"), border()});
    out.push_back({QStringLiteral("Seg_7_21x30.png"), sevenSegments()});
}

}  // namespace Artwork
