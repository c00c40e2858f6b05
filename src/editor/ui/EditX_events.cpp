// The main window's events: activation, the keys of the computer keyboard's
// player, full screen and close.

#include "app/AppLifecycle.h"
#include "editor/ui/EditX.h"
#include "widgets/ui/StatWin.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTimer>

// Window events.

void EditX::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Event_Activate();
}

void EditX::Event_Activate() {
    if (!Blocked) Timer1_->start();
    Blocked = false;
    setFocus();
}

bool EditX::Event_KeyDown(int key, Qt::KeyboardModifiers, const QString& text) {
    if (key == Qt::Key_Home) return false;
    if (key == Qt::Key_Escape) {
        if (isFullScreen()) showNormal();
        menuBar()->setVisible(!isFullScreen());
        return false;
    }
    // A modifier pressed alone is no key of the computer keyboard's player.
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
            return false;
        default:
            break;
    }
    keyboardPlayer().isShortcut(text, true);
    return true;
}

void EditX::keyPressEvent(QKeyEvent* event) {
    if (Event_KeyDown(event->key(), event->modifiers(), event->text()))
        event->accept();
    else
        QMainWindow::keyPressEvent(event);
}

void EditX::closeEvent(QCloseEvent* event) {
    if (App::QuitApp()) {
        event->ignore();
        return;
    }
    event->accept();
    // The saves are done: the program ends, and every window open with it
    // (the bank manager would otherwise keep it running).
    QCoreApplication::quit();
}

void EditX::Event_Close() { close(); }

void EditX::toggleFullScreen() {
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
    menuBar()->setVisible(!isFullScreen());
}
