/*
 * Builds and runs the MIDI set-up window. There is a single instance, reached through instance()
 * and held by a QPointer, so it is rebuilt after a close deletes it. The constructor lays out
 * every control, wires each control and timer to its handler, registers a channel view with the
 * global module, and then loads the transport state into the controls. Port choices flow from the
 * three lists through their change handlers into MidiTransport::state() and MidiSetup, and
 * activation re-reads the port lists. TimerConn drives the status line's styling and blinking,
 * keyed on the first letter of the text.
 */
#include "midi/ui/MIDI_IO.h"

#include "base/Declarations.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiDeclarations.h"
#include "midi/MidiSetup.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace {
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kAlarm(0xFF, 0x59, 0x59);
const QColor kInstructions(0xD5, 0xD5, 0xFF);
const QColor kBackground(0x41, 0x41, 0x41);

const QString kNotConnected = QStringLiteral("Not Connected");
const QString kOnLine = QStringLiteral("ORVIK TALMA INSTRUMENTS:  ZERU 5 ON-LINE");
const QString kPacketRoadHint =
    QStringLiteral("Important: Some MIDI Interfaces require device connections in the Utilities/AudioMIDISetup");

// Makes a label at a fixed place, turning each carriage return into a newline because the set-up
// texts end their lines in carriage returns. The copy in shown is needed because replace changes
// the string it is called on.
QLabel* makeLabel(QWidget* parent, const QString& text, int px, const QColor& colour, QRect place, bool centred = false,
                  bool wrap = false) {
    auto* l = new QLabel(parent);
    QString shown = text;
    l->setText(shown.replace(QLatin1Char('\r'), QLatin1Char('\n')));
    QFont f = l->font();
    f.setPixelSize(px);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    l->setGeometry(place);
    l->setWordWrap(wrap);
    l->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    return l;
}

QPushButton* makeButton(QWidget* parent, const QString& caption, QRect place, const QString& tip = {}) {
    auto* b = new QPushButton(caption, parent);
    QFont f = b->font();
    f.setPixelSize(11);
    b->setFont(f);
    b->setGeometry(place);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

// Hides a control and parks it at the given position. SetViews passes negative coordinates, so the
// control also sits outside the window.
void moveOff(QWidget* w, int left, int top) {
    w->move(left, top);
    w->setVisible(false);
}

void place(QWidget* w, int left, int top) {
    w->move(left, top);
    w->setVisible(true);
}

// Lightness runs from 0 to 255, so a window colour below the midpoint counts as dark.
bool paletteIsDark() { return QGuiApplication::palette().color(QPalette::Window).lightness() < 128; }
}  // namespace

namespace SetupTexts {
const QString kRealTime = QStringLiteral(
    "To control the ZERU 5 in real-time:\r\rMIDI Controller Enable:: ON\rMIDI Parameter Send: NRPN\r"
    "MIDI Parameter Receive:: NRPN\r\rPot Mode preferred setting: Jump\r");
const QString kDataCommunication = QStringLiteral(
    "For data communication:\r\rMIDI Sysex Enable: ON\r"
    "MIDI Sysex Cable: USB or MIDI (depending on the connection)\r"
    "MIDI Out Select: USB or MIDI (depending on the connection)\r");
}  // namespace SetupTexts

MIDI_IO* MIDI_IO::instance() {
    // the_ is a QPointer, so it also reads null once a closed window has been deleted; the next
    // call then builds a new, hidden window.
    if (!the_) the_ = new MIDI_IO();
    return the_;
}

bool MIDI_IO::exists() { return !the_.isNull(); }

MIDI_IO::MIDI_IO(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
    // With this flag, an accepted close deletes the window; Event_CancelClose decides whether the
    // close is accepted.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("MIDI Setup"));
    setFixedSize(kWidth, kHeight);

    StatC = makeLabel(this, QStringLiteral("-"), 12, kWhite, {5, 3, 579, 18}, true, true);
    MSButton1 = new MSButton(QStringLiteral("MIDI PORTS"), this);
    MSButton1->setGeometry(5, 24, 198, 16);
    MSButton2 = new MSButton(QStringLiteral("MIDI IN - KEYBOARD CONTROLLER"), this);
    MSButton2->setGeometry(206, 24, 198, 16);
    MSButton3 = new MSButton(QString(), this);
    MSButton3->setGeometry(407, 24, 198, 16);
    mSChanCap = makeLabel(this, QStringLiteral("MIDI Global Channel:"), 12, kWhite, {27, 180, 122, 20});
    MChannel = new MChannelClass(this);
    MChannel->move(152, 180);
    StatVIP = makeLabel(this,
                        QStringLiteral("Important : In order for the editor to control the ZERU 5 correctly set "
                                       "Global Settings:"),
                        11, kWhite, {27, 214, 501, 19}, false, true);
    StaticText2 = makeLabel(this, SetupTexts::kRealTime, 11, kInstructions, {27, 255, 212, 105}, false, true);
    StaticText4 = makeLabel(this, SetupTexts::kDataCommunication, 11, kInstructions, {266, 267, 318, 85}, false, true);
    butRST = makeButton(this, QStringLiteral("Reset"), {91, 364, 69, 20}, QStringLiteral("Reset MIDI ports"));
    Gtt = makeButton(this, QStringLiteral("Poll"), {407, 364, 69, 20}, QStringLiteral("Request ZERU 5 Device ID"));
    Welcl = makeButton(this, QStringLiteral("OK"), {496, 364, 69, 20});
    Welcl->setDefault(true);

    cbi_LB = makeLabel(this, QStringLiteral("MIDI IN PORT"), 12, kWhite, {20, 44, 270, 20}, true);
    cbo_LB = makeLabel(this, QStringLiteral("MIDI OUT PORT"), 12, kWhite, {302, 44, 270, 20}, true);
    cbk_LB = makeLabel(this, QStringLiteral("MIDI IN (Midi Controller) "), 12, kWhite, {20, 44, 270, 20}, true);
    CB_IN = new MidiListClass(this);
    CB_IN->setGeometry(20, 70, 270, 100);
    CB_OUT = new MidiListClass(this);
    CB_OUT->setGeometry(302, 70, 270, 100);
    CB_KB = new MidiListClass(this);
    CB_KB->setGeometry(20, 70, 270, 100);
    ChKbd = new msCheckClass(this);
    ChKbd->move(350, 90);
    ChKbd_LB = makeLabel(this, QStringLiteral("Activate MIDI Controller port"), 12, kWhite, {380, 90, 213, 20});
    MIDIClock1 = new msCheckClass(this);
    MIDIClock1->move(350, 128);
    MIDIClock1_LB =
        makeLabel(this, QStringLiteral("Enable MIDI Clock Thru to Midi Out"), 12, kWhite, {380, 128, 213, 20});

    // SearchForIF fires once, 1000 ms after it is started, and TimerRST fires once, 3000 ms after
    // a Reset press. TimerConn repeats every 500 ms until TimerConn_Action or SetOnLine stops it.
    WinMIDITimer.setInterval(kWinPumpMs);
    SearchForIF.setInterval(kSearchDelayMs);
    SearchForIF.setSingleShot(true);
    TimerConn.setInterval(kBlinkMs);
    TimerRST.setInterval(kResetLockMs);
    TimerRST.setSingleShot(true);

    connect(MSButton1, &MSButton::Changed, this, [this] { SetViews(kPortsView); });
    connect(MSButton2, &MSButton::Changed, this, [this] { SetViews(kControllerView); });
    connect(MChannel, &MChannelClass::Changed, this, &MIDI_IO::MChannel_Changed);
    connect(ChKbd, &msCheckClass::Clicked, this, &MIDI_IO::ChKbd_Clicked);
    connect(MIDIClock1, &msCheckClass::Clicked, this, &MIDI_IO::MIDIClock1_Clicked);
    connect(CB_IN, &MidiListClass::Change, this, &MIDI_IO::CB_IN_Change);
    connect(CB_OUT, &MidiListClass::Change, this, &MIDI_IO::CB_OUT_Change);
    connect(CB_KB, &MidiListClass::Change, this, &MIDI_IO::CB_KB_Change);
    connect(butRST, &QPushButton::clicked, this, &MIDI_IO::butRST_Action);
    connect(Gtt, &QPushButton::clicked, this, &MIDI_IO::Gtt_Action);
    connect(Welcl, &QPushButton::clicked, this, &MIDI_IO::Welcl_Action);
    connect(&WinMIDITimer, &QTimer::timeout, this, &MIDI_IO::WinMIDITimer_Action);
    connect(&SearchForIF, &QTimer::timeout, this, &MIDI_IO::SearchForIF_Action);
    connect(&TimerConn, &QTimer::timeout, this, &MIDI_IO::TimerConn_Action);
    connect(&TimerRST, &QTimer::timeout, this, &MIDI_IO::TimerRST_Action);

    channelView_.window = this;
    // The registration is kept as a member, so the channel view stays installed for the window's
    // life and showChannel writes into MChannel.
    channelRegistration_ = Global_Module::setupChannelView.install(channelView_);
    StatC_Open();
    // Event_Open must follow the creation of the controls, because it writes into MIDIClock1 and
    // MChannel and calls SetViews.
    Event_Open();
    TimerConn.start();  // the first tick settles the opening text
}

void MIDI_IO::StatC_Open() {
    // The placeholder dash is replaced only when the transport's MACX flag is set; otherwise the
    // dash stays until a status arrives.
    if (MidiTransport::state().MACX) StatC->setText(kPacketRoadHint);
}

void MIDI_IO::Event_Open() {
    // Marking the window open lets the setup-window port's on-line call reach SetOnLine. The
    // stored channel is zero-based, so a stored 0 shows as channel 1.
    MidiTransport::state().Win_MIDI_IO = 1;
    MIDIClock1->SetValue(MidiTransport::state().ClockOn);
    MChannel->SetChannel(MidiTransport::state().MIDI_CH + 1);
    SetViews(kPortsView);
}

void MIDI_IO::setStatus(const QString& text, const QColor& colour, bool bold) {
    // Every status change shows the line again, so a blink that had hidden the line still ends
    // with it visible.
    StatC->setVisible(true);
    StatC->setText(text);
    QPalette p = StatC->palette();
    p.setColor(QPalette::WindowText, colour);
    StatC->setPalette(p);
    QFont f = StatC->font();
    f.setBold(bold);
    StatC->setFont(f);
}

void MIDI_IO::SetOffLine() {
    setStatus(kNotConnected, kAlarm, true);
    // Starting TimerConn starts the blink because the text now begins with N; going on line stops
    // the blink with the text shown.
    TimerConn.start();
}

void MIDI_IO::SetOnLine() {
    setStatus(kOnLine, kWhite, false);
    TimerConn.stop();
}

void MIDI_IO::SetViews(int view) {
    // Restores the fixed rows and sizes, then hides and parks every view-specific control, then
    // places back only those of the chosen view. A view other than the two known ones leaves all
    // of them hidden. Example: kControllerView puts CB_KB and its label exactly where CB_IN and
    // its label sit, so the port lists must be hidden first.
    for (MSButton* b : {MSButton1, MSButton2, MSButton3}) b->move(b->x(), 24);
    StatC->setGeometry(StatC->x(), 3, StatC->width(), 18);
    mSChanCap->move(27, 180);
    MChannel->move(152, 180);
    StatVIP->move(27, 214);
    for (MidiListClass* l : {CB_IN, CB_OUT, CB_KB}) l->resize(270, 100);
    for (QLabel* l : {cbi_LB, cbo_LB, cbk_LB}) l->resize(270, 20);
    moveOff(CB_IN, CB_IN->x(), -156);
    moveOff(CB_OUT, CB_OUT->x(), -156);
    moveOff(cbi_LB, cbi_LB->x(), -176);
    moveOff(cbo_LB, cbo_LB->x(), -176);
    moveOff(CB_KB, CB_KB->x(), -1156);
    moveOff(cbk_LB, cbk_LB->x(), -196);
    moveOff(ChKbd, -1350, ChKbd->y());
    moveOff(MIDIClock1, MIDIClock1->x(), -1128);
    moveOff(ChKbd_LB, -1350, ChKbd_LB->y());
    moveOff(MIDIClock1_LB, MIDIClock1_LB->x(), -1128);
    if (view == kPortsView) {
        place(cbi_LB, 20, 44);
        place(cbo_LB, 302, 44);
        place(CB_IN, 20, 70);
        place(CB_OUT, 302, 70);
    } else if (view == kControllerView) {
        place(CB_KB, 20, 70);
        place(cbk_LB, 20, 44);
        place(ChKbd, 350, 90);
        place(MIDIClock1, 350, 128);
        place(ChKbd_LB, 380, 90);
        place(MIDIClock1_LB, 380, 128);
    }
}

// Asks MidiSetup whether the port counts changed; TimerConn_Action uses the answer to decide
// whether to refresh the lists.
bool MIDI_IO::DeviceList_Changed() { return MidiSetup::portCountsChanged(); }

void MIDI_IO::ActivateMe() {
    {
        // The guard lives only for this block, so it covers the programmatic setting of the check
        // box and nothing after it.
        Declarations::EchoGuard quiet;
        ChKbd->SetValue(MidiTransport::state().MIDI_KBD_NUMBER >= 0);
    }
    DisplayDevices();
}

void MIDI_IO::DisplayDevices() {
    MidiTransport::State& t = MidiTransport::state();
    // The ports are listed first, so all three lists are filled from the same listing before any
    // selection is restored.
    MidiSetup::listPorts();
    CB_KB->Set_Ports_In();
    CB_IN->Set_Ports_In();
    CB_OUT->Set_Ports_Out();
    {
        Declarations::EchoGuard quiet;
        // A port number the new list no longer holds selects nothing; the
        // number goes to -1 rather than naming a port that was never chosen.
        const auto show = [](MidiListClass* list, int& number) {
            // Example: with three ports, a stored 5 clears the selection and becomes -1, while a
            // stored -1 clears it and stays -1.
            if (number >= 0 && number < list->ListCount())
                list->setListIndex(number);
            else {
                list->setListIndex(-1);
                if (number >= list->ListCount()) number = -1;
            }
        };
        show(CB_IN, t.MIDI_IN_NUMBER);
        // Unlike the other two, the controller keeps its stored number when it is out of range;
        // only the check box and the selection are cleared.
        if (t.MIDI_KBD_NUMBER >= 0 && t.MIDI_KBD_NUMBER < CB_KB->ListCount()) {
            CB_KB->setListIndex(t.MIDI_KBD_NUMBER);
            ChKbd->SetValue(true);
        } else {
            ChKbd->SetValue(false);
            CB_KB->setListIndex(-1);
        }
        show(CB_OUT, t.MIDI_OUT_NUMBER);
    }
    // Ends with a poll, as the input and output change handlers do.
    MIDI_Module::Poll();
}

void MIDI_IO::CB_IN_Change() {
    const int row = CB_IN->ListIndex();
    // A cleared selection (row -1) changes nothing, and neither does any change made while GONOT
    // is set.
    if (Declarations::GONOT || row < 0) return;
    MidiTransport::state().MIDI_IN_NUMBER = row;
    // The controller input must not listen to the instrument's own port: its
    // messages would be passed straight back to the instrument.
    if (CB_KB->ListIndex() == row && ChKbd->mValue) {
        ChKbd->SetValue(false);
        MidiSetup::forgetController();
    }
    MidiSetup::connectInput();
    MIDI_Module::Poll();
}

void MIDI_IO::CB_OUT_Change() {
    const int row = CB_OUT->ListIndex();
    if (Declarations::GONOT || row < 0) return;
    MidiTransport::state().MIDI_OUT_NUMBER = row;
    MidiSetup::connectOutput();
    MIDI_Module::Poll();
}

void MIDI_IO::CB_KB_Change() {
    const int row = CB_KB->ListIndex();
    if (Declarations::GONOT || row < 0) return;
    // Choosing the instrument's input row for the controller is refused: the check box goes off
    // and the handler returns without storing the row.
    if (row == CB_IN->ListIndex()) {
        // The instrument's own port: whatever the controller listened to stops.
        if (ChKbd->mValue || MidiTransport::state().MIDI_KBD_NUMBER >= 0) MidiSetup::forgetController();
        ChKbd->SetValue(false);
        return;
    }
    // With the check box off, a new row is not stored at all and only forgetController runs.
    if (ChKbd->mValue) {
        MidiTransport::state().MIDI_KBD_NUMBER = row;
        MidiSetup::connectController();
    } else {
        MidiSetup::forgetController();
    }
}

void MIDI_IO::ChKbd_Clicked() {
    const int row = CB_KB->ListIndex();
    // Turning the box on while both lists show the same row turns it straight off. This includes
    // the case where neither list has a selection, since both rows are then -1.
    if (row == CB_IN->ListIndex() && ChKbd->mValue) {
        ChKbd->SetValue(false);
        return;
    }
    // Turning the box on with no controller row selected leaves it on but connects nothing.
    if (row < 0) return;
    if (ChKbd->mValue) {
        MidiTransport::state().MIDI_KBD_NUMBER = row;
        MidiSetup::connectController();
    } else {
        MidiSetup::forgetController();
    }
}

void MIDI_IO::MChannel_Changed(int channel) { Global_Module::SetMidiChan(channel); }

void MIDI_IO::MIDIClock1_Clicked() { MidiTransport::state().ClockOn = MIDIClock1->mValue; }

void MIDI_IO::TimerConn_Action() {
    // The blinking state is recognised by its first letter. While the text starts with N, each 500
    // ms tick toggles visibility and refreshes the lists if the port counts changed. Any other
    // text, such as one written directly through the setup-window port, is restyled white and
    // regular weight, and the blink ends.
    if (StatC->text().startsWith(QLatin1Char('N'))) {
        StatC->setVisible(StatC->isHidden());
        if (DeviceList_Changed()) DisplayDevices();
        return;
    }
    setStatus(StatC->text(), kWhite, false);
    TimerConn.stop();
}

void MIDI_IO::butRST_Action() {
    // Reset stays disabled for 3000 ms from the moment MidiSetup::reset is called, so further
    // presses within that time cannot start another reset.
    butRST->setEnabled(false);
    TimerRST.start();
    MidiSetup::reset();
}

void MIDI_IO::TimerRST_Action() { butRST->setEnabled(true); }

void MIDI_IO::SearchForIF_Action() { MidiSetup::searchPorts(); }

// Our port layer delivers input on its own; the long-message road has
// nothing to pump.
void MIDI_IO::WinMIDITimer_Action() {}

void MIDI_IO::Gtt_Action() { MIDI_Module::Poll(); }

bool MIDI_IO::Event_CancelClose(bool quitting) {
    // Without MACX, a close from the window is turned into a hide and cancelled. During a quit, or
    // with MACX set, the window is marked closed and let go.
    if (!MidiTransport::state().MACX && !quitting) {
        hide();
        return true;
    }
    MidiTransport::state().Win_MIDI_IO = 0;
    // A closing window is never handed out again: the next use makes a new one.
    the_ = nullptr;
    return false;
}

void MIDI_IO::paintEvent(QPaintEvent*) {
    // A dark desktop shows the window's own background.
    if (paletteIsDark()) return;
    QPainter g(this);
    // Otherwise the whole window is filled with the fixed grey before the children paint.
    g.fillRect(rect(), kBackground);
}

void MIDI_IO::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Every activation re-reads the ports and restores the selections, so the lists match the
    // platform each time the window becomes active.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) ActivateMe();
}

void MIDI_IO::closeEvent(QCloseEvent* e) {
    // closingDown is true while the application shuts down, which lets Event_CancelClose accept
    // the close instead of hiding the window.
    const bool quitting = QCoreApplication::closingDown();
    if (Event_CancelClose(quitting))
        e->ignore();
    else
        e->accept();
}
