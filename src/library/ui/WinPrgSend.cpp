/*
 * Holds the program write spooler's frameless modal dialog, which mirrors a ProgramWriteSpool and
 * passes the OK, Cancel, More and DONE buttons, slider releases, background clicks and close
 * attempts on to that spool. The spool drives the window: its changed signal reruns refresh, which
 * copies labels, period caption and sent lines, and shows or hides the expanded controls while
 * resizing. Its closeRequested signal accepts the dialog. WindowShower is what install registers,
 * so run opens a fresh dialog modally.
 */
#include "library/ui/WinPrgSend.h"

#include "base/Preferences_Module.h"
#include "widgets/ui/PictureDraw_Module.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QWindow>
#include <memory>

namespace {
// Makes a centred, word-wrapped 12-point caption at a fixed place.
QLabel* label(QWidget* parent, const QString& text, QRect place) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setWordWrap(true);
    l->setFont(PictureDraw_Module::systemFont(12, false));
    return l;
}

QPushButton* button(QWidget* parent, const QString& text, QRect place, int points) {
    auto* b = new QPushButton(text, parent);
    b->setGeometry(place);
    b->setFont(PictureDraw_Module::systemFont(points, false));
    // With auto-default off, a focused button does not take over Return, so OK stays the one
    // default button.
    b->setAutoDefault(false);
    return b;
}

class WindowShower : public SpoolWindowPort {
public:
    void showModal(ProgramWriteSpool& spool) override {
        auto* w = new WinPrgSend(spool);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->PushOK->setVisible(true);
        // exec blocks until the dialog closes; WA_DeleteOnClose then frees it, so w must not be
        // touched afterwards.
        w->exec();
    }
};
}  // namespace

WinPrgSend::WinPrgSend(ProgramWriteSpool& spool, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), spool_(spool) {
    setWindowTitle(QStringLiteral("Send"));
    setModal(true);
    setFixedSize(Width, CollapsedHeight);

    Label_A = label(this, QStringLiteral("-"), {0, 5, 436, 17});
    Label_B = label(this, QStringLiteral("-"), {0, 32, 436, 18});
    PushMORE = button(this, QStringLiteral("&More"), {13, 62, 75, 20}, 11);
    PushCAN = button(this, QStringLiteral("&Cancel"), {274, 62, 75, 20}, 11);
    PushOK = button(this, QStringLiteral("&OK"), {361, 62, 75, 20}, 11);
    PushOK->setDefault(true);
    intTM = label(this, QStringLiteral("Interval "), {36, 116, 74, 18});
    TM = new QSlider(Qt::Horizontal, this);
    TM->setGeometry(122, 121, 100, 16);
    TM->setRange(ProgramWriteSpool::PeriodMin, ProgramWriteSpool::PeriodMax);
    TM->setValue(ProgramWriteSpool::PeriodDefault);
    TM->setSingleStep(1);
    TM->setPageStep(20);
    TM->setTracking(false);  // the value counts when the thumb is released
    ButTM = button(this, QStringLiteral("100 mS"), {234, 115, 80, 22}, 11);
    LB = new QListWidget(this);
    LB->setGeometry(20, 149, 409, 189);
    LB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ButDone = button(this, QStringLiteral("DONE"), {178, 350, 80, 22}, 11);

    connect(PushOK, &QPushButton::clicked, this, &WinPrgSend::PushOK_Action);
    connect(PushCAN, &QPushButton::clicked, this, &WinPrgSend::PushCAN_Action);
    connect(PushMORE, &QPushButton::clicked, this, &WinPrgSend::PushMORE_Action);
    connect(ButDone, &QPushButton::clicked, this, &WinPrgSend::ButDone_Action);
    connect(TM, &QSlider::valueChanged, this, &WinPrgSend::TM_ValueChanged);
    connect(&spool_, &ProgramWriteSpool::changed, this, &WinPrgSend::refresh);
    connect(&spool_, &ProgramWriteSpool::closeRequested, this, [this] { done(QDialog::Accepted); });

    // Opening: the slider takes the stored period (150 when outside its range).
    spool_.Event_Open();
    // The blocker keeps this initial placement of the thumb from reaching TM_ValueChanged, so the
    // spool is not told of a change the user never made.
    const QSignalBlocker quiet(TM);
    TM->setValue(WinPrgSend_supportModule::TimerSpoolPeriod);
    refresh();
}

void WinPrgSend::run(ProgramWriteSpool& spool) { spoolWindowPort().showModal(spool); }

Registration WinPrgSend::install() { return spoolWindowPort.install(std::make_shared<WindowShower>()); }

void WinPrgSend::refresh() {
    Label_A->setText(spool_.Label_A);
    Label_B->setText(spool_.Label_B);
    ButTM->setText(WinPrgSend_supportModule::periodCaption(WinPrgSend_supportModule::TimerSpoolPeriod));
    // The list is rebuilt only when its length or first line differs from the spool's. With three
    // lines and the same first line on both sides, it is left alone.
    if (LB->count() != spool_.LB.size() || (LB->count() > 0 && LB->item(0)->text() != spool_.LB.first())) {
        LB->clear();
        LB->addItems(spool_.LB);
    }
    // Keeps the newest sent line in view.
    if (LB->count() > 0) LB->scrollToBottom();
    const bool more = spool_.isMore;
    intTM->setVisible(more);
    TM->setVisible(more);
    ButTM->setVisible(more);
    LB->setVisible(more);
    // DONE appears only in the expanded view, and only when the spool allows it.
    ButDone->setVisible(more && spool_.doneVisible);
    const QSize wanted(Width, more ? ExpandedHeight : CollapsedHeight);
    // An unchanged size returns here, so the window is not moved or resized needlessly.
    if (size() == wanted) return;
    // The dialog centres itself as it is shown, and on X11 under a window
    // manager its native window can be left believing it stands at the
    // screen's origin; a new size then goes to the window system with that
    // place, and the window jumps to the corner. Told where it stands first,
    // it grows and shrinks in place.
    if (QWindow* native = windowHandle(); native && isVisible()) native->setPosition(pos());
    setFixedSize(wanted);
}

void WinPrgSend::PushOK_Action() { spool_.PushOK_Action(); }
void WinPrgSend::PushCAN_Action() { spool_.PushCAN_Action(); }
// Asks the spool for the opposite of its current view; the window follows once refresh runs.
void WinPrgSend::PushMORE_Action() { spool_.a_More(!spool_.isMore); }
void WinPrgSend::ButDone_Action() { spool_.ButDone_Action(); }
void WinPrgSend::TM_ValueChanged(int value) { spool_.TM_ValueChanged(value); }

void WinPrgSend::reject() { spool_.PushCAN_Action(); }

void WinPrgSend::mousePressEvent(QMouseEvent* e) {
    // A press on the background cancels, as Cancel does.
    spool_.PushCAN_Action();
    // Accepting stops the press from travelling further.
    e->accept();
}

void WinPrgSend::keyPressEvent(QKeyEvent* e) {
    // Escape does not cancel; Return presses OK.
    if (e->key() == Qt::Key_Escape) {
        // Swallowed here, because QDialog would otherwise turn Escape into reject and so into
        // Cancel.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void WinPrgSend::paintEvent(QPaintEvent*) {
    QPainter g(this);
    // The window has no frame, so it paints its own grey background with a one-pixel border. The
    // rectangle is shrunk by one so the border falls inside the widget.
    g.fillRect(rect(), QColor(0xE8, 0xE8, 0xE8));
    g.setPen(QColor(0x80, 0x80, 0x80));
    g.drawRect(rect().adjusted(0, 0, -1, -1));
}
