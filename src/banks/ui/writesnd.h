#pragma once
// The write-program dialog: the edit buffer goes, under a name and category
// chosen here, into a slot of the instrument (WriteProgContainer) or of a
// phantom bank (WritePhantomContainer). Each write command, and every
// activation until OK has been pressed, refills both panes from the edit
// buffer, the current bank and program and the phantom store's selection.
// OK writes only with a bank and a slot chosen and an output that reaches
// the instrument; otherwise the dialog stays open, says why, and keeps what
// the user chose through the activations that follow (closing the box that
// said why is one), so that the next OK writes the same slot.

#include "banks/PhantomClass.h"
#include "base/Port.h"
#include "widgets/ui/WindowRegistry.h"

#include <QDialog>
#include <QWidget>
#include <memory>

class List_BoxClass;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The name, category and slot lists both panes share.
class WritePane : public QWidget {
    Q_OBJECT
public:
    WritePane(QWidget* parent, QColor nameText, QColor nameBack);

    int categX = 0;
    QLabel* Label3;
    QLineEdit* sper;
    QLabel* Categ11;
    QLabel* Categ;
    QLabel* Label1;

    void setCategory(int category, const QString& name);
    // A bank list four rows high and a slot list below filling the rest in whole rows.
    void resizeMe();

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    List_BoxClass* bankList_ = nullptr;
    List_BoxClass* slotList_ = nullptr;
};

class WriteProgContainer : public WritePane {
    Q_OBJECT
public:
    explicit WriteProgContainer(QWidget* parent = nullptr);

    List_BoxClass* Combo_BNK;
    List_BoxClass* Combo_PRG;

    void Combo_BNK_Change();
    // Writes the edit buffer into the chosen slot; false (nothing changed)
    // without a bank and a slot or without an open output.
    bool Action();
};

class WritePhantomContainer : public WritePane {
    Q_OBJECT
public:
    explicit WritePhantomContainer(QWidget* parent = nullptr);

    List_BoxClass* Combo_Bank;
    List_BoxClass* Combo_Prog;

    // The two lists as the phantom store drives them.
    std::shared_ptr<PhantomLists> lists() const { return lists_; }
    void Combo_Bank_Change();
    void Combo_Prog_Change();
    bool action();

private:
    std::shared_ptr<PhantomLists> lists_;
};

class writesnd : public QDialog {
    Q_OBJECT
public:
    explicit writesnd(QWidget* parent = nullptr);
    ~writesnd() override;

    // The open dialog, or a new one.
    static writesnd& instance();

    // What a write command does: the panes refilled, whatever was chosen
    // before, and the dialog in front.
    void showForWrite();
    void set_Type(bool phantom);
    void ResizeMe();
    void Event_Activate();
    void oks_Action();
    void scl_Action() { close(); }

    QPushButton* But_BANKS;
    QPushButton* But_PHANTOM;
    QPushButton* scl;
    QPushButton* oks;
    WriteProgContainer* WriteProg;
    WritePhantomContainer* WritePhan;
    QTimer* TimerResize;
    // Why the last OK wrote nothing; empty after a write.
    QString lastRefusal;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    Registration categoryJoined_;  // the category menu's "WR" choice
    bool choiceKept_ = false;      // an OK wrote nothing: activations refill no more
};

inline WindowSlot<writesnd> writeWindow;
