#pragma once
// The transmit window: every bank transfer into the instrument runs in it.
// It shows the transfer's title, the slot being written and the pace slider
// (the shared spool period), and drives a TransmitRun; ShowAndSend shows it
// modally and returns when it has closed.

#include "banks/BankClass.h"
#include "widgets/ui/WindowRegistry.h"

#include <QDialog>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;

class M_TRN : public QDialog, private TransmitView {
    Q_OBJECT
public:
    explicit M_TRN(QWidget* parent = nullptr);
    ~M_TRN() override;

    // Sets the transfer up and, with autostart, sends its first program.
    void prepare(int kind, const QList<int>& sources, const QList<int>& destinations, bool autostart);
    // The same with jobs the transfer carries itself (the main window's
    // transmit commands), so P5_Bank is left as it was.
    void prepare(int kind, const TransmitJobs& jobs, bool autostart);
    // prepare, then shown modally until the transfer ends or is closed.
    void ShowAndSend(int kind, const QList<int>& sources, const QList<int>& destinations, bool autostart);
    void ShowAndSend(int kind, const TransmitJobs& jobs, bool autostart);

    void StartCom_Action() { run_->StartSending(); }
    void PushClose_Action() { run_->PushClose_Action(); }
    void TM_ValueChanged(int value);

    TransmitRun& run() { return *run_; }

    QLabel* SType;
    QProgressBar* PBar;
    QLabel* Stat;
    QSlider* TM;
    QPushButton* ButTM;
    QPushButton* PushClose;
    QPushButton* StartCom;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void begin(bool autostart);
    void showModal();
    void closing();
    void setTitle(const QString& text) override;
    void setStatus(const QString& text) override;
    void setProgress(int value) override;
    void setStartEnabled(bool enabled) override;
    void closeWindow() override { close(); }

    std::unique_ptr<TransmitRun> run_;
    bool closedOnce_ = false;
};

inline WindowSlot<M_TRN> transmitWindow;

namespace TransferWindows {
// Joins the bank jobs to the transmit window; the main window keeps the
// registration as long as it lives.
[[nodiscard]] Registration install();
}  // namespace TransferWindows
