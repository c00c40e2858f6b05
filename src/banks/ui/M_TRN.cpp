/*
 * Builds the transmit dialog and a TransmitRun that reports back through the TransmitView
 * overrides: title, status, progress, Start enabling and closeWindow. prepare sets the run up from
 * source and destination lists or from ready jobs, shows the bar and may start at once.
 * ShowAndSend then blocks in exec until the window closes. The slider writes the shared
 * TimerSpoolPeriod and the button caption. Closing hands over to the run's Event_Close once per
 * window. A TransmitWindowPort receiver, installed through TransferWindows::install, opens this
 * window for bank jobs.
 */
#include "banks/ui/M_TRN.h"

#include "base/Preferences_Module.h"
#include "widgets/ui/PictureDraw_Module.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

M_TRN::M_TRN(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Transmit"));
    setFixedSize(425, 116);
    // Can be minimised but not maximised.
    setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint) & ~Qt::WindowMaximizeButtonHint);
    SType = new QLabel(QStringLiteral(":"), this);
    SType->setGeometry(15, 4, 395, 34);
    SType->setFont(PictureDraw_Module::systemFont(12, true));
    SType->setWordWrap(true);
    PBar = new QProgressBar(this);
    PBar->setGeometry(15, 43, 395, 20);
    // setProgress only sets the value, so this 0-16 range stays for the window's life.
    PBar->setRange(0, 16);
    PBar->setTextVisible(false);
    Stat = new QLabel(QStringLiteral(":"), this);
    Stat->setGeometry(15, 63, 395, 17);
    QFont helvetica(QStringLiteral("Helvetica"));
    helvetica.setPixelSize(12);
    Stat->setFont(helvetica);
    TM = new QSlider(Qt::Horizontal, this);
    TM->setGeometry(12, 93, 100, 16);
    TM->setRange(1, 1000);
    TM->setSingleStep(1);
    TM->setPageStep(20);
    TM->setToolTip(QStringLiteral("Interval Time"));
    ButTM = new QPushButton(QStringLiteral("100 mS"), this);
    ButTM->setGeometry(124, 87, 60, 22);
    ButTM->setAutoDefault(false);
    PushClose = new QPushButton(QStringLiteral("Close"), this);
    PushClose->setGeometry(216, 89, 86, 20);
    PushClose->setAutoDefault(false);
    StartCom = new QPushButton(QStringLiteral("Start"), this);
    StartCom->setGeometry(313, 89, 86, 20);
    StartCom->setDefault(true);

    run_ = std::make_unique<TransmitRun>(static_cast<TransmitView&>(*this));
    // The pace when the window opens: a stored value out of range becomes 250.
    {
        // The opening value is set unsignalled. The explicit call then writes it to the shared
        // spool period and the button caption before the slider is connected.
        const QSignalBlocker quiet(TM);
        TM->setValue(Transmit_Support::paceAtOpen());
    }
    TM_ValueChanged(TM->value());
    connect(TM, &QSlider::valueChanged, this, [this](int v) { TM_ValueChanged(v); });
    connect(StartCom, &QPushButton::clicked, this, [this] { StartCom_Action(); });
    connect(PushClose, &QPushButton::clicked, this, [this] { PushClose_Action(); });
}

M_TRN::~M_TRN() = default;

// Example: 250 sets the spool period to 250 and the button to "250 mS".
void M_TRN::TM_ValueChanged(int value) {
    WinPrgSend_supportModule::TimerSpoolPeriod = value;
    ButTM->setText(QString::number(value) + QStringLiteral(" mS"));
}

void M_TRN::begin(bool autostart) {
    PBar->setVisible(true);
    if (autostart) run_->StartSending();
}

void M_TRN::prepare(int kind, const QList<int>& sources, const QList<int>& destinations, bool autostart) {
    run_->setUp(kind, sources, destinations);
    begin(autostart);
}

void M_TRN::prepare(int kind, const TransmitJobs& jobs, bool autostart) {
    run_->setUp(kind, jobs);
    begin(autostart);
}

// exec blocks the caller until the dialog is closed or rejected.
void M_TRN::showModal() {
    setFocus();
    exec();
}

void M_TRN::ShowAndSend(int kind, const QList<int>& sources, const QList<int>& destinations, bool autostart) {
    prepare(kind, sources, destinations, autostart);
    showModal();
}

void M_TRN::ShowAndSend(int kind, const TransmitJobs& jobs, bool autostart) {
    prepare(kind, jobs, autostart);
    showModal();
}

// closedOnce_ keeps Event_Close to one call even when both closeEvent and reject reach here.
void M_TRN::closing() {
    if (closedOnce_) return;
    closedOnce_ = true;
    run_->Event_Close();
}

void M_TRN::closeEvent(QCloseEvent* e) {
    closing();
    QDialog::closeEvent(e);
}

// Escape ends the dialog without a close event.
void M_TRN::reject() {
    closing();
    QDialog::reject();
}

void M_TRN::setTitle(const QString& text) { SType->setText(text); }
void M_TRN::setStatus(const QString& text) { Stat->setText(text); }
void M_TRN::setProgress(int value) { PBar->setValue(value); }
void M_TRN::setStartEnabled(bool enabled) { StartCom->setEnabled(enabled); }

namespace TransferWindows {
namespace {
// Forwards the port's ShowAndSend to the window slot, opening the window on demand, and blocks
// until it closes.
struct TransmitWindowReceiver : TransmitWindowPort {
    void ShowAndSend(int kind, const QList<int>& sources, const QList<int>& destinations, bool autostart) override {
        transmitWindow.open().ShowAndSend(kind, sources, destinations, autostart);
    }
};
}  // namespace

// The returned Registration has to be kept. It is nodiscard and holds the receiver in
// Transmit_Support::window.
Registration install() { return Transmit_Support::window.install(std::make_shared<TransmitWindowReceiver>()); }
}  // namespace TransferWindows
