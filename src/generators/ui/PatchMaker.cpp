/*
 * Builds the patch-maker window and runs its picks. Each picker, the voice at index 0 and one per
 * parameter group after it, hands its choice to `assembly.pick`. An accepted pick updates the
 * status strip and arms the single-shot `TimerSend`. When the timer fires, the lock states are
 * copied into `assembly` and every pick gathered so far goes out in one `send`. WRITE and ADD TO
 * LIBRARY first flush any picks still waiting. Status text is painted into `StatPic` and blitted
 * into `kStrip`, and each activation refreshes the display mirror and the three value knobs from
 * the edit buffer.
 */
#include "generators/ui/PatchMaker.h"

#include "generators/ui/GroupPrgClass.h"
#include "generators/ui/PatchMakerControls.h"
#include "generators/ui/PatchMakerLinks.h"
#include "midi/KLR_MIDI_Module.h"
#include "model/CategoryNames.h"
#include "model/Declaration_Module.h"
#include "model/ParameterEvents.h"
#include "model/ZERU_5_Module.h"
#include "widgets/ui/FramePaint.h"
#include "widgets/ui/Pictures.h"
#include "widgets/ui/QrNBut.h"
#include "widgets/ui/StatWin.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace {

constexpr QColor kBackground{0x20, 0x22, 0x23};

// The pickers' places, by picker: 0 the voice, 1-12 the left column, 13-22
// the right one, which leaves the row after CLOCK empty.
constexpr std::array<QPoint, PatchAssembly::GroupCount + 1> kPicker{{
    {113, 92},  {118, 177}, {118, 202}, {118, 227}, {118, 252}, {118, 278}, {118, 304}, {118, 329},
    {118, 354}, {118, 379}, {118, 404}, {118, 430}, {118, 455}, {490, 177}, {490, 202}, {490, 227},
    {490, 252}, {490, 278}, {490, 304}, {490, 329}, {490, 379}, {490, 404}, {490, 430},
}};
constexpr int kPickerWidth = 240, kPickerHeight = 22;
constexpr int kLabelWidth = 100, kLabelHeight = 20;

// Makes a child label with an Arial pixel-size font, its text colour set through the palette's
// WindowText role and a translucent background; the caller's `place` fixes the position and the
// minimum width.
QLabel* label(QWidget* parent, const QString& text, QRect place, int size, bool bold, QColor colour) {
    auto* l = new QLabel(text, parent);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(size);  // the layout's sizes are points at 72 dpi
    f.setBold(bold);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    l->setAttribute(Qt::WA_TranslucentBackground);
    // A name wider than its place grows by what it lacks rather than lose
    // its end; the widest one still stops short of its picker.
    place.setWidth(std::max(place.width(), l->sizeHint().width()));
    l->setGeometry(place);
    return l;
}

// `index` is the parameter passed to `InitializeSC`, `place` is the knob's rectangle, and `lock`
// is the 12 x 12 lock's rectangle, whose tooltip is `lockTip`.
struct Knob {
    int index;
    const char* caption;
    QRect place;
    QRect lock;
    const char* lockTip;
};
// Each lock's right edge meets its knob's right edge, and the lock starts 11 pixels above the
// knob's top: volume's knob ends at 381 + 68 = 449, its lock at 437 + 12 = 449.
constexpr Knob kVolume{34, "Voice Volume", {381, 92, 68, 73}, {437, 81, 12, 12}, "Lock Volume"};
constexpr Knob kTempo{173, "BPM", {577, 92, 68, 73}, {632, 81, 12, 12}, "Lock Tempo"};
constexpr Knob kArp{218, "Arpeggiator", {657, 103, 65, 50}, {710, 92, 12, 12}, "Lock Apr On/Off"};

}  // namespace

PatchMaker::PatchMaker(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
    setObjectName(QStringLiteral("PatchMaker"));
    setWindowTitle(QStringLiteral("Patch Maker"));
    setFixedSize(kWidth, kHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);

    const QColor text{0xE0, 0xE0, 0xE0};
    LayerLab[0] = label(this, QStringLiteral("Voice"), {23, 92, 70, 20}, 14, true, text);
    for (int i = 1; i <= PatchAssembly::GroupCount; ++i) {
        const QPoint at = kPicker[size_t(i)];
        // Left-column pickers sit at x 118 and right-column ones at x 490, so 400 splits them:
        // picker 13 at x 490 gets its label at x 381, level with its picker.
        const int left = at.x() < 400 ? 10 : 381;
        LayerLab[size_t(i)] =
            label(this, ZERU_5_Module::ParGroupName(i), {left, at.y(), kLabelWidth, kLabelHeight}, 12, false, text);
    }
    // Starts at 0 so the voice picker is built here too; `Group_Type` tells each picker which
    // group it serves.
    for (int i = 0; i <= PatchAssembly::GroupCount; ++i) {
        auto* p = new GroupPrgClass(this);
        p->Group_Type = i;
        p->setGeometry(QRect(kPicker[size_t(i)], QSize(kPickerWidth, kPickerHeight)));
        // A group the catalogue gives no parameter would report copies that
        // never happen: its row is offered disabled.
        if (i != PatchAssembly::VoicePicker && !PatchAssembly::groupHasParameters(i)) {
            p->setEnabled(false);
            LayerLab[size_t(i)]->setEnabled(false);
        }
        // Capturing `i` makes each picker report its own index; the hover text is built from the
        // choice at the moment of hovering.
        connect(p, &GroupPrgClass::Changed, this, [this, i] { GroupPrgA_Changed(i); });
        connect(p, &GroupPrgClass::MouseEnter, this, [this, p, i] { Stat(PatchAssembly::hoverText(i, p->choice())); });
        connect(p, &GroupPrgClass::MouseExit, this, [this] { Stat(QString()); });
        GroupPrgA[size_t(i)] = p;
    }

    // Single-shot, so one firing sends the picks gathered since arming, and the next pick must arm
    // it again.
    TimerSend = new QTimer(this);
    TimerSend->setSingleShot(true);
    TimerSend->setInterval(kSendPeriodMs);
    connect(TimerSend, &QTimer::timeout, this, &PatchMaker::TimerSend_Action);

    // `StatH` is a hint label that stays until the first send hides it.
    StatH = label(this, QStringLiteral("Use mouse wheel and pop-up menus to set changes."), {417, 33, 324, 28}, 12,
                  false, QColor(0xE5, 0xE5, 0xE5));

    const std::array<QString, 3> captions{QStringLiteral("CLOSE"), QStringLiteral("WRITE"),
                                          QStringLiteral("ADD TO LIBRARY")};
    const std::array<QRect, 3> places{QRect(657, 518, 60, 18), QRect(547, 3, 80, 18), QRect(417, 3, 120, 18)};
    for (int i = 0; i < 3; ++i) {
        // The button's id is its index in `captions`, which `ButF_Changed` switches on: 0 close, 1
        // write, 2 add to library.
        auto* b = new QrNBut(this, i);
        b->SetMe(QString(), QrNBut::kRaiseChanged, QrNBut::StyleSilver18);
        b->Caption = captions[size_t(i)];
        b->setGeometry(places[size_t(i)]);
        connect(b, &QrNBut::Changed, this, [this, i] { ButF_Changed(i); });
        ButF[size_t(i)] = b;
    }

    OLED = patchMakerLinks().makeDisplay(this);

    // Creates a knob bound to its parameter, plus its lock; the lock comes back through the
    // reference so each `*_L` member is filled alongside its knob.
    const auto knob = [this](const Knob& k, PM_lock_Class*& lock) {
        auto* c = new Single_Class(this);
        c->setGeometry(k.place);
        c->InitializeSC(k.index, QString::fromLatin1(k.caption));
        lock = new PM_lock_Class(this);
        lock->setGeometry(k.lock);
        lock->setToolTip(QString::fromLatin1(k.lockTip));
        return c;
    };
    VOLX = knob(kVolume, VOLX_L);
    BPMX = knob(kTempo, BPMX_L);
    ARPX = knob(kArp, ARPX_L);
    SEQX = new Single_Class(this);
    SEQX->setGeometry(500, 103, 65, 50);
    SEQX->hide();
    SEQX_L = new PM_lock_Class(this);
    SEQX_L->setGeometry(553, 92, 12, 12);
    SEQX_L->setToolTip(QStringLiteral("Lock SequencerOn/Off"));
    SEQX_L->hide();
    // Locks are created after their knobs, so each lies over its knob's top.
    for (PM_lock_Class* l : {VOLX_L, BPMX_L, ARPX_L}) l->raise();

    // The strip image matches `kStrip` in size; the empty `Stat` call paints its background before
    // the first paint event.
    StatPic = QImage(kStrip.size(), QImage::Format_ARGB32_Premultiplied);
    Stat(QString());

    // Each value control shows its parameter as the edit buffer holds it,
    // whoever changed it: a pick's send, a lock put back, the editor's knob.
    parameters_ = ParameterEvents::subscribe(
        [this](int index, int) {
            for (Single_Class* c : {VOLX, BPMX, ARPX})
                if (c->index() == index) c->update();
        },
        [this] {
            for (Single_Class* c : {VOLX, BPMX, ARPX}) c->update();
        });
}

// `Event_Activate` is called directly as well as from `event`, so the mirror and knobs refresh
// even when the window was already active.
PatchMaker& PatchMaker::ShowMe() {
    PatchMaker& w = patchMakerWindow.open();
    w.show();
    w.raise();
    w.activateWindow();
    w.Event_Activate();
    return w;
}

// Redraws the whole strip: the matching piece of the panel background first, then the text at
// baseline 10, then a repaint of the strip rectangle only.
void PatchMaker::Stat(const QString& text) {
    Stat_Caption = text;
    QPainter g(&StatPic);
    g.drawImage(QPoint(0, 0), Pictures::ParGBack(), kStrip);
    g.setFont(FramePaint::systemFont(12));
    g.setPen(QColor(0xE5, 0xE5, 0xE5));
    g.drawText(QPointF(2, 10), Stat_Caption);
    update(kStrip);
}

// With no edit program, the mirror keeps what it showed; the knobs and the keyboard focus refresh
// either way.
void PatchMaker::Event_Activate() {
    if (QRN_program* edit = Declaration_Module::EVL_EDIT.get())
        patchMakerLinks().showOnDisplay(OLED, edit->Name(),
                                        categoryNamesPort().name(PatchAssembly::libraryCategory(*edit)));
    for (Single_Class* c : {VOLX, BPMX, ARPX}) c->update();
    setFocus();
}

void PatchMaker::GroupPrgA_Changed(int index) {
    GroupPrgClass& p = *GroupPrgA[size_t(index)];
    // A pick that `assembly` refuses changes nothing: no status text and no timer.
    if (!assembly.pick(index, p.choice())) return;
    if (index == PatchAssembly::VoicePicker) {
        // The group pickers follow the voice: each copies its group again
        // from the same program, which changes no byte.
        for (int g = 1; g <= PatchAssembly::GroupCount; ++g)
            if (GroupPrgA[size_t(g)]->isEnabled()) GroupPrgA[size_t(g)]->SelectItem(p.gBank, p.gProg);
    }
    Stat(PatchAssembly::pickedText(index, p.choice()));
    // Arming an armed timer keeps its time: a pick is heard within one period
    // even while the wheel keeps turning.
    if (!TimerSend->isActive()) TimerSend->start();
}

void PatchMaker::TimerSend_Action() {
    // Stopping here matters when `sendPending` calls this directly: a later timer firing would
    // otherwise run the send again. The locks are read just before sending so their values are the
    // ones put back.
    TimerSend->stop();
    StatH->hide();
    syncLocks();
    assembly.send();
}

void PatchMaker::syncLocks() {
    assembly.setLocked(PatchAssembly::Volume, VOLX_L->ON());
    assembly.setLocked(PatchAssembly::Tempo, BPMX_L->ON());
    assembly.setLocked(PatchAssembly::Arpeggiator, ARPX_L->ON());
}

void PatchMaker::sendPending() {
    // Sends when a firing is due or `assembly` still has unsent picks; otherwise nothing goes out.
    if (TimerSend->isActive() || assembly.pending()) TimerSend_Action();
}

void PatchMaker::ButF_Changed(int index) {
    switch (index) {
        case 0:
            close();
            break;
        case 1:
            sendPending();
            // The flush comes first, so the dump requested for writing holds every pick the window
            // shows.
            KLR_MIDI_Module::req_DUMP_toWRITE();
            break;
        case 2:
            sendPending();
            PatchAssembly::addToLibrary();
            break;
        default:
            break;
    }
}

// Only the status strip is drawn here; the rest of the background comes from the auto-filled
// palette colour.
void PatchMaker::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.drawImage(kStrip.topLeft(), StatPic);
}

// Every key plays through the computer keyboard and goes no further.
void PatchMaker::keyPressEvent(QKeyEvent* e) {
    keyboardPlayer().isShortcut(e->text(), true);
    e->accept();
}

bool PatchMaker::event(QEvent* e) {
    // Activation refreshes the window, then the event carries on to normal handling, so nothing
    // else about activation changes.
    if (e->type() == QEvent::WindowActivate) Event_Activate();
    return QWidget::event(e);
}
