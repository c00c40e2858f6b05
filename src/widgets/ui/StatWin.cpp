/*
 * A frameless, always-on-top window that shows one status line and closes itself when its
 * single-shot timer fires. showStatus reuses the window held by statWindow or creates it, and each
 * new status restarts the full second. Key presses it receives go to the keyboard player.
 */
#include "widgets/ui/StatWin.h"

#include "base/StateReset.h"
#include "widgets/ui/DeclarationUi.h"
#include "widgets/ui/PictureDraw_Module.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {
static StateReset::Entry resetWindow{"StatWin", [] { statWindow.destroy(); }};
}  // namespace

StatWin::StatWin(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setFixedSize(275, 20);
    Stat = new QLabel(QStringLiteral("Label:"), this);
    Stat->setGeometry(15, 1, 240, 20);
    Stat->setFont(PictureDraw_Module::systemFont(12, true));
    Stat->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Stat->setAttribute(Qt::WA_TranslucentBackground);
    Stat->setStyleSheet(QStringLiteral("color: #E2E2E2; background: transparent;"));

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &StatWin::Timer1_Action);
    Timer1->start();
    setFocusPolicy(Qt::StrongFocus);
}

void StatWin::Timer1_Action() { close(); }

void StatWin::restartTimer() {
    Timer1->stop();
    Timer1->start();
}

void StatWin::showStatus(const QString& text) {
    // This is checked before open(), which creates the window when none exists; only a new window
    // is centred, and a reused one keeps its place.
    const bool fresh = statWindow.find() == nullptr;
    StatWin& w = statWindow.open();
    w.Stat->setText(text);
    w.restartTimer();
    if (fresh)
        DeclarationUi::CenterWithSize(&w);
    else
        w.show();
}

void StatWin::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), QColor(0x29, 0x29, 0x29));
}

void StatWin::keyPressEvent(QKeyEvent* e) {
    // Every key is the keyboard player's, used or not.
    keyboardPlayer().isShortcut(e->text(), true);
    e->accept();
}

void StatWin::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Taking focus on activation lets keyPressEvent receive the keys typed while the window is in
    // front.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) setFocus();
}
