#pragma once
// The bank-names window: the program names of one user bank, of all user
// banks or of all factory banks as plain text, optionally with program
// numbers and category labels, ready to copy to the clipboard. Only one is
// open at a time; closing destroys it with its text.

#include <QWidget>
#include <array>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class BankPreview : public QWidget {
public:
    explicit BankPreview(QWidget* parent = nullptr);

    // The open window, or a new one in its opening state.
    static BankPreview& instance();
    // Brings the window to the front (a new one first when none is open).
    static void showWindow();

    // The last listing made here; what "Copy to clipboard" copies.
    QString Result;

    QPushButton* oks = nullptr;
    QPushButton* scl = nullptr;
    QPlainTextEdit* EditField1 = nullptr;
    std::array<QPushButton*, 16> QrNBut{};
    QPushButton* QrNButU = nullptr;
    QPushButton* QrNButF = nullptr;
    QCheckBox* CheckB_num = nullptr;
    QCheckBox* CheckB_cat = nullptr;

    // The listing of one bank (0-31): header, empty line, 16 program lines.
    QString PrintBank(int bank) const;

    void oks_Action();
    void scl_Action();
    void QrNBut_Action(int index);
    void QrNButU_Action();
    void QrNButF_Action();
    void CheckB_cat_Action();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void Event_Open();
    void showListing(int firstBank);
};
