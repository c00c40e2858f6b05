#pragma once
// Pictures shipped in the Resources folder, each reached through an accessor
// named after the picture. A picture is loaded at its first use and the same
// object is handed out for the rest of the run. A picture whose file does not
// load is a null QImage and is looked for again at the next call; painters
// draw nothing for it.

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

class QCursor;
class QThreadPool;

namespace Pictures {

// The one road by which a picture is read: Qt's image reader, told the
// format the file's name says (".png", ".bmp") rather than left to guess,
// which would load every installed image plugin library to ask each whether
// it knows the file. A file of another name, or whose bytes are not what its
// name says, is read as QImage reads it. Null for a missing or damaged file.
// Safe from any thread.
QImage readFile(const QString& path);
// The same for bytes of a named format ("png", "bmp").
QImage readBytes(QByteArrayView bytes, const char* format);

// The picture of a bare file name in the Resources folder (the cache behind
// every accessor below).
const QImage& get(const QString& fileName);
// The one thread the launch's pictures are decoded on, each job after the
// one before: the memory a picture let go is reused by the next, where
// threads of their own would each take memory of their own.
QThreadPool& decoder();

// Starts decoding these pictures on the decoder; the first get() of any
// of them waits for the worker and keeps them all. Start-up uses it to decode
// the main window's pictures while the rest of the open sequence runs.
void prefetch(const QStringList& fileNames);

// The picture of that name if it is already in the cache (decoded ahead
// included), else null; never loads it.
const QImage* held(const QString& fileName);

// A picture's size in pixels. Where the picture is not held the reader reads
// it from the file's header alone and it is remembered, so a painter can
// place a picture it draws from a scaled copy without decoding it. Empty for
// a missing file, which is looked for again at the next call.
QSize size(const QString& fileName);

// The picture of that name scaled smoothly to `devicePixels`, marked with the
// device pixel ratio `dpr`, so that a painter draws it unscaled. One copy is
// kept per picture, for the last size asked: made at the first use from the
// picture (which is then held as get() holds it), or ahead by prepareScaled.
// Where the Resources folder ships a copy of exactly those device pixels
// (ResourceFiles::scaledCopyName), that copy is read instead, and the
// picture is neither decoded nor scaled. Null when the picture cannot be
// loaded.
QImage scaled(const QString& fileName, QSize devicePixels, qreal dpr);
// Starts making copies of these pictures on the decoder, each at the
// device pixels `fit` gives for the picture's size (asked here, on the
// calling thread): a shipped copy of that size is read as it is; any other
// picture is decoded, scaled and let go before the next one, so that only
// the copies are kept and the memory of one picture is reused for the next. The first use of a copy not yet made waits
// for it.
void prepareScaled(const QStringList& fileNames, const std::function<QSize(QSize)>& fit, qreal dpr);

// Splash.
const QImage& appSplash();  // "Zeru5_Splash.png"

// Section panel backgrounds, drawn at 0.8 x the editor zoom.
const QImage& z5_01_osc();
const QImage& z5_02_mix();
const QImage& z5_03_filter();
const QImage& z5_04_env();
const QImage& z5_05_lfo_212();
const QImage& z5_05_lfo_m212();
const QImage& z5_06_vo();
const QImage& z5_07_mod();
const QImage& z5_08_misc();
const QImage& z5_09_clock();
const QImage& z5_10_arp();
const QImage& z5_11_fx();
const QImage& z5_11_rev();
const QImage& z5_12_glide();
const QImage& z5_13_seq();
const QImage& z5_14_unison();
const QImage& z5_15_misc();
// The file names of the section panel backgrounds above.
const QStringList& panelArtworkNames();
const QImage& zirodero();
const QImage& border1();
const QImage& Knob_Indic_plain_dark();
const QImage& LED7LED();  // "Seg_7_21x30.png": glyph n is the 24 x 33 cell at (0, 35 n + 1)

// Virtual-control lamps and labels.
const QImage& IledR01();  // "IledR0.png"
const QImage& IledR11();  // "IledR1.png"
const QImage& IledR21();  // "IledR2.png"
const QImage& Ledpro3_off();
const QImage& Ledpro3_on();
const QImage& LED_Rect0();
const QImage& LED_Rect1();
const QImage& octaveLed();
const QImage& Label_LCD();
const QImage& LabelPro2();

// Knob masks and shadow (black opaque, white transparent).
const QImage& kn_mask();
const QImage& kn_lg_mask();
const QImage& Shadow_sm();
const QImage& shadow_sm_mask();

// Buttons, check boxes and small widgets.
const QImage& ButtSlvL();
const QImage& ButtSlvR();
const QImage& ButtSlvL18();
const QImage& ButtSlvR18();
const QImage& msButtSlvL();
const QImage& msButtSlvR();
const QImage& msButtSlvL18();
const QImage& msButtSlvR18();
const QImage& LED_Ch1();
const QImage& LED_Ch0();
const QImage& Arrowleft();
const QImage& Arrowright();
const QImage& lockBut();
const QImage& SendPh_up();

// Scroll bars.
const QImage& Thumb_Hor();
const QImage& Thumb_Ver();
const QImage& Thumb_Hor_60();
const QImage& ButtSver();
const QImage& Top_Ver();
const QImage& Bottom_Ver();
const QImage& Left_Hor();
const QImage& right_Hor();
const QImage& ButtSver_T();
const QImage& ButtSver_B();
const QImage& Scroll_Slv_HL();
const QImage& Scroll_Slv_HR();
const QImage& Scroll_Slv_VT();
const QImage& Scroll_Slv_VB();

// Lists, displays and backgrounds.
const QImage& MoLCD();
const QImage& MoLCD_sm();
const QImage& Plistrow();
const QImage& ParGBack();  // the dark background tiled behind panels
const QImage& m_wood_L();
const QImage& m_wood_R();
const QImage& EnvBkNew();
const QImage& SeqKeyImg();
const QImage& morphpic();

// On-screen piano and wheels.
const QImage& key_Cd();
const QImage& key_Dd();
const QImage& key_Ed();
const QImage& key_Fd();
const QImage& key_Gd();
const QImage& key_Ad();
const QImage& key_Bd();
const QImage& key_Cu();
const QImage& key_Du();
const QImage& key_Eu();
const QImage& key_Fu();
const QImage& key_Gu();
const QImage& key_Au();
const QImage& key_Bu();
const QImage& key_Sd();
const QImage& key_Su();
const QImage& SliderVBlue();
const QImage& ThumbBlue();

// The splash link's cursor: no code ever fills it, so it is always no cursor.
const QCursor* MousePointer_Cross();

}  // namespace Pictures
