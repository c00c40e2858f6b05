#pragma once
// The patch maker's program picker: one line showing a choice of the bank
// mirror ("U-1 P1" and the program's name). A press opens the program menu
// of every stored program, the wheel steps through them across banks; every
// choice, also the one already shown, raises Changed. What is done with the
// choice is the host's.

#include "generators/PatchAssembly.h"

#include <QWidget>

class GroupPrgClass : public QWidget {
    Q_OBJECT
public:
    explicit GroupPrgClass(QWidget* parent = nullptr);

    int Group_Type = 0;  // the host's: 0 the whole voice, else a parameter group
    int gBank = 0;
    int gProg = 0;

    PatchAssembly::Choice choice() const { return {gBank, gProg}; }
    // Takes the choice, repaints and raises Changed, unchanged or not.
    void SelectItem(int bank, int program);
    // Moves the choice by step programs; nothing past either end.
    void Increment(int step);
    // The program menu at the pointer; a choice goes to SelectItem.
    void PopUp_gMenu();
    QString get_BankProg() const { return PatchAssembly::label(choice()); }

Q_SIGNALS:
    void Changed();
    void MouseEnter();
    void MouseExit();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
};
