#pragma once
// The operating-system update: the chooser (ADOSUP) reads a ".syx" file and
// opens the sender (M_UP), which sends it to the instrument on Start. A file
// that is not whole SysEx messages is refused in the chooser; the sender
// refuses without an open output. Once sending has begun the sender cannot
// be stopped or closed; it closes itself when the instrument has had its time.

#include "banks/RawSysex.h"
#include "widgets/ui/WindowRegistry.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;

class M_UP : public QDialog, private OsUpdateView {
    Q_OBJECT
public:
    explicit M_UP(QWidget* parent = nullptr);
    ~M_UP() override;

    void StartCom_Action() { run_->StartCom_Action(); }
    void PushButton1_Action() { close(); }
    OsUpdateRun& run() { return *run_; }

    QPushButton* StartCom;
    QPushButton* PushButton1;
    QLabel* Stat;
    QLabel* Stat1;
    QLabel* Stat11;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void setStatus(const QString& text) override;
    void lockButtons() override;
    void closeWindow() override;

    std::unique_ptr<OsUpdateRun> run_;
    bool finished_ = false;
};

class ADOSUP : public QDialog {
    Q_OBJECT
public:
    explicit ADOSUP(QWidget* parent = nullptr);

    // Chooses the file; when it holds whole SysEx messages, runs the sender
    // modally and closes after it.
    void PushBut_Action();
    // The bytes of the chosen file, empty when the dialog was cancelled.
    QByteArray OpenUpdate();

    QPushButton* PushBut;
    QPushButton* PushButton1;
};

inline WindowSlot<ADOSUP> osUpdateChooser;
