/*
 * Paints each section panel by its panel number. paint sends the LCD, volume, modulation,
 * plain-picture and banner panels to painters of their own, and tries every other number on the
 * sound, motion and play painters in that order before drawing the panel's control list over their
 * work. Pictures go through artwork, which draws a copy already scaled to device pixels unless the
 * painter's transform scales or rotates. Captions and controls are found by index in the shared
 * parameter table ParV. Front-panel lamps and switches are drawn from copies, so a painter never
 * changes their shared values.
 */
#include "editor/ui/SectionPainters.h"

#include "editor/Group_Module.h"
#include "editor/ui/ControlPainter.h"
#include "editor/ui/LabelFonts.h"
#include "editor/ui/Section_Class.h"
#include "midi/Program_Module.h"
#include "model/Declaration_Module.h"
#include "model/QrNVirCont.h"
#include "model/Zud_2_Module.h"
#include "widgets/ui/Pictures.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace SectionPainters {

namespace {
using Zud_2_Module::ParV;

// Every caption and control list below names a parameter by its index into ParV.
QrNVirCont& par(int index) { return ParV[size_t(index)]; }

// One caption to draw: the parameter whose place it takes, an offset handed on to the control
// painter and, if set, a text that replaces the parameter's own caption.
struct Caption {
    int index;
    int dx = 0, dy = 0;
    const char* text = nullptr;  // a text of its own, drawn whether shown or not
};

// artwork and prepareArtwork both take the on-page size from here, so a copy prepared ahead has
// exactly the size a later paint asks for.
QSizeF artworkSize(QSize pixels) { return Group_Module::artworkSize(pixels, double(Group_Module::ScaleEdit)); }

// The panel's picture from (x0, y0), drawn from a copy scaled once to the
// device pixels it covers: scaling it at every paint costs more than the rest
// of the panel. The picture is reached by its name, so that a copy made
// ahead serves without the picture itself being kept.
void artwork(QPainter& g, const QString& fileName, double x0 = 0, double y0 = 0) {
    const QSize pixels = Pictures::size(fileName);
    // A picture whose size is empty draws nothing.
    if (pixels.isEmpty()) return;
    const QRectF target(QPointF(x0, y0), artworkSize(pixels));
    const qreal dpr = g.device() ? g.device()->devicePixelRatioF() : 1.0;
    // A transform that scales, rotates or shears would resample a pre-scaled copy a second time,
    // so the full picture is drawn into the target instead; a pure translation keeps the copy.
    if (g.worldTransform().type() > QTransform::TxTranslate) {
        g.drawImage(target, Pictures::get(fileName));
        return;
    }
    // The copy's size is the target size in device pixels: a target of 200 x 100 at a ratio of 2
    // asks for a 400 x 200 copy.
    const QImage copy = Pictures::scaled(fileName, (target.size() * dpr).toSize(), dpr);
    // The origin is rounded to the device-pixel grid: x0 = 10.3 at a ratio of 2 gives 20.6, then
    // 21, then 10.5.
    g.drawImage(QPointF(std::round(x0 * dpr) / dpr, std::round(y0 * dpr) / dpr), copy);
}

// The banner tiles the left columns of the misc panel's picture.
const QString kBannerPicture = QStringLiteral("z5_08_misc.png");
// The width, in source pixels, of the strip that each banner tile stretches over its 100-pixel (at
// zoom 1) width.
constexpr int kBannerColumns = 125;

// For example, "07_mod" names "z5_07_mod.png".
QString artworkName(const char* part) { return QStringLiteral("z5_%1.png").arg(QLatin1String(part)); }

// A caption with a text of its own goes through Print_CapStr; one without it draws the parameter's
// own caption through Print_Cap.
void captions(QPainter& g, std::initializer_list<Caption> list) {
    for (const Caption& c : list) {
        if (c.text)
            ControlPainter::Print_CapStr(g, par(c.index), c.dx, c.dy, QString::fromLatin1(c.text));
        else
            ControlPainter::Print_Cap(g, par(c.index), c.dx, c.dy);
    }
}

void controls(QPainter& g, const Section_Class& panel) {
    // Controls are drawn in list order, so a later control covers an earlier one where they
    // overlap.
    for (int p : panel.CntNo) ControlPainter::get_Image(g, par(p));
}

// A front-panel control drawn at a value without touching the shared one.
void drawAt(QPainter& g, const std::shared_ptr<QrNOtherCont>& c, int value) {
    // A missing control draws nothing; the copy below takes the value, so the shared control keeps
    // the one it had.
    if (!c) return;
    QrNOtherCont copy = *c;
    copy.setValue(value, false);
    ControlPainter::GetImage(g, copy);
}

// Does nothing when the control is missing.
void frontCaption(QPainter& g, const std::shared_ptr<QrNOtherCont>& c, int dx, int dy, const QString& text) {
    if (c) ControlPainter::Print_Cap(g, *c, dx, dy, text);
}

float zoom() { return Group_Module::ScaleEdit; }
// Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
int tr(double v) { return int(std::trunc(v)); }

void greyLine(QPainter& g, double x, double y, double width) {
    g.fillRect(QRectF(x, y, width, 1), QColor(0x80, 0x80, 0x80));
}

void greyCircle(QPainter& g, double x, double y, double d) {
    g.setPen(QColor(0x80, 0x80, 0x80));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(QRectF(x, y, d, d));
}

void modulation(QPainter& g, const Section_Class& panel) {
    // Two rows of eight tiles, each 134 wide and 200 tall at zoom 1, titled MOD 1 to MOD 16 row by
    // row.
    const float z = zoom();
    QFont f = g.font();
    LabelFonts::setFontPixels(g, QStringLiteral("System"), 14 * double(z));
    // setFontPixels sets the painter's font, so the font is read again to add bold on top of the
    // new size; the copy taken above is replaced.
    f = g.font();
    f.setBold(true);
    g.setFont(f);
    g.setPen(QColor(0xEA, 0xEA, 0xEA));
    const QString pic = artworkName("07_mod");
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 8; ++i) {
            const double top = 200.0 * row * z;
            artwork(g, pic, 134.0 * i * z, top);
            const QString text = QStringLiteral(" MOD ") + QString::number(row * 8 + i + 1);
            // t is the width left over in a tile after the title; half of it centres the title,
            // which then moves 6 to the left. At zoom 1 with a title 60 wide: t = 74, so x = 37 +
            // 134·i - 6.
            const int t = tr(134.0 * z - g.fontMetrics().horizontalAdvance(text));
            g.drawText(QPointF(t / 2 + (134.0 * i - 6) * z, (19 + 200.0 * row) * z), text);
        }
    }
    // Bold is turned off again before the slot captions are drawn.
    f.setBold(false);
    g.setFont(f);
    // Each of the 16 slots captions three parameters: 109 + j, 125 + j and 157 + j.
    for (int j = 0; j < 16; ++j) captions(g, {{109 + j}, {125 + j}, {157 + j}});
    controls(g, panel);
}

void display(QPainter& g) {
    using namespace Zud_2_Module;
    const DisplayDigits d = displayDigits(Program_Module::Cur_SBn, Program_Module::Cur_SPr);
    // The factory lamp is lit only for a factory bank, and the only program lamp lit is the
    // current program's; the bank lamp is always drawn off.
    drawAt(g, FactCntr, d.factory ? 1 : 0);
    for (int i = 0; i < 16; ++i) drawAt(g, ProgCntr[size_t(i)], i == Program_Module::Cur_SPr ? 1 : 0);
    drawAt(g, BankCntr, 0);
    const float f = 0.7f * zoom();
    const int x0 = tr(604.0 * double(zoom()));
    const QImage& glyphs = Pictures::LED7LED();
    // Each glyph is a 24 x 33 source cell, drawn at 0.7 times the zoom.
    const int w = tr(24.0 * double(f)), h = tr(33.0 * double(f));
    const int digits[3] = {d.bank, d.tens, d.units};
    const double xs[3] = {2, 25, 48};
    // Digit n's glyph is the cell that starts at row 35·n + 1 of the glyph image, so digit 3
    // starts at row 106. The three digits stand at 2, 25 and 48, scaled, to the right of x0.
    for (int k = 0; k < 3; ++k)
        g.drawImage(QRectF(x0 + xs[k] * f, 4.0 * f, w, h), glyphs, QRectF(0, 35 * digits[k] + 1, 24, 33));
}

// "KEY SPLIT" stands this far right of its switch's middle, so that the dash
// before it reads as a dash between two captions, not as part of them.
constexpr int kKeySplitShift = 4;

void banner(QPainter& g, const Section_Class& panel) {
    using namespace Zud_2_Module;
    const float z = zoom();
    // The tiles show the picture's left columns only.
    const QImage& back = Pictures::get(kBannerPicture);
    // Each tile is drawn 100·zoom wide over the full panel height, from the picture's left
    // kBannerColumns columns and 1.25 times the panel height in rows.
    for (int x : bannerTiles(panel.width(), z))
        g.drawImage(QRectF(x, 0, 100.0 * z, panel.height()), back, QRectF(0, 0, kBannerColumns, 1.25 * panel.height()));
    const QImage& logo = Pictures::zirodero();
    // The logo is drawn at 0.7 of its pixel size, times the zoom.
    g.drawImage(QRectF(10.0 * z, 10.0 * z, logo.width() * 0.7 * z, logo.height() * 0.7 * z), logo);
    LabelFonts::set_FontLabel(g, z);
    captions(g, {{229, 0, 5, "SPLIT KEY"}, {230, 0, -12, "-2 OCT"}, {228, kKeySplitShift, -12, "KEY SPLIT"}});
    frontCaption(g, FactCntr, 0, -12, QStringLiteral("FACTORY"));
    frontCaption(g, BankCntr, 0, -12, QStringLiteral("BANK"));
    // A grey line runs from 8·zoom past the bank switch's right edge to the first program lamp.
    if (BankCntr && ProgCntr[0]) {
        const QrNOtherCont& b = *BankCntr;
        greyLine(g, b.Left + b.Width + 8.0 * z, 38.0 * z, tr(ProgCntr[0]->Left - b.Left - b.Width - 8.0 * z));
    }
    for (int i = 0; i < 16; ++i) {
        const auto& c = ProgCntr[size_t(i)];
        if (!c) continue;
        // Each of the first fifteen lamps gets its number and a grey line to the next lamp; the
        // sixteenth gets "16". Every lamp gets a grey circle 21·zoom wide at 28·zoom from the top.
        if (i < 15) {
            frontCaption(g, c, 0, -12, QString::number(i + 1));
            if (const auto& n = ProgCntr[size_t(i + 1)])
                greyLine(g, c->Left + n->Width, 38.0 * z, n->Left - c->Left - n->Width);
        }
        greyCircle(g, c->Left, 28.0 * z, 21.0 * z);
        if (i == 15) frontCaption(g, c, 0, -12, QStringLiteral("16"));
    }
    // The dash between "-2 OCT" and "KEY SPLIT" stands at its place but keeps
    // a gap to both texts: at its full width it touches them.
    constexpr double kDashGap = 5.0;
    const QrNVirCont& split = par(230);
    const QrNVirCont& key = par(228);
    LabelFonts::set_FontLabel(g, z);
    const QFontMetricsF metrics(g.font(), g.device());
    // octEnd is the right end of "-2 OCT" centred on parameter 230; keyStart is the left end of
    // "KEY SPLIT" centred on parameter 228 and shifted as its caption was.
    const double octEnd = split.Left() + (split.Width() + metrics.horizontalAdvance(QStringLiteral("-2 OCT"))) / 2;
    const double keyStart =
        key.Left() + (key.Width() - metrics.horizontalAdvance(QStringLiteral("KEY SPLIT"))) / 2 + kKeySplitShift * z;
    // The dash spans from 10·zoom to 20·zoom past 230's right edge, trimmed to keep kDashGap from
    // each text. At zoom 1, with 230 at 100 and 30 wide and "-2 OCT" 40 wide: octEnd = 135,
    // dashLeft = max(140, 140) = 140, and with keyStart at 152, dashRight = min(150, 147) = 147,
    // giving a dash 7 wide. A space too narrow for a dash leaves none.
    const double dashLeft = std::max(split.Left() + split.Width() + 10.0 * z, octEnd + kDashGap * z);
    const double dashRight = std::min(split.Left() + split.Width() + 20.0 * z, keyStart - kDashGap * z);
    if (dashRight > dashLeft)
        g.fillRect(QRectF(dashLeft, 38.0 * z, dashRight - dashLeft, 2.0 * z), QColor(0xFF, 0xFF, 0xFF));
    const QImage& border = Pictures::border1();
    // The border lies along the bottom of panel 20's scaled size, as wide as that panel; its
    // height is the image height times the zoom.
    g.drawImage(QRectF(0, tr(double(Group_Module::GR_H[20] * z)) - border.height() * double(z),
                       tr(double(Group_Module::GR_W[20] * z)), border.height() * double(z)),
                border);
    // The program display comes after the controls, so it is drawn over them.
    controls(g, panel);
    display(g);
}

void lcd(QPainter& g, const Section_Class& panel) {
    const float z = zoom();
    artwork(g, artworkName("08_misc"));
    const QImage& ring = Pictures::Knob_Indic_plain_dark();
    // A ring is drawn at 0.8 of its size, 12·zoom right of and 10·zoom above each of parameters 34
    // and 31, before the controls, so it lies under them.
    for (int i : {34, 31}) {
        const QrNVirCont& c = par(i);
        g.drawImage(
            QRectF(tr(c.Left() + 12.0 * z), tr(c.Top() - 10.0 * z), ring.width() * 0.8 * z, ring.height() * 0.8 * z),
            ring);
    }
    captions(g, {{31}, {34}});
    controls(g, panel);
}
void volumePanel(QPainter& g, const Section_Class& panel) {
    using Zud_2_Module::VolCntr;
    artwork(g, artworkName("06_vo"));
    frontCaption(g, VolCntr, 0, 0, QStringLiteral("VOLUME"));
    captions(g, {{44}, {43}});
    controls(g, panel);
    // The volume knob is drawn at its own value after the list's controls, so it covers anything
    // drawn in its place.
    if (VolCntr) drawAt(g, VolCntr, VolCntr->xValue);
}

// The panels below draw their picture and captions and leave the controls,
// drawn last over both, to the caller. Each answers whether the panel is one
// of its own.

// The voice's path: oscillators, mixer, filter and envelopes.
bool soundPanel(QPainter& g, int type) {
    switch (type) {
        // Panel 6 draws the envelope picture only. Panel 7 draws the same picture moved left by
        // panel 6's width, so it shows the part past panel 6, and it draws the captions of both.
        case 1:
            artwork(g, artworkName("01_osc"));
            captions(g, {{12, 0, -16}, {0}, {1}, {2}, {3}, {6}, {7}, {10, 0, -16}, {11, 0, -16}, {182, 0, -16}});
            return true;
        case 2:
            artwork(g, artworkName("02_mix"));
            captions(g, {{23}, {24}, {25}, {26}, {177, 0, -14, "FM 2->1"}});
            return true;
        case 4:
            artwork(g, artworkName("03_filter"));
            captions(g, {{29}, {30}, {27}});
            return true;
        case 6:
            artwork(g, artworkName("04_env"));
            return true;
        case 7:
            artwork(g, artworkName("04_env"), -double(Group_Module::GR_W[6] * zoom()));
            captions(g, {{89},
                         {92},
                         {95},
                         {98},
                         {83},
                         {86, 0, -3},
                         {178},
                         {90},
                         {93},
                         {96},
                         {99},
                         {84},
                         {87, 0, -3},
                         {179},
                         {181, 0, -38}});
            return true;
        default:
            return false;
    }
}

// What moves the sound: effects, reverb, LFOs, clock and arpeggiator.
bool motionPanel(QPainter& g, int type) {
    switch (type) {
        case 10:
            artwork(g, artworkName("11_fx"));
            captions(g, {{45, 0, -17}, {46}, {47}, {48}, {49}, {50}, {51}});
            return true;
        case 11:
            artwork(g, artworkName("11_rev"));
            captions(g, {{54, 0, -17}, {56}, {57}, {58}, {59}, {60}});
            return true;
        case 12:
            // The LFO picture depends on ModelSelect::MODEL_ID.
            artwork(g, artworkName(ModelSelect::MODEL_ID == 54 ? "05_lfo_m212" : "05_lfo_212"));
            // A rate knob keeps its caption when the clock-synced one stands in
            // its place: only the visible knob of each pair draws it.
            captions(g, {{63}, {73}, {64}, {74}, {65}, {66}, {77}, {78}, {75}, {69}, {76}, {70}, {71}, {72}});
            return true;
        case 14:
            artwork(g, artworkName("09_clock"));
            captions(g, {{173}, {222}});
            return true;
        case 15:
            artwork(g, artworkName("10_arp"));
            captions(g, {{218, 0, -16}, {219}, {223, 0, -16}, {220}, {221}});
            return true;
        default:
            return false;
    }
}

// The player's hands: glide and bend, unison, sequencer.
bool playPanel(QPainter& g, int type) {
    using namespace Zud_2_Module;
    switch (type) {
        case 16:
            artwork(g, artworkName("12_glide"));
            // Parameter 21 carries two captions: "PB RANGE", 49 right and 20 up, and "UP" at its
            // own place.
            captions(
                g,
                {{8}, {9}, {19, 0, 8}, {20, 0, -10}, {21, 49, -20, "PB RANGE"}, {21, 0, 0, "UP"}, {22, 0, 0, "DOWN"}});
            return true;
        case 17:
            artwork(g, artworkName("14_unison"));
            captions(g, {{35, 0, -10}, {36}, {37}, {174}, {175, 0, -16}});
            return true;
        case 18:
            artwork(g, artworkName("13_seq"));
            // Both sequencer switches are drawn from copies at their own values.
            if (SeqPlayCntr) drawAt(g, SeqPlayCntr, SeqPlayCntr->xValue);
            if (SeqRecCntr) drawAt(g, SeqRecCntr, SeqRecCntr->xValue);
            frontCaption(g, SeqPlayCntr, 0, -17, QStringLiteral("PLAY"));
            frontCaption(g, SeqRecCntr, 0, -17, QStringLiteral("RECORD"));
            return true;
        default:
            return false;
    }
}
}  // namespace

DisplayDigits displayDigits(int bank, int program) {
    // For example, a factory bank kUserBanks + 2 with program 11 gives p = 12, so the digits are
    // 3, 1 and 2; user bank 0 with program 0 gives 1, 0 and 1.
    const int p = program + 1;
    const bool factory = bank >= FrontPanel::kUserBanks;
    return {factory ? bank + 1 - FrontPanel::kUserBanks : bank + 1, p < 10 ? 0 : 1, p < 10 ? p : p - 10, factory};
}

std::vector<int> bannerTiles(int width, float zoom) {
    std::vector<int> xs;
    // With zoom 1 and width 250 the tiles start at 0, 100 and 200; a width of 0 still gives one
    // tile at 0.
    const int step = std::max(1, int(std::trunc(100.0 * double(zoom))));
    for (int x = 0; x <= width; x += step) xs.push_back(x);
    return xs;
}

// Only panels 5, 18 and 20 carry front-panel controls; any other number gets an empty list. The
// banner lists bank, factory and hold, then the 16 program lamps in order.
std::vector<int> frontPanelCodes(int panel) {
    if (panel == 5) return {FrontPanel::kVolume};
    if (panel == 18) return {FrontPanel::kPlay, FrontPanel::kRecord};
    if (panel == 20) {
        std::vector<int> codes{FrontPanel::kBank, FrontPanel::kFactory, FrontPanel::kHold};
        for (int n = 0; n < 16; ++n) codes.push_back(FrontPanel::kFirstProgram + n);
        return codes;
    }
    return {};
}

void paint(QPainter& g, const Section_Class& panel) {
    // These cases return at once because their painters draw their own controls, except panel 19,
    // which draws its picture and no controls.
    switch (panel.GroupType) {
        case 3:
            lcd(g, panel);
            return;
        case 5:
            volumePanel(g, panel);
            return;
        case 13:
            modulation(g, panel);
            return;
        case 19:
            artwork(g, artworkName("15_misc"));
            return;
        case 20:
            banner(g, panel);
            return;
        default:
            break;
    }
    // A number that no painter claims still gets its control list drawn.
    if (!soundPanel(g, panel.GroupType) && !motionPanel(g, panel.GroupType)) playPanel(g, panel.GroupType);
    controls(g, panel);
}

void prepareArtwork(const QStringList& fileNames, qreal dpr) {
    // The size function maps a picture's pixels to device pixels exactly as artwork does, so
    // copies made here at the current zoom and ratio are the ones a paint later asks for.
    Pictures::prepareScaled(
        fileNames, [dpr](QSize pixels) { return (artworkSize(pixels) * dpr).toSize(); }, dpr);
}

}  // namespace SectionPainters
