/*
 * Holds the one piano window, made lazily and tracked by a guarded pointer that clears when it is
 * deleted. The constructor lays out the keyboard, two wheels, three selector labels sharing one
 * hidden slider, and a status line, then wires them to the instrument. Pressed keys send note-ons
 * and record the matching note-off per key; wheel changes and the pitch wheel's release send
 * controller and pitch-bend messages on the channel current at send time. The labels act as
 * buttons through eventFilter, which opens the slider in a mode held in Adj that sliderMoved
 * routes on.
 */
#include "perform/ui/VPiano.h"

#include "base/Preferences_Module.h"
#include "base/StateReset.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiBytes.h"
#include "midi/MidiTransport.h"
#include "perform/Key_Play_Module.h"
#include "perform/Piano.h"
#include "perform/ui/GrandPiano_Class.h"
#include "perform/ui/ParameterP.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QSlider>

namespace {

QPointer<VPiano> theWindow;
// A state reset deletes the window, so the next window() call builds a fresh one.
StateReset::Entry resetWindow{"VPiano", [] { delete theWindow.data(); }};

constexpr QRgb kBackground = 0x292929;
constexpr QRgb kSelectorText = 0xA6A6FF;
constexpr QRgb kStatusText = 0xC0C0C0;
constexpr int kKeyboardLeft = 70;
constexpr int kWindowWidth = 976, kWindowHeight = 120;
// With the minimum and maximum height both kWindowHeight, only the width can be resized.
constexpr int kMinWidth = 200, kMaxWidth = 1480;
constexpr int kPitchCentre = 64;
constexpr int kHighestNote = 127;

// The text "Ch" is replaced by each label's own text later; the colour is written as six
// zero-padded hex digits for the style sheet.
QLabel* selectorLabel(QWidget* parent, const QRect& place, const QString& tip) {
    auto* l = new QLabel(QStringLiteral("Ch"), parent);
    l->setGeometry(place);
    QFont f = l->font();
    f.setPointSize(12);
    l->setFont(f);
    l->setStyleSheet(
        QStringLiteral("color: #%1; background: transparent;").arg(kSelectorText, 6, 16, QLatin1Char('0')));
    if (!tip.isEmpty()) l->setToolTip(tip);
    return l;
}

}  // namespace

VPiano& VPiano::window() {
    // The window is made without a parent and is not shown here; callers show it.
    if (!theWindow) theWindow = new VPiano();
    return *theWindow;
}

VPiano* VPiano::existing() { return theWindow.data(); }

void VPiano::closeForQuit() {
    if (!theWindow) return;
    // Without this flag closeEvent would only hide the window.
    theWindow->quitting_ = true;
    theWindow->close();
}

VPiano::VPiano() : QWidget(nullptr, Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
    setObjectName(QStringLiteral("VPiano"));
    setWindowTitle(QStringLiteral("V-Piano"));
    resize(kWindowWidth, kWindowHeight);
    setMinimumSize(kMinWidth, kWindowHeight);
    setMaximumSize(kMaxWidth, kWindowHeight);
    // -1 in both arrays means no key holds a sounding note.
    sentStatus_.fill(-1);
    sentNote_.fill(-1);

    grandP_ = new GrandPiano_Class(this);
    grandP_->setGeometry(kKeyboardLeft, 11, 810, 92);
    grandP_->DragMe = true;
    modC11_ = new ParameterP(ParameterP::Modulation, 0, 127, this);
    modC11_->move(39, 13);
    wheelC11_ = new ParameterP(ParameterP::Pitch, 0, 127, this);
    wheelC11_->move(11, 13);
    // Each label as wide as its longest text ("Chn. 16", "Vel.127",
    // " Oct + 6") at the labels' font, so no text is cut.
    midiBox_ = selectorLabel(this, {888, 40, 62, 13}, QStringLiteral("MIDI Channel"));
    labVol_ = selectorLabel(this, {888, 64, 60, 13}, QStringLiteral("Piano Note Velocity"));
    labOct_ = selectorLabel(this, {888, 85, 67, 13}, QStringLiteral("Keyboard Octave"));
    // The labels' mouse events go through eventFilter, where a click opens the slider.
    for (QLabel* l : {midiBox_, labVol_, labOct_}) l->installEventFilter(this);
    slid_ = new QSlider(Qt::Vertical, this);
    slid_->setGeometry(936, 30, 30, 82);
    // This range is replaced by openSelector each time the slider opens.
    slid_->setRange(0, 100);
    slid_->setSingleStep(1);
    slid_->setPageStep(20);
    slid_->setTracking(true);
    slid_->hide();
    slid_->installEventFilter(this);
    stat_ = new QLabel(QStringLiteral("-"), this);
    stat_->setGeometry(kKeyboardLeft, 106, 297, 12);
    QFont f = stat_->font();
    f.setPointSize(10);
    stat_->setFont(f);
    stat_->setStyleSheet(QStringLiteral("color: #%1;").arg(kStatusText, 6, 16, QLatin1Char('0')));

    connect(grandP_, &GrandPiano_Class::Key_ON, this, &VPiano::keyOn);
    connect(grandP_, &GrandPiano_Class::Key_OFF, this, &VPiano::keyOff);
    connect(modC11_, &ParameterP::ValueChanged, this, [this] {
        stat_->setText(QStringLiteral("Modul: ") + QString::number(modC11_->Value()));
        MIDI_Module::Send_CC(Midi::kControlChange | MidiTransport::state().MIDI_CH, Midi::kCcModulation,
                             modC11_->Value());
    });
    connect(wheelC11_, &ParameterP::ValueChanged, this, [this] {
        stat_->setText(QStringLiteral("Pitch: ") + QString::number(wheelC11_->Value()));
        // Pitch bend is sent with 0 as the first data byte and the wheel's value as the second.
        MIDI_Module::Send_CC(Midi::kPitchBend | MidiTransport::state().MIDI_CH, 0, wheelC11_->Value());
    });
    connect(wheelC11_, &ParameterP::released, this, [this] {
        // SetValue raises no ValueChanged, so the centre is sent here directly, and the status
        // line keeps the last dragged value.
        wheelC11_->SetValue(kPitchCentre);
        MIDI_Module::Send_CC(Midi::kPitchBend | MidiTransport::state().MIDI_CH, 0, kPitchCentre);
    });
    connect(slid_, &QSlider::valueChanged, this, &VPiano::sliderMoved);

    // Open: the octave shown, and from now on incoming notes are shown here.
    labOct_->setText(QStringLiteral(" Oct + ") + QString::number(Transp / 12));
    // The Piano command reads this flag before calling window(), so after the first opening the
    // window is shown where it was, not centred.
    MidiTransport::state().VPiano_Win = true;
    showSettings();
}

// The channel is kept 0-15 and shown 1-16; the window calls this on each activation, so values
// changed elsewhere appear.
void VPiano::showSettings() {
    labVol_->setText(QStringLiteral("Vel.") + QString::number(Key_Piano_Module::MIDIVolume));
    midiBox_->setText(QStringLiteral("Chn. ") + QString::number(MidiTransport::state().MIDI_CH + 1));
}

void VPiano::keyOn(int key) {
    const int note = key + Transp;
    // For example, key 100 with Transp 36 gives note 136: nothing is sent or recorded, so that
    // key's keyOff later sends nothing.
    if (note > kHighestNote) return;
    const int status = Midi::kNoteOn | MidiTransport::state().MIDI_CH;
    MIDI_Module::Send_CC(status, note, Key_Piano_Module::MIDIVolume);
    sentStatus_[size_t(key)] = Midi::kNoteOff | MidiTransport::state().MIDI_CH;
    sentNote_[size_t(key)] = note;
    stat_->setText(Piano::playStatus(MidiTransport::state().MIDI_CH, note, Key_Piano_Module::MIDIVolume));
}

void VPiano::keyOff(int key) {
    // The note its note-on started, whatever the octave or channel is now.
    const int status = std::exchange(sentStatus_[size_t(key)], -1);
    const int note = std::exchange(sentNote_[size_t(key)], -1);
    // The note-off is sent with velocity 0.
    if (status >= 0) MIDI_Module::Send_CC(status, note, 0);
}

void VPiano::NoteON(int note) {
    // An incoming note maps back to a key by subtracting Transp: note 60 with Transp 36 lights key
    // 24, and notes off the keyboard are ignored.
    const int key = note - Transp;
    if (key >= 0 && key < Piano::kKeys) grandP_->PaintKeyDN(key, true);
}

void VPiano::NoteOFF(int note) {
    const int key = note - Transp;
    if (key >= 0 && key < Piano::kKeys) grandP_->PaintKeyUP(key, true);
}

void VPiano::openSelector(int mode) {
    // While Adj is 0, sliderMoved ignores the valueChanged reports that setMaximum and setValue
    // raise below.
    Adj = 0;  // the slider's own reports while it is set change nothing
    slid_->setMinimum(0);
    switch (mode) {
        case 1:
            slid_->setMaximum(15);
            slid_->setValue(MidiTransport::state().MIDI_CH);
            break;
        case 2:
            slid_->setMaximum(127);
            slid_->setValue(Key_Piano_Module::MIDIVolume);
            break;
        // Any mode other than 1 or 2 opens the octave selector, 0 to 6.
        default:
            slid_->setMaximum(6);
            slid_->setValue(Transp / 12);
            break;
    }
    Adj = mode;
    slid_->show();
}

void VPiano::sliderMoved(int value) {
    switch (Adj) {
        case 1:
            // The label is then read back from the shared state, so it shows what set_MIDI_cH
            // stored.
            MIDI_Module::set_MIDI_cH(value);
            midiBox_->setText(QStringLiteral("Chn. ") + QString::number(MidiTransport::state().MIDI_CH + 1));
            break;
        case 2:
            Key_Piano_Module::MIDIVolume = value;
            labVol_->setText(QStringLiteral("Vel.") + QString::number(value));
            break;
        case 3:
            // Octave 4 gives Transp 48, so key 0 plays note 48.
            Transp = 12 * value;
            labOct_->setText(QStringLiteral(" Oct + ") + QString::number(Transp / 12));
            break;
        default:
            break;
    }
}

void VPiano::ResizeMe() {
    // The keyboard takes the width less 146: at width 1000 it is 854 wide, the labels move to x
    // 930 and the slider to x 978.
    grandP_->resize(width() - 146, grandP_->height());
    const int x = grandP_->x() + grandP_->width() + 6;
    for (QLabel* l : {midiBox_, labOct_, labVol_}) l->move(x, l->y());
    slid_->move(grandP_->x() + grandP_->width() + 54, slid_->y());
}

void VPiano::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(kBackground));
}

void VPiano::resizeEvent(QResizeEvent*) {
    // The creation layout stands until the window's width first changes.
    if (width() != kWindowWidth || grandP_->width() != 810) ResizeMe();
}

void VPiano::closeEvent(QCloseEvent* e) {
    if (quitting_) {
        e->accept();
        return;
    }
    // Hiding keeps the window and its held notes and settings for its next showing.
    hide();
    e->ignore();
}

void VPiano::keyPressEvent(QKeyEvent* e) {
    Key_Piano_Module::isShortcut(e->text(), true);
    // Accepting keeps the key from going on to any parent.
    e->accept();
}

bool VPiano::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        showSettings();
        // Focus returns here so the computer keyboard's keys reach keyPressEvent.
        setFocus();
    }
    return QWidget::event(e);
}

bool VPiano::eventFilter(QObject* watched, QEvent* e) {
    // Presses on the slider pass through so it can be dragged.
    if (e->type() == QEvent::MouseButtonPress && watched != slid_) return true;  // the label takes the press
    if (e->type() == QEvent::MouseButtonRelease) {
        if (watched == midiBox_) openSelector(1);
        if (watched == labVol_) openSelector(2);
        if (watched == labOct_) openSelector(3);
        if (watched != slid_) return true;
    }
    // Moving the pointer off the slider closes the selector and gives focus back to the window.
    if (watched == slid_ && e->type() == QEvent::Leave) {
        slid_->hide();
        setFocus();
    }
    return QWidget::eventFilter(watched, e);
}
