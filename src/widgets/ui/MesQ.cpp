/*
 * Builds and runs the question box. The constructor lays out the label and three buttons in fixed
 * places; fill sets the text, shows the chosen buttons and resets the answer; a button's click
 * records its index and closes the box. ask makes a fresh box per question over the active window
 * and reads the answer after exec.
 */
#include "widgets/ui/MesQ.h"

#include "widgets/ui/PictureDraw_Module.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

MesQ::MesQ(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Corvane"));
    setFixedSize(327, 88);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);

    Label = new QLabel(QStringLiteral("-"), this);
    Label->setGeometry(7, 5, 316, 48);
    Label->setWordWrap(true);
    Label->setAlignment(Qt::AlignCenter);
    Label->setFont(PictureDraw_Module::systemFont(12));
    Label->setStyleSheet(QStringLiteral("color: #000000;"));

    struct Place {
        int index;
        const char* caption;
        int left;
    };
    // Laid out left to right as Cancel, NO, OK, while cmdOK is indexed by answer.
    for (const Place& p : {Place{0, "&Cancel", 43}, Place{2, "&NO", 130}, Place{1, "&OK", 217}}) {
        auto* b = new QPushButton(QString::fromLatin1(p.caption), this);
        b->setGeometry(p.left, 59, 75, 20);
        b->setFont(PictureDraw_Module::systemFont(11));
        // Auto-default is off on all three, and OK alone is made the default button below.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i = p.index] { cmdOK_Action(i); });
        cmdOK[size_t(p.index)] = b;
    }
    cmdOK[1]->setDefault(true);
}

void MesQ::fill(const QString& text, Seams::ThreeButtons buttons) {
    Label->setText(text);
    cmdOK[0]->setVisible(buttons.cancel);
    cmdOK[1]->setVisible(buttons.ok);
    cmdOK[2]->setVisible(buttons.no);
    answer_ = 0;
}

void MesQ::cmdOK_Action(int index) {
    answer_ = index;
    // Only Cancel rejects; OK and NO both accept, so answer, not exec's result, tells them apart.
    done(index == 0 ? QDialog::Rejected : QDialog::Accepted);
}

void MesQ::reject() {
    // Escape and the window's close come through here and answer 0.
    answer_ = 0;
    QDialog::reject();
}

int MesQ::ask(const QString& text, Seams::ThreeButtons buttons) {
    // On the heap and watched: the window it is shown over may close itself
    // and be deleted inside the box's own event loop, taking the box with it.
    QPointer<MesQ> box = new MesQ(QApplication::activeWindow());
    box->fill(text, buttons);
    box->exec();
    if (!box) return 0;  // gone with its window: as closed, Cancel
    const int answer = box->answer();
    delete box.data();
    return answer;
}
