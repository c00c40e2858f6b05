/*
 * Each control kind has a painter here that draws from scaled pictures: film-strip frames chosen
 * by KnobIndex, cells of the octave LED picture, the LED button and the label LCD. PaintCnt
 * dispatches on CntType, and the QrNVirCont painters store the frame in KnobIndex and the value
 * text in x_Caption as they draw. Captions sit at a base line per kind from captionBase and are
 * centred on the control's width in the label font. The QrNOtherCont path draws only LED toggles
 * and knobs, and uses the KnobIndex it finds already stored. Every size multiplies by the
 * control's scale, and trunc is applied at the fixed steps shown, which decides which offsets land
 * on whole pixels.
 */
#include "editor/ui/ControlPainter.h"

#include "editor/ui/LabelFonts.h"
#include "model/ControlMath.h"
#include "model/Declaration_Module.h"
#include "model/QrNVirCont.h"
#include "model/ValueTexts.h"
#include "widgets/ui/KnobPictures.h"
#include "widgets/ui/Pictures.h"

#include <QFontMetricsF>
#include <QRectF>
#include <algorithm>

namespace ControlPainter {
namespace {

using ControlMath::trunc;

constexpr int kKnobFrame = 52;    // a small film-strip frame, square
constexpr int kLargeFrame = 120;  // a large film-strip frame, square
// The cutoff knob's frame index is clamped to this last frame of the large strip.
constexpr int kLastLargeFrame = Additions_Module::LargeFrameCount - 1;
constexpr int kShadow = 56;
constexpr int kLed = 12;           // an octaveLed cell
constexpr double kLedDrawn = 9.6;  // its drawn size at zoom 1
constexpr int kButtonW = 21, kButtonH = 19;
constexpr int kLcdHeight = 40, kLcdCapX = 235, kLcdCap = 5;
constexpr int kModuleModel = 54;

// octaveLed cells.
const QRectF kRedOff(0, 0, kLed, kLed), kRedOn(kLed, 0, kLed, kLed);
// The LED picture is a 2 × 2 grid of 12 px cells. Red is the top row and green the bottom; off is
// the left column and on the right.
const QRectF kGreenOff(0, kLed, kLed, kLed), kGreenOn(kLed, kLed, kLed, kLed);

// Measuring against the painter's device gives widths for the resolution the text is actually
// drawn at.
double textWidth(const QPainter& g, const QString& text) {
    return QFontMetricsF(g.font(), g.device()).horizontalAdvance(text);
}

// Frames lie side by side in the small strip, SmallFramePitch apart, so frame n's source starts at
// n × pitch. knobPicturesReady runs first so the strip exists before it is read.
void smallFrame(QPainter& g, double x, double y, int frame, float s) {
    KnobPictures::knobPicturesReady();
    g.drawImage(QRectF(x, y, kKnobFrame * s, kKnobFrame * s), Additions_Module::KnobFilmImage_sm,
                QRectF(Additions_Module::SmallFramePitch * frame, 0, kKnobFrame, kKnobFrame));
}

void led(QPainter& g, double x, double y, const QRectF& cell, float s) {
    g.drawImage(QRectF(x, y, kLedDrawn * s, kLedDrawn * s), Pictures::octaveLed(), cell);
}

void ledButton(QPainter& g, double x, int top, int value, float s) {
    // This dark rectangle, offset 2 scaled pixels down and right, is the button's shadow.
    g.fillRect(QRectF(x + 2 * s, top + 2 * s, kButtonW * s, kButtonH * s), QColor(0x0A, 0x0A, 0x0A));
    // Only value 1 shows the on picture; any other value shows the off one.
    const QImage& pic = value == 1 ? Pictures::Ledpro3_on() : Pictures::Ledpro3_off();
    g.drawImage(QRectF(x, top, kButtonW * s, kButtonH * s), pic, QRectF(0, 0, kButtonW, kButtonH));
}

// The value text of a knob, centred on the control at the baseline.
void knobText(QPainter& g, const QString& text, int left, int width, double baseline, float s, bool truncated) {
    LabelFonts::set_FontCaption(g, s);
    // half is negative when the text is wider than the control. With truncation it rounds toward
    // zero: a width of 50 and text 33 wide give 8.5, drawn at 8.
    const double half = (width - textWidth(g, text)) / 2;
    g.drawText(QPointF(truncated ? left + trunc(half) : left + half, baseline), text);
}

void Paint_KnobCut(QPainter& g, QrNVirCont& c) {
    const float s = c.ScaleP();
    c.KnobIndex = std::min(c.GetValueK(c.xValue()), kLastLargeFrame);
    // This centres a 97-wide area; the large frame is 120 wide. For Width 120 at scale 1, x = Left
    // + 11 + 2.
    const double x = c.Left() + trunc((c.Width() - 97 * s) / 2) + 2;  // the 2 is not scaled
    const KnobPictures::Frame frame = KnobPictures::largeFrame(c.KnobIndex);
    g.drawImage(QRectF(x, c.Top() + 17 * s, kLargeFrame * s, kLargeFrame * s), *frame.picture, frame.source);
    c.x_Caption = c.get_Caption();
    knobText(g, c.x_Caption, c.Left(), c.Width(), c.Top() + 138 * s, s, false);
}

void Paint_Knob(QPainter& g, QrNVirCont& c) {
    // Only the cutoff parameter uses the large strip.
    if (c.xIndex == QrNVirCont::kCutoff) return Paint_KnobCut(g, c);
    const float s = c.ScaleP();
    c.KnobIndex = c.GetValueK(c.xValue());
    // d centres a 46-wide knob, which is then shifted 5 scaled pixels right. For Width 60 at scale
    // 1, d is 7 and x is Left + 12.
    const int d = trunc((c.Width() - 46 * s) / 2);
    const double x = c.Left() + d + 5 * s;
    DropShadow_sm(g, trunc(x), c.Top(), s);
    smallFrame(g, x, c.Top(), c.KnobIndex, s);
    c.x_Caption = c.get_Caption();
    knobText(g, c.x_Caption, c.Left(), c.Width(), c.Top() + 52 * s, s, false);
}

void Paint_Rotary(QPainter& g, QrNVirCont& c) {
    struct Position {
        int ledX, ledY, frame;
    };
    // Each value from 0 to 4 has one red LED position and one knob frame. Out-of-range values
    // clamp to the nearest end.
    static constexpr Position positions[] = {{11, 29, 18}, {22, 18, 25}, {37, 14, 32}, {52, 18, 38}, {64, 29, 44}};
    const float s = c.ScaleP();
    const Position& p = positions[std::clamp(c.xValue(), 0, 4)];
    led(g, c.Left() + p.ledX * s, c.Top() + p.ledY * s, kRedOn, s);
    c.KnobIndex = p.frame;
    // This centres on the unscaled mWidth and then scales the result, unlike the knobs, which
    // centre on the scaled Width. For mWidth 80, x = Left + 20 × s.
    const double x = c.Left() + (trunc((double(c.mWidth()) - 50) / 2) + 5) * s;
    const int y = c.Top() + trunc(26 * s);
    DropShadow_sm(g, trunc(x), y, s);
    smallFrame(g, x, y, c.KnobIndex, s);
}

// The arpeggiator knobs: a knob whose pointer jumps between fixed frames,
// with a column of three LEDs at its left. The repeat knob's 0 lights none.
void Paint_ArpKnob(QPainter& g, QrNVirCont& c) {
    const bool repeat = c.xIndex == QrNVirCont::kArpRepeat;
    static constexpr int repeatFrames[] = {1, 20, 40, 60};
    static constexpr int octaveFrames[] = {1, 30, 60};
    const float s = c.ScaleP();
    const int v = std::clamp(c.xValue(), 0, repeat ? 3 : 2);
    c.KnobIndex = repeat ? repeatFrames[v] : octaveFrames[v];
    const int x = c.Left() + trunc((c.Width() - 50 * s) / 2) + trunc(6 * s);
    const int y = c.Top() + trunc(6 * s);
    DropShadow_sm(g, x, y, s);
    smallFrame(g, x, y, c.KnobIndex, s);
    c.x_Caption = c.get_Caption();
    knobText(g, c.x_Caption, c.Left(), c.Width(), c.Top() + 58 * s, s, true);

    static constexpr int ledTops[] = {7, 24, 41};  // top, middle, bottom
    const int ledX = trunc(c.Left() + 15 * s);
    int lit = -1;  // index into ledTops
    // For repeat, value 1 lights the bottom LED, 2 the middle and 3 the top. For octave, 0 lights
    // the bottom, 1 the middle and 2 the top.
    if (repeat)
        lit = v == 0 ? -1 : 3 - v;
    else
        lit = 2 - v;
    // Unlit LEDs are drawn at unrounded tops; the lit one is drawn at a truncated top.
    for (int i = 0; i < 3; ++i)
        if (i != lit) led(g, ledX, c.Top() + ledTops[i] * s, kGreenOff, s);
    if (lit >= 0) led(g, ledX, c.Top() + trunc(ledTops[lit] * s), kGreenOn, s);
}

void Paint_StripLED(QPainter& g, QrNVirCont& c) {
    const float s = c.ScaleP();
    // Each value step moves the LED down 17 unscaled pixels: value 2 sits at Top + 43 × s.
    const int inset = ModelSelect::MODEL_ID == kModuleModel ? 8 : 23;  // read at every paint
    led(g, c.Left() + inset * s, c.Top() + (17 * c.xValue() + 9) * s, kGreenOn, s);
}

// The off button at 150 scaled pixels down is always drawn. Below it are two rows of red LEDs,
// five in all, with one lit in each row.
void Paint_Route(QPainter& g, QrNVirCont& c) {
    const float s = c.ScaleP();
    g.drawImage(QRectF(c.Left() + 2 * s, c.Top() + 150 * s, kButtonW * s, kButtonH * s), Pictures::Ledpro3_off(),
                QRectF(0, 0, kButtonW, kButtonH));
    const int x = trunc(c.Left() + 28 * s);
    static constexpr int tops[] = {10, 28, 95, 112, 129};
    // One LED of the upper pair and one of the lower three, by value.
    static constexpr int litUpper[] = {0, 1, 1}, litLower[] = {2, 3, 4};
    // Value 0 lights LEDs 0 and 2, value 1 lights 1 and 3, and value 2 lights 1 and 4.
    const int v = std::clamp(c.xValue(), 0, 2);
    for (int i = 0; i < 5; ++i)
        if (i != litUpper[v] && i != litLower[v]) led(g, x, c.Top() + tops[i] * s, kRedOff, s);
    led(g, x, c.Top() + tops[litUpper[v]] * s, kRedOn, s);
    led(g, x, c.Top() + tops[litLower[v]] * s, kRedOn, s);
}

void Paint_LedV(QPainter& g, const QrNVirCont& c) {
    const float s = c.ScaleP();
    ledButton(g, trunc(c.Left() + (c.Width() - 22 * s) / 2), c.Top(), c.xValue(), s);
}

void Paint_Label(QPainter& g, QrNVirCont& c) {
    const float s = c.ScaleP();
    const QImage& lcd = Pictures::Label_LCD();
    // The first mWidth source columns, 40 rows high, are stretched to the control's width at 20
    // scaled pixels tall. The 5 px end cap from source x 235 is then drawn over the right end, so
    // any width gets a closed edge.
    g.drawImage(QRectF(c.Left(), c.Top(), c.Width(), 20 * s), lcd, QRectF(0, 0, c.mWidth(), kLcdHeight));
    g.drawImage(QRectF(c.Left() + c.Width() - kLcdCap * s, c.Top(), kLcdCap * s, 20 * s), lcd,
                QRectF(kLcdCapX, 0, kLcdCap, kLcdHeight));
    LabelFonts::set_FontLabelLab(g, s);
    c.x_Caption = c.get_Caption();
    // Centred on the control even when wider: nothing is clipped.
    g.drawText(QPointF(c.Left() + trunc((c.Width() - textWidth(g, c.x_Caption)) / 2), c.Top() + 13 * s), c.x_Caption);
}

void PaintCnt(QPainter& g, QrNVirCont& c) {
    switch (c.CntType()) {
        case QrNVirCont::kValueLabel:
            Paint_Label(g, c);
            break;
        case QrNVirCont::kKnob:
            Paint_Knob(g, c);
            break;
        case QrNVirCont::kRotary:
            Paint_Rotary(g, c);
            break;
        case QrNVirCont::kArpKnob:
            Paint_ArpKnob(g, c);
            break;
        case QrNVirCont::kStripLed:
            Paint_StripLED(g, c);
            break;
        case QrNVirCont::kRoute:
            Paint_Route(g, c);
            break;
        case QrNVirCont::kLedToggle:
            Paint_LedV(g, c);
            break;
        // Any other kind paints nothing.
        default:
            break;
    }
}

// The caption's base line by kind (scaled height for value labels).
int captionBase(const QrNVirCont& c) {
    const float s = c.ScaleP();
    switch (c.CntType()) {
        case QrNVirCont::kValueLabel:
            if (c.Group() == 13 || c.Group() == 14) return trunc(c.Top() + 51 * s);  // the two LFO groups
            // Value labels under 40 px tall get the caption at 34 scaled pixels; taller ones get
            // it at 50.
            return trunc(c.Top() + (c.Height() < 40 ? 34 : 50) * s);
        case QrNVirCont::kLedToggle:
            return trunc(c.Top() + 51 * s);
        case QrNVirCont::kKnob:
            return trunc(c.Top() + (c.xIndex == QrNVirCont::kCutoff ? 149 : 64) * s);
        case QrNVirCont::kArpKnob:
            return trunc(c.Top() + 69 * s);
        case QrNVirCont::kRotary:
            return trunc(c.Top() + 78 * s);
        default:
            return c.Top();
    }
}

void caption(QPainter& g, int left, int width, double base, int dx, int dy, float s, const QString& text) {
    LabelFonts::set_FontLabel(g, s);
    // Both the centred position and the dx shift are truncated. With left 100, width 60, text 25,
    // dx 3 and s 1.5: trunc(117.5) is 117, plus 4.5 gives 121.
    const int x = trunc(trunc(left + (width - textWidth(g, text)) / 2) + dx * s);
    g.drawText(QPointF(x, trunc(base + dy * s)), text);
}

}  // namespace

void DropShadow_sm(QPainter& g, int x, int y, float s) {
    KnobPictures::knobPicturesReady();
    g.drawImage(QRectF(x, y, kShadow * s, kShadow * s), Declaration_Module::ShadowSm, QRectF(0, 0, kShadow, kShadow));
}

void get_Image(QPainter& g, QrNVirCont& c) {
    // Whether anything paints depends only on isDrawn.
    if (c.isDrawn()) PaintCnt(g, c);
}

void paintAt(QPainter& g, QrNVirCont& c, QPointF at) {
    g.save();
    // Translating by at minus the control's own corner makes painters that draw at Left and Top
    // land at `at`. save and restore keep the shift out of the caller's later drawing.
    g.translate(at - QPointF(c.Left(), c.Top()));
    get_Image(g, c);
    g.restore();
}

void Print_Cap(QPainter& g, const QrNVirCont& c, int dx, int dy) {
    // Only this overload checks Visible; Print_CapStr prints regardless.
    if (!c.Visible()) return;
    Print_CapStr(g, c, dx, dy, c.Label());
}

void Print_CapStr(QPainter& g, const QrNVirCont& c, int dx, int dy, const QString& text) {
    // The arpeggiator knobs keep their caption's height whatever the panel asks.
    const int vertical = c.CntType() == QrNVirCont::kArpKnob ? 0 : dy;
    caption(g, c.Left(), c.Width(), captionBase(c), dx, vertical, c.ScaleP(), text);
}

void Print_Cap(QPainter& g, const QrNOtherCont& c, int dx, int dy, const QString& text) {
    const float s = c.ScaleP;
    // Knobs put the caption at 64 scaled pixels down; every other kind puts it at 51.
    const int base = trunc(c.Top + (c.CntType == QrNVirCont::kKnob ? 64 : 51) * s);
    caption(g, c.Left, c.Width, base, dx, dy, s, text);
}

void GetImage(QPainter& g, QrNOtherCont& c) {
    if (!c.isDrawn()) return;
    const float s = c.ScaleP;
    if (c.CntType == QrNVirCont::kLedToggle) {
        // The half difference is truncated before Left is added.
        ledButton(g, c.Left + trunc((c.Width - 22 * s) / 2), c.Top, c.xValue, s);
        return;
    }
    if (c.CntType != QrNVirCont::kKnob) return;
    // The volume knob draws the frame its last value change stored.
    const int d = trunc((c.Width - 46 * s) / 2);
    const double x = c.Left + d + 5 * s;
    DropShadow_sm(g, trunc(x), c.Top, s);
    smallFrame(g, x, c.Top, c.KnobIndex, s);
    LabelFonts::setFontPixels(g, QStringLiteral("System"), 10 * s);
    g.setPen(QColor(0xFF, 0xFF, 0xFF));
    // The text comes from SndValDes for the control's Param and xValue. It is centred without
    // truncation, unlike the QrNVirCont knobs.
    c.x_Caption = Zud_2_Module::SndValDes(c.Param, c.xValue);
    g.drawText(QPointF(c.Left + (c.Width - textWidth(g, c.x_Caption)) / 2, c.Top + 52 * s), c.x_Caption);
}

}  // namespace ControlPainter
