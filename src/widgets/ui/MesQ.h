#pragma once
// The question box: a centred message and up to three buttons, "&Cancel",
// "&NO" and "&OK", each in a fixed place, so a hidden button leaves its place
// empty. The pressed button's index is the answer: 0 Cancel, 1 OK, 2 NO.
// Escape and the window's close answer Cancel.

#include "base/Seams.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

class MesQ : public QDialog {
    Q_OBJECT
public:
    explicit MesQ(QWidget* parent = nullptr);

    QLabel* Label;
    std::array<QPushButton*, 3> cmdOK;  // by answer: 0 Cancel, 1 OK, 2 NO

    // Fills the window for one question.
    void fill(const QString& text, Seams::ThreeButtons buttons);
    // The answer, 0 until a button is pressed.
    int answer() const { return answer_; }
    void cmdOK_Action(int index);

    // Asks modally in a fresh window and returns the answer.
    static int ask(const QString& text, Seams::ThreeButtons buttons);

protected:
    void reject() override;

private:
    int answer_ = 0;
};
