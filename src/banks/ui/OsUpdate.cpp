/*
 * Two dialogs for sending a raw sysex file to the instrument. ADOSUP asks for a file, checks it
 * with RawSysex::check and stores the bytes in MIDI_Module::SYSEXSTR. It then opens an M_UP over
 * itself, which drives an OsUpdateRun through the OsUpdateView overrides: status text, button
 * locking and closing. M_UP refuses a user close while the run is busy, unless the run itself
 * closed it through closeWindow.
 */
#include "banks/ui/OsUpdate.h"

#include "base/Seams.h"
#include "files/Files_Module.h"
#include "widgets/ui/PictureDraw_Module.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

M_UP::M_UP(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Raw sysex dumping utility."));
    setFixedSize(481, 119);
    setFont(PictureDraw_Module::systemFont(12));
    StartCom = new QPushButton(QStringLiteral("Start"), this);
    StartCom->setGeometry(364, 38, 75, 20);
    StartCom->setDefault(true);
    PushButton1 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton1->setGeometry(277, 38, 75, 20);
    PushButton1->setAutoDefault(false);
    Stat = new QLabel(QStringLiteral("---"), this);
    Stat->setGeometry(43, 9, 396, 20);
    Stat1 = new QLabel(
        QStringLiteral("If you are using USB cable, you may have to restart the editor after ZERU 5 reboots."), this);
    // The longest line needs the window's whole width in the mapped system font.
    Stat1->setGeometry(20, 91, 461, 20);
    Stat1->setFont(PictureDraw_Module::systemFont(11));
    Stat11 = new QLabel(QStringLiteral("Monitor ZERU 5 oLED display..."), this);
    Stat11->setGeometry(18, 70, 443, 20);
    run_ = std::make_unique<OsUpdateRun>(static_cast<OsUpdateView&>(*this));
    connect(StartCom, &QPushButton::clicked, this, [this] { StartCom_Action(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
}

M_UP::~M_UP() = default;

void M_UP::setStatus(const QString& text) { Stat->setText(text); }
// Once sending starts, Start is disabled and Cancel is hidden, so the user cannot stop the
// transfer.
void M_UP::lockButtons() {
    StartCom->setEnabled(false);
    PushButton1->hide();
}
// finished_ is set before close, so closeEvent lets this close through even while the run still
// reports busy.
void M_UP::closeWindow() {
    finished_ = true;
    close();
}

// While the update goes out the window stays: the transfer cannot be cut short.
void M_UP::closeEvent(QCloseEvent* e) {
    if (run_->busy() && !finished_) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void M_UP::reject() {
    // Escape does nothing while the run is busy and has not finished.
    if (run_->busy() && !finished_) return;
    QDialog::reject();
}

ADOSUP::ADOSUP(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("ZERU 5 OS Update"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(399, 111);
    setFont(PictureDraw_Module::systemFont(12));
    PushBut = new QPushButton(QStringLiteral("OS Update From File..."), this);
    PushBut->setGeometry(32, 39, 211, 20);
    PushButton1 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton1->setGeometry(264, 38, 75, 20);
    connect(PushBut, &QPushButton::clicked, this, [this] { PushBut_Action(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { close(); });
}

// F_LOAD leaves its result in the shared FILEMANData, which is read right after. Empty bytes mean
// nothing was loaded.
QByteArray ADOSUP::OpenUpdate() {
    Files_Module::F_LOAD(Files_Module::KindSysex, QString(), 0, 0);
    return Files_Module::FILEMANData;
}

void ADOSUP::PushBut_Action() {
    const QByteArray bytes = OpenUpdate();
    if (bytes.isEmpty()) return;
    // A non-empty reason from check is shown with the nothing-sent notice, and no window opens.
    if (const QString why = RawSysex::check(bytes); !why.isEmpty()) {
        Seams::prompt().message(why + QLatin1Char(' ') + RawSysex::kNothingSent + QLatin1Char('.'));
        return;
    }
    // The checked bytes go into the shared SYSEXSTR before the sending window and its run are
    // created.
    MIDI_Module::SYSEXSTR = bytes;
    auto* sender = new M_UP(this);
    // The sender is a child of this dialog and is deleted when it closes.
    sender->setAttribute(Qt::WA_DeleteOnClose);
    // The sender runs modally only if Event_Open succeeds. Either way this dialog closes
    // afterwards.
    if (sender->run().Event_Open()) sender->exec();
    close();
}
