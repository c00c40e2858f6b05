// The phantom banks window: the panel under the menu bar, the commands shown
// for the view, and the binding of the store on each activation.
#include "banks/ui/PhanSnd.h"

#include "banks/ui/PhanSnd_parts.h"

#include <QAction>
#include <QEvent>
#include <QMenuBar>

using PhanSndParts::store;

PhanSnd::PhanSnd(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Phantom Banks"));
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint);
    buildMenus();
    PCON = new Phantom_control(this);
    PCON->onSwitchPanels = [this] { PCON_Switch_Panels(); };
    PCON->getParentLeft = [this] { return PCON_getParentLeft(); };
    PCON->getParentTop = [this] { return PCON_getParentTop(); };
    setCentralWidget(PCON);
    PCON_Switch_Panels();
    resize(465, 558);
    setMinimumSize(465, 64);
    PCON->onEdit = [this] { Send_and_edit(); };
    PCON->onProgramMenu = [this](QPoint at) { construct_PROG_Popmenu(at); };
}

PhanSnd::~PhanSnd() = default;

PhanSnd& PhanSnd::showInFront() {
    PhanSnd& w = phantomWindow.open();
    w.show();
    w.raise();
    w.activateWindow();
    w.Event_Activate();
    return w;
}

QAction* PhanSnd::item(const QString& name, int index) const {
    for (QAction* a : menuBar()->findChildren<QAction*>(name))
        if (index < 0 || a->data().toInt() == index) return a;
    return nullptr;
}

bool PhanSnd::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Event_Activate();
    return QMainWindow::event(e);
}

void PhanSnd::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    PCON->ResizeMe();
}

void PhanSnd::Event_Activate() {
    PhantomClass* s = store();
    if (s && s->ACTIVE) s->populate(PCON->lists());
}

// The panel lies below the menu bar, not at the window's corner: its own
// origin is what the program list measures from.
int PhanSnd::PCON_getParentLeft() const { return PCON->mapToGlobal(QPoint(0, 0)).x(); }
int PhanSnd::PCON_getParentTop() const { return PCON->mapToGlobal(QPoint(0, 0)).y(); }

void PhanSnd::PCON_Switch_Panels() {
    const bool phantom = store() && store()->ACTIVE;
    for (const auto& e : PhantomBanks::menuTable())
        if (e.shows == PhantomBanks::Shows::PhantomView)
            if (QAction* a = item(QString::fromLatin1(e.name))) a->setVisible(phantom);
}
