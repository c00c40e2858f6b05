// The main window's events: activation, the keys of the computer keyboard's
// player, full screen and close.

#include "app/AppLifecycle.h"
#include "editor/ui/EditX.h"
#include "editor/ui/MainStandIns.h"
#include "widgets/ui/StatWin.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTimer>

namespace {

// The computer keyboard's keys by the key codes the note player uses: the
// twelve note keys z s x d c v g b h n j m, octave o p, velocity u i. Any
// other key counts as held above the scanned range.
int keyCode(int qtKey) {
    static const QHash<int, int> codes = {
        {Qt::Key_Z, 6},  {Qt::Key_S, 1},  {Qt::Key_X, 7},  {Qt::Key_D, 2},  {Qt::Key_C, 8},  {Qt::Key_V, 9},
        {Qt::Key_G, 5},  {Qt::Key_B, 11}, {Qt::Key_H, 4},  {Qt::Key_N, 45}, {Qt::Key_J, 38}, {Qt::Key_M, 46},
        {Qt::Key_O, 31}, {Qt::Key_P, 35}, {Qt::Key_U, 32}, {Qt::Key_I, 34},
    };
    return codes.value(qtKey, 1000 + (qtKey & 0xFFFF));
}

}  // namespace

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

bool EditX::Event_KeyDown(int key, Qt::KeyboardModifiers) {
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
    keyboardPlayer().isShortcut(key, true);
    return true;
}

void EditX::keyPressEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat()) heldKeys.insert(keyCode(event->key()));
    if (Event_KeyDown(event->key(), event->modifiers()))
        event->accept();
    else
        QMainWindow::keyPressEvent(event);
}

void EditX::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat()) heldKeys.remove(keyCode(event->key()));
    QMainWindow::keyReleaseEvent(event);
}

void EditX::closeEvent(QCloseEvent* event) {
    if (Miscellenous::QuitApp()) {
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
