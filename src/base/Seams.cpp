/*
 * Installs the desktop seams on their ports, sends every open and save dialog through the folder
 * last used for its kind of file, and finds the preferences and resources folders. Each install
 * overload forwards to one helper that drops a null seam and otherwise hands it to the port, whose
 * registration the caller keeps. A dialog takes its kind from the filters, starts in that kind's
 * folder, then has the result recorded. Each folder lookup takes an environment override first and
 * otherwise falls back to a platform or executable-relative place.
 */
#include "base/Seams.h"

#include "base/DialogFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Seams {
namespace {
template <class Interface>
Registration installOn(Port<Interface>& port, std::shared_ptr<Interface> seam) {
    // A null seam gets an empty Registration and the port is not touched, so the seam installed
    // before stays in effect.
    if (!seam) return {};
    return port.install(std::move(seam));
}
}  // namespace

Registration install(std::shared_ptr<Prompt> p) { return installOn(promptPort, std::move(p)); }
Registration install(std::shared_ptr<Menus> m) { return installOn(menusPort, std::move(m)); }
Registration install(std::shared_ptr<FileDialogs> d) { return installOn(fileDialogsPort, std::move(d)); }
Registration install(std::shared_ptr<Screen> s) { return installOn(screenPort, std::move(s)); }
Registration install(std::shared_ptr<WebPages> w) { return installOn(webPagesPort, std::move(w)); }

QString FileDialogRoad::openFile(const QString& title, const std::vector<FileFilter>& filters) {
    const QString kind = DialogFolders::kindOf(filters);
    // Remember runs even when the dialog was cancelled and chosen is empty.
    const QString chosen = fileDialogsPort().openFile(title, filters, DialogFolders::folderFor(kind));
    DialogFolders::remember(kind, chosen);
    return chosen;
}

QString FileDialogRoad::saveFile(const QString& title, const QString& suggestedName,
                                 const std::vector<FileFilter>& filters) {
    const QString kind = DialogFolders::kindOf(filters);
    const QString folder = DialogFolders::folderFor(kind);
    // The folder is put in front only when there is one and the name is not already absolute:
    // folder "/data/progs" with name "a.zeru5_prog" gives "/data/progs/a.zeru5_prog", while
    // "/tmp/a.zeru5_prog" is passed on as it is.
    const bool placed = folder.isEmpty() || QFileInfo(suggestedName).isAbsolute();
    const QString suggested = placed ? suggestedName : QDir(folder).filePath(suggestedName);
    const QString chosen = fileDialogsPort().saveFile(title, suggested, filters);
    DialogFolders::remember(kind, chosen);
    return chosen;
}

QString preferencesFolder() {
    // An empty variable counts as unset; a set one is only cleaned, never checked to exist.
    const QByteArray env = qgetenv("ZERU5_PREFS_DIR");
    if (!env.isEmpty()) return QDir::cleanPath(QString::fromLocal8Bit(env));
    // On Linux this is the XDG config home.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir::cleanPath(base + QStringLiteral("/Corvane"));
}

QString resourcesFolder() {
    const QByteArray env = qgetenv("ZERU5_RESOURCES");
    if (!env.isEmpty()) return QDir::cleanPath(QString::fromLocal8Bit(env));
    // Without an application object the executable's folder cannot be asked for, so the current
    // directory is used instead.
    QString exeDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return resourcesFolderBeside(exeDir);
}

QString resourcesFolderBeside(const QString& exeDir) {
    // An exeDir of /opt/z/bin gives /opt/z/share/zeru5-editor/Resources when that is a directory,
    // else /opt/z/Resources.
    const QString installed = QDir::cleanPath(exeDir + QStringLiteral("/../share/zeru5-editor/Resources"));
    if (QFileInfo(installed).isDir()) return installed;
    return QDir::cleanPath(exeDir + QStringLiteral("/../Resources"));
}

}  // namespace Seams
