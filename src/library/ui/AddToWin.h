#pragma once
// The add-to-library dialog: a name and a category for a copy of a program,
// then the copy goes to the end of that library category. The copy is taken
// when the dialog opens, so the program it came from keeps its own name and
// category whatever is typed and chosen here.

#include "model/QRN_program.h"
#include "widgets/ui/WindowRegistry.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class AddToWin : public QWidget {
    Q_OBJECT
public:
    explicit AddToWin(QWidget* parent = nullptr);

    QLabel* SText;
    QLineEdit* EText;
    QLabel* Categ1;
    QLabel* Categ;
    QPushButton* PushButton1;  // "Cancel"
    QPushButton* PushButton2;  // "OK"

    int categX = 0;
    QRN_program ATL;

    // Prepares the dialog for a copy of program and shows it, centred.
    static void AddToLib(const QRN_program& program);
    void fill(const QRN_program& program);
    void PopCatAP();
    void PushButton1_Action();
    void PushButton2_Action();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

inline WindowSlot<AddToWin> addToWindow;
