#pragma once
// The reminder shown when the user leaves the global panel: the instrument
// applies global changes once its Global mode has been entered and left.
// Ticking "Don't show this again " turns it off for the rest of the run.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

class GlbWarning : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 362;
    static constexpr int kHeight = 115;
    explicit GlbWarning(QWidget* parent = nullptr);

    QLabel* StaticText1;
    QCheckBox* CheckBox1;
    QPushButton* PushButton1;

    void CheckBox1_Action();
    void PushButton1_Action() { accept(); }
};

namespace GlobalView {
// 1 once the reminder was turned off; kept for the run only.
inline int GlbNoShow = 0;
}  // namespace GlobalView
