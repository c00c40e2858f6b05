#pragma once
// The receive window: one bank, the user banks, the factory banks or all
// banks from the instrument into the bank mirror. The run itself
// (ReceiveRun) paces the requests and guards each with the watchdog; the
// window shows it and owns its pause slider. Closing the window ends the run.

#include "banks/BankReceive.h"
#include "widgets/ui/WindowRegistry.h"

#include <QDialog>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;

class M_REC : public QDialog, private ReceiveView {
    Q_OBJECT
public:
    explicit M_REC(QWidget* parent = nullptr);
    ~M_REC() override;

    // Opens the window (without waiting for it) and starts a run of type.
    static M_REC& ShowREC(int type);

    void StartCom_Action();
    void PushButton1_Action();
    void HScroll1_ValueChanged(int n);
    void Event_Activate();

    ReceiveRun& run() { return *run_; }

    QPushButton* StartCom;
    QLabel* Stat;
    QLabel* SSPanel1;
    QProgressBar* PBar;
    QPushButton* PushButton1;
    QSlider* HScroll1;
    QLabel* SType;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool event(QEvent* e) override;

private:
    void setCaption(const QString& text) override;
    void setStatus(const QString& text) override;
    void setProgress(int value, int maximum) override;
    void runComplete() override;

    std::unique_ptr<ReceiveRun> run_;
};

inline WindowSlot<M_REC> receiveWindow;
