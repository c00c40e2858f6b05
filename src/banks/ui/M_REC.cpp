/*
 * Builds the receive dialog and a ReceiveRun that reports back through the ReceiveView overrides:
 * caption, status, progress and completion. Start hands over to the run's REC_Action. The slider
 * writes the shared TimeIntRP and sets the run's pause. Each window activation re-reads the run's
 * type and the stored slider value. A close event and Escape both end the run through
 * run_->close() (the Close button reaches it through close). When the run completes, the window
 * closes itself, waiting first for any other modal dialog shown over it.
 */
#include "banks/ui/M_REC.h"

#include "midi/Program_Module.h"
#include "model/Declaration_Module.h"
#include "widgets/ui/PictureDraw_Module.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

namespace {
QLabel* label(QWidget* parent, const QRect& r, const QFont& f) {
    auto* l = new QLabel(QStringLiteral(":"), parent);
    l->setGeometry(r);
    l->setFont(f);
    return l;
}
}  // namespace

// Application-modal even though ShowREC shows it without exec. The bar's 0-128 range only holds
// until the first setProgress sets a maximum.
M_REC::M_REC(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Receive"));
    setFixedSize(423, 106);
    setWindowModality(Qt::ApplicationModal);
    QFont helvetica(QStringLiteral("Helvetica"));
    helvetica.setPixelSize(12);

    StartCom = new QPushButton(QStringLiteral("Start"), this);
    StartCom->setGeometry(315, 78, 86, 20);
    StartCom->setDefault(true);
    Stat = label(this, {16, 46, 390, 20}, helvetica);
    SSPanel1 = label(this, {111, 81, 86, 13}, helvetica);
    PBar = new QProgressBar(this);
    PBar->setGeometry(13, 28, 395, 20);
    PBar->setRange(0, 128);
    PBar->setValue(0);
    PBar->setTextVisible(false);
    PushButton1 = new QPushButton(QStringLiteral("Close"), this);
    PushButton1->setGeometry(217, 78, 86, 20);
    HScroll1 = new QSlider(Qt::Horizontal, this);
    HScroll1->setGeometry(6, 81, 100, 16);
    HScroll1->setRange(1, 100);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(1);
    HScroll1->setTracking(true);
    SType = label(this, {8, 2, 405, 20}, PictureDraw_Module::systemFont(12, true));
    SType->setAlignment(Qt::AlignCenter);

    // The run must exist before the connections and Event_Activate, since both reach run_.
    run_ = std::make_unique<ReceiveRun>(static_cast<ReceiveView&>(*this));
    connect(StartCom, &QPushButton::clicked, this, [this] { StartCom_Action(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(HScroll1, &QSlider::valueChanged, this, [this](int n) { HScroll1_ValueChanged(n); });
    Event_Activate();
}

M_REC::~M_REC() = default;

// Opens or reuses the window through receiveWindow, shows it without blocking, then starts a run
// of the given type.
M_REC& M_REC::ShowREC(int type) {
    M_REC& w = receiveWindow.open();
    w.show();
    w.run().ShowREC(type);
    return w;
}

void M_REC::StartCom_Action() { run_->REC_Action(); }
void M_REC::PushButton1_Action() { close(); }

// Example: n 25 stores 25, labels "250 mS" and gives the run the pause pauseForSlider maps 25 to.
void M_REC::HScroll1_ValueChanged(int n) {
    Declaration_Module::TimeIntRP = n;
    SSPanel1->setText(QString::number(n * 10) + QStringLiteral(" mS"));
    run_->setPauseMs(BankReceive::pauseForSlider(n));
}

void M_REC::Event_Activate() {
    // A stored value below the slider's minimum of 1 is raised to 1 before use.
    if (Declaration_Module::TimeIntRP < 1) Declaration_Module::TimeIntRP = 1;
    // The run keeps its type after it has ended; the shared one is reset then.
    const int type = run_->type() >= 0 ? run_->type() : MidiTransport::state().Receive_TYPE;
    // An invalid type leaves the caption as it was.
    if (BankReceive::validType(type)) SType->setText(BankReceive::caption(type));
    // Blocked so setValue cannot call the handler too. The explicit call below then runs it
    // exactly once.
    const QSignalBlocker quiet(HScroll1);
    HScroll1->setValue(Declaration_Module::TimeIntRP);
    // An unchanged value raises no signal: the label and the pause follow here.
    HScroll1_ValueChanged(HScroll1->value());
}

bool M_REC::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Event_Activate();
    return QDialog::event(e);
}

void M_REC::closeEvent(QCloseEvent* e) {
    run_->close();
    QDialog::closeEvent(e);
}

// Escape ends the dialog without a close event.
void M_REC::reject() {
    run_->close();
    QDialog::reject();
}

void M_REC::setCaption(const QString& text) { SType->setText(text); }
void M_REC::setStatus(const QString& text) { Stat->setText(text); }
void M_REC::setProgress(int value, int maximum) {
    PBar->setMaximum(maximum);
    PBar->setValue(value);
}
void M_REC::runComplete() {
    // Never deleted under an open question (a message shown over this
    // window from MIDI input or a timer): it closes once that has gone.
    if (auto* question = qobject_cast<QDialog*>(QApplication::activeModalWidget()); question && question != this) {
        // Whichever comes first: a box kept for reuse only finishes.
        const auto again = [this] {
            if (isVisible()) runComplete();
        };
        // Queued, so the check runs after the question has left the modal stack rather than while
        // it is still active.
        connect(question, &QObject::destroyed, this, again, Qt::QueuedConnection);
        connect(question, &QDialog::finished, this, again, Qt::QueuedConnection);
        return;
    }
    // The close event ends the run before the dialog closes.
    close();
}
