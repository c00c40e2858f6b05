/*
 * A fixed-size modal dialog reminding the user to enter and leave Global mode on the unit so that
 * global changes apply. Its checkbox can only set GlobalView::GlbNoShow to 1; the OK button goes
 * to PushButton1_Action, and a state reset puts the flag back to 0.
 */
#include "globals/ui/GlbWarning.h"

#include "base/StateReset.h"

namespace {
// A state reset brings the reminder back by zeroing the flag.
StateReset::Entry resetMe{"GlbNoShow", [] { GlobalView::GlbNoShow = 0; }};
}

GlbWarning::GlbWarning(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Global Settings"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // The children are placed at absolute positions, so the dialog keeps one size.
    setFixedSize(kWidth, kHeight);
    StaticText1 = new QLabel(QStringLiteral("Please use GLOBAL button  on the unit to apply the changes by entering "
                                            "and exiting the Global mode."),
                             this);
    StaticText1->setGeometry(20, 14, 333, 67);
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont f = StaticText1->font();
    f.setPixelSize(12);
    StaticText1->setFont(f);
    CheckBox1 = new QCheckBox(QStringLiteral("Don't show this again "), this);
    CheckBox1->setGeometry(27, 81, 161, 20);
    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setGeometry(262, 80, 80, 22);
    PushButton1->setDefault(true);
    connect(CheckBox1, &QCheckBox::toggled, this, &GlbWarning::CheckBox1_Action);
    connect(PushButton1, &QPushButton::clicked, this, &GlbWarning::PushButton1_Action);
}

// The slot runs on each toggle of the box.
void GlbWarning::CheckBox1_Action() {
    // Clearing the box again does not bring the reminder back.
    if (CheckBox1->isChecked()) GlobalView::GlbNoShow = 1;
}
