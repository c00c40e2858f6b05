#include "editor/ui/EditX.h"

#include "app/Preferences_Module.h"
#include "app/PrefFiles_Module.h"
#include "app/Seams.h"
#include "app/ui/AppLifecycle.h"
#include "app/ui/PrefWin.h"
#include "app/ui/PreferencesUi.h"
#include "files/KLR_FileL_Module.h"
#include "files/WholeFile.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPalette>

namespace {
// A mirror file that could not be used is moved aside, so the quit save
// cannot overwrite the user's only copy, and the user is told.
void keepAsideIfNeeded(const KLR_FileL_Module::MirrorFileReport& r) {
    if (!r.needsAttention()) return;
    const QString aside = WholeFile::keepAside(r.path);
    PrefFiles_Module::tellUser(
        QStringLiteral("The bank file %1 could not be used (%2). ").arg(r.path, r.reason) +
        (aside.isEmpty() ? QStringLiteral("It was left in place and will not be overwritten.")
                         : QStringLiteral("It was kept as %1; the banks were filled from the factory data.").arg(aside)));
}
}  // namespace

EditX::EditX(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("ZERU 5 Editor"));
    auto* central = new QWidget(this);
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, QColor(10, 10, 10));
    central->setAutoFillBackground(true);
    central->setPalette(pal);
    setCentralWidget(central);

    // The bank browser's load of the bank mirror: factory half, then user half.
    const KLR_FileL_Module::MirrorLoadReport mirror = KLR_FileL_Module::Load_Mirror_Files();
    keepAsideIfNeeded(mirror.factory);
    keepAsideIfNeeded(mirror.user);

    App::beforeQuitSaves = [this] { storeRectangle(); };
    Event_Open();
}

int EditX::openingWidth(int availableWidth) {
    if (availableWidth == 1200) return 1200;
    if (availableWidth >= 1254) return 1254;
    return 1024;
}

void EditX::Event_Open() {
    const QSize avail = Seams::screen().availableSize();
    resize(openingWidth(avail.width()), qMin(avail.height(), 760));
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Preferences..."), this, &EditX::FilePreferences);
    file->addSeparator();
    file->addAction(QStringLiteral("Quit"), QKeySequence::Quit, this, &EditX::FileQuit);
    Preferences_Module::set_EditXposition(this);
}

void EditX::storeRectangle() const {
    const QRect r = geometry();
    Preferences_Module::ED_WIN_L = r.left();
    Preferences_Module::ED_WIN_T = r.top();
    Preferences_Module::ED_WIN_W = r.width();
    Preferences_Module::ED_WIN_H = r.height();
}

void EditX::FileQuit() { close(); }

void EditX::FilePreferences() {
    PrefWin* w = PrefWin::instance();
    w->show();
    w->raise();
}

void EditX::closeEvent(QCloseEvent* event) {
    if (Miscellenous::QuitApp()) {
        event->ignore();
        return;
    }
    event->accept();
}
